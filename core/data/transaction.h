// The write transaction of the learning-plan store's multi-statement operations: "BEGIN IMMEDIATE"
// takes the database's write lock at once (waiting up to the connection's busy timeout), and the
// transaction is rolled back when the guard goes out of scope without a successful commit.
// Internal to the data layer.
#pragma once

#include "data/vault_error.h"

struct sqlite3;

namespace tanviro {

class Transaction
{
public:
    // Begins the transaction; the begin's failure (a busy database) is returned and nothing changed.
    static Result<Transaction> begin(sqlite3 *db);
    // A read transaction ("BEGIN"): the reads inside it see one state of the database.
    static Result<Transaction> begin_read(sqlite3 *db);

    Transaction(Transaction &&other) noexcept;
    Transaction &operator=(Transaction &&) = delete;
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    ~Transaction(); // rolls back unless committed

    // Commits; on failure the transaction is rolled back when the guard ends.
    Result<void> commit();

private:
    explicit Transaction(sqlite3 *db) : m_db(db) {}
    static Result<Transaction> start(sqlite3 *db, const char *sql);

    sqlite3 *m_db = nullptr; // null once committed or moved from
};

} // namespace tanviro
