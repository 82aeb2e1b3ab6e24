// Opening and closing the vault's one connection.
#include "data/vault.h"

#include "data/statement.h"
#include "data/statement_cache.h"

#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

namespace tanviro {

namespace {

constexpr int OPEN_FLAGS = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
constexpr int READ_ONLY_FLAGS = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;

// Failures that say the database may not be written here, while it may still be read.
bool refuses_writes(const VaultError &error)
{
    switch (error.sqlite_code()) {
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_FULL:
        return true;
    default:
        return false;
    }
}

// Creates the folders above a plain file path. Failures are ignored: opening the file then fails
// with SQLite's own message. URI names and the in-memory name have no folder to create.
void create_parent_folders(const std::string &path)
{
    if (path.rfind("file:", 0) == 0 || path == ":memory:") {
        return;
    }
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        std::error_code ignored;
        std::filesystem::create_directories(parent, ignored);
    }
}

} // namespace

Result<Vault> Vault::open(std::string_view path)
{
    const std::size_t nul = path.find('\0');
    if (nul != std::string_view::npos) {
        return VaultError::invalid_path("path holds a NUL byte at position " + std::to_string(nul));
    }
    const std::string name(path);
    create_parent_folders(name);
    Result<Vault> opened = open_connection(name);
    if (opened || !refuses_writes(opened.error())) {
        return opened;
    }
    // Its cards still show; the first failure stays the answer when reading fails too.
    Result<Vault> read_only = open_read_only(name);
    return read_only ? std::move(read_only) : std::move(opened);
}

Result<Vault> Vault::open_in_memory()
{
    return open_connection(":memory:");
}

Result<Vault> Vault::open_connection(const std::string &name)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(name.c_str(), &db, OPEN_FLAGS, nullptr) != SQLITE_OK) {
        VaultError error = last_sqlite_error(db);
        sqlite3_close_v2(db);
        return error;
    }
    sqlite3_extended_result_codes(db, 1);
    Vault vault(db); // closes the connection if the schema step fails
    if (auto schema = vault.ensure_schema(); !schema) {
        return schema.error();
    }
    return vault;
}

Result<Vault> Vault::open_read_only(const std::string &name)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(name.c_str(), &db, READ_ONLY_FLAGS, nullptr) != SQLITE_OK) {
        VaultError error = last_sqlite_error(db);
        sqlite3_close_v2(db);
        return error;
    }
    sqlite3_extended_result_codes(db, 1);
    Vault vault(db);
    if (auto schema = vault.check_schema(); !schema) {
        return schema.error();
    }
    return vault;
}

Vault::Vault(sqlite3 *db) : m_db(db), m_statements(std::make_unique<StatementCache>()) {}

Vault::Vault(Vault &&other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_statements(std::move(other.m_statements))
{}

Vault &Vault::operator=(Vault &&other) noexcept
{
    if (this != &other) {
        m_statements.reset();
        sqlite3_close_v2(m_db);
        m_db = std::exchange(other.m_db, nullptr);
        m_statements = std::move(other.m_statements);
    }
    return *this;
}

Vault::~Vault()
{
    m_statements.reset();
    sqlite3_close_v2(m_db);
}

Result<Statement> Vault::prepared(std::string_view sql)
{
    if (!m_statements) {
        m_statements = std::make_unique<StatementCache>();
    }
    return m_statements->borrow(m_db, sql);
}

} // namespace tanviro
