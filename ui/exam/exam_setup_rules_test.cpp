/*
 * Pins the exact texts, tones and choices of the set-up rules with small hand-made tasks and
 * results. Tables of cases run under SCOPED_TRACE, so a failure names its row. The expected texts
 * are the English source strings, which translate() returns when no translator is installed. Only
 * the last test changes the default locale, which is shared by the whole process, and it resets it
 * at its end.
 */
#include "exam/exam_setup_rules.h"

#include <gtest/gtest.h>

#include <QLocale>

using namespace tanviro;
using namespace tanviro::exam;

namespace {

// Every task gets the same count, since no test here looks at it.
ExamTaskSummaryDTO task(const char *code, const char *label)
{
    return ExamTaskSummaryDTO{QString::fromUtf8(code), QString::fromUtf8(label), 12};
}

// Reduces tasks to their codes in list order, so a comparison checks the order as well as the
// choice.
QStringList codes(const QList<ExamTaskSummaryDTO> &tasks)
{
    QStringList list;
    for (const ExamTaskSummaryDTO &t : tasks)
        list.append(t.task);
    return list;
}

// Without a filter the result is a mixed exam. The 65 seconds are what the tests read back as
// "1:05"; the random id is not compared.
ExamResult setupResult(qint64 correct, qint64 total, std::optional<QString> filter = std::nullopt)
{
    ExamResult result;
    result.id = QUuid::createUuid();
    result.level = QStringLiteral("N5");
    result.taskFilter = std::move(filter);
    result.correct = correct;
    result.total = total;
    result.seconds = 65;
    // Noon local time, so the date is the same in every zone.
    result.finishedAt = QDateTime(QDate(2026, 3, 1), QTime(12, 0));
    return result;
}

TEST(ExamSetupRules, SearchKeepsTheTypesWhoseLabelHoldsTheTrimmedQuery)
{
    // The code "kanji_reading" differs from its label by the underscore, so a search that looked
    // at codes would show up in the cases below.
    const QList<ExamTaskSummaryDTO> tasks{task("vocab", "Vocabulary in context"),
                                          task("kanji_reading", "Kanji reading"),
                                          task("grammar", "Ngữ pháp câu")};
    const std::pair<QString, QStringList> cases[] = {
        {QString(), {"vocab", "kanji_reading", "grammar"}},
        {QStringLiteral("  VOCAB "), {"vocab"}},
        {QStringLiteral("\tvocab\u3000"), {"vocab"}},
        {QStringLiteral("\u3000\u3000"), {"vocab", "kanji_reading", "grammar"}},
        {QStringLiteral("\nvocab"), {}},       // a line break is part of the query
        {QStringLiteral("kanji_reading"), {}}, // codes are not searched
        {QStringLiteral("PHÁP"), {"grammar"}},
        {QString::fromUtf16(u"pha\u0301p"), {"grammar"}}, // typed decomposed
        {QStringLiteral("phap"), {}},                     // accents are not folded
        {QStringLiteral("reading"), {"kanji_reading"}},
    };
    for (const auto &[search, expected] : cases) {
        SCOPED_TRACE(search.toStdString());
        EXPECT_EQ(codes(filteredTasks(tasks, search)), expected);
    }
}

TEST(ExamSetupRules, AnsweredShareAndWhichCardIsChosen)
{
    // The exact shares are 12.5, 66.67 and 26.67 percent: the first pins that a half goes up, the
    // others that the fraction is not simply cut off.
    EXPECT_EQ(answeredPercent(1, 8), 13);
    EXPECT_EQ(answeredPercent(2, 3), 67);
    EXPECT_EQ(answeredPercent(4, 15), 27);
    EXPECT_EQ(answeredPercent(0, 0), 0);

    const QString vocab = QStringLiteral("vocab");
    EXPECT_TRUE(mixedSelected(false, std::nullopt));
    // A retake unselects the mixed card even though no filter is set, and the type card below even
    // though its code matches.
    EXPECT_FALSE(mixedSelected(true, std::nullopt));
    EXPECT_FALSE(mixedSelected(false, vocab));
    EXPECT_TRUE(taskSelected(false, vocab, vocab));
    EXPECT_FALSE(taskSelected(true, vocab, vocab));
    EXPECT_FALSE(taskSelected(false, std::nullopt, vocab));
    // Unlike the search, the filter is compared with its case.
    EXPECT_FALSE(taskSelected(false, QStringLiteral("Vocab"), vocab));
}

TEST(ExamSetupRules, MixedCardWhileTakingDuringARetakeAndAfterASubmit)
{
    // Filled by position: level, selected, taking, answered, questions of the run, questions asked
    // for, best percentage. A best of 80 is given to show that the running share takes its place
    // in the status.
    MixedCardInput running{QStringLiteral("N5"), true, true, 4, 15, 15, 80};
    MixedCard card = mixedCard(running);
    EXPECT_EQ(card.badge, "IN PROGRESS");
    EXPECT_EQ(card.status, "27% complete");
    EXPECT_EQ(card.title, "N5 - Exam 1 (Mixed)");
    EXPECT_EQ(card.counts, "15 questions • 4/15 done");
    EXPECT_DOUBLE_EQ(card.progress, 0.27);

    // Taking is true but selected is false, as in a retake: badge, status and bar stay at rest,
    // while the count still follows the 20 questions of the run.
    const MixedCardInput retake{QStringLiteral("N5"), false, true, 0, 20, 15, std::nullopt};
    card = mixedCard(retake);
    EXPECT_EQ(card.badge, "MIXED EXAM");
    EXPECT_EQ(card.status, "JLPT standard");
    EXPECT_EQ(card.counts, "15 questions • 0/20 done");
    EXPECT_DOUBLE_EQ(card.progress, 0);

    // Submitted: still chosen, the bar keeps the answered share.
    MixedCardInput submitted = running;
    // Only the taking flag changes, so the differences below come from it alone: the status falls
    // back from the share to the record.
    submitted.taking = false;
    card = mixedCard(submitted);
    EXPECT_EQ(card.badge, "MIXED EXAM");
    EXPECT_EQ(card.status, "Record 80%");
    EXPECT_DOUBLE_EQ(card.progress, 0.27);
    // Without a best score the status falls back once more, to the standard line.
    submitted.bestPercent.reset();
    EXPECT_EQ(mixedCard(submitted).status, "JLPT standard");
}

TEST(ExamSetupRules, PastResultsReadAsReachedOrDone)
{
    EXPECT_EQ(recordText(QStringLiteral("N3"), 80), "N3 record: 80%");
    EXPECT_EQ(recordText(QStringLiteral("N3"), std::nullopt), "");

    struct Case
    {
        qint64 correct, total;
        const char *percent, *tone, *badge, *score;
    };
    // The rows are the pass mark itself, one percent below it, and a result without questions,
    // which must come out as 0 percent and not reached.
    const Case cases[] = {
        {3, 5, "60%", "matcha", "Reached", "Scored 60% (3/5)"},
        {59, 100, "59%", "accent", "Done", "Scored 59% (59/100)"},
        {0, 0, "0%", "accent", "Done", "Scored 0% (0/0)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.score);
        const HistoryTexts texts = historyTexts(setupResult(c.correct, c.total));
        EXPECT_EQ(texts.percent, c.percent);
        EXPECT_EQ(texts.badgeTone, c.tone);
        EXPECT_EQ(texts.cardBadge, c.badge);
        EXPECT_EQ(texts.cardTone, c.tone);
        EXPECT_EQ(texts.cardScore, c.score);
    }

    // The month name follows the default locale, so it is fixed before the date is compared. The
    // loop above checks no date and does not need it.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const HistoryTexts mixed = historyTexts(setupResult(3, 5));
    EXPECT_EQ(mixed.scoreLine, "3/5 correct · N5");
    EXPECT_EQ(mixed.detailLine, "Mixed · 1:05");
    EXPECT_EQ(mixed.cardTitle, "N5 - Mixed exam");
    EXPECT_EQ(mixed.date, "Mar 1, 2026");
    EXPECT_EQ(mixed.cardLine, "1:05 • Mar 1, 2026");
    // A stored code stands as it is, even one that looks like a placeholder.
    const HistoryTexts coded = historyTexts(setupResult(3, 5, QStringLiteral("grammar_%1")));
    // With chained arg() calls the time would land in the code's own "%1" and give "grammar_1:05 ·
    // %2"; a single call with both values leaves inserted text alone.
    EXPECT_EQ(coded.detailLine, "grammar_%1 · 1:05");
    EXPECT_EQ(coded.cardTitle, "N5 - grammar_%1");
    // EXPECT checks do not leave the test when they fail, so this reset is reached after a failed
    // comparison too.
    QLocale::setDefault(QLocale::system());
}

} // namespace
