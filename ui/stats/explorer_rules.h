#pragma once

#include "bridge/bridge_records.h"

#include <QList>
#include <QString>

#include <optional>

// The item explorer's filters and texts, as plain functions.
namespace tanviro::stats {

// The state chips' filter value for the items due now.
inline constexpr int explorerDueFilter = 99;
// The "Learning" chip's: a learning step, which no vault item is in.
inline constexpr int explorerLearningFilter = 98;
// At most this many rows (words, grammar) or tiles (kanji) are built.
inline constexpr int explorerRowLimit = 40;
inline constexpr int explorerTileLimit = 60;

// An item with the search forms (searchForm) of its texts, made once per
// change of the statistics.
struct ExplorerEntry
{
    qsizetype index = 0; // in the statistics' items
    QString term;
    std::optional<QString> reading;
    std::optional<QString> hanViet;
    std::optional<QString> meaning;
    qint64 state = 0;
    double dueUnix = 0;
};
ExplorerEntry explorerEntry(const VaultItemState &item, qsizetype index);

// Whether the entry passes the state filter (none: all; 99: due at or
// before `nowUnix`, whatever its state; 98: none; else that state) and holds the query
// (made by searchQuery; empty keeps all) in its term, reading,
// Sino-Vietnamese reading or meaning.
bool explorerKeeps(const ExplorerEntry &entry, std::optional<int> filter, const QString &query,
                   double nowUnix);

// The item's state colour (a token name): sakura once forgotten, matcha once
// reviewed, else the subtle ink.
QString explorerTint(const VaultItemState &item);
// A row's status: "New", "2/5 wrong", "Reviewed 1 time" or "Reviewed 3 times".
QString explorerStatus(const VaultItemState &item);
// "Stability 2.5d"; empty for a stability of 0 or less.
QString explorerStability(const VaultItemState &item);
// A tile's footer: "Reviewed 3×" or "Not learned".
QString explorerTileFooter(const VaultItemState &item);
// A row's reading: empty when absent or the same as the term.
QString explorerReading(const VaultItemState &item);

} // namespace tanviro::stats
