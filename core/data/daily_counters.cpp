// The per-day counters of new cards and reviews, raised by the course tool and corrected from the
// card table.
#include "data/plan_sql.h"
#include "data/statement.h"
#include "data/transaction.h"
#include "data/try.h"
#include "data/vault.h"

#include <algorithm>

namespace tanviro {

namespace {

// Expects a query with the user, start and end as ?1 to ?3 and an integer in its first column. A
// count yields a row even when it is zero, so having no row is treated as an error.
Result<std::int64_t> count_between(sqlite3 *db, std::string_view sql, const std::string &start,
                                   const std::string &end)
{
    TANVIRO_TRY(statement, Statement::prepare(db, sql));
    statement.bind(1, DEFAULT_USER).bind(2, std::string_view(start)).bind(3, std::string_view(end));
    TANVIRO_TRY(found, statement.step());
    if (!found) {
        return VaultError::no_rows();
    }
    return statement.integer(0);
}

} // namespace

// Negative amounts are raised to 0 before they are bound: -2 new cards and 3 reviews go in as 0
// and 3.
Result<void> Vault::bump_daily(std::string_view day, std::int64_t new_cards, std::int64_t reviews)
{
    TANVIRO_TRY(statement, Statement::prepare(m_db, plan_sql::BUMP_DAILY));
    statement.bind(1, DEFAULT_USER)
        .bind(2, day)
        .bind(3, std::max<std::int64_t>(0, new_cards))
        .bind(4, std::max<std::int64_t>(0, reviews));
    return statement.run();
}

Result<DailyCounts> Vault::daily_counters(std::string_view day)
{
    TANVIRO_TRY(statement, Statement::prepare(m_db, plan_sql::DAILY_COUNTERS));
    statement.bind(1, DEFAULT_USER).bind(2, day);
    TANVIRO_TRY(found, statement.step());
    // A day without a row reads as zero for both counters, not as an error.
    if (!found) {
        return DailyCounts{};
    }
    TANVIRO_TRY(new_count, statement.integer(0));
    TANVIRO_TRY(review_count, statement.integer(1));
    return DailyCounts{new_count, review_count};
}

// The bounds are compared as text in the format_dt form, so fractions of a second are dropped from
// them. The two counts are separate queries; reconcile_daily puts them under one transaction.
Result<DailyCounts> Vault::daily_actuals_between(UtcDateTime start, UtcDateTime end)
{
    const std::string from = format_dt(start);
    const std::string to = format_dt(end);
    TANVIRO_TRY(created, count_between(m_db, plan_sql::CARDS_CREATED_BETWEEN, from, to));
    TANVIRO_TRY(reviewed, count_between(m_db, plan_sql::CARDS_REVIEWED_BETWEEN, from, to));
    return DailyCounts{created, reviewed};
}

// Stores and returns the larger of the stored and the counted value, separately for each counter:
// stored 5 and 2 with counted 3 and 4 become 5 and 4. A correction therefore does not lower a
// counter.
Result<DailyCounts> Vault::reconcile_daily(std::string_view day, UtcDateTime start, UtcDateTime end)
{
    // Read, compare and write under the write lock, so a bump of another process in between is not lost.
    TANVIRO_TRY(transaction, Transaction::begin(m_db));
    TANVIRO_TRY(stored, daily_counters(day));
    TANVIRO_TRY(counted, daily_actuals_between(start, end));
    const DailyCounts corrected{std::max(stored.new_count, counted.new_count),
                                std::max(stored.review_count, counted.review_count)};
    TANVIRO_TRY(statement, Statement::prepare(m_db, plan_sql::STORE_DAILY));
    statement.bind(1, DEFAULT_USER).bind(2, day).bind(3, corrected.new_count).bind(4, corrected.review_count);
    TANVIRO_TRY_VOID(statement.run());
    TANVIRO_TRY_VOID(transaction.commit());
    return corrected;
}

} // namespace tanviro
