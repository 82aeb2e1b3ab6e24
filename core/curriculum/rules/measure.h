// The shared measuring tools of the rule axes: leave-one-out meaning guesses, the majority vote,
// the deterministic shuffle behind same-sized controls, the count of distinct items, and the two
// member orders that turn rows into ordered item references.
#pragma once

#include "curriculum/rules/input.h"
#include "curriculum/rules/model.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tanviro::curriculum::rules::axes {

using KanjiRows = std::vector<const RuleKanjiRow *>;
using VocabRows = std::vector<const RuleVocabRow *>;

// The English content words of the row's meanings: ASCII letter and digit runs, lower-cased,
// twelve stop words dropped, each once in first-seen order.
std::vector<std::string> meaning_words(const RuleKanjiRow &row);
// The key with the largest count, ties to the smallest key; none for an empty map.
std::optional<std::string> majority(const std::map<std::string, std::uint64_t> &counts);
// Leave-one-out majority vote over one group: each row is guessed as the majority label of the
// rows of other glyphs (ties to the smallest label) and hits when the guess is among its own
// labels; a row without a guess is not counted. Groups under 2 rows give (0, 0).
std::pair<std::uint64_t, std::uint64_t> loo_vote(const KanjiRows &group,
                                                 const std::vector<std::vector<std::string>> &labels);
// (hits, trials) of guessing each row's meaning from the other glyphs of its group.
std::pair<std::uint64_t, std::uint64_t> loo_meaning(const std::vector<KanjiRows> &groups);
// The texts ordered by their stamps, then by themselves; duplicates kept.
std::vector<std::string> shuffled(const std::vector<std::string> &texts);
// Distinct (item type, item key) pairs over the members and exceptions of the groups.
std::size_t distinct_item_count(const std::vector<RuleGroup> &groups);
// The anchor (best frequency rank, then smallest code point), then every other glyph's rows in
// the kanji member order.
std::vector<ItemRef> order_kanji_members(const KanjiRows &rows);
// The rows in the vocabulary member order, nothing dropped.
std::vector<ItemRef> order_vocab_members(const VocabRows &rows);

ItemRef kanji_ref(const RuleKanjiRow &row);
ItemRef vocab_ref(const RuleVocabRow &row);

} // namespace tanviro::curriculum::rules::axes
