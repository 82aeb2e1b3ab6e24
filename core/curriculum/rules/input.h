// The rule builder's flat copy of the corpus: the few fields of every kanji and vocabulary word
// that the rule axes read, the revision stamp that dates every measurement, the derived values
// several axes share, and the two member orders.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tanviro::corpus {
class Corpus;
}

namespace tanviro::curriculum::rules {

struct RuleKanjiRow
{
    std::optional<std::int64_t> freq;
    std::optional<std::int64_t> strokes;
    std::string glyph;
    std::string level;
    std::vector<std::string> on_readings;
    std::vector<std::string> han_viet;
    std::vector<std::string> radicals;
    std::vector<std::string> meanings_vi;
    std::vector<std::string> meanings_en;

    // Heads of the component entries that are one non-ASCII character, first-seen order, no repeats.
    std::vector<std::string> component_glyphs() const;
    // The first non-blank Sino-Vietnamese reading, trimmed and lower-cased; none when all are blank.
    std::optional<std::string> canonical_han_viet() const;
};

struct RuleVocabRow
{
    std::string expression;
    std::string reading;
    std::string level; // the easiest of the word's levels, empty when it lists none
    std::vector<std::string> pos;
    bool common = false;

    // The citation form: parenthesised parts removed, the first alternative, ends stripped.
    std::string head_form() const;
    // The number of kana at the end of the head form; none when the head form is all kana or empty.
    std::optional<std::size_t> okurigana_len() const;
};

struct RuleInput
{
    std::vector<RuleKanjiRow> kanji;
    std::vector<RuleVocabRow> vocab;

    // One row per corpus kanji and word, in the corpus's order; nothing filtered or merged.
    static RuleInput from_corpus(const corpus::Corpus &corpus);
    // The stamp over glyphs, readings, components and tags, independent of row order.
    std::string corpus_rev() const;
};

// The kanji member order: level rank, frequency rank, strokes (absent last), first code point.
bool kanji_member_less(const RuleKanjiRow &a, const RuleKanjiRow &b);
// The vocabulary member order: level rank, common first, length in characters, bytes.
bool vocab_member_less(const RuleVocabRow &a, const RuleVocabRow &b);
// The first code point of a text, 0 when empty.
char32_t first_code_point(std::string_view text);

} // namespace tanviro::curriculum::rules
