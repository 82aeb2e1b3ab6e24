// The prepared statements of one connection, kept for the connection's life: the card operations run
// the same few statements again and again, and preparing one costs more than running it.
#pragma once

#include "data/statement.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace tanviro {

class StatementCache
{
public:
    StatementCache() = default;
    StatementCache(const StatementCache &) = delete;
    StatementCache &operator=(const StatementCache &) = delete;
    ~StatementCache(); // finalizes every kept statement

    // The kept statement for `sql`, prepared on first use, lent until the returned Statement ends
    // (which resets it and clears its bindings). While it is lent, a second request for the same text
    // gets a statement of its own. Meant for a fixed set of statement texts.
    Result<Statement> borrow(sqlite3 *db, std::string_view sql);

private:
    struct Entry
    {
        sqlite3_stmt *stmt = nullptr;
        bool in_use = false;
    };
    // Node-based: an entry's address stays put while statements point at its flag.
    std::unordered_map<std::string, Entry> m_entries;
};

} // namespace tanviro
