// Test fixtures made from SQL scripts: a private temporary folder, removed afterwards,
// in which SQL scripts (files or literal text) become SQLite database files. Qt-free.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tanviro::testing {

class SqlFixture
{
public:
    SqlFixture();
    ~SqlFixture();
    SqlFixture(const SqlFixture &) = delete;
    SqlFixture &operator=(const SqlFixture &) = delete;

    const std::filesystem::path &folder() const { return m_folder; }
    std::filesystem::path file(std::string_view name) const { return m_folder / name; }

    // Creates `name` in the folder by running the scripts in order, each in its own
    // transaction. Throws std::runtime_error naming the script and SQLite's message when
    // a script fails, or when the database already exists.
    std::filesystem::path database(std::string_view name, const std::vector<std::string> &scripts) const;

    // Writes a text file (any bytes) in the folder and returns its path.
    std::filesystem::path write(std::string_view name, std::string_view bytes) const;

    // The text of a script file; throws when it cannot be read.
    static std::string script(const std::filesystem::path &path);

private:
    std::filesystem::path m_folder;
};

} // namespace tanviro::testing
