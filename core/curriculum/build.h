// The course builder: from the course input and one level's plan to a verified, stamped course.
//
// The steps are plain functions so that each can be checked alone: lesson assignment and the
// evenly spaced picks, stamps and invariants, pools, sort keys, seeds, the lesson sequence, the
// study, review, final and bridge lessons, and the pipeline that runs them in order.
#pragma once

#include "config/config.h"
#include "curriculum/freq.h"
#include "curriculum/input.h"
#include "curriculum/keys.h"
#include "curriculum/model.h"
#include "curriculum/outcome.h"
#include "curriculum/seed.h"

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tanviro::curriculum::build {

using Positions = std::vector<std::uint64_t>;

// ---- Lesson assignment ------------------------------------------------------------------------

struct Assignment
{
    std::vector<Positions> per_lesson; // entry k: what lesson k + 1 introduces
    std::vector<std::int64_t> empty_seed_lessons;
    std::uint64_t seeded = 0;
    std::uint64_t unseeded = 0;
};

Assignment assign_budget(std::span<const std::uint64_t> order, std::span<const std::int64_t> targets,
                         std::uint64_t n_slots);
Assignment assign_seeded(std::span<const std::uint64_t> order,
                         std::span<const std::optional<std::int64_t>> seeds,
                         std::span<const std::int64_t> targets, std::uint64_t n_slots);
Assignment assign_two_pass(std::span<const std::uint64_t> order,
                           const std::vector<keys::SortKeyRow> &second_rows,
                           std::span<const std::int64_t> targets, std::int64_t split, std::uint64_t n_slots);

// k evenly spaced positions of a list of n (every position when k ≥ n).
Positions stride(std::uint64_t n, std::uint64_t k);
// stride(n, g × p) dealt in turn into g groups.
std::vector<Positions> deal(std::uint64_t n, std::uint64_t g, std::uint64_t p);
// Repeats of an item dropped, slots 0, 1, … and the role set.
std::vector<LessonItem> renumber(std::vector<LessonItem> items, Role role);
std::string coverage_note(const BuildReport &report);

// ---- Stamps and invariants --------------------------------------------------------------------

std::string hash_content(ItemType type, std::string_view key, std::string_view disambiguator,
                         std::string_view content);
std::string digest(const BuiltCourse &course);
std::optional<BuildError> check_invariants(const BuiltCourse &course, std::uint64_t vocab,
                                           std::uint64_t kanji, std::uint64_t grammar);

// ---- Pools ------------------------------------------------------------------------------------

struct VocabPool
{
    Positions pool;
    std::uint64_t excluded_homograph = 0;
    std::vector<std::pair<std::string, std::vector<std::string>>> dropped_readings;
};

struct KanjiPool
{
    Positions pool;
    std::uint64_t excluded_jinmeiyou = 0;
};

VocabPool vocab_pool(const CourseInput &input, std::string_view level, const FreqTable &freq);
KanjiPool kanji_pool(const CourseInput &input, std::string_view level, bool exclude_jinmeiyou);
Positions grammar_pool(const CourseInput &input, std::string_view level);

// The corpus's source tag for grammar points taken from an outside online test site's list. The
// corpus does not name it yet; until it does no tag takes rank 3.
inline constexpr std::string_view kTestSiteGrammarSource = "";
// 0 hand-authored, 1 textbook, 2 written N5 notes, 3 the test site's list, 4 anything else.
std::int64_t source_rank(std::string_view source);

// ---- Sort keys --------------------------------------------------------------------------------

Outcome<std::vector<keys::SortKeyRow>> vocab_keys(const std::vector<VocabRow> &rows,
                                                  std::span<const std::uint64_t> pool, const FreqTable &freq,
                                                  std::span<const std::optional<std::int64_t>> seed_lessons,
                                                  std::span<const std::int64_t> grammar_lessons,
                                                  std::span<const std::string> chain);
LessonItem vocab_item(const VocabRow &row, std::uint32_t slot, Role role);
// Class of a part-of-speech tag: noun 0, verb 1, suru-verb 2, i-adjective 3, na-adjective 4,
// adverb 5, other 6.
std::int64_t pos_class(std::string_view tag);

Outcome<std::vector<keys::SortKeyRow>> grammar_keys(std::span<const std::uint64_t> pool,
                                                    const CourseInput &input, const LevelCurriculum &plan);
Outcome<std::vector<keys::SortKeyRow>> kanji_keys(std::span<const std::uint64_t> pool,
                                                  std::span<const std::uint64_t> vocab_pool,
                                                  const CourseInput &input, const LevelCurriculum &plan);

// ---- Seeds ------------------------------------------------------------------------------------

// A textbook lesson mapped into the course: inside the range when there is one, plus the offset
// (an overflowing sum does not fit), then within 1..lesson_count.
std::optional<std::int64_t> map_lesson(std::optional<std::int64_t> lesson,
                                       const std::optional<SeedRange> &range, std::int64_t offset,
                                       std::int64_t lesson_count);

// The first study lesson whose grammar examples hold each vocabulary pool word (two characters or
// more); the largest value otherwise, and for every word when the chain does not ask for it.
std::vector<std::int64_t> grammar_lessons(const CourseInput &input, std::span<const std::uint64_t> vocab_pool,
                                          std::span<const std::uint64_t> grammar_pool,
                                          const Assignment &grammar_assignment,
                                          std::span<const std::string> chain);

struct VocabSeeds
{
    std::vector<std::optional<std::int64_t>> seeds; // per pool position
    std::uint64_t rescued = 0;
    std::uint64_t out_of_range = 0;
};
VocabSeeds vocab_seeds(const CourseInput &input, std::span<const std::uint64_t> vocab_pool,
                       const LessonMap &map, std::string_view level, const LevelCurriculum &plan);

// ---- Lessons ----------------------------------------------------------------------------------

struct Slot
{
    std::optional<std::int64_t> study_no;
    std::int64_t lesson_no = 0;
    std::int64_t block_no = 0;
    LessonKind kind = LessonKind::study;
    bool operator==(const Slot &) const = default;
};

std::vector<Slot> lesson_sequence(const LevelCurriculum &plan);

using StudyItems = std::map<std::int64_t, std::vector<LessonItem>>;

// Kanji positions of one lesson in teaching order get tiers A, B, C by index.
Tier kanji_tier(std::size_t index, std::int64_t tier_a, std::int64_t tier_b);
std::string study_title(std::int64_t study_no, const std::vector<LessonItem> &items);
Lesson study_lesson(const Slot &slot, const StudyItems &study_items);

// The level below ("N4" → "N5" …); none for N5 and any other text.
std::optional<std::string> prev_level_name(std::string_view level);
std::vector<LessonItem> bridge_candidates(const CourseInput &input, std::string_view level,
                                          const FreqTable &freq, const BuiltCourse *prev_course);

struct ReviewPlan
{
    std::int64_t review_every = 1;
    std::int64_t lesson_count = 1;
    double spiral_ratio = 0.0;
    double bridge_ratio = 0.0;
};

// Average items per study lesson over the listed lessons, rounded; 0 for none.
std::uint64_t lesson_average(const StudyItems &study_items, std::span<const std::int64_t> lessons);
std::vector<LessonItem> block_review_items(std::int64_t block, bool first_review,
                                           const StudyItems &study_items,
                                           std::span<const LessonItem> candidates, const ReviewPlan &plan);
std::vector<LessonItem> final_review_items(const StudyItems &study_items, std::int64_t lesson_count);

// ---- The pipeline -----------------------------------------------------------------------------

struct BuildContext
{
    std::string level;
    LevelCurriculum plan;
    std::string config_hash;
    FreqTable freq;
    std::optional<LessonMap> seed_map;
    std::optional<BuiltCourse> prev_course;
};

// Largest lesson_count and bridge_lessons a plan may ask for.
inline constexpr std::int64_t kMaxLessons = 400;

Outcome<BuiltCourse> build_course(const CourseInput &input, const BuildContext &context);

} // namespace tanviro::curriculum::build
