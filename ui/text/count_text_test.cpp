/*
 * Checks that counted texts agree with their number, first for the shared rule and then for the
 * finished texts of many screens. The helpers build records in which the number under test is set
 * and the rest is fixed or left at its default. The table turns each screen text into a function
 * of one int, which the final loop calls with 1 and with 2. A further screen text is covered by
 * adding a row.
 */
#include "text/count_text.h"

#include "course/course_rules.h"
#include "course/lesson_rules.h"
#include "dictionary/hanviet_rules_text.h"
#include "exam/exam_setup_rules.h"
#include "exam/exam_text.h"
#include "games/kanji_connect_rules.h"
#include "lesson/lesson_card_rules.h"
#include "lesson/workspace_rules.h"
#include "passive/passive_settings_rules.h"
#include "rapid/rapid_deck_rules.h"
#include "shell/footer.h"
#include "stats/explorer_rules.h"
#include "stats/stats_page_rules.h"
#include "stats/stats_rules.h"
#include "study/stats_rules.h"
#include "study/study_rules.h"
#include "worksheet/worksheet_rules.h"
#include "writing/writing_rules.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tanviro;

namespace {

// `learned` goes both into its own field and under state 1, so a figure that reads either one sees
// the same number. The callers vary one argument and leave the others at 0.
ProgressStats countedStats(int learned, int dueNow, int weakItems, int relearning)
{
    ProgressStats stats;
    stats.learned = learned;
    stats.dueNow = dueNow;
    stats.byState = {{1, learned}, {stats::vaultStateRelearning, relearning}};
    // The number of entries is what carries the count; the items differ only in their key:
    // vocab:0, vocab:1 and so on.
    for (int i = 0; i < weakItems; ++i)
        stats.weakItems.append(
            WeakItem{QStringLiteral("vocab:%1").arg(i), QStringLiteral("語"), {}, {}, "N5", 3, 1});
    return stats;
}

// Wraps the count in an item, since explorerStatus takes a whole item; the other fields keep their
// defaults.
QString explorerRowStatus(int reps)
{
    VaultItemState item;
    item.reps = reps;
    return stats::explorerStatus(item);
}

// State 0 holds the unopened cards, apart from the total. The vault row varies the total alone
// with unopenedStats(0, n), while the unopened row moves both together.
ProgressStats unopenedStats(int unopened, int total)
{
    ProgressStats stats;
    stats.total = total;
    stats.byState = {{0, unopened}};
    return stats;
}

// One helper serves both decks: the saved deck's text takes its number from `saved`, the course
// lesson's from `picked`, which may be absent.
QString rapidText(rapid::Deck deck, int saved, std::optional<qsizetype> picked)
{
    rapid::DeckChoice choice;
    choice.level = QStringLiteral("N5");
    choice.pickedCount = picked;
    return rapid::deckCard(deck, rapid::DeckProgress{0, 0, 0, 0, saved}, choice).progressText;
}

// The kanji count is not set, and the expected lines show it as 0.
CourseLessonDTO countedLesson(qint64 words, qint64 grammar)
{
    CourseLessonDTO lesson;
    lesson.vocabCount = words;
    lesson.grammarCount = grammar;
    return lesson;
}

} // namespace

TEST(CountText, TheSingularAtExactlyOneThePluralOtherwise)
{
    const QString one = QStringLiteral("%1 card");
    const QString many = QStringLiteral("%1 cards");
    // The rule looks at the whole number, not at its last digit or its sign: 11 and 21 take the
    // plural although they end in 1, and so does -1.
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
        // Holds either a plain function of the count, or a lambda that fixes the other arguments
        // or picks a part of the result.
        std::function<QString(int)> shown;
        const char *atOne;
        const char *atTwo;
    };
    // Rows such as overviewKpis(...)[1].unit pick a figure by position, so they also depend on the
    // order in which those functions return their figures. The passive rows scale n to seconds: n
    // * 60 gives 120 at 2 and must read "Every 2 minutes".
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
        {"footer today, the goal's noun",
         [](int n) {
             // The noun follows the goal, not the number done: 1 done of a goal of 2 reads "1/2
             // cards today".
             return footerTodayText({0, 1, n, 0});
         },
         "1/1 card today", "1/2 cards today"},
        {"footer label, the goal's noun",
         [](int n) {
             // The goal varies while the 5 cards due stay fixed, so only the first noun changes.
             return footerAccessibleText({3, 0, n, 5});
         },
         "3-day streak. Today 0 of 1 card. 5 cards due.", "3-day streak. Today 0 of 2 cards. 5 cards due."},
        {"footer label, cards due",
         [](int n) {
             // Here the goal stays at 20 and the cards due vary, so the last noun is tested apart
             // from the goal's.
             return footerAccessibleText({3, 0, 20, n});
         },
         "3-day streak. Today 0 of 20 cards. 1 card due.", "3-day streak. Today 0 of 20 cards. 2 cards due."},
        {"overview streak",
         [](int n) {
             return stats::overviewKpis({}, {n, 0, 20, 1})[0].unit;
         },
         "day", "days"},
        {"overview today",
         [](int n) {
             // Nothing is done yet, so the singular in "0/1 card" can only come from the goal.
             return stats::overviewKpis({}, {0, 0, n, 1})[0].subtext;
         },
         "Today 0/1 card", "Today 0/2 cards"},
        {"overview due today",
         [](int n) { return stats::overviewKpis(countedStats(0, n, 0, 0), {})[1].subtext; },
         "1 card due today", "2 cards due today"},
        {"overview vault", [](int n) { return stats::overviewKpis(unopenedStats(0, n), {})[2].subtext; },
         "Of 1 card in vault", "Of 2 cards in vault"},
        {"overview goal",
         [](int n) {
             return stats::overviewKpis({}, {0, 0, n, 1})[3].subtext;
         },
         "Goal 1 card/day", "Goal 2 cards/day"},
        {"skill weak items", [](int n) { return stats::skillKpis(countedStats(0, 0, n, 0))[2].subtext; },
         "1 weak item", "2 weak items"},
        {"skill unopened", [](int n) { return stats::skillKpis(unopenedStats(n, n))[3].subtext; },
         "1 unopened card left", "2 unopened cards left"},
        {"exam figures, exams", [](int n) { return stats::examKpis(n, {}, QStringLiteral("N5"), 0)[0].unit; },
         "exam", "exams"},
        {"exam figures, wrong answers",
         [](int n) { return stats::examKpis(0, {}, QStringLiteral("N5"), n)[2].unit; }, "question",
         "questions"},
        {"range row",
         [](int n) {
             return stats::rangeRows({{QStringLiteral("2025-03-31"), n}}, 7)[0].cards;
         },
         "1 card", "2 cards"},
        {"sidebar weak items",
         [](int n) { return stats::skillLinks(countedStats(0, 0, n, 0), 0, 0, QString())[4].value; },
         "1 card", "2 cards"},
        {"sidebar exams", [](int n) { return stats::skillLinks(ProgressStats(), n, 0, QString())[5].value; },
         "1 exam", "2 exams"},
        {"leaderboard row",
         [](int n) {
             return stats::leaderRows({WeeklyRankEntryDTO{"f1", "Lan", n, false}}, {}, {})[0].cards;
         },
         "1 card", "2 cards"},
        {"challenge row",
         [](int n) {
             ChallengeEntryDTO challenge;
             challenge.opponentName = QStringLiteral("Lan");
             challenge.days = n;
             return stats::challengeRows({challenge})[0].title;
         },
         "vs Lan (1 day)", "vs Lan (2 days)"},
        {"heatmap day",
         [](int n) {
             // The tooltip joins the date and the counted text, so the date is part of the
             // expected string.
             return stats::heatmapCells({{QStringLiteral("2025-03-31"), n}})[0].tooltip;
         },
         "2025-03-31: 1 card", "2025-03-31: 2 cards"},
        {"study forecast", [](int n) { return study::forecastLabel({n}); },
         "14-day forecast: 1 card due today", "14-day forecast: 2 cards due today"},
        {"study counter", [](int n) { return study::counterText(0, n); }, "0/1 card", "0/2 cards"},
        {"rapid saved deck", [](int n) { return rapidText(rapid::Deck::saved, n, {}); }, "1 saved card",
         "2 saved cards"},
        {"rapid lesson deck", [](int n) { return rapidText(rapid::Deck::courseLesson, 0, n); }, "1 card",
         "2 cards"},
        {"exam questions", [](int n) { return exam::questionsText(n); }, "1 question", "2 questions"},
        {"exam mixed card",
         [](int n) {
             // One number appears twice in this text, as the counted questions and as the total in
             // "0/1 done"; the noun belongs to the first.
             exam::MixedCardInput input;
             input.questionCount = n;
             return exam::mixedCard(input).counts;
         },
         "1 question • 0/1 done", "2 questions • 0/2 done"},
        {"exam submit", [](int n) { return exam::submitAlertMessage(15, n); },
         "1 unanswered question counts as wrong. Submit anyway?",
         "2 unanswered questions count as wrong. Submit anyway?"},
        {"lesson kanji strokes",
         [](int n) {
             // No reading is set, which leaves the stroke count as the whole line.
             LessonKanjiItemDTO kanji;
             kanji.strokes = n;
             return lesson::readingLine(kanji);
         },
         "1 stroke", "2 strokes"},
        {"lesson tab label",
         [](int n) {
             return lesson::tabAccessibleLabel({lesson::TabKind::kanji, QStringLiteral("Kanji"), n});
         },
         "Kanji, 1 item", "Kanji, 2 items"},
        {"hanviet corpus",
         [](int n) {
             // The hits stay at their default and read 0; the noun follows the total, so 0/1 takes
             // the singular.
             HanvietRuleDTO rule;
             rule.total = n;
             return hanviet::corpusLine(rule);
         },
         "0/1 hit in corpus", "0/2 hits in corpus"},
        {"course book",
         [](int n) {
             // Lessons and words take the same number, so one row checks two nouns; the kanji and
             // grammar counts stay at 0.
             CourseSummaryDTO book;
             book.totalLessons = n;
             book.vocabCount = n;
             return course::statLine(book);
         },
         "1 lesson · 1 word · 0 kanji · 0 grammar", "2 lessons · 2 words · 0 kanji · 0 grammar"},
        {"lesson counts", [](int n) { return course::countsLine(countedLesson(n, 0)); },
         "1 word · 0 kanji · 0 grammar", "2 words · 0 kanji · 0 grammar"},
        {"lesson goal", [](int n) { return course::goalLine(countedLesson(0, n)); },
         "Lesson goal: 0 words · 0 kanji · 1 grammar structure.",
         "Lesson goal: 0 words · 0 kanji · 2 grammar structures."},
    };
    for (const Case &c : cases) {
        // The expected texts are char literals with signs such as "·" and "—", so they are decoded
        // as UTF-8 before the comparison.
        EXPECT_EQ(c.shown(1), QString::fromUtf8(c.atOne)) << c.name;
        EXPECT_EQ(c.shown(2), QString::fromUtf8(c.atTwo)) << c.name;
    }
}
