// The listing side of the card store: all cards, due cards and the due summary, each one statement
// built per call from the filter's fragment, with every value bound as a parameter.
#include "data/card_row.h"
#include "data/card_sql.h"
#include "data/statement.h"
#include "data/try.h"
#include "data/vault.h"

#include <limits>
#include <string>

namespace tanviro {

namespace {

// The values take consecutive numbers from first_index on, so it must be the first number that
// filter_clause gave out for the same clause.
void bind_all(Statement &statement, const std::vector<SqlValue> &params, int first_index)
{
    int index = first_index;
    for (const SqlValue &value : params) {
        statement.bind(index++, value);
    }
}

// A text key and a count per row.
Result<std::vector<std::pair<std::string, std::int64_t>>> text_counts(Statement &statement)
{
    std::vector<std::pair<std::string, std::int64_t>> counts;
    // A failed step or column read returns the error and drops the counts read so far; no rows at
    // all give an empty list.
    while (true) {
        TANVIRO_TRY(row, statement.step());
        if (!row) {
            return counts;
        }
        TANVIRO_TRY(key, statement.text(0));
        TANVIRO_TRY(count, statement.integer(1));
        counts.emplace_back(std::move(key), count);
    }
}

// The default bounds span the whole integer range, so a full course, one lesson and a range of
// lessons can all use the same statement.
struct LessonBounds
{
    std::string course_id;
    std::int64_t from = std::numeric_limits<std::int64_t>::min();
    std::int64_t to = std::numeric_limits<std::int64_t>::max();
};

} // namespace

Result<std::vector<VaultItem>> Vault::all_items(const ItemFilter &filter)
{
    // The counter holds the last parameter number in use, here ?1 for the user. filter_clause
    // moves it on: a lesson range takes ?2 to ?4, and a limit then gets ?5.
    int counter = 1;
    const FilterClause clause = filter_clause(filter, counter);
    std::string sql =
        std::string(card_sql::SELECT_CARDS_OF_USER) + clause.sql + std::string(card_sql::NEWEST_FIRST);
    if (filter.limit) {
        sql += std::string(card_sql::LIMIT) + std::to_string(++counter);
    }
    TANVIRO_TRY(statement, Statement::prepare(m_db, sql));
    statement.bind(1, DEFAULT_USER);
    bind_all(statement, clause.params, 2);
    if (filter.limit) {
        // The counter still holds the number given to the limit, because nothing has moved it
        // since the text was built.
        statement.bind(counter, *filter.limit);
    }
    return read_items(statement);
}

Result<std::vector<VaultItem>> Vault::due_items(UtcDateTime now, const ItemFilter &filter)
{
    const std::string now_text = format_dt(now);
    int counter = 1;
    std::string sql(card_sql::SELECT_CARDS_OF_USER);
    // The due condition takes ?2, so the counter must move on before the filter gets its numbers.
    // Without this condition the filter starts at ?2 itself.
    if (!filter.include_not_due) {
        sql += card_sql::DUE_AT;
        counter = 2;
    }
    const FilterClause clause = filter_clause(filter, counter);
    sql += clause.sql;
    sql += card_sql::EARLIEST_DUE_FIRST;
    if (filter.limit) {
        sql += std::string(card_sql::LIMIT) + std::to_string(++counter);
    }
    TANVIRO_TRY(statement, Statement::prepare(m_db, sql));
    statement.bind(1, DEFAULT_USER);
    // Has to mirror the numbering above: the filter's values start at 3 with the due condition and
    // at 2 without it.
    int first_filter_param = 2;
    if (!filter.include_not_due) {
        statement.bind(2, std::string_view(now_text));
        first_filter_param = 3;
    }
    bind_all(statement, clause.params, first_filter_param);
    if (filter.limit) {
        statement.bind(counter, *filter.limit);
    }
    return read_items(statement);
}

// The total and the counts by type and by level share one tail, so they cover the same cards. The
// counts by lesson come from a separate statement limited by course and lesson bounds, so they
// need not add up to the total.
Result<DueSummary> Vault::due_summary_scoped(UtcDateTime now, const ItemScope &scope)
{
    const std::string now_text = format_dt(now);
    // ?1 is the user and ?2 the current time, so the filter's first parameter is ?3.
    int counter = 2;
    const FilterClause clause = filter_clause(ItemFilter::for_scope(scope), counter);
    const std::string tail = std::string(card_sql::DUE_TAIL) + clause.sql;

    // The grouping goes in as the end, after the filter, since SQL wants GROUP BY behind the
    // conditions. Each statement is new, so all values are bound again.
    auto prepare = [&](std::string_view head, std::string_view end) -> Result<Statement> {
        TANVIRO_TRY(statement, Statement::prepare(m_db, std::string(head) + tail + std::string(end)));
        statement.bind(1, DEFAULT_USER).bind(2, std::string_view(now_text));
        bind_all(statement, clause.params, 3);
        return statement;
    };

    DueSummary summary;
    {
        TANVIRO_TRY(statement, prepare(card_sql::COUNT_DUE, ""));
        TANVIRO_TRY(row, statement.step());
        // A count should give a row even when nothing is due, so a missing row is an error and not
        // a zero.
        if (!row) {
            return VaultError::no_rows();
        }
        TANVIRO_TRY(total, statement.integer(0));
        summary.total = total;
    }
    {
        TANVIRO_TRY(statement, prepare(card_sql::COUNT_DUE_BY_TYPE, card_sql::GROUP_BY_TYPE));
        TANVIRO_TRY(counts, text_counts(statement));
        summary.by_item_type = std::move(counts);
    }
    {
        TANVIRO_TRY(statement, prepare(card_sql::COUNT_DUE_BY_LEVEL, card_sql::GROUP_BY_LEVEL));
        TANVIRO_TRY(counts, text_counts(statement));
        summary.by_level = std::move(counts);
    }

    // A scope of all cards takes its course from the active enrolment, if there is one; the course
    // and lesson scopes name their own, whatever the enrolment. Rule groups and batches match no
    // branch, so they end without lesson counts.
    std::optional<LessonBounds> bounds;
    if (std::holds_alternative<ItemScope::All>(scope.value)) {
        TANVIRO_TRY(enrollment, active_enrollment());
        if (enrollment) {
            bounds = LessonBounds{enrollment->course_id};
        }
    } else if (const auto *course = std::get_if<ItemScope::Course>(&scope.value)) {
        bounds = LessonBounds{course->course_id};
    } else if (const auto *lesson = std::get_if<ItemScope::Lesson>(&scope.value)) {
        // Using the lesson number as both ends narrows the range to that one lesson.
        bounds = LessonBounds{lesson->course_id, lesson->lesson_no, lesson->lesson_no};
    } else if (const auto *range = std::get_if<ItemScope::LessonRange>(&scope.value)) {
        bounds = LessonBounds{range->course_id, range->from, range->to};
    }
    if (!bounds) {
        return summary;
    }

    TANVIRO_TRY(statement, Statement::prepare(m_db, card_sql::COUNT_DUE_BY_LESSON));
    statement.bind(1, DEFAULT_USER)
        .bind(2, std::string_view(now_text))
        .bind(3, std::string_view(bounds->course_id))
        .bind(4, bounds->from)
        .bind(5, bounds->to);
    while (true) {
        TANVIRO_TRY(row, statement.step());
        if (!row) {
            return summary;
        }
        TANVIRO_TRY(lesson_no, statement.integer(0));
        TANVIRO_TRY(count, statement.integer(1));
        summary.by_lesson.emplace_back(lesson_no, count);
    }
}

Result<DueSummary> Vault::due_summary(UtcDateTime now)
{
    return due_summary_scoped(now, ItemScope::All{});
}

} // namespace tanviro
