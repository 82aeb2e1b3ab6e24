/*
 * Builds SQLite vaults of made-up cards and hands out their paths, keeping one file per card count
 * for the life of the process. A request first looks in a map; on a miss the library creates the
 * schema at a new path, a separate SQLite connection inserts the cards, and the path is
 * remembered. The schema has to exist before the insert is prepared. Installing a vault goes
 * through the same library call that created it.
 */
#include "scale_vault.h"

#include "tanviro/tanviro.h"

#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

namespace tanviro::bench {

namespace {

class ScaleFolder
{
public:
    ScaleFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tanviro-bench-XXXXXX").string();
        // mkdtemp replaces the trailing X characters in place, so pattern holds the real folder
        // name afterwards.
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        path = pattern;
    }
    ~ScaleFolder()
    {
        // The error_code overload reports a failed removal without throwing, which a destructor
        // must not do.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

void exec(sqlite3 *db, const char *sql)
{
    char *message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // Copied before the free, because SQLite allocated the message.
        const std::string text = message ? message : "unknown";
        sqlite3_free(message);
        throw std::runtime_error(text);
    }
}

// The answer of tanviro_init_db, which installs the vault at `path` as the library's vault.
std::string init_db(const std::string &path)
{
    char *text = tanviro_init_db(path.c_str());
    const std::string answer = text;
    tanviro_free_string(text);
    return answer;
}

bool succeeded(const std::string &answer)
{
    // Matches the exact text, so an answer with a space after the colon would count as a failure.
    return answer.find("\"success\":true") != std::string::npos;
}

// Formats in UTC, whatever the machine's time zone: 86400 gives "1970-01-02 00:00:00".
std::string stored_time(std::int64_t unix_seconds)
{
    const std::time_t t = static_cast<std::time_t>(unix_seconds);
    std::tm parts{};
    ::gmtime_r(&t, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

void fill(const std::string &path, std::int64_t cards)
{
    // The library creates the schema; the cards go in with one transaction.
    if (const std::string answer = init_db(path); !succeeded(answer))
        throw std::runtime_error(answer);

    sqlite3 *db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
        throw std::runtime_error("cannot open " + path);
    exec(db, "BEGIN");
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO user_saved_items (item_type, item_key, term_display, level, stability, "
                       "difficulty, fsrs_state, repetition_count, next_review, last_review, srs_interval) "
                       "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)",
                       -1, &insert, nullptr);
    static const char *const types[] = {"vocab", "kanji", "grammar"};
    static const char *const levels[] = {"N5", "N4", "N3", "N2", "N1"};
    // A fixed, non-zero start makes every run generate the same cards; with zero the shifts and
    // xors below would yield only zeros.
    std::uint64_t seed = 88172645463325252ull;
    for (std::int64_t i = 0; i < cards; ++i) {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        const std::string key = std::to_string(i);
        // Nine in ten on average. As seed % 10 is then non-zero, a reviewed card's repetition
        // count, seed % 20, is never 0.
        const bool reviewed = seed % 10 != 0;
        // Due times within 30 days either side of SCALE_NOW.
        const auto due =
            static_cast<std::int64_t>(SCALE_NOW) + static_cast<std::int64_t>(seed % 5184000) - 2592000;
        // Type and level cycle independently: card 7 is kanji (7 % 3 = 1) and N3 (7 % 5 = 2).
        sqlite3_bind_text(insert, 1, types[i % 3], -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 2, key.c_str(), -1, SQLITE_TRANSIENT);
        // SQLITE_TRANSIENT makes SQLite copy the text, since this temporary is gone before the
        // step runs.
        sqlite3_bind_text(insert, 3, ("term " + key).c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 4, levels[i % 5], -1, SQLITE_STATIC);
        sqlite3_bind_double(insert, 5, reviewed ? 1.0 + static_cast<double>(seed % 100) : 0.0);
        sqlite3_bind_double(insert, 6, reviewed ? 1.0 + static_cast<double>(seed % 9) : 0.0);
        sqlite3_bind_int(insert, 7, reviewed ? 1 : 0);
        sqlite3_bind_int64(insert, 8, reviewed ? static_cast<std::int64_t>(seed % 20) : 0);
        sqlite3_bind_text(insert, 9, stored_time(due).c_str(), -1, SQLITE_TRANSIENT);
        // Bindings survive sqlite3_reset, so without the explicit null a new card would keep the
        // previous card's review time.
        if (reviewed)
            sqlite3_bind_text(insert, 10, stored_time(due - 86400 * 3).c_str(), -1, SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(insert, 10);
        sqlite3_bind_double(insert, 11, 3.0);
        if (sqlite3_step(insert) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(db));
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    exec(db, "COMMIT");
    sqlite3_close(db);
}

} // namespace

const std::string &scale_vault(std::int64_t cards)
{
    static ScaleFolder folder;
    // Map nodes stay put on insertion, so returned references remain valid as other sizes are
    // added.
    static std::map<std::int64_t, std::string> built;
    auto found = built.find(cards);
    if (found != built.end())
        return found->second;
    const std::string path = (folder.path / ("vault-" + std::to_string(cards) + ".sqlite")).string();
    fill(path, cards);
    return built.emplace(cards, path).first->second;
}

bool install_scale_vault(std::int64_t cards)
{
    // The first request for a size already installs the vault while filling it; this call installs
    // it again once the cards are in.
    return succeeded(init_db(scale_vault(cards)));
}

} // namespace tanviro::bench
