/*
 * Computes progress figures from vault items and deck cards, and turns a weak item back into a
 * study card. Both sources are first merged into one list, where "<type>:<key>" ids keep an item
 * from being added twice. Coverage is counted over that merged list, then the optional type filter
 * narrows it for the remaining figures. The functions keep no state and take the time and zone as
 * arguments, so equal input gives equal output.
 */
#include "state/progress_stats.h"

#include <QSet>

#include <algorithm>

namespace tanviro {

double WeakItem::accuracy() const
{
    // Avoids dividing by zero for an item never repeated. With 10 repetitions and 3 lapses the
    // result is 0.7.
    if (reps <= 0)
        return 0;
    return static_cast<double>(reps - lapses) / static_cast<double>(reps);
}

namespace {

// The form used for duplicate detection, gloss lookup and WeakItem::id, so the three must stay in
// step.
QString itemId(const VaultItemState &item)
{
    return item.itemType + QLatin1Char(':') + item.itemKey;
}

// Deck keys come with or without a type prefix: "vocab:a" is returned as it is, a bare "a" gets
// the card's kind in front, to match itemId.
QString deckKey(const Card &card)
{
    if (card.itemKey.contains(QLatin1Char(':')))
        return card.itemKey;
    return cardKindRawValue(card.kind) + QLatin1Char(':') + card.itemKey;
}

// The first language present wins, even over the vault's own meaning: with glossLang "vi" and a
// map holding just "en", the English text is returned. The result is empty when the vault has no
// meaning either.
std::optional<QString> weakMeaning(const VaultItemState &item, const QString &id, const QString &glossLang,
                                   const std::optional<GlossMaps> &gloss)
{
    if (gloss) {
        const auto entry = gloss->constFind(id);
        if (entry != gloss->cend()) {
            for (const QString &code : {glossLang, QStringLiteral("vi"), QStringLiteral("en")}) {
                const auto text = entry->constFind(code);
                if (text != entry->cend())
                    return *text;
            }
        }
    }
    return item.meaningVi;
}

} // namespace

ProgressStats computeProgressStats(const QList<VaultItemState> &vaultItems, const QList<Card> &deck,
                                   const QDateTime &now, const QTimeZone &zone, const QString &glossLang,
                                   const std::optional<GlossMaps> &gloss,
                                   const std::optional<QString> &itemType)
{
    ProgressStats stats;
    QList<VaultItemState> items = vaultItems;
    QSet<QString> known;
    for (const VaultItemState &item : items)
        known.insert(itemId(item));
    for (const Card &card : deck) {
        const QString key = deckKey(card);
        // The vault's record wins over the deck card of the same id. Inserting the key below also
        // drops a second deck card with that id.
        if (known.contains(key))
            continue;
        known.insert(key);
        items.append(VaultItemState::fromCard(card));
    }
    if (items.isEmpty())
        return stats;

    // Counted before the type filter, so coverage lists each kind even when the other figures
    // cover one.
    for (const VaultItemState &item : items) {
        auto &coverage = stats.coverageByKind[item.itemType];
        coverage.second += 1;
        if (item.reps > 0)
            coverage.first += 1;
    }

    if (itemType && !itemType->isEmpty()) {
        items.erase(std::remove_if(items.begin(), items.end(),
                                   [&](const VaultItemState &item) { return item.itemType != *itemType; }),
                    items.end());
    }
    if (items.isEmpty())
        return stats;

    stats.items = items;
    stats.total = static_cast<int>(items.size());
    const double nowSeconds = toUnixSeconds(now);
    const QDate today = now.toTimeZone(zone).date();
    qint64 repsSum = 0;
    qint64 lapsesSum = 0;
    for (const VaultItemState &item : std::as_const(items)) {
        stats.byState[item.fsrsState] += 1;
        if (item.reps > 0) {
            stats.learned += 1;
            stats.learnedByLevel[item.level] += 1;
            repsSum += item.reps;
            lapsesSum += item.lapses;
        }
        // Due now compares instants and includes the exact moment, whereas the forecast below
        // counts calendar days. An item due later today is therefore in bucket 0 but not due now.
        if (item.dueUnix <= nowSeconds)
            stats.dueNow += 1;
        const QDate dueDay = fromUnixSeconds(item.dueUnix).toTimeZone(zone).date();
        // Days are counted between local dates in `zone`; an invalid date counts as today.
        const qint64 days = (today.isValid() && dueDay.isValid()) ? today.daysTo(dueDay) : 0;
        // Overdue items fall into the first bucket and far ones into the last: -1 day gives 0, 40
        // days give 13.
        const auto bucket = static_cast<int>(std::clamp<qint64>(days, 0, ProgressStats::forecastDays - 1));
        stats.dueForecast[bucket] += 1;
    }
    // Pooled over the repeated items, not averaged per item: 10 repetitions with 3 lapses and 5
    // with none give 12/15 = 0.8, where the mean of 0.7 and 1 would be 0.85.
    if (repsSum > 0)
        stats.accuracy = static_cast<double>(repsSum - lapsesSum) / static_cast<double>(repsSum);

    QList<VaultItemState> candidates;
    for (const VaultItemState &item : std::as_const(items)) {
        if (item.lapses > 0)
            candidates.append(item);
    }
    // At equal lapses fewer repetitions rank as weaker, so 4 lapses in 6 come before 4 in 9. The
    // stable sort keeps full ties in input order, which decides who makes the limit.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const VaultItemState &a, const VaultItemState &b) {
                         if (a.lapses != b.lapses)
                             return a.lapses > b.lapses;
                         return a.reps < b.reps;
                     });
    for (const VaultItemState &item : std::as_const(candidates)) {
        if (stats.weakItems.size() == ProgressStats::weakItemLimit)
            break;
        const QString id = itemId(item);
        stats.weakItems.append(WeakItem{id, item.termDisplay, item.reading,
                                        weakMeaning(item, id, glossLang, gloss), item.level, item.reps,
                                        item.lapses});
    }
    return stats;
}

// The card keeps the full prefixed id as its key, and its kind comes from the prefix, with vocab
// for anything but kanji and grammar. Memory starts fresh, so the item's repetitions and lapses
// are not carried over.
Card weakItemCard(const WeakItem &item, const QDateTime &now)
{
    Card card;
    card.itemKey = item.id;
    const QString type = item.id.section(QLatin1Char(':'), 0, 0, QString::SectionSkipEmpty);
    card.kind = type == QLatin1String("kanji")     ? CardKind::kanji
                : type == QLatin1String("grammar") ? CardKind::grammar
                                                   : CardKind::vocab;
    card.expression = item.term;
    card.reading = item.reading.value_or(QString());
    card.meaning = item.meaning.value_or(QString());
    card.level = item.level;
    card.memory = MemoryState::fresh(now);
    return card;
}

} // namespace tanviro
