// The composable filter of the card queries: type, level, levels, a scope over the learning-plan
// tables (a course, a lesson, a lesson range, a rule group or a rule batch) and a limit; the SQL
// fragment it renders with numbered parameters; and the due summary record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tanviro {

// Where the cards must belong.
struct ItemScope
{
    struct All
    {
    };
    struct Course
    {
        std::string course_id;
    };
    struct Lesson
    {
        std::string course_id;
        std::int64_t lesson_no = 0;
    };
    struct LessonRange
    {
        std::string course_id;
        std::int64_t from = 0;
        std::int64_t to = 0;
    };
    struct RuleGroup
    {
        std::string group_key;
    };
    struct RuleBatch
    {
        std::string group_key;
        std::int64_t batch_index = 0;
    };
    using Variant = std::variant<All, Course, Lesson, LessonRange, RuleGroup, RuleBatch>;

    ItemScope() = default;
    template <typename T>
    requires std::is_constructible_v<Variant, T &&> ItemScope(T &&scope) : value(std::forward<T>(scope)) {}

    Variant value;
};

struct ItemFilter
{
    std::optional<std::string> item_type;
    std::optional<std::string> level;
    std::vector<std::string> levels; // empty adds nothing
    ItemScope scope;
    std::optional<std::int64_t> limit;
    bool include_not_due = false; // for due_items only: leave out the due-time condition

    // The defaults with the given scope.
    static ItemFilter for_scope(ItemScope scope);
};

// A value bound to a numbered parameter.
using SqlValue = std::variant<std::int64_t, std::string>;

struct FilterClause
{
    std::string sql;              // empty, or starting with " AND "
    std::vector<SqlValue> params; // in placeholder order
};

// Renders the type, level, levels and scope conditions (neither the limit nor the due condition).
// `counter` holds the number of the last parameter used before the fragment and is advanced past
// every parameter added.
FilterClause filter_clause(const ItemFilter &filter, int &counter);

// The due counts at one moment.
struct DueSummary
{
    std::int64_t total = 0;
    std::vector<std::pair<std::string, std::int64_t>> by_item_type; // ascending by item type
    std::vector<std::pair<std::string, std::int64_t>> by_level;     // ascending by level text
    std::vector<std::pair<std::int64_t, std::int64_t>> by_lesson;   // ascending by lesson number
};

} // namespace tanviro
