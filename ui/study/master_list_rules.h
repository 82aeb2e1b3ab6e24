#pragma once

#include "corpus/romaji.h"
#include "models/card.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <string>

namespace tanviro::study {

// The kind chips of the master list, in chip order. The raw value is the
// chip's title.
enum class CardFilter { all, vocab, kanji, grammar };
inline constexpr std::array allCardFilters{CardFilter::all, CardFilter::vocab, CardFilter::kanji,
                                           CardFilter::grammar};
QString cardFilterRawValue(CardFilter filter);
// Exactly one of the four raw values; none for any other text.
std::optional<CardFilter> cardFilterFromRawValue(const QString &raw);
bool filterKeeps(CardFilter filter, CardKind kind);

// The orders of the master list's sort menu, in menu order.
enum class SortOrder { fsrs, newFirst, hardFirst, alphabetical };
inline constexpr std::array allSortOrders{SortOrder::fsrs, SortOrder::newFirst, SortOrder::hardFirst,
                                          SortOrder::alphabetical};
QString sortOrderRawValue(SortOrder order);
std::optional<SortOrder> sortOrderFromRawValue(const QString &raw);

// One deck card with the forms the search and the alphabetical order compare,
// worked out once when the deck changes.
struct MasterListEntry
{
    Card card;
    // The search forms (searchForm) of the card's texts.
    QString expression;
    QString reading;
    std::optional<QString> hanViet;
    QString meaning;
    std::string romajiReading;        // the reading as romaji queries find it (romajiReadingForm)
    QList<uint> expressionCodePoints; // of the expression's NFC form
};
MasterListEntry masterListEntry(const Card &card);

// Whether the entry's expression, reading, Sino-Vietnamese reading or meaning
// holds the query (already made by searchQuery), or its reading holds the
// query's kana when the query is romaji (`kana`, made by romajiKana; a reading
// in katakana or with ー is found too); an empty query keeps all.
bool matchesSearch(const MasterListEntry &entry, const QString &query,
                   const std::optional<corpus::text::SearchKana> &kana);

// Whether `a` goes before `b` in the order (a strict weak ordering for every
// order; a difficulty that is not a number compares as the lowest).
bool sortsBefore(const MasterListEntry &a, const MasterListEntry &b, SortOrder order);

// Positions in `entries` (taken in due order) of the cards the filter and
// the query keep, sorted stably by the order.
QList<qsizetype> listedRows(const QList<MasterListEntry> &entries, CardFilter filter, const QString &query,
                            SortOrder order);

// The number of entries each chip keeps, in chip order; the search is not applied.
std::array<int, 4> kindCounts(const QList<MasterListEntry> &entries);

} // namespace tanviro::study
