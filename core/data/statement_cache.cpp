/*
 * Keeps one prepared statement per SQL text and lends it to one borrower at a time; a text already
 * lent, or one that fails to prepare, gets an uncached Statement instead.
 */
#include "data/statement_cache.h"

#include <sqlite3.h>

#include <utility>

namespace tanviro {

StatementCache::~StatementCache()
{
    for (auto &[sql, entry] : m_entries) {
        sqlite3_finalize(entry.stmt);
    }
}

Result<Statement> StatementCache::borrow(sqlite3 *db, std::string_view sql)
{
    auto found = m_entries.find(std::string(sql));
    if (found == m_entries.end()) {
        sqlite3_stmt *stmt = nullptr;
        const int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()),
                                          SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
        // Blank or comment-only SQL gives SQLITE_OK with a null statement, so both are tested and
        // neither case enters the map.
        if (rc != SQLITE_OK || stmt == nullptr) {
            sqlite3_finalize(stmt);
            // Let the uncached path report the failure in its usual words.
            return Statement::prepare(db, sql);
        }
        found = m_entries.emplace(std::string(sql), Entry{stmt, false}).first;
    }
    Entry &entry = found->second;
    if (entry.in_use) {
        return Statement::prepare(db, sql);
    }
    entry.in_use = true;
    return Statement(db, entry.stmt, &entry.in_use);
}

} // namespace tanviro
