/*
 * Turns exam figures and stored results into finished texts, colour token names and bar fractions,
 * so that a caller only has to copy them out. Nothing is kept between calls: what comes back
 * depends on the arguments, the installed translations and the default locale. One rounded
 * percentage feeds both the status and the bar of the mixed card, and one pass test decides the
 * badge and the tone of a history card.
 */
#include "exam/exam_setup_rules.h"

#include "exam/exam_text.h"
#include "text/search_text.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace tanviro::exam {

namespace {

// Asks for at least one question besides the 60 percent, so an empty result is not reached
// whatever percent() gives. 3 of 5 is 60 and passes; 59 of 100 does not.
bool reached(const ExamResult &result)
{
    return result.total >= 1 && result.percent() >= 60;
}

} // namespace

QList<ExamTaskSummaryDTO> filteredTasks(const QList<ExamTaskSummaryDTO> &tasks, const QString &search)
{
    const QString query = searchQuery(search);
    // Tests the query made by searchQuery, not the raw text, so a search of nothing but spaces
    // keeps the whole list too.
    if (query.isEmpty())
        return tasks;
    QList<ExamTaskSummaryDTO> kept;
    std::copy_if(tasks.cbegin(), tasks.cend(), std::back_inserter(kept),
                 [&](const ExamTaskSummaryDTO &task) { return searchMatches(task.taskLabel, query); });
    return kept;
}

int answeredPercent(int answered, int total)
{
    // Also keeps the division below from a zero total.
    if (total <= 0)
        return 0;
    // std::round rounds halves away from zero.
    return static_cast<int>(std::round(double(answered) / double(total) * 100.0));
}

bool mixedSelected(bool retakeMode, const std::optional<QString> &filter)
{
    return !retakeMode && !filter;
}

bool taskSelected(bool retakeMode, const std::optional<QString> &filter, const QString &task)
{
    return !retakeMode && filter && *filter == task;
}

MixedCard mixedCard(const MixedCardInput &input)
{
    // A retake leaves the card unselected, so it does not read as running even while questions are
    // being taken.
    const bool running = input.selected && input.taking;
    const int percent = answeredPercent(input.answered, input.questions);
    MixedCard card;
    // The record is shown only while the card is not running. The test is whether a best score
    // exists, so a best of 0 still reads as a record.
    card.badge = running ? tr("IN PROGRESS") : tr("MIXED EXAM");
    if (running)
        card.status = tr("%1% complete").arg(percent);
    else if (!input.bestPercent)
        card.status = tr("JLPT standard");
    else
        card.status = QStringLiteral("Record %1%").arg(*input.bestPercent);
    card.title = tr("%1 - Exam 1 (Mixed)").arg(input.level);
    // The total is the larger of the size asked for and the size of the run on hand: a retake of
    // 20 with 15 asked for ends in "0/20 done", and with no run on hand the 15 stands.
    card.counts = tr("%1 • %2/%3 done")
                      .arg(questionsText(input.questionCount), QString::number(input.answered),
                           QString::number(std::max(input.questionCount, input.questions)));
    // Uses the rounded percentage, so the bar agrees with the status: 4 of 15 fills 0.27.
    card.progress = input.selected ? percent / 100.0 : 0.0;
    return card;
}

QString recordText(const QString &level, std::optional<qint64> bestPercent)
{
    return bestPercent ? tr("%1 record: %2%").arg(level).arg(*bestPercent) : QString();
}

HistoryTexts historyTexts(const ExamResult &result)
{
    const qint64 percent = result.percent();
    const QString time = mmss(static_cast<double>(result.seconds));
    const QString date =
        QLocale().toString(result.finishedAt.toLocalTime().date(), QStringLiteral("MMM d, yyyy"));
    HistoryTexts texts;
    texts.percent = tr("%1%").arg(percent);
    texts.badgeTone = percent >= 60 ? QStringLiteral("matcha") : QStringLiteral("accent");
    // The level goes in last because each chained arg() scans the text again, and the two numbers
    // before it cannot hold a placeholder.
    texts.scoreLine = tr("%1/%2 correct · %3").arg(result.correct).arg(result.total).arg(result.level);
    // "Mixed" goes in as a value; a stored code stands as it is.
    texts.detailLine = tr("%1 · %2").arg(result.taskFilter.value_or(QStringLiteral("Mixed")), time);
    texts.date = date;
    // The card goes by reached(), while badgeTone above goes by the percentage alone.
    texts.cardBadge = reached(result) ? tr("Reached") : tr("Done");
    texts.cardTone = reached(result) ? QStringLiteral("matcha") : QStringLiteral("accent");
    texts.cardScore = tr("Scored %1% (%2/%3)").arg(percent).arg(result.correct).arg(result.total);
    texts.cardTitle =
        tr("%1 - %2").arg(result.level, result.taskFilter.value_or(QStringLiteral("Mixed exam")));
    texts.cardLine = tr("%1 • %2").arg(time, date);
    return texts;
}

} // namespace tanviro::exam
