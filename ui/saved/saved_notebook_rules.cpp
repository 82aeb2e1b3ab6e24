/*
 * Derives what the saved notebook shows from the item list it is given: the items under a chip,
 * the counts, the detail row and the cards to review. savedChipKind() alone sets the chip
 * numbering, and titles, counts and filtering all go through it, so they agree. No state is kept
 * between calls.
 */
#include "saved/saved_notebook_rules.h"

#include <QCoreApplication>

namespace tanviro {

std::optional<SavedKind> savedChipKind(int chip)
{
    // Kinds sit at chip - 1, so chip 1 reads entry 0; zero, negative and too large numbers give
    // none, which the callers below treat as All.
    if (chip < 1 || chip > int(allSavedKinds.size()))
        return std::nullopt;
    return allSavedKinds[std::size_t(chip - 1)];
}

QString savedChipTitle(int chip)
{
    const auto kind = savedChipKind(chip);
    return kind ? savedKindTitle(*kind) : QCoreApplication::translate("SavedNotebook", "All");
}

std::array<int, savedChipCount> savedChipCounts(const QList<SavedItem> &items)
{
    // The chip of each kind, looked up once; then one pass over the items.
    std::array<int, allSavedKinds.size()> chipOfKind{};
    // Inverts savedChipKind(). The array is indexed by the kind's own value, so those values must
    // stay below allSavedKinds.size().
    for (int chip = 1; chip < savedChipCount; ++chip)
        chipOfKind[std::size_t(*savedChipKind(chip))] = chip;
    std::array<int, savedChipCount> counts{};
    counts[0] = int(items.size());
    const SavedItem *item = items.constData();
    for (qsizetype i = 0; i < items.size(); ++i)
        ++counts[std::size_t(chipOfKind[std::size_t(item[i].kind)])];
    return counts;
}

QList<SavedItem> savedItemsOfChip(const QList<SavedItem> &items, int chip)
{
    const auto kind = savedChipKind(chip);
    if (!kind)
        return items;
    QList<SavedItem> shown;
    for (const auto &item : items)
        if (item.kind == *kind)
            shown.append(item);
    return shown;
}

SavedDetail savedDetailOf(const QList<SavedItem> &shown, const QString &chosenId)
{
    if (shown.isEmpty())
        return {};
    if (chosenId.isEmpty())
        return {0, 0};
    for (int row = 0; row < shown.size(); ++row)
        if (shown[row].hasId(chosenId))
            return {row, row};
    return {0, -1};
}

QList<Card> savedRapidCards(const QList<SavedItem> &shown, const QDateTime &now)
{
    QList<Card> cards;
    cards.reserve(shown.size());
    for (const auto &item : shown)
        cards.append(item.card(now));
    return cards;
}

QString savedSubtitleLine(const SavedItem &item)
{
    return item.subtitle == item.title ? QString() : item.subtitle;
}

} // namespace tanviro
