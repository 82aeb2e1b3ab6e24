/*
 * Opens a SQLite file for reading and turns its statements into checked C++ values. A connection
 * comes from open_read_only, and statements on it run either through Rows, which owns or borrows
 * one, or through CachedStatement, which keeps one for repeated use. Rows is stepped first and its
 * columns are read afterwards, each getter checking the storage class before it touches the value.
 * Failures travel as Error values built from the connection's last message, except in probe and
 * count_of, which turn them into 0. Moves leave a null handle behind, so each handle is released
 * once.
 */
#include "corpus/db.h"

#include "corpus/sql.h"
#include "text/text.h"

#include <sqlite3.h>

#include <algorithm>
#include <utility>

namespace tanviro::corpus {

Connection::Connection(Connection &&other) noexcept : m_db(std::exchange(other.m_db, nullptr)) {}

Connection &Connection::operator=(Connection &&other) noexcept
{
    if (this != &other) {
        // The close_v2 form allows statements to be still alive: SQLite then delays the real close
        // until the last one is finalised. Moving one Corpus onto another relies on this, as
        // `conn` is assigned before the cached statements are.
        if (m_db != nullptr)
            sqlite3_close_v2(m_db);
        m_db = std::exchange(other.m_db, nullptr);
    }
    return *this;
}

Connection::~Connection()
{
    if (m_db != nullptr)
        sqlite3_close_v2(m_db);
}

Error last_error(sqlite3 *db)
{
    // SQLite leaves the handle null when it cannot allocate one, so there is no connection to ask
    // for a message.
    if (db == nullptr)
        return Error::sqlite("out of memory");
    return Error::sqlite(sqlite3_errmsg(db));
}

Result<Connection> open_read_only(const std::filesystem::path &path)
{
    const std::string &name = path.native();
    // c_str() would end at the NUL, and SQLite would open a different, shorter path.
    if (name.find('\0') != std::string::npos)
        return Error::sqlite("the database path holds a NUL byte");
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &db, sql::kOpenFlags, nullptr);
    // Wrapped before the result is checked, because a failed open usually still yields a handle
    // that must be closed. The error text is copied out before `connection` is destroyed.
    Connection connection(db);
    if (rc != SQLITE_OK)
        return last_error(db);
    for (const char *pragma : {sql::kPragmaQueryOnly, sql::kPragmaTempStore, sql::kPragmaMmapSize}) {
        if (sqlite3_exec(db, pragma, nullptr, nullptr, nullptr) != SQLITE_OK)
            return last_error(db);
    }
    return connection;
}

bool probe(sqlite3 *db, std::string_view sql)
{
    return count_of(db, sql) > 0;
}

std::size_t count_of(sqlite3 *db, std::string_view sql)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return 0;
    }
    std::size_t count = 0;
    // No row or a value that is not an integer leaves 0. Negative values are raised to 0 before
    // the cast, since -1 would otherwise become a huge unsigned number.
    if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_type(stmt, 0) == SQLITE_INTEGER)
        count = static_cast<std::size_t>(std::max<sqlite3_int64>(sqlite3_column_int64(stmt, 0), 0));
    sqlite3_finalize(stmt);
    return count;
}

std::optional<Rows> Rows::prepare(sqlite3 *db, std::string_view sql, std::string_view table)
{
    sqlite3_stmt *stmt = nullptr;
    // SQL holding only blanks or comments prepares without error but gives a null statement; that
    // counts as not prepared too.
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK ||
        stmt == nullptr) {
        sqlite3_finalize(stmt);
        return std::nullopt;
    }
    return Rows(db, stmt, table, true);
}

Rows Rows::borrow(sqlite3 *db, sqlite3_stmt *stmt, std::string_view table)
{
    return Rows(db, stmt, table, false);
}

// `m_table` is only a view, so the table name must outlive both objects.
Rows::Rows(Rows &&other) noexcept
    : m_db(other.m_db), m_stmt(std::exchange(other.m_stmt, nullptr)), m_table(other.m_table),
      m_owned(other.m_owned)
{}

Rows::~Rows()
{
    // A borrowed statement is reset, not finalised: this ends its read and leaves it ready for the
    // next use by its owner.
    if (m_owned)
        sqlite3_finalize(m_stmt);
    else if (m_stmt != nullptr)
        sqlite3_reset(m_stmt);
}

CachedStatement::CachedStatement(CachedStatement &&other) noexcept
    : m_stmt(std::exchange(other.m_stmt, nullptr))
{}

CachedStatement &CachedStatement::operator=(CachedStatement &&other) noexcept
{
    if (this != &other) {
        sqlite3_finalize(m_stmt);
        m_stmt = std::exchange(other.m_stmt, nullptr);
    }
    return *this;
}

CachedStatement::~CachedStatement()
{
    sqlite3_finalize(m_stmt);
}

Result<sqlite3_stmt *> CachedStatement::get(sqlite3 *db, std::string_view sql)
{
    // The SQL and connection matter only until a statement exists; later calls return that one
    // whatever they pass. Keep one object per query and connection. A failed prepare stores
    // nothing, so the next call tries again.
    if (m_stmt == nullptr) {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                               nullptr) != SQLITE_OK) {
            sqlite3_finalize(stmt);
            return last_error(db);
        }
        m_stmt = stmt;
    }
    // Both calls are needed: a reset keeps the old bindings, and binding to a statement still in
    // progress is refused. The reset's result is ignored because it only repeats the previous
    // run's error.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    return m_stmt;
}

Result<bool> Rows::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    return last_error(m_db);
}

namespace {

std::string_view storage_class(int type)
{
    switch (type) {
    case SQLITE_INTEGER:
        return "INTEGER";
    case SQLITE_FLOAT:
        return "REAL";
    case SQLITE_TEXT:
        return "TEXT";
    case SQLITE_BLOB:
        return "BLOB";
    default:
        return "NULL";
    }
}

} // namespace

// Builds, for example, "column `reading` of table `vocab`: found INTEGER, expected TEXT". The
// column's number stands in when SQLite gives no name.
Error Rows::column_error(int column, std::string_view found) const
{
    const char *name = sqlite3_column_name(m_stmt, column);
    std::string message = "column `";
    message += name != nullptr ? name : std::to_string(column);
    message += "` of table `";
    message += m_table;
    message += "`: found ";
    message += found;
    return Error::sqlite(std::move(message));
}

Result<std::optional<std::string_view>> Rows::optional_view(int column) const
{
    // The type is taken before the value is read, as a conversion by SQLite would make it
    // meaningless.
    const int type = sqlite3_column_type(m_stmt, column);
    if (type == SQLITE_NULL)
        return std::optional<std::string_view>();
    if (type != SQLITE_TEXT)
        return column_error(column, std::string(storage_class(type)) + ", expected TEXT");
    // The text is fetched before its length, the order SQLite advises; using the length keeps NUL
    // bytes inside the text.
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    const int size = sqlite3_column_bytes(m_stmt, column);
    if (bytes == nullptr)
        return last_error(m_db);
    const std::string_view value(bytes, static_cast<std::size_t>(size));
    if (!tanviro::is_valid_utf8(value))
        return column_error(column, "TEXT that is not valid UTF-8");
    return std::optional<std::string_view>(value);
}

Result<std::optional<std::string>> Rows::optional_text(int column) const
{
    TANVIRO_CORPUS_TRY(value, optional_view(column));
    if (!value)
        return std::optional<std::string>();
    // Copied out of the statement's buffer, so the result survives the next step.
    return std::optional<std::string>(std::in_place, *value);
}

Result<std::string> Rows::text(int column) const
{
    TANVIRO_CORPUS_TRY(value, optional_text(column));
    if (!value)
        return column_error(column, "NULL, expected TEXT");
    return std::move(*value);
}

Result<std::optional<std::int64_t>> Rows::optional_integer(int column) const
{
    const int type = sqlite3_column_type(m_stmt, column);
    if (type == SQLITE_NULL)
        return std::optional<std::int64_t>();
    if (type != SQLITE_INTEGER)
        return column_error(column, std::string(storage_class(type)) + ", expected INTEGER");
    return std::optional<std::int64_t>(sqlite3_column_int64(m_stmt, column));
}

Result<std::int64_t> Rows::integer(int column) const
{
    TANVIRO_CORPUS_TRY(value, optional_integer(column));
    if (!value)
        return column_error(column, "NULL, expected INTEGER");
    return *value;
}

} // namespace tanviro::corpus
