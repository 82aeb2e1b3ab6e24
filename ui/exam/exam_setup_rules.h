#pragma once

#include "records/exam.h"
#include "stores/exam_result.h"

#include <QList>
#include <QString>

#include <optional>

// What the exam set-up view and the exam column show around the exams on
// offer: the question types a search keeps, which card is chosen, the mixed
// card's lines, the record and the texts and colours of a past result.
namespace tanviro::exam {

// The question types whose label holds the search text (searchQuery and
// searchMatches), in their order; an empty search keeps them all. Codes and counts are not searched.
QList<ExamTaskSummaryDTO> filteredTasks(const QList<ExamTaskSummaryDTO> &tasks, const QString &search);

// answered × 100 / total, rounded half away from zero; 0 without questions.
int answeredPercent(int answered, int total);

// The mixed card is chosen when no type is and no retake runs; a type card
// when its code is the filter, exactly, and no retake runs.
bool mixedSelected(bool retakeMode, const std::optional<QString> &filter);
bool taskSelected(bool retakeMode, const std::optional<QString> &filter, const QString &task);

// The mixed card of the exam column.
struct MixedCardInput
{
    QString level;
    bool selected = false;
    bool taking = false;
    int answered = 0;
    int questions = 0;     // of the run on hand
    int questionCount = 0; // asked for the next exam
    std::optional<qint64> bestPercent;
};
struct MixedCard
{
    QString badge;       // "IN PROGRESS" or "MIXED EXAM"
    QString status;      // "27% complete", "Record 80%" or "JLPT standard"
    QString title;       // "N5 - Exam 1 (Mixed)"
    QString counts;      // "15 questions • 4/15 done"
    double progress = 0; // share of the bar filled, 0 to 1
};
MixedCard mixedCard(const MixedCardInput &input);

// "N3 record: 80%", empty without a best score.
QString recordText(const QString &level, std::optional<qint64> bestPercent);

// A past result as the set-up's history row and the column's history card
// show it; colours are design token names.
struct HistoryTexts
{
    QString percent;    // "60%"
    QString badgeTone;  // "matcha" from 60 %, else "accent"
    QString scoreLine;  // "3/5 correct · N5"
    QString detailLine; // "Mixed · 1:05" or the stored code
    QString date;       // "Mar 1, 2026", local time
    QString cardBadge;  // "Reached" or "Done"
    QString cardTone;   // "matcha" when reached, else "accent"
    QString cardScore;  // "Scored 60% (3/5)"
    QString cardTitle;  // "N5 - Mixed exam" or "N5 - <code>"
    QString cardLine;   // "1:05 • Mar 1, 2026"
};
HistoryTexts historyTexts(const ExamResult &result);

} // namespace tanviro::exam
