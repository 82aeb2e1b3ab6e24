/*
 * Gives a test a temporary folder of its own and turns SQL scripts or raw bytes into files inside
 * it. The constructor makes the folder and the destructor removes it with its contents, so the
 * paths that database and write return are good as long as the fixture lives. Failures before that
 * come out as std::runtime_error.
 */
#include "sql_fixture.h"

#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace tanviro::testing {

SqlFixture::SqlFixture()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tanviro-sql-XXXXXX").string();
    // mkdtemp fills in the six X in place, so the pattern has to be a writable string.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    m_folder = pattern;
}

SqlFixture::~SqlFixture()
{
    std::error_code ignored;
    // A test may have taken permissions away from the folder, and without them its contents could
    // not be removed. The error code keeps file-system errors from throwing out of the destructor.
    std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(m_folder, ignored);
}

std::filesystem::path SqlFixture::database(std::string_view name,
                                           const std::vector<std::string> &scripts) const
{
    const std::filesystem::path path = file(name);
    if (std::filesystem::exists(path))
        throw std::runtime_error("fixture database exists already: " + path.string());
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // The message belongs to the handle, so it is copied before the close.
        const std::string message = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw std::runtime_error("cannot create " + path.string() + ": " + message);
    }
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        // The newline ends a last line that is a -- comment, which would otherwise swallow the
        // COMMIT. A script must not begin a transaction itself, as SQLite refuses one inside
        // another.
        const std::string sql = "BEGIN;\n" + scripts[i] + "\n;COMMIT;";
        char *error = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string message = error != nullptr ? error : "unknown error";
            sqlite3_free(error);
            sqlite3_close(db);
            throw std::runtime_error("script " + std::to_string(i + 1) + " failed: " + message);
        }
    }
    sqlite3_close(db);
    return path;
}

std::filesystem::path SqlFixture::write(std::string_view name, std::string_view bytes) const
{
    const std::filesystem::path path = file(name);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
    return path;
}

std::string SqlFixture::script(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace tanviro::testing
