#pragma once

#include "api/api_error.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>
#include <vector>

namespace tanviro::games {

// The records a game plays on a level, or the failure's description.
template <typename Record> struct LevelSearch
{
    std::vector<Record> records;
    QString error; // empty: found
};

// Searches the level and, when that found fewer than `enough` records
// (counted as they came), all levels instead; `search(level)` starts one
// search (none: all levels). Never throws: a failure of either search ends
// in `error`.
template <typename Record, typename Search>
QCoro::Task<LevelSearch<Record>> searchLevelThenAll(Search search, QString level, size_t enough)
{
    LevelSearch<Record> found;
    try {
        auto levelSearch = search(std::optional<QString>(level));
        found.records = co_await levelSearch;
        if (found.records.size() < enough) {
            auto allLevels = search(std::optional<QString>());
            found.records = co_await allLevels;
        }
    } catch (...) {
        found.error = APIError::describe(std::current_exception());
    }
    co_return found;
}

} // namespace tanviro::games
