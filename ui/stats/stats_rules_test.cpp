/*
 * Checks the plain functions that turn study figures into what the dashboard draws: rounded
 * percents, bar heights and labels, heatmap shades, table rows and page titles. The tests build
 * their input by hand, call the rules directly and compare the results, with no model or service
 * in between. Dates are fixed or passed in, so the day on which the tests run makes no difference.
 * In a list of days the oldest comes first and the last entry counts as today, which many of the
 * expected indexes rely on.
 */
#include "stats/stats_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tanviro;
using namespace tanviro::stats;

namespace {

// Sets just the fields that the gloss and start-up rules are tested on; the rest of the card keeps
// its defaults.
Card statsCard(const QString &key, CardKind kind, QMap<QString, QString> gloss = {})
{
    Card card;
    card.itemKey = key;
    card.kind = kind;
    card.glossI18n = std::move(gloss);
    return card;
}

// `n` days ending on 2025-03-31, all with `count`.
QList<DayCount> statsDays(int n, int count = 0)
{
    QList<DayCount> days;
    const QDate today(2025, 3, 31);
    // Counts down so that the oldest day comes first and today lands at index n - 1. With n = 3
    // the list runs 2025-03-29, 2025-03-30, 2025-03-31; with n = 0 it is empty.
    for (int i = n - 1; i >= 0; --i)
        days.append({today.addDays(-i).toString(Qt::ISODate), count});
    return days;
}

TEST(StatsPercent, OneIntegerRuleForEveryWholePercent)
{
    struct Case
    {
        qint64 part, whole;
        int expected;
    };
    // Halves round up: 1/8 is 12.5 and gives 13, 1/200 is 0.5 and gives 1. 23/40 and 29/200 are
    // the cases that need integer arithmetic: as doubles, 0.575 * 100 and 0.145 * 100 fall just
    // below 57.5 and 14.5 and would round down. A whole of 0 reads 0 instead of dividing by it.
    for (const Case &c : {Case{1, 8, 13}, Case{1, 3, 33}, Case{2, 3, 67}, Case{1, 200, 1}, Case{23, 40, 58},
                          Case{29, 200, 15}, Case{0, 0, 0}, Case{5, 0, 0}, Case{40, 40, 100}})
        EXPECT_EQ(percent(c.part, c.whole), c.expected) << c.part << "/" << c.whole;
}

TEST(StatsPercent, RatesRoundHalvesUpAndNonFiniteReadsZero)
{
    EXPECT_EQ(ratePercent(0.875), 88);
    // A rate is a fraction of 1, so this is 79.5 percent and rounds up to 80.
    EXPECT_EQ(ratePercent(0.795), 80);
    EXPECT_EQ(ratePercent(0.8), 80);
    EXPECT_EQ(ratePercent(0.005), 1);
    EXPECT_EQ(ratePercent(0.004), 0);
    // Converting NaN or infinity to an integer is undefined in C++, so the rule has to catch both
    // before it rounds.
    EXPECT_EQ(ratePercent(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(ratePercent(std::numeric_limits<double>::infinity()), 0);
}

TEST(StatsPercent, RecallIsTruncatedInIntegers)
{
    // The arguments are the reviews and how many of them failed: (3 - 1) of 3 is 66.67 and is cut
    // to 66, where percent(2, 3) would give 67. The two rules must not be swapped.
    EXPECT_EQ(recallPercent(3, 1), 66);
    EXPECT_EQ(recallPercent(5, 1), 80);
    // In doubles 0.58 * 100 comes out just under 58, so truncating it would give 57. Integers give
    // 2900 / 50 = 58 exactly.
    EXPECT_EQ(recallPercent(50, 21), 58) << "29 of 50 is 58, not 57";
    EXPECT_EQ(recallPercent(0, 0), 0);
}

TEST(StatsActivity, BarsScaleToTheBusiestDayWithAFloorOfFour)
{
    // Heights are 72 * count / busiest: with a busiest day of 8, a count of 2 gives 72 * 2 / 8 =
    // 18. The empty day would be 0 high and is lifted to 4, so that it still shows.
    QList<DayCount> days = statsDays(3);
    days[0].second = 0;
    days[1].second = 2;
    days[2].second = 8;
    const QList<ActivityBar> bars = activityBars(days);
    ASSERT_EQ(bars.size(), 3);
    EXPECT_DOUBLE_EQ(bars[0].height, 4);
    EXPECT_DOUBLE_EQ(bars[1].height, 18);
    EXPECT_DOUBLE_EQ(bars[2].height, 72);
    EXPECT_EQ(bars[0].fill, ActivityBar::Idle);
    EXPECT_EQ(bars[1].fill, ActivityBar::Active);
    EXPECT_TRUE(bars[2].today);

    QList<DayCount> one = statsDays(2);
    one[0].second = 1;
    EXPECT_DOUBLE_EQ(activityBars(one)[0].height, 72) << "a busiest day of 1 fills the chart";
    // Both days are empty here, so the mark for today has to win over the idle fill.
    EXPECT_EQ(activityBars(statsDays(2))[1].fill, ActivityBar::Today)
        << "today is marked even without reviews";
}

TEST(StatsActivity, SpacingAndLabelsFollowThePeriod)
{
    struct Case
    {
        int days, spacing;
        QList<int> labelled;
    };
    const QList<int> everyDay7 = {0, 1, 2, 3, 4, 5, 6};
    const QList<int> everyDay14 = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    // Up to 14 days each bar has a label; from 15 on every third has one, counted from the oldest
    // day. 14 and 15 are both tested because the rule changes between them.
    const QList<int> third15 = {0, 3, 6, 9, 12};
    QList<int> third30, third84;
    // The last labelled index is 27 of 29 here and 81 of 83 for 84 days, so in these periods
    // today's bar carries no label.
    for (int i = 0; i < 30; i += 3)
        third30.append(i);
    for (int i = 0; i < 84; i += 3)
        third84.append(i);
    for (const Case &c : {Case{7, 6, everyDay7}, Case{14, 6, everyDay14}, Case{15, 3, third15},
                          Case{30, 3, third30}, Case{84, 3, third84}}) {
        EXPECT_EQ(activitySpacing(c.days), c.spacing) << c.days;
        const QList<ActivityBar> bars = activityBars(statsDays(c.days));
        QList<int> labelled;
        // Gathers the indexes that have a label, so one comparison catches both missing and
        // surplus labels.
        for (int i = 0; i < bars.size(); ++i) {
            if (!bars[i].label.isEmpty())
                labelled.append(i);
        }
        EXPECT_EQ(labelled, c.labelled) << c.days;
    }
    // The label is the day of the month, here of 2025-03-31.
    EXPECT_EQ(activityBars(statsDays(7)).last().label, QStringLiteral("31"));
}

TEST(StatsActivity, SumsCountNegativeDaysAsZero)
{
    QList<DayCount> days = statsDays(4, 3);
    // The negative day adds nothing to the total but still counts as a day: 0 + 3 + 3 + 3 = 9, and
    // 9 / 4 = 2.25. Without days the average is 0, not 0 / 0.
    days[0].second = -5;
    const ActivitySums sums = activitySums(days);
    EXPECT_EQ(sums.total, 9);
    EXPECT_DOUBLE_EQ(sums.average, 2.25);
    EXPECT_DOUBLE_EQ(activitySums({}).average, 0);
}

TEST(StatsHeatmap, CellsShadeAgainstTheBusiestDayWithTodayLast)
{
    QList<DayCount> days = statsDays(84);
    days[10].second = 2;
    days[20].second = 8;
    const QList<HeatCell> cells = heatmapCells(days);
    ASSERT_EQ(cells.size(), 84);
    // Opacity is not the bare share, which would be 2 / 8 = 0.25. Both filled cells fit 0.25 +
    // 0.75 * share: 0.4375 for this one and 1.0 for the busiest, which keeps a day with few
    // reviews clearly above the 0.12 of an empty one.
    EXPECT_DOUBLE_EQ(cells[10].opacity, 0.4375);
    EXPECT_DOUBLE_EQ(cells[20].opacity, 1.0);
    EXPECT_FALSE(cells[0].filled) << "an empty day is faint";
    EXPECT_DOUBLE_EQ(cells[0].opacity, 0.12);
    // Column 11, row 6: the bottom of the last column.
    EXPECT_EQ(cells[11 * 7 + 6].index, 83);
    EXPECT_EQ(cells[83].tooltip, QStringLiteral("2025-03-31: 0 cards"));
    // An empty list still yields cells, with no date before the colon. A default cell from value()
    // would have no tooltip text at all.
    EXPECT_EQ(heatmapCells({}).value(5).tooltip, QStringLiteral(": 0 cards")) << "a day outside the list";
}

TEST(StatsForecast, BarsAndDayLabels)
{
    const QDateTime now(QDate(2025, 3, 7), QTime(12, 0));
    // The index is the number of days ahead of `now`. Heights are 64 * count / busiest, at least
    // 4: with a busiest of 10, a count of 5 gives 32, 1 gives 6.4, and 0 is lifted to 4.
    QList<int> counts(14, 0);
    counts[1] = 5;
    counts[2] = 10;
    counts[3] = 1;
    const QList<ForecastBar> bars = forecastBars(counts, now);
    ASSERT_EQ(bars.size(), 14);
    EXPECT_DOUBLE_EQ(bars[1].height, 32);
    EXPECT_DOUBLE_EQ(bars[2].height, 64);
    EXPECT_DOUBLE_EQ(bars[3].height, 6.4);
    EXPECT_DOUBLE_EQ(bars[4].height, 4);
    EXPECT_EQ(bars[0].label, QStringLiteral("nay"));
    // Three days after the 7th.
    EXPECT_EQ(bars[3].label, QStringLiteral("10"));

    EXPECT_EQ(forecastLabel(0, now), QStringLiteral("nay"));
    EXPECT_EQ(forecastLabel(-1, now), QStringLiteral("nay"));
    // Crosses the end of a month: the day after April 30 is May 1, written with two digits. Zero
    // and negative offsets both read as today.
    EXPECT_EQ(forecastLabel(1, QDateTime(QDate(2025, 4, 30), QTime(12, 0))), QStringLiteral("01"));
    EXPECT_EQ(forecastLabel(2, now), QStringLiteral("09"));
}

TEST(StatsGloss, TheFirstCardOfAKeyWinsAndEmptyTablesAreSkipped)
{
    // Three cards leave one entry: the second repeats a key already taken, and the third has no
    // gloss to store.
    const GlossMaps map = glossMap({statsCard("vocab:1", CardKind::vocab, {{"en", "eat"}}),
                                    statsCard("vocab:1", CardKind::vocab, {{"en", "dine"}}),
                                    statsCard("vocab:2", CardKind::vocab)});
    EXPECT_EQ(map.size(), 1);
    EXPECT_EQ(map.value("vocab:1").value("en"), QStringLiteral("eat"));
    EXPECT_TRUE(glossMap({}).isEmpty());
}

TEST(StatsRows, StatesRunNewLearningRelearnStudyOnTheVaultsCodesWithSharesOfTheVault)
{
    ProgressStats stats;
    stats.total = 10;
    // The counts add up to 19 while the total is 10, which shows that shares are taken of the
    // total: 6 / 10 = 0.6 for code 1. Code 0 is missing and reads as a count of 0, and the 9 under
    // code 3 appear in no row.
    stats.byState = {{1, 6}, {2, 4}, {3, 9}};
    const QList<ShareRow> rows = stateRows(stats);
    QStringList labels, keys;
    QList<int> counts;
    for (const ShareRow &row : rows) {
        labels.append(row.label);
        keys.append(row.key);
        counts.append(row.count);
    }
    EXPECT_EQ(labels, QStringList({"New", "Learning", "Relearn", "Study"}));
    // The learning row has an empty key because no code stands for it.
    EXPECT_EQ(keys, QStringList({"0", "", "2", "1"}));
    EXPECT_EQ(counts, QList<int>({0, 0, 4, 6}))
        << "no learning step; a code the vault never writes is left out";
    EXPECT_DOUBLE_EQ(rows[0].share, 0);
    EXPECT_DOUBLE_EQ(rows[3].share, 0.6);
    EXPECT_DOUBLE_EQ(stateRows(ProgressStats{})[3].share, 0) << "an empty vault draws no bar";
}

TEST(StatsRows, CoverageLevelsAndExams)
{
    ProgressStats stats;
    // Only kanji has figures, yet all three rows are expected, with a total of 0 for vocabulary.
    // The kanji share is 3 / 12 = 0.25.
    stats.coverageByKind = {{"kanji", {3, 12}}};
    // N4 drops out for its count of 0 and X for not being a known level. The rest run from N5
    // upwards, not in the order of the map's keys.
    stats.learnedByLevel = {{"N3", 4}, {"N5", 2}, {"N4", 0}, {"X", 9}};
    const QList<ShareRow> coverage = coverageRows(stats);
    ASSERT_EQ(coverage.size(), 3);
    EXPECT_EQ(coverage[0].key, QStringLiteral("vocab"));
    EXPECT_EQ(coverage[0].total, 0);
    EXPECT_DOUBLE_EQ(coverage[1].share, 0.25);
    const QList<LevelFigure> levels = learnedLevels(stats);
    ASSERT_EQ(levels.size(), 2);
    EXPECT_EQ(levels[0].level, QStringLiteral("N5"));
    EXPECT_EQ(levels[1].level, QStringLiteral("N3"));

    // The two scores sit on either side of the pass mark: 59 fails and 60 passes.
    const QList<LevelFigure> exams = examColumns({{"N5", 59}, {"N4", 60}});
    EXPECT_FALSE(exams[0].passed);
    EXPECT_TRUE(exams[1].passed);
}

TEST(StatsRows, WeakRowsHideARepeatedReadingAndMarkTheLast)
{
    // The reading equals the expression here, so the row leaves it empty. The last two numbers are
    // reviews and failures and go through the truncating recall rule: 2 of 3 is 66, and 29 of 50
    // is 58.
    WeakItem same{"vocab:1", "たべる", QStringLiteral("たべる"), std::nullopt, "N5", 3, 1};
    WeakItem other{"vocab:2", "食べる", QStringLiteral("たべる"), QStringLiteral("ăn"), "N5", 50, 21};
    const QList<WeakRow> rows = weakRows({same, other});
    EXPECT_TRUE(rows[0].reading.isEmpty());
    EXPECT_EQ(rows[0].recall, 66);
    EXPECT_FALSE(rows[0].last);
    EXPECT_EQ(rows[1].reading, QStringLiteral("たべる"));
    EXPECT_EQ(rows[1].recall, 58);
    EXPECT_TRUE(rows[1].last);
}

TEST(StatsStartUp, TheDeckIsLoadedUnlessItHoldsKanjiAndGrammar)
{
    const Card vocab = statsCard("vocab:1", CardKind::vocab);
    const Card kanji = statsCard("kanji:1", CardKind::kanji);
    const Card grammar = statsCard("grammar:1", CardKind::grammar);
    // Kanji and grammar must both be present to skip the load. An empty deck, vocabulary alone or
    // just one of the two still loads.
    EXPECT_TRUE(startUpLoadsDeck({}));
    EXPECT_TRUE(startUpLoadsDeck({vocab}));
    EXPECT_TRUE(startUpLoadsDeck({vocab, kanji}));
    EXPECT_TRUE(startUpLoadsDeck({grammar}));
    EXPECT_FALSE(startUpLoadsDeck({vocab, kanji, grammar}));
}

TEST(StatsSkills, KeysChooseHeaderPageFilterAndStudyTitle)
{
    struct Case
    {
        const char *key;
        const char *title;
        Page page;
        std::optional<QString> filter;
        const char *study;
    };
    // The level appears in the study title just for the three skills that have a filter; the other
    // keys study weak items. Keys are case sensitive, so "Kanji" falls back to the overall page
    // like an unknown key.
    const Case cases[] = {
        {"all", "Overall learning progress", Page::Overview, std::nullopt, "Weak items"},
        {"vocab", "Vocabulary analysis", Page::Skill, QStringLiteral("vocab"), "Review Vocabulary · N3"},
        {"kanji", "Kanji analysis", Page::Skill, QStringLiteral("kanji"), "Review Kanji · N3"},
        {"grammar", "Grammar analysis", Page::Skill, QStringLiteral("grammar"), "Review Grammar · N3"},
        {"weak", "Weak items & gap analysis", Page::Weak, std::nullopt, "Weak items"},
        {"exam", "JLPT exam report", Page::Exam, std::nullopt, "Weak items"},
        {"social", "Leaderboard & friend challenges", Page::Social, std::nullopt, "Weak items"},
        {"Kanji", "Overall learning progress", Page::Overview, std::nullopt, "Weak items"},
    };
    for (const Case &c : cases) {
        const QString key = QString::fromUtf8(c.key);
        EXPECT_EQ(skillTitle(key), QString::fromUtf8(c.title)) << c.key;
        EXPECT_EQ(skillPage(key), c.page) << c.key;
        EXPECT_EQ(skillFilter(key), c.filter) << c.key;
        EXPECT_EQ(studyTitle(key, "N3"), QString::fromUtf8(c.study)) << c.key;
    }
    EXPECT_EQ(skillSubtitle("other"),
              QStringLiteral("Spaced Repetition (FSRS) cycle stats on this computer"));
}

} // namespace
