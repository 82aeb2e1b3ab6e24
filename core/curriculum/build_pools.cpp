// The three item pools of a level: homographs reduced to one word, name-only kanji left out on
// request, one grammar row per pattern.
#include "curriculum/build.h"

#include <algorithm>
#include <limits>

namespace tanviro::curriculum::build {

// Picks the rows of one level that a course may use and settles which row stands for a repeated
// expression or pattern. vocab_pool and grammar_pool group rows by their text, sort each group by
// preference and keep the front row; kanji_pool filters and sorts without grouping. The pools hold
// indexes into the input vectors, so those vectors must not be reordered while a pool is in use.
// source_rank orders grammar sources for grammar_pool and for the sort keys, the lower rank being
// preferred.
std::int64_t source_rank(std::string_view source)
{
    // The shortest prefix tested below, minna_, has 6 bytes, so a shorter source can match none of
    // the prefixes.
    if (source.size() < 6) {
        return 4;
    }
    if (source.size() >= 14 && source.starts_with("hand_authored_")) {
        return 0;
    }
    if (source.starts_with("minna_")) {
        return 1;
    }
    if (source == "n5_grammar_vi_written") {
        return 2;
    }
    if (!kTestSiteGrammarSource.empty() && source == kTestSiteGrammarSource) {
        return 3;
    }
    return 4;
}

VocabPool vocab_pool(const CourseInput &input, std::string_view level, const FreqTable &freq)
{
    // The map keeps its keys sorted, so the finished pool is in byte order of the expressions,
    // whatever the input order.
    std::map<std::string_view, Positions> groups;
    for (std::uint64_t i = 0; i < input.vocab.size(); ++i) {
        if (input.vocab[i].level == level) {
            groups[input.vocab[i].expression].push_back(i);
        }
    }
    VocabPool result;
    for (auto &[expression, rows] : groups) {
        if (rows.size() > 1) {
            // One expression, so one frequency for the whole group: reading, then id decide.
            std::stable_sort(rows.begin(), rows.end(), [&](std::uint64_t a, std::uint64_t b) {
                const VocabRow &x = input.vocab[a];
                const VocabRow &y = input.vocab[b];
                if (x.reading != y.reading) {
                    return x.reading < y.reading;
                }
                return x.id < y.id;
            });
            std::vector<std::string> readings;
            // Starts at 1 because row 0 is the one kept. For one expression read きょう and こんにち, きょう
            // stays, こんにち is listed as dropped and the homograph count rises by 1.
            for (std::size_t k = 1; k < rows.size(); ++k) {
                readings.push_back(input.vocab[rows[k]].reading);
            }
            result.excluded_homograph += rows.size() - 1;
            // The key is a view into the input, so it is copied into a string that the result
            // owns.
            result.dropped_readings.emplace_back(std::string(expression), std::move(readings));
        }
        result.pool.push_back(rows.front());
    }
    (void)freq;
    return result;
}

KanjiPool kanji_pool(const CourseInput &input, std::string_view level, bool exclude_jinmeiyou)
{
    KanjiPool result;
    for (std::uint64_t i = 0; i < input.kanji.size(); ++i) {
        const KanjiRow &row = input.kanji[i];
        if (row.level != level) {
            continue;
        }
        // Rows of other levels have already been skipped, so the count covers this level alone. A
        // kanji with no grade does not equal 9 and stays in.
        if (exclude_jinmeiyou && row.grade == 9) {
            ++result.excluded_jinmeiyou;
            continue;
        }
        result.pool.push_back(i);
    }
    // Sorting makes the pool order independent of the corpus order, except between rows with the
    // same character.
    std::stable_sort(result.pool.begin(), result.pool.end(), [&](std::uint64_t a, std::uint64_t b) {
        return input.kanji[a].character < input.kanji[b].character;
    });
    return result;
}

Positions grammar_pool(const CourseInput &input, std::string_view level)
{
    std::map<std::string_view, Positions> groups;
    for (std::uint64_t i = 0; i < input.grammar.size(); ++i) {
        if (input.grammar[i].level == level) {
            groups[input.grammar[i].pattern].push_back(i);
        }
    }
    constexpr std::int64_t none = std::numeric_limits<std::int64_t>::max();
    Positions pool;
    for (auto &[pattern, rows] : groups) {
        // Source rank outweighs the lesson: a hand_authored_ row with no lesson beats a minna_ row
        // from lesson 1. Within one rank the earliest lesson wins and a missing lesson goes last,
        // then romaji and id decide.
        std::stable_sort(rows.begin(), rows.end(), [&](std::uint64_t a, std::uint64_t b) {
            const GrammarRow &x = input.grammar[a];
            const GrammarRow &y = input.grammar[b];
            const auto rx = source_rank(x.source);
            const auto ry = source_rank(y.source);
            if (rx != ry) {
                return rx < ry;
            }
            const auto lx = x.lesson.value_or(none);
            const auto ly = y.lesson.value_or(none);
            if (lx != ly) {
                return lx < ly;
            }
            if (x.romaji != y.romaji) {
                return x.romaji < y.romaji;
            }
            return x.id < y.id;
        });
        pool.push_back(rows.front());
    }
    return pool;
}

} // namespace tanviro::curriculum::build
