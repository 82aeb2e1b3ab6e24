/*
 * Checks the progress figures against small hand-made item lists with a fixed clock, so expected
 * counts can be worked out on paper. Most tests build vault items through one helper and pass them
 * to computeProgressStats; others add deck cards and a gloss map, or turn a weak item into a card.
 * No test needs a model, a store or a server.
 */
#include "state/progress_stats.h"

#include <gtest/gtest.h>

namespace tanviro {
namespace {

// Noon in UTC, paired with a UTC zone, so that shifting by whole days moves the local date by
// exactly that many days.
const QDateTime kStatsNow = QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);
const QTimeZone kZone = QTimeZone::utc();

// Builds a vault item due a given number of days from kStatsNow, negative for overdue; 0 means due
// at that very instant. The state follows from whether there are repetitions, and each item is
// level N5.
VaultItemState item(const QString &type, const QString &key, qint64 reps, qint64 lapses, qint64 dueInDays,
                    std::optional<QString> meaning = QStringLiteral("nghĩa"))
{
    VaultItemState state;
    state.itemType = type;
    state.itemKey = key;
    state.termDisplay = key;
    state.level = QStringLiteral("N5");
    state.reps = reps;
    state.lapses = lapses;
    state.fsrsState = reps > 0 ? 2 : 0;
    state.meaningVi = meaning;
    state.dueUnix = toUnixSeconds(kStatsNow.addDays(dueInDays));
    return state;
}

// Compares the whole record through its defaulted equality, so a new field with a non-default
// value on empty input would fail here.
TEST(ProgressStatsTest, EmptyEverywhereGivesTheEmptyRecord)
{
    const ProgressStats stats =
        computeProgressStats({}, {}, kStatsNow, kZone, QStringLiteral("vi"), std::nullopt, std::nullopt);
    EXPECT_EQ(stats, ProgressStats());
    EXPECT_EQ(stats.dueForecast, QList<int>(14, 0));
}

// One list feeds most figures. Item "f" has no repetitions, so it counts in the total, the
// forecast and due now, but not as learned or in the accuracy.
TEST(ProgressStatsTest, CountsForecastAccuracyAndWeakItems)
{
    QList<VaultItemState> items{
        item("vocab", "a", 10, 3, -1), // overdue: due now and bucket 0
        item("vocab", "b", 5, 0, 13),  // bucket 13
        item("kanji", "c", 9, 4, 40),  // beyond: bucket 13
        item("kanji", "d", 6, 4, 2),   item("grammar", "e", 1, 5, 1), item("vocab", "f", 0, 0, 0),
    };
    const ProgressStats stats =
        computeProgressStats(items, {}, kStatsNow, kZone, QStringLiteral("vi"), std::nullopt, std::nullopt);
    EXPECT_EQ(stats.total, 6);
    EXPECT_EQ(stats.learned, 5);
    EXPECT_EQ(stats.dueNow, 2); // a and f (due exactly now)
    EXPECT_EQ(stats.dueForecast[0], 2);
    EXPECT_EQ(stats.dueForecast[13], 2);
    EXPECT_EQ(stats.dueForecast[2], 1);
    // Repetitions 10 + 5 + 9 + 6 + 1 = 31, lapses 3 + 0 + 4 + 4 + 5 = 16.
    EXPECT_DOUBLE_EQ(stats.accuracy, (31.0 - 16.0) / 31.0);
    QStringList weak;
    for (const WeakItem &w : stats.weakItems)
        weak.append(w.id);
    // By lapses 5, 4, 4, 3; "d" precedes "c" because it has 6 repetitions against 9. Items "b" and
    // "f" have no lapses and are left out.
    EXPECT_EQ(weak, (QStringList{"grammar:e", "kanji:d", "kanji:c", "vocab:a"}));
    EXPECT_EQ(stats.coverageByKind.value("kanji"), std::make_pair(2, 2));
    EXPECT_EQ(stats.coverageByKind.value("vocab"), std::make_pair(2, 3));

    const ProgressStats kanjiOnly = computeProgressStats(items, {}, kStatsNow, kZone, QStringLiteral("vi"),
                                                         std::nullopt, QStringLiteral("kanji"));
    EXPECT_EQ(kanjiOnly.total, 2);
    // A type that matches nothing empties the items but still leaves the coverage of the three
    // kinds, which is counted before the filter.
    const ProgressStats none = computeProgressStats(items, {}, kStatsNow, kZone, QStringLiteral("vi"),
                                                    std::nullopt, QStringLiteral("radical"));
    EXPECT_EQ(none.total, 0);
    EXPECT_TRUE(none.items.isEmpty());
    EXPECT_EQ(none.coverageByKind.size(), 3);
}

// The accuracy is (15 - 3) / 15 = 0.8 over both items together.
TEST(ProgressStatsTest, AccuracyOfTheSpecExampleAndTheWeakLimit)
{
    QList<VaultItemState> two{item("vocab", "x", 10, 3, 1), item("vocab", "y", 5, 0, 1)};
    EXPECT_DOUBLE_EQ(
        computeProgressStats(two, {}, kStatsNow, kZone, "vi", std::nullopt, std::nullopt).accuracy, 0.8);
    // Twelve items with one lapse each all qualify as weak, so just the limit of 10 cuts the list.
    QList<VaultItemState> twelve;
    for (int i = 0; i < 12; ++i)
        twelve.append(item("vocab", QString::number(i), 3, 1, 1));
    EXPECT_EQ(
        computeProgressStats(twelve, {}, kStatsNow, kZone, "vi", std::nullopt, std::nullopt).weakItems.size(),
        10);
}

TEST(ProgressStatsTest, DeckCardsCountOnceAndWeakMeaningsFollowTheGlossMap)
{
    Card inVault;
    inVault.itemKey = QStringLiteral("vocab:a");
    // A value that must not show up: the vault has the same id with 4 repetitions, and its record
    // is the one counted.
    inVault.memory.reps = 99;
    Card onlyInDeck;
    onlyInDeck.itemKey = QStringLiteral("vocab:z");
    onlyInDeck.memory.reps = 2;
    onlyInDeck.memory.lapses = 1;
    onlyInDeck.memory.due = kStatsNow;
    // Holds no "vi" text, so the English one is expected although the vault item has a Vietnamese
    // meaning.
    const GlossMaps gloss{{QStringLiteral("vocab:a"), {{QStringLiteral("en"), QStringLiteral("apple")}}}};
    const ProgressStats stats =
        computeProgressStats({item("vocab", "a", 4, 2, 1)}, {inVault, onlyInDeck}, kStatsNow, kZone,
                             QStringLiteral("vi"), gloss, std::nullopt);
    EXPECT_EQ(stats.total, 2);
    ASSERT_EQ(stats.weakItems.size(), 2);
    EXPECT_EQ(stats.weakItems[0].meaning, "apple");
    EXPECT_EQ(stats.weakItems[0].reps, 4);
    EXPECT_DOUBLE_EQ(stats.weakItems[0].accuracy(), 0.5);
    // The deck-only card comes second, with 1 lapse against the vault item's 2.
    EXPECT_EQ(stats.weakItems[1].id, "vocab:z");
}

TEST(ProgressStatsTest, WeakItemCardsTakeTheirKindFromTheId)
{
    // Repetitions 3 and lapses 2 are given to show that the new card does not take them over: its
    // memory starts at 0 and is due at once. The missing reading becomes an empty string.
    const Card card =
        weakItemCard(WeakItem{"kanji:学", "学", std::nullopt, std::nullopt, "N5", 3, 2}, kStatsNow);
    EXPECT_EQ(card.kind, CardKind::kanji);
    EXPECT_EQ(card.reading, "");
    EXPECT_EQ(card.memory.reps, 0);
    EXPECT_EQ(card.memory.due, kStatsNow);
}

} // namespace
} // namespace tanviro
