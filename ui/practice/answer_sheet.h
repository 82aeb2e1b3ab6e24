#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <map>

namespace tanviro {

// The answers of one detail pane: the option picked for each question (keyed
// by the question's qNo, options counting from 0), each question's row states
// and the score. The first pick of a question is final. Lives as long as its
// pane; nothing is stored. GUI thread only.
class AnswerSheet : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Maps with at least qNo and answerIndex.
    Q_PROPERTY(QVariantList questions READ questions WRITE setQuestions NOTIFY questionsChanged)
    Q_PROPERTY(int questionCount READ questionCount NOTIFY questionsChanged)
    Q_PROPERTY(int answeredCount READ answeredCount NOTIFY answersChanged)
    Q_PROPERTY(int correctCount READ correctCount NOTIFY answersChanged)
    // Every question holds an answer (also when there are none).
    Q_PROPERTY(bool complete READ complete NOTIFY answersChanged)

public:
    explicit AnswerSheet(QObject *parent = nullptr);

    const QVariantList &questions() const { return m_questions; }
    void setQuestions(const QVariantList &questions);
    int questionCount() const { return int(m_questions.size()); }
    int answeredCount() const { return int(m_answers.size()); }
    int correctCount() const;
    bool complete() const { return answeredCount() >= m_questions.size(); }

    // Picks an option of a question; a question already answered keeps its answer.
    Q_INVOKABLE void pick(qint64 qNo, int option);
    // The row state of an option: "neutral" before the question's pick, then
    // "pickedRight", "correct", "pickedWrong" or "missed".
    Q_INVOKABLE QString rowState(qint64 qNo, int option, int answerIndex) const;
    Q_INVOKABLE bool answered(qint64 qNo) const { return m_answers.count(qNo) > 0; }

Q_SIGNALS:
    void questionsChanged();
    void answersChanged();

private:
    QVariantList m_questions;
    std::map<qint64, int> m_answers;
};

} // namespace tanviro
