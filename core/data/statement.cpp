/*
 * Carries a SQLite statement from compiling to release: prepare, then bind parameters counted from
 * 1, then step or run, then read columns counted from 0 while a row is current. Bind calls can be
 * chained because the first failure is kept in the object and returned by the next step. The typed
 * reads check the storage class before fetching, since SQLite's own column functions would convert
 * silently. A handle is either owned and finalized or borrowed from a cache and returned, and
 * release() handles both cases for the destructor and for move assignment.
 */
#include "data/statement.h"

#include "data/try.h"
#include "text/text.h"

#include <sqlite3.h>

#include <utility>

namespace tanviro {

namespace {

const char *storage_class_name(int type)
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

VaultError last_sqlite_error(sqlite3 *db)
{
    // sqlite3_open leaves a null handle when it cannot allocate the connection, so out of memory
    // is the error to report.
    if (db == nullptr) {
        return VaultError::sqlite(SQLITE_NOMEM, sqlite3_errstr(SQLITE_NOMEM));
    }
    // SQLite keeps only the latest error per connection, so this has to be called before another
    // call on the same connection replaces the code and message.
    return VaultError::sqlite(sqlite3_extended_errcode(db), sqlite3_errmsg(db));
}

Result<void> execute_sql(sqlite3 *db, std::string_view sql)
{
    TANVIRO_TRY(statement, Statement::prepare(db, sql));
    return statement.run();
}

Result<Statement> Statement::prepare(sqlite3 *db, std::string_view sql)
{
    sqlite3_stmt *stmt = nullptr;
    const char *tail = nullptr;
    // The length is passed explicitly because a string_view need not end in a zero byte.
    const int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt, &tail);
    if (rc != SQLITE_OK) {
        // A failed prepare leaves stmt null, and finalizing null does nothing, so the connection
        // still holds the prepare error for the next line.
        sqlite3_finalize(stmt);
        return last_sqlite_error(db);
    }
    if (stmt == nullptr) {
        // Only white space or comments: nothing to run.
        return VaultError::sqlite(SQLITE_MISUSE, "statement is empty");
    }
    return Statement(db, stmt);
}

// Emptying the source's handle and flag leaves its destructor nothing to do. Otherwise both
// objects would finalize or hand back the same statement.
Statement::Statement(Statement &&other) noexcept
    : m_db(other.m_db), m_stmt(std::exchange(other.m_stmt, nullptr)),
      m_borrowed(std::exchange(other.m_borrowed, nullptr)), m_bind_error(std::move(other.m_bind_error))
{}

Statement &Statement::operator=(Statement &&other) noexcept
{
    // Without this check a self-assignment would release the very handle it is about to take over.
    if (this != &other) {
        release();
        m_db = other.m_db;
        m_stmt = std::exchange(other.m_stmt, nullptr);
        m_borrowed = std::exchange(other.m_borrowed, nullptr);
        m_bind_error = std::move(other.m_bind_error);
    }
    return *this;
}

Statement::~Statement()
{
    release();
}

void Statement::release() noexcept
{
    if (m_borrowed == nullptr) {
        sqlite3_finalize(m_stmt);
    } else if (m_stmt != nullptr) {
        // Ends the statement's read or write at once, as finalizing would.
        sqlite3_reset(m_stmt);
        // A reset alone keeps the bound values, so they are cleared before the flag marks the
        // statement as free. The next borrower would otherwise inherit them for any parameter it
        // left unbound.
        sqlite3_clear_bindings(m_stmt);
        *m_borrowed = false;
    }
    // With both pointers null, a second release() ends in finalizing null, which does nothing.
    m_stmt = nullptr;
    m_borrowed = nullptr;
}

// Keeps the first failure only. The message is copied at once, because the next SQLite call could
// overwrite it.
void Statement::note_bind(int rc)
{
    if (rc != SQLITE_OK && !m_bind_error) {
        m_bind_error = last_sqlite_error(m_db);
    }
}

Statement &Statement::bind(int index, std::int64_t value)
{
    note_bind(sqlite3_bind_int64(m_stmt, index, value));
    return *this;
}

Statement &Statement::bind(int index, double value)
{
    note_bind(sqlite3_bind_double(m_stmt, index, value));
    return *this;
}

Statement &Statement::bind(int index, std::string_view value)
{
    // A default-constructed view has no data pointer, which SQLite would bind as NULL: bind the empty text.
    const char *bytes = value.data() != nullptr ? value.data() : "";
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the caller's text may go
    // away before the statement is stepped.
    note_bind(sqlite3_bind_text64(m_stmt, index, bytes, value.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
    return *this;
}

Statement &Statement::bind(int index, const SqlValue &value)
{
    if (const auto *number = std::get_if<std::int64_t>(&value)) {
        return bind(index, *number);
    }
    // The wrap into a view selects the text overload explicitly; a plain std::string could also
    // convert back to SqlValue.
    return bind(index, std::string_view(std::get<std::string>(value)));
}

Statement &Statement::bind_null(int index)
{
    note_bind(sqlite3_bind_null(m_stmt, index));
    return *this;
}

// An empty optional becomes NULL, while an optional holding an empty text is stored as that empty
// text.
Statement &Statement::bind(int index, const std::optional<std::string_view> &value)
{
    return value ? bind(index, *value) : bind_null(index);
}

Result<bool> Statement::step()
{
    // Stops before SQLite runs anything, since a parameter whose bind failed could otherwise go
    // into a write as NULL or as an earlier value. The error is returned on each step until
    // reset() clears it.
    if (m_bind_error) {
        return *m_bind_error;
    }
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    return last_sqlite_error(m_db);
}

// Any rows are stepped over and discarded. The loop goes on until SQLite reports done, because a
// statement that yields rows is not finished after its first step.
Result<void> Statement::run()
{
    while (true) {
        TANVIRO_TRY(stepped, step());
        if (!stepped) {
            return {};
        }
    }
}

Statement &Statement::reset()
{
    // The return code is ignored because sqlite3_reset only repeats the failure of the last step,
    // which step() has already returned.
    sqlite3_reset(m_stmt);
    m_bind_error.reset();
    return *this;
}

std::int64_t Statement::changes() const
{
    return sqlite3_changes64(m_db);
}

bool Statement::is_null(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

VaultError Statement::conversion_error(int column, std::string_view wanted) const
{
    const char *name = sqlite3_column_name(m_stmt, column);
    // For example, text in the fourteenth index gives: cannot read column 14 (hard_floor_items) as
    // an integer: it holds TEXT. The name can be null when SQLite runs out of memory, hence the
    // question mark.
    std::string message = "cannot read column " + std::to_string(column) + " (" + (name ? name : "?") +
                          ") as " + std::string(wanted) + ": it holds " +
                          storage_class_name(sqlite3_column_type(m_stmt, column));
    return VaultError::conversion(std::move(message));
}

Result<std::int64_t> Statement::integer(int column) const
{
    // sqlite3_column_int64 would turn NULL or a word into 0 and cut a real to its whole part, so
    // anything but a stored integer is refused first.
    if (sqlite3_column_type(m_stmt, column) != SQLITE_INTEGER) {
        return conversion_error(column, "an integer");
    }
    return static_cast<std::int64_t>(sqlite3_column_int64(m_stmt, column));
}

// Only NULL becomes an empty optional; a value of the wrong storage class is still an error. The
// other optional reads work the same way.
Result<std::optional<std::int64_t>> Statement::optional_integer(int column) const
{
    if (is_null(column)) {
        return std::optional<std::int64_t>();
    }
    TANVIRO_TRY(value, integer(column));
    return std::optional<std::int64_t>(value);
}

Result<double> Statement::real(int column) const
{
    // Integers are accepted because a whole number may be stored as INTEGER. Beyond 2^53 the
    // conversion to double can round.
    const int type = sqlite3_column_type(m_stmt, column);
    if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) {
        return conversion_error(column, "a real number");
    }
    return sqlite3_column_double(m_stmt, column);
}

Result<std::optional<double>> Statement::optional_real(int column) const
{
    if (is_null(column)) {
        return std::optional<double>();
    }
    TANVIRO_TRY(value, real(column));
    return std::optional<double>(value);
}

Result<std::string> Statement::text(int column) const
{
    if (sqlite3_column_type(m_stmt, column) != SQLITE_TEXT) {
        return conversion_error(column, "text");
    }
    // The text is fetched before its size, so that the byte count refers to the UTF-8 form just
    // produced. Using the count rather than a terminator keeps any zero bytes inside the text.
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    const int size = sqlite3_column_bytes(m_stmt, column);
    std::string value(bytes ? bytes : "", bytes ? static_cast<std::size_t>(size) : 0);
    // SQLite does not verify the encoding of the text it stores, so the check is made here, before
    // the string leaves the data layer.
    if (!is_valid_utf8(value)) {
        const char *name = sqlite3_column_name(m_stmt, column);
        return VaultError::conversion("cannot read column " + std::to_string(column) + " (" +
                                      (name ? name : "?") + ") as text: it is not valid UTF-8");
    }
    return value;
}

Result<std::optional<std::string>> Statement::optional_text(int column) const
{
    if (is_null(column)) {
        return std::optional<std::string>();
    }
    TANVIRO_TRY(value, text(column));
    return std::optional<std::string>(std::move(value));
}

} // namespace tanviro
