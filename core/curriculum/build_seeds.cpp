// Seed lessons: textbook lessons mapped into the course, the grammar lesson of each word, and the
// vocabulary seeds from the lesson map.
#include "curriculum/build.h"
#include "curriculum/matcher.h"
#include "curriculum/utf8_chars.h"
#include "text/text.h"

#include <limits>

namespace tanviro::curriculum::build {

// Finds the course lesson in which an item should appear, as a hint for sorting. map_lesson
// converts a textbook lesson number and is used for both grammar and vocabulary seeds. vocab_seeds
// takes the textbook lesson from the lesson map, while grammar_lessons looks for words in the
// example sentences of grammar that has already been assigned, so grammar must be placed before it
// runs. Both results are indexed by position in the vocabulary pool.
std::optional<std::int64_t> map_lesson(std::optional<std::int64_t> lesson,
                                       const std::optional<SeedRange> &range, std::int64_t offset,
                                       std::int64_t lesson_count)
{
    if (!lesson) {
        return std::nullopt;
    }
    // The range is inclusive and applies to the textbook number, before the offset. With range 26
    // to 50, offset -25 and 25 course lessons, lesson 26 becomes 1, 50 becomes 25 and 51 has no
    // seed.
    if (range && (*lesson < range->first || *lesson > range->second)) {
        return std::nullopt;
    }
    std::int64_t course_lesson = 0;
    // Signed overflow is undefined in C++, so an extreme offset is caught here and treated as no
    // seed.
    if (__builtin_add_overflow(*lesson, offset, &course_lesson)) {
        return std::nullopt;
    }
    if (course_lesson < 1 || course_lesson > lesson_count) {
        return std::nullopt;
    }
    return course_lesson;
}

std::vector<std::int64_t> grammar_lessons(const CourseInput &input, std::span<const std::uint64_t> vocab_pool,
                                          std::span<const std::uint64_t> grammar_pool,
                                          const Assignment &grammar_assignment,
                                          std::span<const std::string> chain)
{
    // The largest value stands for a word found in no example, so that it sorts after the words
    // that were found.
    std::vector<std::int64_t> lessons(vocab_pool.size(), std::numeric_limits<std::int64_t>::max());
    if (!keys::contains_key(chain, "seed_grammar_lesson")) {
        return lessons;
    }
    std::vector<std::string> patterns;
    // One-character words are left out, so matcher numbers and pool positions drift apart. For the
    // pool 日, 学生, 見る the matcher knows 学生 as 0, and position_of[0] leads back to pool position 1.
    std::vector<std::size_t> position_of;
    for (std::size_t p = 0; p < vocab_pool.size(); ++p) {
        const std::string &expression = input.vocab[vocab_pool[p]].expression;
        if (char_count(expression) >= 2) {
            patterns.push_back(expression);
            position_of.push_back(p);
        }
    }
    if (patterns.empty()) {
        return lessons;
    }
    const Matcher matcher(patterns);
    for (std::size_t k = 0; k < grammar_assignment.per_lesson.size(); ++k) {
        const auto lesson = static_cast<std::int64_t>(k + 1);
        for (const std::uint64_t grammar_at : grammar_assignment.per_lesson[k]) {
            // The assignment holds positions in grammar_pool, which in turn holds indexes into
            // input.grammar, hence the double lookup.
            for (const std::string &example : input.grammar[grammar_pool[grammar_at]].example_ja) {
                matcher.for_each_match(example, [&](std::uint32_t pattern, std::size_t) {
                    std::int64_t &entry = lessons[position_of[pattern]];
                    // A word may occur in examples of several lessons, and the minimum keeps the
                    // earliest.
                    entry = std::min(entry, lesson);
                });
            }
        }
    }
    return lessons;
}

VocabSeeds vocab_seeds(const CourseInput &input, std::span<const std::uint64_t> vocab_pool,
                       const LessonMap &map, std::string_view level, const LevelCurriculum &plan)
{
    VocabSeeds result;
    result.seeds.resize(vocab_pool.size());
    for (std::size_t p = 0; p < vocab_pool.size(); ++p) {
        const VocabRow &row = input.vocab[vocab_pool[p]];
        const std::optional<SeedHit> hit = map.lookup(level, row.id, row.expression);
        if (!hit) {
            continue;
        }
        // Counts hits made by something other than the word id, and does so even when the lesson
        // then turns out to be unusable.
        if (!hit->by_vocab_id) {
            ++result.rescued;
        }
        result.seeds[p] =
            map_lesson(hit->lesson, plan.vocab.seed_range, plan.vocab.seed_offset, plan.lesson_count);
        // A word with no hit has already been skipped, so this counts just the words whose mapped
        // lesson was refused. Their seed stays empty.
        if (!result.seeds[p]) {
            ++result.out_of_range;
        }
    }
    return result;
}

} // namespace tanviro::curriculum::build
