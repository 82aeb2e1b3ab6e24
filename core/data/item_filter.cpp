/*
 * Turns an ItemFilter into a piece of SQL to append to a WHERE clause, with the values kept apart
 * as parameters. Conditions are added in a fixed order: type, level, levels, then scope. Each
 * placeholder takes the next number from the caller's counter while its value is appended to the
 * list in the same order, so the two must be changed together.
 */
#include "data/item_filter.h"

#include "data/card_sql.h"

#include <type_traits>

namespace tanviro {

namespace {

// The next placeholder "?N", advancing the counter.
std::string placeholder(int &counter)
{
    // The counter is raised before use: a counter of 1 gives "?2" and stays at 2.
    std::string text = "?";
    text += std::to_string(++counter);
    return text;
}

} // namespace

ItemFilter ItemFilter::for_scope(ItemScope scope)
{
    ItemFilter filter;
    filter.scope = std::move(scope);
    return filter;
}

// With the counter at 1, a type and two levels give " AND item_type = ?2 AND level IN (?3,?4)",
// three params and a counter of 4. The caller binds params from the number after its own last one.
FilterClause filter_clause(const ItemFilter &filter, int &counter)
{
    FilterClause clause;
    if (filter.item_type) {
        clause.sql += " AND item_type = " + placeholder(counter);
        clause.params.emplace_back(*filter.item_type);
    }
    if (filter.level) {
        clause.sql += " AND level = " + placeholder(counter);
        clause.params.emplace_back(*filter.level);
    }
    // Skipped when empty, because an empty IN list would match no card. If `level` is set too,
    // both conditions must hold.
    if (!filter.levels.empty()) {
        clause.sql += " AND level IN (";
        for (std::size_t i = 0; i < filter.levels.size(); ++i) {
            if (i > 0)
                clause.sql += ",";
            clause.sql += placeholder(counter);
            clause.params.emplace_back(filter.levels[i]);
        }
        clause.sql += ")";
    }

    // Both prefixes leave the EXISTS parenthesis open for the scope's own conditions, so each
    // branch that uses one must close it. The shared SQL must already contain a WHERE, since "
    // AND" follows it.
    const std::string lesson_exists = " AND EXISTS (" + std::string(card_sql::LESSON_ITEM_OF_CARD);
    const std::string rule_exists = " AND EXISTS (" + std::string(card_sql::RULE_ITEM_OF_CARD);
    // All matches no branch and adds no condition. A new scope type needs a branch here, or it
    // would filter nothing.
    std::visit(
        [&](const auto &scope) {
            using Scope = std::decay_t<decltype(scope)>;
            if constexpr (std::is_same_v<Scope, ItemScope::Course>) {
                clause.sql += lesson_exists + " AND cli.course_id = " + placeholder(counter) + ")";
                clause.params.emplace_back(scope.course_id);
            } else if constexpr (std::is_same_v<Scope, ItemScope::Lesson>) {
                clause.sql += lesson_exists + " AND cli.course_id = " + placeholder(counter);
                clause.sql += " AND cli.lesson_no = " + placeholder(counter) + ")";
                clause.params.emplace_back(scope.course_id);
                clause.params.emplace_back(scope.lesson_no);
            } else if constexpr (std::is_same_v<Scope, ItemScope::LessonRange>) {
                // BETWEEN includes both ends: 3 to 5 takes lessons 3, 4 and 5, and a `from` above
                // `to` matches none.
                clause.sql += lesson_exists + " AND cli.course_id = " + placeholder(counter);
                clause.sql += " AND cli.lesson_no BETWEEN " + placeholder(counter);
                clause.sql += " AND " + placeholder(counter) + ")";
                clause.params.emplace_back(scope.course_id);
                clause.params.emplace_back(scope.from);
                clause.params.emplace_back(scope.to);
            } else if constexpr (std::is_same_v<Scope, ItemScope::RuleGroup>) {
                clause.sql += rule_exists + " AND cri.group_key = " + placeholder(counter) + ")";
                clause.params.emplace_back(scope.group_key);
            } else if constexpr (std::is_same_v<Scope, ItemScope::RuleBatch>) {
                clause.sql += rule_exists + " AND cri.group_key = " + placeholder(counter);
                clause.sql += " AND cri.batch_index = " + placeholder(counter) + ")";
                clause.params.emplace_back(scope.group_key);
                clause.params.emplace_back(scope.batch_index);
            }
        },
        filter.scope.value);
    return clause;
}

} // namespace tanviro
