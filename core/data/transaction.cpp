/*
 * Guards one SQLite transaction: a begin function opens it, commit() ends it, and a guard
 * destroyed while still holding the connection rolls back.
 */
#include "data/transaction.h"

#include "data/statement.h"

#include <sqlite3.h>

#include <utility>

namespace tanviro {

Result<Transaction> Transaction::begin(sqlite3 *db)
{
    return start(db, "BEGIN IMMEDIATE");
}

Result<Transaction> Transaction::begin_read(sqlite3 *db)
{
    // Plain BEGIN is deferred, so the state that later reads share is fixed by the first read, not
    // here.
    return start(db, "BEGIN");
}

Result<Transaction> Transaction::start(sqlite3 *db, const char *sql)
{
    if (auto begun = execute_sql(db, sql); !begun) {
        return begun.error();
    }
    return Transaction(db);
}

Transaction::Transaction(Transaction &&other) noexcept : m_db(std::exchange(other.m_db, nullptr)) {}

Transaction::~Transaction()
{
    // A failed COMMIT may already have ended the transaction; roll back only while one is open.
    if (m_db != nullptr && sqlite3_get_autocommit(m_db) == 0) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

Result<void> Transaction::commit()
{
    if (auto committed = execute_sql(m_db, "COMMIT"); !committed) {
        return committed.error();
    }
    // Cleared only on success: after a COMMIT that fails as busy, the destructor still needs the
    // connection to roll back.
    m_db = nullptr;
    return {};
}

} // namespace tanviro
