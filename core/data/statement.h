// A prepared SQLite statement with numbered-parameter binding and typed column reads that fail
// with the vault's conversion error instead of coercing. Internal to the data layer.
#pragma once

#include "data/item_filter.h"
#include "data/vault_error.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace tanviro {

// The connection's last failure as a database error (SQLite's codes and message).
VaultError last_sqlite_error(sqlite3 *db);

// Runs SQL without parameters and without reading rows (schema statements).
Result<void> execute_sql(sqlite3 *db, std::string_view sql);

class StatementCache;

class Statement
{
public:
    static Result<Statement> prepare(sqlite3 *db, std::string_view sql);

    Statement(Statement &&other) noexcept;
    Statement &operator=(Statement &&other) noexcept;
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    ~Statement();

    // Binding failures are kept and reported by the next step().
    Statement &bind(int index, std::int64_t value);
    Statement &bind(int index, double value);
    Statement &bind(int index, std::string_view value);
    Statement &bind(int index, const SqlValue &value);
    Statement &bind_null(int index);
    Statement &bind(int index, const std::optional<std::string_view> &value);

    // True when a row is ready, false when the statement is done.
    Result<bool> step();
    // Steps a statement that reads no rows to its end.
    Result<void> run();
    // Makes the statement ready to run again; the bound values stay until bound anew.
    Statement &reset();
    // Rows changed by the last completed write on this connection.
    std::int64_t changes() const;

    // Typed reads of the current row. NULL is refused by the required forms; an INTEGER is accepted
    // where a real is asked for; nothing else is coerced.
    Result<std::int64_t> integer(int column) const;
    Result<std::optional<std::int64_t>> optional_integer(int column) const;
    Result<double> real(int column) const;
    Result<std::optional<double>> optional_real(int column) const;
    Result<std::string> text(int column) const;
    Result<std::optional<std::string>> optional_text(int column) const;

private:
    friend class StatementCache;
    Statement(sqlite3 *db, sqlite3_stmt *stmt, bool *borrowed = nullptr)
        : m_db(db), m_stmt(stmt), m_borrowed(borrowed)
    {}
    // Finalizes an own statement; resets a borrowed one and hands it back to its cache.
    void release() noexcept;
    void note_bind(int rc);
    VaultError conversion_error(int column, std::string_view wanted) const;
    bool is_null(int column) const;

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    bool *m_borrowed = nullptr; // the cache's in-use flag of a borrowed statement
    std::optional<VaultError> m_bind_error;
};

} // namespace tanviro
