#pragma once

#include "models/rating.h"
#include "records/exam.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// What a finished exam's answers amount to beyond its score: the questions
// to retake, the colour of each question type's score and the review logs
// that the learner's grades send to the service.
namespace tanviro::exam {

using Answers = QList<std::optional<int>>;

// The questions answered wrongly or not at all, in exam order, questions and
// answers paired by position over the shorter list.
QList<ExamQuestionDTO> wrongList(const QList<ExamQuestionDTO> &questions, const Answers &answers);

// The colour token of a question type's score: "accent" when fewer than half
// are right, else "matcha".
QString typeScoreTone(int correct, int total);

// One review log per question whose key reference names a vocabulary, kanji
// or grammar item ("vocab:", "kanji:", "grammar:", exactly so): good when
// answered rightly, again otherwise (unanswered included); in question
// order, paired by position over the shorter list.
using ReviewLog = QPair<QString, Rating>;
QList<ReviewLog> reviewLogs(const QList<ExamQuestionDTO> &questions, const Answers &answers);

} // namespace tanviro::exam
