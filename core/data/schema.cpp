// Bringing a vault's schema up to date: create what is missing, add missing card columns, fill
// update times that predate their column. Only ever extends the schema; no transaction wraps the
// steps, so what succeeded stays and the next open repeats only what is still missing.
#include "data/schema_sql.h"
#include "data/statement.h"
#include "data/try.h"
#include "data/vault.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

namespace tanviro {

namespace {

constexpr int BUSY_TIMEOUT_MS = 5000;

// Waits for another connection's lock for up to 5 seconds, trying again every millisecond. SQLite's
// own timeout naps up to 100 ms between tries, and a connection beside one that writes without
// pause (another vault of this process on the same file) then meets the lock at nearly every try.
int wait_for_lock(void *, int tries)
{
    if (tries >= BUSY_TIMEOUT_MS) {
        return 0;
    }
    sqlite3_sleep(1);
    return 1;
}

Result<std::vector<std::string>> card_column_names(sqlite3 *db)
{
    TANVIRO_TRY(statement, Statement::prepare(db, schema::CARD_TABLE_INFO));
    std::vector<std::string> names;
    while (true) {
        TANVIRO_TRY(row, statement.step());
        if (!row) {
            return names;
        }
        TANVIRO_TRY(name, statement.text(1));
        names.push_back(std::move(name));
    }
}

template <std::size_t N>
Result<void> add_missing_columns(sqlite3 *db, const std::array<schema::ColumnMigration, N> &columns,
                                 const std::vector<std::string> &existing)
{
    for (const auto &column : columns) {
        if (std::find(existing.begin(), existing.end(), column.name) != existing.end()) {
            continue;
        }
        std::string sql(schema::ADD_CARD_COLUMN);
        sql.append(column.name).append(" ").append(column.declaration);
        TANVIRO_TRY_VOID(execute_sql(db, sql));
    }
    return {};
}

Result<void> run_batch(sqlite3 *db, std::span<const std::string_view> batch)
{
    for (std::string_view sql : batch) {
        TANVIRO_TRY_VOID(execute_sql(db, sql));
    }
    return {};
}

} // namespace

Result<void> Vault::check_schema()
{
    if (sqlite3_busy_handler(m_db, wait_for_lock, nullptr) != SQLITE_OK) {
        return last_sqlite_error(m_db);
    }
    TANVIRO_TRY(existing, card_column_names(m_db));
    const auto has_all = [&](const auto &columns) {
        return std::all_of(columns.begin(), columns.end(), [&](const schema::ColumnMigration &column) {
            return std::find(existing.begin(), existing.end(), column.name) != existing.end();
        });
    };
    if (!has_all(schema::MIGRATED_CARD_COLUMNS) || !has_all(schema::ORIGIN_CARD_COLUMNS)) {
        return VaultError::sqlite(SQLITE_READONLY, "the vault needs an upgrade, and it cannot be written");
    }
    return {};
}

Result<void> Vault::ensure_schema()
{
    if (sqlite3_busy_handler(m_db, wait_for_lock, nullptr) != SQLITE_OK) {
        return last_sqlite_error(m_db);
    }
    TANVIRO_TRY_VOID(
        run_batch(m_db, std::array{schema::CREATE_USER_SAVED_ITEMS, schema::CREATE_PASSIVE_SETTINGS,
                                   schema::INSERT_PASSIVE_SETTINGS_ROW}));
    TANVIRO_TRY(existing, card_column_names(m_db));
    TANVIRO_TRY_VOID(add_missing_columns(m_db, schema::MIGRATED_CARD_COLUMNS, existing));
    TANVIRO_TRY_VOID(execute_sql(m_db, schema::BACKFILL_UPDATED_AT));
    TANVIRO_TRY_VOID(add_missing_columns(m_db, schema::ORIGIN_CARD_COLUMNS, existing));
    TANVIRO_TRY_VOID(run_batch(m_db, schema::COURSE_BATCH));
    TANVIRO_TRY_VOID(run_batch(m_db, schema::RULE_GROUP_BATCH));
    return run_batch(m_db, schema::EXPOSURE_BATCH);
}

} // namespace tanviro
