// Bridge candidates: the items of the level below, from its built course or from its rows.
#include "curriculum/build.h"
#include "text/text.h"

#include <algorithm>
#include <limits>

namespace tanviro::curriculum::build {

// Finds the level below and gathers its items as material for bridge lessons and reviews. A built
// course of that level is preferred, and its newly introduced items are taken in the order its
// study lessons yield them. Otherwise the items come from the input rows, sorted within each type
// and joined as vocabulary, kanji, then grammar. The lowest level and unknown level text give no
// name and so no candidates. The result is a full list; callers choose from it by position, so its
// order decides what they pick.
std::optional<std::string> prev_level_name(std::string_view level)
{
    const std::uint8_t rank = level_rank(level);
    if (rank == 0 || rank >= jlpt_levels.size()) {
        return std::nullopt;
    }
    return std::string(jlpt_levels[rank - 1]);
}

std::vector<LessonItem> bridge_candidates(const CourseInput &input, std::string_view level,
                                          const FreqTable &freq, const BuiltCourse *prev_course)
{
    const std::optional<std::string> below = prev_level_name(level);
    if (!below) {
        return {};
    }
    // A previous course of some other level is ignored and the rows are used instead.
    if (prev_course != nullptr && prev_course->level == *below) {
        std::vector<LessonItem> items;
        for (const Lesson *lesson : prev_course->study_lessons()) {
            for (const LessonItem &item : lesson->items) {
                // Review and bridge copies inside that course are skipped. The items keep the slot
                // and role they had there, so a caller that places them in a lesson has to
                // renumber them.
                if (item.role == Role::new_item) {
                    items.push_back(item);
                }
            }
        }
        return items;
    }

    std::vector<LessonItem> items;
    Positions vocab;
    for (std::uint64_t i = 0; i < input.vocab.size(); ++i) {
        if (input.vocab[i].level == *below) {
            vocab.push_back(i);
        }
    }
    // Higher frequency values come first, and the expression settles ties so that the order does
    // not hang on row order.
    std::stable_sort(vocab.begin(), vocab.end(), [&](std::uint64_t a, std::uint64_t b) {
        const auto fa = freq.get(input.vocab[a].expression);
        const auto fb = freq.get(input.vocab[b].expression);
        if (fa != fb) {
            return fa > fb;
        }
        return input.vocab[a].expression < input.vocab[b].expression;
    });
    for (const std::uint64_t at : vocab) {
        items.push_back(vocab_item(input.vocab[at], 0, Role::bridge));
    }

    // Stands in for a missing kanji frequency, which puts such kanji last, because here the
    // smaller number comes first, the reverse of the vocabulary sort.
    constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
    Positions kanji;
    for (std::uint64_t i = 0; i < input.kanji.size(); ++i) {
        if (input.kanji[i].level == *below) {
            kanji.push_back(i);
        }
    }
    std::stable_sort(kanji.begin(), kanji.end(), [&](std::uint64_t a, std::uint64_t b) {
        const auto fa = input.kanji[a].freq.value_or(largest);
        const auto fb = input.kanji[b].freq.value_or(largest);
        if (fa != fb) {
            return fa < fb;
        }
        return input.kanji[a].character < input.kanji[b].character;
    });
    for (const std::uint64_t at : kanji) {
        const KanjiRow &row = input.kanji[at];
        LessonItem item;
        item.item = ItemRef{ItemType::kanji, row.character, ""};
        item.content_hash = hash_content(ItemType::kanji, row.character, "", row.content);
        item.display_tier = row.has_vi_meaning ? DisplayTier::vi : DisplayTier::hv_en;
        item.role = Role::bridge;
        items.push_back(std::move(item));
    }

    Positions grammar;
    for (std::uint64_t i = 0; i < input.grammar.size(); ++i) {
        if (input.grammar[i].level == *below) {
            grammar.push_back(i);
        }
    }
    // Lower source ranks come first, then patterns in text order.
    std::stable_sort(grammar.begin(), grammar.end(), [&](std::uint64_t a, std::uint64_t b) {
        const auto ra = source_rank(input.grammar[a].source);
        const auto rb = source_rank(input.grammar[b].source);
        if (ra != rb) {
            return ra < rb;
        }
        return input.grammar[a].pattern < input.grammar[b].pattern;
    });
    for (const std::uint64_t at : grammar) {
        const GrammarRow &row = input.grammar[at];
        LessonItem item;
        item.corpus_id = row.id;
        item.item = ItemRef{ItemType::grammar, row.pattern, ""};
        item.content_hash = hash_content(ItemType::grammar, row.pattern, "", row.content);
        item.display_tier = row.has_vi_explanation ? DisplayTier::vi : DisplayTier::hv_en;
        item.role = Role::bridge;
        items.push_back(std::move(item));
    }
    // Drops repeated items and numbers the joined list. Since the types lie in separate runs,
    // evenly spaced picks draw on them roughly in proportion: with 600 words, 100 kanji and 100
    // grammar points, 8 picks fall at 0, 100, … 700 and give six words, one kanji and one grammar
    // point.
    return renumber(std::move(items), Role::bridge);
}

} // namespace tanviro::curriculum::build
