// Bringing a vault's schema up to date: create what is missing, add missing card columns, fill
// update times that predate their column. Only ever extends the schema; no transaction wraps the
// steps, so what succeeded stays and the next open repeats only what is still missing.
#include "data/schema_sql.h"
#include "data/statement.h"
#include "data/vault.h"

#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tanviro {

namespace {

constexpr int BUSY_TIMEOUT_MS = 5000;

Result<std::vector<std::string>> card_column_names(sqlite3 *db)
{
    auto statement = Statement::prepare(db, schema::CARD_TABLE_INFO);
    if (!statement) {
        return statement.error();
    }
    std::vector<std::string> names;
    while (true) {
        auto row = statement->step();
        if (!row) {
            return row.error();
        }
        if (!*row) {
            return names;
        }
        auto name = statement->text(1);
        if (!name) {
            return name.error();
        }
        names.push_back(std::move(*name));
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
        if (auto done = execute_sql(db, sql); !done) {
            return done;
        }
    }
    return {};
}

template <std::size_t N> Result<void> run_batch(sqlite3 *db, const std::array<std::string_view, N> &batch)
{
    for (std::string_view sql : batch) {
        if (auto done = execute_sql(db, sql); !done) {
            return done;
        }
    }
    return {};
}

} // namespace

Result<void> Vault::ensure_schema()
{
    if (sqlite3_busy_timeout(m_db, BUSY_TIMEOUT_MS) != SQLITE_OK) {
        return last_sqlite_error(m_db);
    }
    for (std::string_view sql : {schema::CREATE_USER_SAVED_ITEMS, schema::CREATE_PASSIVE_SETTINGS,
                                 schema::INSERT_PASSIVE_SETTINGS_ROW}) {
        if (auto done = execute_sql(m_db, sql); !done) {
            return done;
        }
    }
    auto existing = card_column_names(m_db);
    if (!existing) {
        return existing.error();
    }
    if (auto done = add_missing_columns(m_db, schema::MIGRATED_CARD_COLUMNS, *existing); !done) {
        return done;
    }
    if (auto done = execute_sql(m_db, schema::BACKFILL_UPDATED_AT); !done) {
        return done;
    }
    if (auto done = add_missing_columns(m_db, schema::ORIGIN_CARD_COLUMNS, *existing); !done) {
        return done;
    }
    if (auto done = run_batch(m_db, schema::COURSE_BATCH); !done) {
        return done;
    }
    if (auto done = run_batch(m_db, schema::RULE_GROUP_BATCH); !done) {
        return done;
    }
    return run_batch(m_db, schema::EXPOSURE_BATCH);
}

} // namespace tanviro
