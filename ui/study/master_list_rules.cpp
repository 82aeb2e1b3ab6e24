/*
 * Decides which cards the master list shows and in what order. Each card is first turned into an
 * entry with its search forms prepared, so that typing a query compares ready strings. Filtering
 * and searching then pick positions in the entry list, and a stable sort arranges those positions
 * without moving the entries. The incoming due order therefore survives wherever the chosen order
 * sees no difference.
 */
#include "study/master_list_rules.h"

#include "text/search_text.h"

#include <algorithm>
#include <cmath>

namespace tanviro::study {

namespace {

// The case whose raw value is exactly `raw`, if any.
template <typename Enum, std::size_t N>
std::optional<Enum> fromRawValue(const std::array<Enum, N> &cases, QString (*rawValue)(Enum),
                                 const QString &raw)
{
    // The match is exact and case-sensitive: "Kanji" gives a case, "kanji" gives none.
    for (Enum value : cases) {
        if (rawValue(value) == raw)
            return value;
    }
    return std::nullopt;
}

// NaN compares false with everything, so it would count as equal to both 3 and 7 although those
// differ, which breaks the ordering std::stable_sort requires. Mapping it to minus infinity gives
// it one fixed place, last among cards with equal lapses.
double hardness(double difficulty)
{
    return std::isnan(difficulty) ? -HUGE_VAL : difficulty;
}

} // namespace

QString cardFilterRawValue(CardFilter filter)
{
    switch (filter) {
    case CardFilter::all:
        return QStringLiteral("All");
    case CardFilter::vocab:
        return QStringLiteral("Vocabulary");
    case CardFilter::kanji:
        return QStringLiteral("Kanji");
    case CardFilter::grammar:
        return QStringLiteral("Grammar");
    }
    return {};
}

std::optional<CardFilter> cardFilterFromRawValue(const QString &raw)
{
    return fromRawValue(allCardFilters, &cardFilterRawValue, raw);
}

bool filterKeeps(CardFilter filter, CardKind kind)
{
    switch (filter) {
    case CardFilter::all:
        return true;
    case CardFilter::vocab:
        return kind == CardKind::vocab;
    case CardFilter::kanji:
        return kind == CardKind::kanji;
    case CardFilter::grammar:
        return kind == CardKind::grammar;
    }
    return false;
}

QString sortOrderRawValue(SortOrder order)
{
    switch (order) {
    case SortOrder::fsrs:
        return QStringLiteral("FSRS priority");
    case SortOrder::newFirst:
        return QStringLiteral("New cards first");
    case SortOrder::hardFirst:
        return QStringLiteral("Often forgotten / Hard");
    case SortOrder::alphabetical:
        return QStringLiteral("Alphabetical (A\u2192Z)");
    }
    return {};
}

std::optional<SortOrder> sortOrderFromRawValue(const QString &raw)
{
    return fromRawValue(allSortOrders, &sortOrderRawValue, raw);
}

MasterListEntry masterListEntry(const Card &card)
{
    MasterListEntry entry;
    entry.card = card;
    entry.expression = searchForm(card.expression);
    entry.reading = searchForm(card.reading);
    if (card.hanViet)
        entry.hanViet = searchForm(*card.hanViet);
    entry.meaning = searchForm(card.meaning);
    // Built from the search form of the reading, so entry.reading has to be filled in before this
    // line.
    entry.romajiReading = romajiReadingForm(entry.reading);
    // Full code points keep characters beyond U+FFFF in place: U+20BB7 starts with the UTF-16 unit
    // D842 and would sort before U+FF01 if units were compared.
    entry.expressionCodePoints = canonicalText(card.expression).toUcs4();
    return entry;
}

bool matchesSearch(const MasterListEntry &entry, const QString &query,
                   const std::optional<corpus::text::SearchKana> &kana)
{
    if (query.isEmpty())
        return true;
    // The query is compared as it stands, so it must already have the same search form as the
    // entry's texts.
    return entry.expression.contains(query) || entry.reading.contains(query) ||
           (entry.hanViet && entry.hanViet->contains(query)) || entry.meaning.contains(query) ||
           (kana && kana->found_in(entry.romajiReading));
}

bool sortsBefore(const MasterListEntry &a, const MasterListEntry &b, SortOrder order)
{
    const MemoryState &x = a.card.memory;
    const MemoryState &y = b.card.memory;
    switch (order) {
    case SortOrder::fsrs:
        // No entry precedes another, so a stable sort by this order would change nothing.
        return false;
    case SortOrder::newFirst:
        // Only new against reviewed counts. Reps of 5, 0, 2, 0 become 0, 0, 5, 2, with each group
        // in its former order.
        return x.reps == 0 && y.reps != 0;
    case SortOrder::hardFirst:
        // More lapses go first and difficulty only breaks ties: 3 lapses at difficulty 2 come
        // before 1 lapse at difficulty 9.
        if (x.lapses != y.lapses)
            return x.lapses > y.lapses;
        return hardness(x.difficulty) > hardness(y.difficulty);
    case SortOrder::alphabetical:
        return std::lexicographical_compare(a.expressionCodePoints.begin(), a.expressionCodePoints.end(),
                                            b.expressionCodePoints.begin(), b.expressionCodePoints.end());
    }
    return false;
}

QList<qsizetype> listedRows(const QList<MasterListEntry> &entries, CardFilter filter, const QString &query,
                            SortOrder order)
{
    // The kana depend on the query alone, so they are worked out once and not for each entry.
    const std::optional<corpus::text::SearchKana> kana = romajiKana(query);
    QList<qsizetype> rows;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const MasterListEntry &entry = entries.at(i);
        if (filterKeeps(filter, entry.card.kind) && matchesSearch(entry, query, kana))
            rows.append(i);
    }
    // The rows were collected in ascending position, which already is the due order.
    if (order != SortOrder::fsrs) {
        // The elements are positions, so the comparison looks up the entries behind them;
        // stability keeps ties in due order.
        std::stable_sort(rows.begin(), rows.end(), [&](qsizetype a, qsizetype b) {
            return sortsBefore(entries.at(a), entries.at(b), order);
        });
    }
    return rows;
}

std::array<int, 4> kindCounts(const QList<MasterListEntry> &entries)
{
    std::array<int, 4> counts{};
    for (const MasterListEntry &entry : entries) {
        for (std::size_t i = 0; i < allCardFilters.size(); ++i) {
            // A card counts under "all" and under its own kind: a single kanji card gives 1, 0, 1,
            // 0.
            if (filterKeeps(allCardFilters[i], entry.card.kind))
                ++counts[i];
        }
    }
    return counts;
}

} // namespace tanviro::study
