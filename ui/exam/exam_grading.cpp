/*
 * Grades an exam by pairing questions and answers by index. A question left unanswered counts as
 * wrong, both in the list of wrong questions and in the review ratings.
 */
#include "exam/exam_grading.h"

#include <algorithm>

namespace tanviro::exam {

namespace {

bool answeredRightly(const ExamQuestionDTO &question, const std::optional<int> &answer)
{
    return answer && *answer == question.correctIndex();
}

bool namesStudyItem(const std::optional<QString> &keyRef)
{
    if (!keyRef)
        return false;
    return keyRef->startsWith(QLatin1String("vocab:")) || keyRef->startsWith(QLatin1String("kanji:")) ||
           keyRef->startsWith(QLatin1String("grammar:"));
}

qsizetype paired(const QList<ExamQuestionDTO> &questions, const Answers &answers)
{
    // Indexes past the shorter list are neither graded nor logged.
    return std::min(questions.size(), answers.size());
}

} // namespace

QList<ExamQuestionDTO> wrongList(const QList<ExamQuestionDTO> &questions, const Answers &answers)
{
    QList<ExamQuestionDTO> wrong;
    for (qsizetype i = 0; i < paired(questions, answers); ++i) {
        if (!answeredRightly(questions.at(i), answers.at(i)))
            wrong.append(questions.at(i));
    }
    return wrong;
}

QString typeScoreTone(int correct, int total)
{
    // Doubling avoids a rounded half: 2 of 5 gives 4 < 5, accent, while 3 of 6 gives matcha, as
    // does 0 of 0. The 64-bit type keeps the doubling from overflowing.
    return 2 * qint64(correct) < total ? QStringLiteral("accent") : QStringLiteral("matcha");
}

QList<ReviewLog> reviewLogs(const QList<ExamQuestionDTO> &questions, const Answers &answers)
{
    QList<ReviewLog> logs;
    for (qsizetype i = 0; i < paired(questions, answers); ++i) {
        const ExamQuestionDTO &question = questions.at(i);
        // Other questions can still appear in wrongList() but leave no review.
        if (namesStudyItem(question.keyRef))
            logs.append(
                {*question.keyRef, answeredRightly(question, answers.at(i)) ? Rating::good : Rating::again});
    }
    return logs;
}

} // namespace tanviro::exam
