// The records of the course store and of the learner's plan over it: installed courses, lessons and
// lesson items as stored, what an install does with a course that exists, its report, the statistics
// of a lesson and the placement of an item.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tanviro {

// A row of curriculum_course.
struct CourseRow
{
    std::string course_id;
    std::string level;
    std::string title_vi;
    std::int64_t lesson_count = 0;
    std::int64_t slot_count = 0; // lessons of every kind
    std::string config_hash;
    std::string corpus_stamp;
    std::string build_digest;
    std::int64_t builder_version = 0;
    std::string built_at; // as stored
    bool frozen = false;  // true for any non-zero stored value
    std::optional<std::string> coverage_note_vi;

    bool operator==(const CourseRow &) const = default;
};

// A row of curriculum_lesson.
struct LessonRow
{
    std::int64_t lesson_no = 0;
    std::optional<std::int64_t> study_no;
    std::string kind; // as stored
    std::int64_t block_no = 0;
    std::string title_vi;
    std::int64_t n_vocab = 0;
    std::int64_t n_kanji = 0;
    std::int64_t n_grammar = 0;

    bool operator==(const LessonRow &) const = default;
};

// A row of curriculum_lesson_item; the enumerations stay text.
struct LessonItemRow
{
    std::int64_t lesson_no = 0;
    std::string item_type;
    std::string item_key;
    std::string disambiguator;
    std::int64_t slot = 0;
    std::string tier;
    std::string role;
    std::string display_tier;
    std::string content_hash;
    std::optional<std::int64_t> corpus_id;

    bool operator==(const LessonItemRow &) const = default;
};

// What an install does when the course is already installed.
enum class InstallMode {
    IfAbsent,         // refuse
    Replace,          // replace unless the course is frozen
    ReplaceConfirmed, // replace even a frozen course, which stays frozen
};

struct CourseInstallReport
{
    std::string course_id;
    std::optional<std::string> refusal_vi;      // set when the install was refused
    std::optional<std::string> previous_digest; // the digest installed before, if any
    std::uint64_t lessons_written = 0;
    std::uint64_t items_written = 0;
    std::uint64_t saved_relinked = 0; // cards that received an origin
    bool installed = false;
    bool digest_changed = false;
};

// One placement of an item in an installed course.
struct ItemPlacement
{
    std::string course_id;
    std::int64_t lesson_no = 0;
    std::string role;

    bool operator==(const ItemPlacement &) const = default;
};

// A card's new Sino-Vietnamese reading, as the reading refresh takes it.
struct HanVietEntry
{
    std::string item_type;
    std::string item_key;
    std::optional<std::string> han_viet;
};

// One lesson of a course with the learner's cards of its items.
struct LessonStats
{
    std::int64_t lesson_no = 0;
    std::string kind;
    std::string title_vi;
    std::int64_t total_items = 0;    // item rows, every role
    std::int64_t saved_items = 0;    // of those, items with a card
    std::int64_t due_now = 0;        // of those cards, due at the given time
    std::int64_t mastered_items = 0; // of those cards, reviewed twice or more and in state 1
    std::string state;               // 'locked' without a progress row

    bool operator==(const LessonStats &) const = default;
};

// A day's counters.
struct DailyCounts
{
    std::int64_t new_count = 0;
    std::int64_t review_count = 0;

    bool operator==(const DailyCounts &) const = default;
};

} // namespace tanviro
