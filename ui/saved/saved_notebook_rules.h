#pragma once

#include "stores/saved_item.h"

#include "models/card.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace tanviro {

// The notebook's chips: 0 shows every kind, 1 to 3 one kind each.
inline constexpr int savedChipCount = 4;

// The kind a chip shows; none for "All" (and any other number).
std::optional<SavedKind> savedChipKind(int chip);
// "All", then the kinds' titles.
QString savedChipTitle(int chip);
// The number of items under each chip; never depends on the chosen chip.
std::array<int, savedChipCount> savedChipCounts(const QList<SavedItem> &items);
// The items a chip shows, in the notebook's order (newest first).
QList<SavedItem> savedItemsOfChip(const QList<SavedItem> &items, int chip);

// What the detail shows and which row is highlighted.
struct SavedDetail
{
    int detailRow = -1;      // the shown item's row; -1: nothing to show
    int highlightedRow = -1; // the row marked in the list; -1: none
};
// The chosen item when it is shown, highlighted; with nothing chosen the
// first shown item, highlighted too; with a choice that is not shown (another
// kind's, or unsaved) the first shown item, with no row highlighted; nothing
// when no item is shown.
SavedDetail savedDetailOf(const QList<SavedItem> &shown, const QString &chosenId);

// The cards of the shown items for a rapid review: in the shown order, each
// due `now` and never reviewed.
QList<Card> savedRapidCards(const QList<SavedItem> &shown, const QDateTime &now);

// The line under the title: the subtitle, hidden (empty) when it is the title.
QString savedSubtitleLine(const SavedItem &item);

} // namespace tanviro
