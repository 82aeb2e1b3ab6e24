// The corpus's read-only SQLite connection and the strict reading of its rows. Columns
// are never coerced: text must be TEXT and valid UTF-8, an integer must be INTEGER, and
// a failure names the table, the column and what it found.
#pragma once

#include "corpus/error.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace tanviro::corpus {

// An open database connection; closes when dropped. Move-only.
class Connection
{
public:
    Connection() = default;
    explicit Connection(sqlite3 *db) : m_db(db) {}
    Connection(Connection &&other) noexcept;
    Connection &operator=(Connection &&other) noexcept;
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;
    ~Connection();

    sqlite3 *get() const { return m_db; }

private:
    sqlite3 *m_db = nullptr;
};

// Opens the file read-only without SQLite's locking, never creating it, and tunes the
// connection for reading (query-only, temporary storage in memory, 256 MiB memory map).
// The database must not be rewritten in place while the connection is open; it is
// replaced by renaming a new file over it.
Result<Connection> open_read_only(const std::filesystem::path &path);

// The connection's last failure as a Sqlite error.
Error last_error(sqlite3 *db);

// Runs a count query; true when it counts more than 0. Any failure counts as false.
bool probe(sqlite3 *db, std::string_view sql);
// Runs a count query and gives its count; any failure counts as 0.
std::size_t count_of(sqlite3 *db, std::string_view sql);

// A statement prepared on first use and kept for the connection's lifetime
// (SQLITE_PREPARE_PERSISTENT). Move-only; finalised when dropped.
class CachedStatement
{
public:
    CachedStatement() = default;
    CachedStatement(CachedStatement &&other) noexcept;
    CachedStatement &operator=(CachedStatement &&other) noexcept;
    CachedStatement(const CachedStatement &) = delete;
    CachedStatement &operator=(const CachedStatement &) = delete;
    ~CachedStatement();

    // The statement, reset and with no bindings; none (and the error) when it cannot be prepared.
    Result<sqlite3_stmt *> get(sqlite3 *db, std::string_view sql);

private:
    sqlite3_stmt *m_stmt = nullptr;
};

// A prepared statement over one table's rows. Finalised when dropped.
class Rows
{
public:
    // None when the SQL cannot be prepared.
    static std::optional<Rows> prepare(sqlite3 *db, std::string_view sql, std::string_view table);
    // Reads rows of a statement owned elsewhere (not finalised here).
    static Rows borrow(sqlite3 *db, sqlite3_stmt *stmt, std::string_view table);

    Rows(Rows &&other) noexcept;
    Rows &operator=(Rows &&) = delete;
    Rows(const Rows &) = delete;
    Rows &operator=(const Rows &) = delete;
    ~Rows();

    // True when a row is ready, false at the end.
    Result<bool> step();

    Result<std::string> text(int column) const;
    Result<std::optional<std::string>> optional_text(int column) const;
    // The text in the statement's own buffer, valid until the next step.
    Result<std::optional<std::string_view>> optional_view(int column) const;
    Result<std::int64_t> integer(int column) const;
    Result<std::optional<std::int64_t>> optional_integer(int column) const;

    sqlite3_stmt *statement() const { return m_stmt; }

private:
    Rows(sqlite3 *db, sqlite3_stmt *stmt, std::string_view table, bool owned)
        : m_db(db), m_stmt(stmt), m_table(table), m_owned(owned)
    {}
    Error column_error(int column, std::string_view expected) const;

    sqlite3 *m_db;
    sqlite3_stmt *m_stmt;
    std::string_view m_table;
    bool m_owned = true;
};

} // namespace tanviro::corpus
