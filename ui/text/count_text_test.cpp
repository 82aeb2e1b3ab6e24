#include "text/count_text.h"

#include "games/kanji_connect_rules.h"
#include "passive/passive_settings_rules.h"
#include "stats/explorer_rules.h"
#include "stats/stats_page_rules.h"
#include "worksheet/worksheet_rules.h"
#include "writing/writing_rules.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tanviro;

namespace {

ProgressStats countedStats(int learned, int dueNow, int weakItems, int relearning)
{
    ProgressStats stats;
    stats.learned = learned;
    stats.dueNow = dueNow;
    stats.byState = {{1, learned}, {stats::vaultStateRelearning, relearning}};
    for (int i = 0; i < weakItems; ++i)
        stats.weakItems.append(
            WeakItem{QStringLiteral("vocab:%1").arg(i), QStringLiteral("語"), {}, {}, "N5", 3, 1});
    return stats;
}

QString explorerRowStatus(int reps)
{
    VaultItemState item;
    item.reps = reps;
    return stats::explorerStatus(item);
}

} // namespace

TEST(CountText, TheSingularAtExactlyOneThePluralOtherwise)
{
    const QString one = QStringLiteral("%1 card");
    const QString many = QStringLiteral("%1 cards");
    EXPECT_EQ(countText(1, one, many), QStringLiteral("1 card"));
    EXPECT_EQ(countText(0, one, many), QStringLiteral("0 cards"));
    EXPECT_EQ(countText(2, one, many), QStringLiteral("2 cards"));
    EXPECT_EQ(countText(-1, one, many), QStringLiteral("-1 cards"));
    EXPECT_EQ(countText(11, one, many), QStringLiteral("11 cards"));
    EXPECT_EQ(countForm(1, QStringLiteral("card"), QStringLiteral("cards")), QStringLiteral("card"));
    EXPECT_EQ(countForm(21, QStringLiteral("card"), QStringLiteral("cards")), QStringLiteral("cards"));
}

// Each counted text the screens show, as it reads at 1 and at 2.
TEST(CountText, EveryCountedTextReadsAsEnglishDoesAtOneAndTwo)
{
    struct Case
    {
        const char *name;
        std::function<QString(int)> shown;
        const char *atOne;
        const char *atTwo;
    };
    const Case cases[] = {
        {"writer result", writing::resultText, "Done — 1 stroke needs rewriting.",
         "Done — 2 strokes need rewriting."},
        {"kanji connect pairs", games::connectPairsText, "1 pair", "2 pairs"},
        {"kanji connect finish, mistakes", [](int n) { return games::connectResultLine(10, n); },
         "10 pairs · 1 mistake", "10 pairs · 2 mistakes"},
        {"kanji connect finish, pairs", [](int n) { return games::connectResultLine(n, 0); },
         "1 pair · 0 mistakes", "2 pairs · 0 mistakes"},
        {"weak items review", [](int n) { return stats::weakReviewTitle(n); }, "Review 1 weak item",
         "Review 2 weak items"},
        {"overview reviewed cards",
         [](int n) { return stats::overviewKpis(countedStats(n, 0, 0, 0), {})[1].unit; }, "card", "cards"},
        {"skill due today", [](int n) { return stats::skillKpis(countedStats(0, n, 0, 0))[1].unit; }, "card",
         "cards"},
        {"skill learning", [](int n) { return stats::skillKpis(countedStats(n, 0, 0, 0))[3].unit; }, "card",
         "cards"},
        {"weak total", [](int n) { return stats::weakKpis(countedStats(0, 0, n, 0))[0].unit; }, "card",
         "cards"},
        {"weak relearning", [](int n) { return stats::weakKpis(countedStats(0, 0, 0, n))[1].unit; }, "card",
         "cards"},
        {"explorer row", explorerRowStatus, "Reviewed 1 time", "Reviewed 2 times"},
        {"sidebar friends",
         [](int n) { return stats::skillLinks(ProgressStats(), 0, n, QString())[6].value; }, "1 person",
         "2 people"},
        {"passive seconds", [](int n) { return passiveIntervalLabel(n); }, "Every 1 second",
         "Every 2 seconds"},
        {"passive minutes", [](int n) { return passiveIntervalLabel(n * 60); }, "Every 1 minute",
         "Every 2 minutes"},
        {"passive hours", [](int n) { return passiveIntervalLabel(n * 3600); }, "Every 1 hour",
         "Every 2 hours"},
        {"worksheet pages", worksheet::pageCountText, "1 page", "2 pages"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.shown(1), QString::fromUtf8(c.atOne)) << c.name;
        EXPECT_EQ(c.shown(2), QString::fromUtf8(c.atTwo)) << c.name;
    }
}
