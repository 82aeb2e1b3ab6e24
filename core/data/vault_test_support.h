// Small helpers shared by the vault's tests: an in-memory vault, raw SQL on its connection, and a
// moment from its stored text.
#pragma once

#include "data/vault.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>
#include <string>
#include <vector>

namespace tanviro::testing {

inline Vault memory_vault()
{
    auto vault = Vault::open_in_memory();
    if (!vault) {
        ADD_FAILURE() << "open_in_memory: " << vault.error().message();
        std::abort();
    }
    return std::move(vault).value();
}

// Runs SQL on the vault's connection; fails the test on error.
inline void exec(Vault &vault, const std::string &sql)
{
    char *message = nullptr;
    if (sqlite3_exec(vault.connection(), sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << (message ? message : "?");
    }
    sqlite3_free(message);
}

// Every row of a query, each column as text ("NULL" for NULL).
inline std::vector<std::vector<std::string>> rows(sqlite3 *db, const std::string &sql)
{
    std::vector<std::vector<std::string>> result;
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
        return result;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
            const auto *text = sqlite3_column_text(stmt, i);
            row.emplace_back(text ? reinterpret_cast<const char *>(text) : "NULL");
        }
        result.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    return result;
}

inline std::vector<std::vector<std::string>> rows(Vault &vault, const std::string &sql)
{
    return rows(vault.connection(), sql);
}

// The single value of a one-row, one-column query.
inline std::string value(Vault &vault, const std::string &sql)
{
    const auto result = rows(vault, sql);
    if (result.size() != 1 || result[0].size() != 1) {
        ADD_FAILURE() << sql << ": expected one value";
        return {};
    }
    return result[0][0];
}

inline UtcDateTime at(const std::string &stored)
{
    const auto moment = parse_dt(stored);
    if (!moment) {
        ADD_FAILURE() << "unreadable moment " << stored;
        return {};
    }
    return *moment;
}

// Saves a card with reading, meaning and level; fails the test unless it was inserted.
inline std::int64_t save_card(Vault &vault, const std::string &type, const std::string &key,
                              const std::string &level = "N5")
{
    auto saved = vault.save_item(type, key, key, "", std::nullopt, "", level);
    EXPECT_TRUE(saved.ok() && *saved) << type << ":" << key;
    auto item = vault.find_by_key(type, key);
    EXPECT_TRUE(item.ok() && item->has_value());
    return item.ok() && item->has_value() ? (*item)->id : 0;
}

// Records the text of every statement the vault runs while it lives.
class StatementLog
{
public:
    explicit StatementLog(Vault &vault) : m_db(vault.connection())
    {
        sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &StatementLog::record, this);
    }
    ~StatementLog() { sqlite3_trace_v2(m_db, 0, nullptr, nullptr); }
    StatementLog(const StatementLog &) = delete;
    StatementLog &operator=(const StatementLog &) = delete;

    const std::vector<std::string> &statements() const { return m_statements; }
    void clear() { m_statements.clear(); }

private:
    static int record(unsigned, void *context, void *statement, void *)
    {
        const char *sql = sqlite3_sql(static_cast<sqlite3_stmt *>(statement));
        static_cast<StatementLog *>(context)->m_statements.emplace_back(sql ? sql : "");
        return 0;
    }

    sqlite3 *m_db;
    std::vector<std::string> m_statements;
};

} // namespace tanviro::testing
