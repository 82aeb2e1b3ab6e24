/*
 * Records the first pick of each question and leaves the score and row states to the shared
 * practice rules.
 */
#include "practice/answer_sheet.h"

#include "practice/practice_rules.h"

#include <QVariantMap>

namespace tanviro {

AnswerSheet::AnswerSheet(QObject *parent) : QObject(parent) {}

void AnswerSheet::setQuestions(const QVariantList &questions)
{
    if (m_questions == questions)
        return;
    m_questions = questions;
    Q_EMIT questionsChanged();
    // The score and completeness depend on the questions too but notify through this signal.
    Q_EMIT answersChanged();
}

int AnswerSheet::correctCount() const
{
    QList<practice::AnsweredQuestion> questions;
    for (const QVariant &question : m_questions) {
        const QVariantMap map = question.toMap();
        questions.append({map.value(QStringLiteral("qNo")).toLongLong(),
                          map.value(QStringLiteral("answerIndex")).toLongLong()});
    }
    return practice::correctCount(questions, m_answers);
}

void AnswerSheet::pick(qint64 qNo, int option)
{
    // emplace never overwrites: picking 2 after 1 keeps 1 and signals nothing.
    if (!m_answers.emplace(qNo, option).second)
        return;
    Q_EMIT answersChanged();
}

QString AnswerSheet::rowState(qint64 qNo, int option, int answerIndex) const
{
    // Option 0 is a real pick, so "unanswered" is passed as nullopt.
    const auto answer = m_answers.find(qNo);
    return practice::optionState(
        answer == m_answers.end() ? std::nullopt : std::optional<int>(answer->second), option, answerIndex);
}

} // namespace tanviro
