// Sort-key rows of the vocabulary pool and the lesson item of a vocabulary row.
#include "curriculum/build.h"
#include "curriculum/utf8_chars.h"
#include "text/text.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace tanviro::curriculum::build {

// Turns the vocabulary pool into rows of sort cells and builds the lesson item for a word.
// vocab_keys gathers length, frequency and text per pool position, derives ranks and difficulty
// steps from them, checks the chain and then writes one cell per key in chain order. Seed and
// grammar lessons come in ready made. pos_class supplies the cell for the part of speech, where a
// lower class comes earlier and an unlisted tag falls into 6.
std::int64_t pos_class(std::string_view tag)
{
    if (tag == "n") {
        return 0;
    }
    // The prefix test takes in the whole v5 family, so v5k and v5r share class 1 with v1.
    if (tag == "v1" || tag.starts_with("v5")) {
        return 1;
    }
    if (tag == "vs") {
        return 2;
    }
    if (tag == "adj-i") {
        return 3;
    }
    if (tag == "adj-na") {
        return 4;
    }
    if (tag == "adv") {
        return 5;
    }
    return 6;
}

// seed_lessons and grammar_lessons are read by pool position without a bounds check when the chain
// names their keys, so they must be as long as pool and in the same order.
Outcome<std::vector<keys::SortKeyRow>> vocab_keys(const std::vector<VocabRow> &rows,
                                                  std::span<const std::uint64_t> pool, const FreqTable &freq,
                                                  std::span<const std::optional<std::int64_t>> seed_lessons,
                                                  std::span<const std::int64_t> grammar_lessons,
                                                  std::span<const std::string> chain)
{
    const std::size_t n = pool.size();
    std::vector<keys::StratifiedInput> inputs(n);
    for (std::size_t p = 0; p < n; ++p) {
        const VocabRow &row = rows[pool[p]];
        inputs[p] = {char_count(row.expression), freq.get(row.expression), row.expression};
    }
    const std::vector<double> ranks = keys::stratified_ranks(inputs);

    std::vector<std::uint64_t> steps(n, 0);
    if (keys::contains_key(chain, "difficulty_step")) {
        Positions order(n);
        std::iota(order.begin(), order.end(), std::uint64_t{0});
        // The most frequent word comes first, the reverse of the kanji freq order. Text and then
        // position break ties, which gives a fixed order even among words that share a count such
        // as 0.
        std::sort(order.begin(), order.end(), [&](std::uint64_t a, std::uint64_t b) {
            if (inputs[a].freq != inputs[b].freq) {
                return inputs[a].freq > inputs[b].freq;
            }
            if (inputs[a].text != inputs[b].text) {
                return inputs[a].text < inputs[b].text;
            }
            return a < b;
        });
        steps = keys::difficulty_steps(order, 3, n);
    }

    // A rejected chain ends the call here, before any row is built.
    if (auto fault = keys::check_chain(ItemType::vocab, chain)) {
        return *fault;
    }

    std::vector<keys::SortKeyRow> result(n);
    for (std::size_t p = 0; p < n; ++p) {
        const VocabRow &row = rows[pool[p]];
        keys::SortKeyRow &cells = result[p];
        cells.reserve(chain.size());
        for (const std::string &key : chain) {
            if (key == "seed_lesson_map") {
                // A word without a seed gets the largest value and sorts behind the seeded ones.
                cells.push_back(
                    keys::Cell::Int(seed_lessons[p].value_or(std::numeric_limits<std::int64_t>::max())));
            } else if (key == "seed_grammar_lesson") {
                cells.push_back(keys::Cell::Int(grammar_lessons[p]));
            } else if (key == "common_desc") {
                // Common words get 0 so that an ascending sort puts them first.
                cells.push_back(keys::Cell::Int(row.common ? 0 : 1));
            } else if (key == "sent_freq_desc_stratified") {
                // The rank is a double, hence a Float cell where the other numeric keys use Int.
                cells.push_back(keys::Cell::Float(ranks[p]));
            } else if (key == "expr_len_asc") {
                cells.push_back(keys::Cell::Int(static_cast<std::int64_t>(inputs[p].chars)));
            } else if (key == "pos_class") {
                cells.push_back(keys::Cell::Int(pos_class(row.pos)));
            } else if (key == "difficulty_step") {
                cells.push_back(keys::Cell::Int(static_cast<std::int64_t>(steps[p])));
            } else if (key == "expression") {
                cells.push_back(keys::Cell::Text(row.expression));
            } else {
                // Reached by a key that has no branch above; the call returns the error and no
                // partial rows.
                return BuildError{BuildError::Kind::InvalidSortKey, key, ItemType::vocab};
            }
        }
    }
    return result;
}

LessonItem vocab_item(const VocabRow &row, std::uint32_t slot, Role role)
{
    LessonItem item;
    item.corpus_id = row.id;
    // The reading acts as the disambiguator, and the content hash below takes the same expression
    // and reading. Changing one without the other would separate an item's identity from its hash.
    item.item = ItemRef{ItemType::vocab, row.expression, row.reading};
    item.content_hash = hash_content(ItemType::vocab, row.expression, row.reading, row.content);
    item.slot = slot;
    item.display_tier = row.has_vi_gloss ? DisplayTier::vi : DisplayTier::hv_en;
    // Words are given tier A whatever their position, unlike kanji, whose tier can be derived from
    // their index by kanji_tier.
    item.tier = Tier::A;
    item.role = role;
    return item;
}

} // namespace tanviro::curriculum::build
