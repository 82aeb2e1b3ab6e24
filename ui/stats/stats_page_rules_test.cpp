/*
 * Feeds hand-built statistics, exam results and service entries to the dashboard's text functions
 * and compares the finished strings, without an app model, a vault or a network. Small builders
 * set the fields a test needs and leave the others at their defaults, so the same structures also
 * serve as the empty cases. The case tables sit at the edges where a text changes: rounding, the
 * accuracy and pass marks, singular and plural, the length of a friend code. Expected texts are
 * the English source strings, so they hold only while no translation is loaded.
 */
#include "stats/stats_page_rules.h"

#include <gtest/gtest.h>

using namespace tanviro;
using namespace tanviro::stats;

namespace {

// The two counts are not checked against each other, which lets a test pass more learned cards
// than there are in total.
ProgressStats pageStats(int total, int learned, double accuracy)
{
    ProgressStats stats;
    stats.total = total;
    stats.learned = learned;
    stats.accuracy = accuracy;
    return stats;
}

QList<WeakItem> pageWeakItems(int count)
{
    // The keys differ and the other fields repeat, which is enough because the functions tested
    // here read only the list's length.
    QList<WeakItem> items;
    for (int i = 0; i < count; ++i)
        items.append(WeakItem{QStringLiteral("vocab:%1").arg(i), QStringLiteral("語"), {}, {}, "N5", 3, 1});
    return items;
}

ExamResult pageResult(const QString &level, qint64 correct, qint64 total, qint64 seconds,
                      std::optional<QString> task = std::nullopt)
{
    // A fresh id for each result matters, since examRows() finds the last row by id. The finishing
    // time is already local, so converting it for display does not move it.
    ExamResult result;
    result.id = QUuid::createUuid();
    result.level = level;
    result.taskFilter = std::move(task);
    result.correct = correct;
    result.total = total;
    result.seconds = seconds;
    result.finishedAt = QDateTime(QDate(2026, 3, 1), QTime(8, 5), Qt::LocalTime);
    return result;
}

TEST(StatsOverviewKpis, FiguresFromTheStatisticsAndTheStreak)
{
    // 0.8 lies on the mark and is good, while 0.795 rounds up to the same "80%" and is not: the
    // text is rounded, the verdict is not. 0.004 and 0.005 lie on either side of the step from 0%
    // to 1%, and 0.875 shows that a half rounds up.
    struct Case
    {
        double accuracy;
        const char *value;
        const char *unit;
    };
    for (const Case &c : {Case{0.8, "80%", "Good"}, Case{0.795, "80%", "Stable"}, Case{0.004, "0%", "Stable"},
                          Case{0.005, "1%", "Stable"}, Case{0.875, "88%", "Good"}}) {
        // The braces fill StreakFigures in order: a streak of 5, 25 cards today, a goal of 20 and
        // 2 shields.
        const QList<Kpi> kpis = overviewKpis(pageStats(10, 4, c.accuracy), {5, 25, 20, 2});
        ASSERT_EQ(kpis.size(), 4);
        EXPECT_EQ(kpis[2].value, c.value) << c.accuracy;
        EXPECT_EQ(kpis[2].unit, c.unit) << c.accuracy;
    }
    const QList<Kpi> kpis = overviewKpis(pageStats(10, 4, 0.5), {5, 25, 20, 2});
    EXPECT_EQ(kpis[0].subtext, "Today 25/20 cards") << "today's count is not capped at the goal";
    EXPECT_EQ(kpis[0].value, "5");
    EXPECT_EQ(kpis[3].subtext, "Goal 20 cards/day");
    EXPECT_EQ(kpis[2].subtext, "Of 10 cards in vault");
    EXPECT_EQ(kpis[0].symbol, "flame.fill");
    EXPECT_EQ(kpis[3].tint, "ochre");
}

TEST(StatsOverviewKpis, AnEmptyVaultAndABrokenStreakReadZero)
{
    // Zero takes the plural form, as in "0 days" and "0 cards".
    const QList<Kpi> kpis = overviewKpis(ProgressStats(), {0, 0, 20, 0});
    EXPECT_EQ(kpis[0].value, "0");
    EXPECT_EQ(kpis[0].unit, "days");
    EXPECT_EQ(kpis[1].value, "0");
    EXPECT_EQ(kpis[1].subtext, "0 cards due today");
    EXPECT_EQ(kpis[2].value, "0%");
    EXPECT_EQ(kpis[2].unit, "Stable");
    EXPECT_EQ(kpis[2].subtext, "Of 0 cards in vault");
    EXPECT_EQ(kpis[3].value, "0");
    EXPECT_EQ(kpis[3].unit, "shield") << "the one freeze spent";
}

TEST(StatsSkillKpis, AnEmptyKindAndTheStateCounts)
{
    // Nothing learned of nothing: the coverage has no total to divide by and must still read 0%,
    // and the empty state map must read as zero counts.
    const QList<Kpi> empty = skillKpis(ProgressStats());
    ASSERT_EQ(empty.size(), 4);
    EXPECT_EQ(empty[0].value, "0/0");
    EXPECT_EQ(empty[0].unit, "0%");
    EXPECT_EQ(empty[1].value, "0");
    EXPECT_EQ(empty[2].value, "0%");
    EXPECT_EQ(empty[2].unit, "Needs review");
    EXPECT_EQ(empty[2].subtext, "0 weak items");
    EXPECT_EQ(empty[3].value, "0");
    EXPECT_EQ(empty[3].subtext, "0 unopened cards left");

    // 1 of 8 is 12.5%, which the coverage shows as 13%.
    ProgressStats stats = pageStats(8, 1, 0.8);
    stats.weakItems = pageWeakItems(10); // the statistics keep at most ten of 12 lapsed items
    const QList<Kpi> kpis = skillKpis(stats);
    EXPECT_EQ(kpis[0].value, "1/8");
    EXPECT_EQ(kpis[0].unit, "13%");
    EXPECT_EQ(kpis[2].unit, "Good");
    EXPECT_EQ(kpis[2].subtext, "10 weak items");
}

// "Learning / Reviewing" counts the vault's studied cards; its relearning
// cards are not counted, and the new ones are the unopened cards left.
TEST(StatsSkillKpis, LearningAndReviewingCountsTheStudiedCardsOnly)
{
    // The first case has no entry for studied cards and must read 0. In the second the counts all
    // differ, so adding the relearning cards would show as 16 in place of 6. The third has one
    // card in each state, to check both singular forms.
    struct Case
    {
        QMap<qint64, int> byState;
        const char *value;
        const char *unit;
        const char *subtext;
    };
    for (const Case &c : {
             Case{{{vaultStateNew, 4}, {vaultStateRelearning, 2}}, "0", "cards", "4 unopened cards left"},
             Case{{{vaultStateNew, 4}, {vaultStateStudied, 6}, {vaultStateRelearning, 10}},
                  "6",
                  "cards",
                  "4 unopened cards left"},
             Case{{{vaultStateNew, 1}, {vaultStateStudied, 1}, {vaultStateRelearning, 1}},
                  "1",
                  "card",
                  "1 unopened card left"},
         }) {
        ProgressStats stats = pageStats(20, 8, 0.8);
        stats.byState = c.byState;
        // Copied by value, because the list is a temporary that is gone after this line.
        const Kpi kpi = skillKpis(stats)[3];
        EXPECT_EQ(kpi.value, c.value) << c.subtext;
        EXPECT_EQ(kpi.unit, c.unit) << c.subtext;
        EXPECT_EQ(kpi.subtext, c.subtext);
    }
}

TEST(StatsWeakKpis, WeakItemsRelearningAndAccuracy)
{
    // Just under 0.875, so the accuracy rounds down to 87% where the overview's case rounds up to
    // 88%.
    ProgressStats stats = pageStats(20, 14, 0.8749);
    stats.weakItems = pageWeakItems(10);
    const QList<Kpi> kpis = weakKpis(stats);
    ASSERT_EQ(kpis.size(), 3);
    EXPECT_EQ(kpis[0].value, "10");
    EXPECT_EQ(kpis[1].value, "0") << "no relearning state in the map";
    EXPECT_EQ(kpis[2].value, "87%");
    EXPECT_EQ(kpis[2].unit, "SRS");
    // Three different counts, so the 4 can only have come from the relearning state.
    stats.byState = {{vaultStateNew, 9}, {vaultStateStudied, 6}, {vaultStateRelearning, 4}};
    EXPECT_EQ(weakKpis(stats)[1].value, "4") << "the vault's code after again";
}

TEST(StatsExamRows, PercentColourTitleTimeAndDivider)
{
    // 3 of 5 is exactly 60% and passes. 29 of 49 is about 59.2%, shown as 59%, and does not. An
    // exam without questions reads 0% and keeps the other colour.
    struct Case
    {
        qint64 correct, total;
        const char *percent;
        const char *tint;
    };
    for (const Case &c :
         {Case{3, 5, "60%", "matcha"}, Case{29, 49, "59%", "accent"}, Case{0, 0, "0%", "accent"}}) {
        const ExamRow row = examRows({pageResult("N5", c.correct, c.total, 65)}).first();
        EXPECT_EQ(row.percent, c.percent) << c.correct << "/" << c.total;
        EXPECT_EQ(row.tint, c.tint) << c.correct << "/" << c.total;
    }
    // Two results, so that the divider's flag can be seen both off and on; the first has no task
    // filter and reads as a mixed exam.
    const QList<ExamRow> rows = examRows({pageResult("N3", 3, 5, 754), pageResult("N5", 1, 2, 5, "goi")});
    EXPECT_EQ(rows[0].title, "JLPT N3 · Mixed exam");
    EXPECT_EQ(rows[0].detail, "3/5 correct · Time 12m34s");
    EXPECT_EQ(rows[1].title, "JLPT N5 · goi");
    EXPECT_FALSE(rows[0].last);
    EXPECT_TRUE(rows[1].last);
    // Only checked for being there, since the wording of the date depends on the locale the test
    // runs under.
    EXPECT_FALSE(rows[0].date.isEmpty());
}

TEST(StatsExamRows, TimeAsMinutesAndTwoDigitSeconds)
{
    // 754 is 12 × 60 + 34. 65 and 5 need the padding zero, 600 leaves no seconds over, and -30 is
    // held at zero.
    struct Case
    {
        qint64 seconds;
        const char *text;
    };
    for (const Case &c : {Case{754, "12m34s"}, Case{65, "1m05s"}, Case{5, "0m05s"}, Case{600, "10m00s"},
                          Case{0, "0m00s"}, Case{-30, "0m00s"}})
        EXPECT_EQ(examTime(c.seconds), c.text) << c.seconds;
}

TEST(StatsExamKpis, TheSelectedLevelsRecordAndWrongAnswers)
{
    // The level asked for is the second in the list, so a lookup that simply took the first pair
    // would give 80% and fail.
    const QList<QPair<QString, int>> best = {{"N5", 80}, {"N3", 55}};
    const QList<Kpi> n3 = examKpis(15, best, "N3", 4);
    EXPECT_EQ(n3[0].value, "15");
    EXPECT_EQ(n3[1].title, "N3 record");
    EXPECT_EQ(n3[1].value, "55%");
    EXPECT_EQ(n3[2].title, "Wrong-answer book (N3)");
    EXPECT_EQ(n3[2].value, "4");
    EXPECT_EQ(examKpis(0, best, "N4", 0)[1].value, "0%") << "a level without a result";
}

TEST(StatsSidebar, RangeTotalsAreTheLastDaysSums)
{
    // With 54 days of 1 and then 30 days of 2, the sums are 7 × 2 = 14, 14 × 2 = 28, 30 × 2 = 60
    // and 54 + 60 = 114. Summing from the oldest end would give 7 for the first range, so the
    // table also checks the direction.
    QList<DayCount> days;
    for (int i = 0; i < 84; ++i)
        days.append({QStringLiteral("d%1").arg(i), i < 54 ? 1 : 2}); // the last 30 days hold 2 each
    const QList<RangeRow> rows = rangeRows(days, 14);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].days, 7);
    EXPECT_EQ(rows[0].cards, "14 cards");
    EXPECT_EQ(rows[1].cards, "28 cards");
    EXPECT_TRUE(rows[1].selected);
    EXPECT_FALSE(rows[0].selected);
    EXPECT_EQ(rows[2].cards, "60 cards");
    EXPECT_EQ(rows[3].label, "All (12 weeks)");
    EXPECT_EQ(rows[3].cards, "114 cards");
    // Without any day the start index is held at 0 and the sum is empty.
    EXPECT_EQ(rangeRows({}, 14)[3].cards, "0 cards");
}

TEST(StatsSidebar, SkillFiguresAndTheGoalBar)
{
    ProgressStats stats = pageStats(8, 12, 0); // more learned than total
    // Only one kind is given, so the kanji link has to fall back to "0/0".
    stats.coverageByKind = {{"vocab", {3, 5}}};
    const QList<SkillLink> links = skillLinks(stats, 2, 0, "all");
    ASSERT_EQ(links.size(), 7);
    EXPECT_EQ(links[0].value, "150%") << "the text keeps a share above 100";
    EXPECT_TRUE(links[0].selected);
    EXPECT_FALSE(skillLinks(stats, 2, 0, "All")[0].selected) << "keys compare exactly";
    EXPECT_DOUBLE_EQ(goalShare(150), 1.0) << "while the bar is full";
    EXPECT_EQ(links[1].value, "3/5");
    EXPECT_EQ(links[2].value, "0/0") << "a kind missing from the coverage";
    EXPECT_EQ(links[4].value, "0 cards");
    EXPECT_EQ(links[5].value, "2 exams");
    EXPECT_EQ(links[6].value, "1 person") << "an empty board still counts the learner";
    EXPECT_EQ(skillLinks(stats, 0, 5, "all")[6].value, "5 people");
    EXPECT_DOUBLE_EQ(goalShare(0), 0.0);
    EXPECT_DOUBLE_EQ(goalShare(13), 0.13);
}

TEST(StatsFriendCode, NormalisedAndSentOnlyWithSixCharacters)
{
    // An inner space or hyphen counts as a character. In the last two cases the accent is a
    // separate code unit: the first has six units but five characters, the second seven units and
    // six characters, so counting units would turn both verdicts round.
    struct Case
    {
        const char16_t *input;
        const char16_t *code;
        bool sent;
    };
    for (const Case &c :
         {Case{u" abc12x ", u"ABC12X", true}, Case{u"ABC12", u"ABC12", false},
          Case{u"ABC12XY", u"ABC12XY", false}, Case{u"", u"", false}, Case{u"\tab 12c\n", u"AB 12C", true},
          Case{u"AB-12C", u"AB-12C", true}, Case{u"e\u0301abcd", u"E\u0301ABCD", false},
          Case{u"e\u0301abcde", u"E\u0301ABCDE", true}}) {
        const QString code = friendCode(QString::fromUtf16(c.input));
        EXPECT_EQ(code, QString::fromUtf16(c.code));
        EXPECT_EQ(sendableFriendCode(code), c.sent) << code.toStdString();
    }
}

TEST(StatsSocialRows, ChallengeButtonsAndAnswerableChallenges)
{
    // The learner's own row comes first and a friend's second. The same board with an empty user
    // id must take the challenge button from the friend's row too.
    const std::vector<WeeklyRankEntryDTO> board = {{"me@x", "Me", 30, true}, {"f1", "Lan", 12, false}};
    const QList<LeaderRow> rows = leaderRows(board, "me@x", {"f1"});
    EXPECT_EQ(rows[0].rank, "#1");
    EXPECT_TRUE(rows[0].first);
    EXPECT_FALSE(rows[0].challengeable) << "not oneself";
    EXPECT_TRUE(rows[1].challengeable);
    EXPECT_TRUE(rows[1].challenging);
    EXPECT_EQ(rows[1].cards, "12 cards");
    EXPECT_FALSE(leaderRows(board, QString(), {})[1].challengeable) << "signed out";

    // Each refused case differs from the accepted one in a single field, so each condition is
    // tested alone.
    struct Case
    {
        const char *status, *direction;
        bool answerable;
    };
    for (const Case &c : {Case{"pending", "incoming", true}, Case{"Pending", "incoming", false},
                          Case{"pending", "outgoing", false}, Case{"active", "incoming", false}}) {
        ChallengeEntryDTO challenge;
        challenge.status = c.status;
        challenge.direction = c.direction;
        EXPECT_EQ(answerableChallenge(challenge), c.answerable) << c.status << " " << c.direction;
    }
    ChallengeEntryDTO named;
    // A name that looks like a marker. With chained arg() calls the title would first become "vs
    // %1 Lan (%2)", and the day count would then land in the name, giving "vs 7 days Lan (%2)".
    named.opponentName = "%1 Lan";
    named.days = 7;
    named.myScore = 3;
    named.theirScore = 5;
    named.status = "active";
    const ChallengeRow row = challengeRows({named}).first();
    EXPECT_EQ(row.title, "vs %1 Lan (7 days)");
    EXPECT_EQ(row.score, "Score: You 3 — 5 %1 Lan • active");
}

} // namespace
