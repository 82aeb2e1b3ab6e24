// Grading: palette cells, scores, per-type statistics, the exam clock and
// the result handed to onFinish.
#include "platform/time/clock.h"
#include "stores/exam_store.h"

#include <QHash>

#include <cmath>

namespace tanviro {

// Works out what an exam shows and reports from the question and answer lists, which run in step
// by index, and from the start and finish times. isRight decides correctness for the palette, the
// score and the per-type counts, so these agree with each other, and makeResult gathers them for
// the caller. Nothing here changes the store; counts are worked out anew on each call. A cell
// checks range and absence first, then hides right and wrong behind marked while an exam is being
// taken.
ExamStore::CellState ExamStore::cellState(int index) const
{
    if (index < 0 || index >= m_answers.size() || !m_answers.at(index))
        return CellState::unanswered;
    if (m_mode == Mode::exam && m_phase.kind == Phase::Kind::taking)
        return CellState::marked;
    return isRight(index) ? CellState::correct : CellState::wrong;
}

std::optional<ExamQuestionDTO> ExamStore::current() const
{
    if (m_currentIndex < 0 || m_currentIndex >= m_questions.size())
        return std::nullopt;
    return m_questions.at(m_currentIndex);
}

std::optional<int> ExamStore::currentAnswer() const
{
    if (m_currentIndex < 0 || m_currentIndex >= m_answers.size())
        return std::nullopt;
    return m_answers.at(m_currentIndex);
}

bool ExamStore::isRight(int index) const
{
    if (index < 0 || index >= m_questions.size() || index >= m_answers.size())
        return false;
    const std::optional<int> &picked = m_answers.at(index);
    // An unanswered question counts as not right, so it lowers the score just like a wrong pick.
    return picked && *picked == m_questions.at(index).correctIndex();
}

int ExamStore::correctCount() const
{
    int count = 0;
    for (int i = 0; i < m_questions.size(); ++i)
        count += isRight(i) ? 1 : 0;
    return count;
}

int ExamStore::answeredCount() const
{
    int count = 0;
    for (const auto &picked : m_answers)
        count += picked ? 1 : 0;
    return count;
}

QList<ExamStore::TaskStat> ExamStore::perTaskStats() const
{
    QList<TaskStat> stats;
    // Holds indexes, since append may move the rows. Types a, b, a get rows 0, 1, 0: two rows in
    // order of first appearance, the first with a total of 2.
    QHash<QString, qsizetype> position; // task code -> index in stats
    for (int i = 0; i < m_questions.size(); ++i) {
        const ExamQuestionDTO &question = m_questions.at(i);
        auto found = position.constFind(question.task);
        if (found == position.cend()) {
            found = position.insert(question.task, stats.size());
            stats.append(TaskStat{question.taskLabel, 0, 0});
        }
        TaskStat &stat = stats[*found];
        stat.total += 1;
        stat.correct += isRight(i) ? 1 : 0;
    }
    return stats;
}

double ExamStore::elapsed() const
{
    // Before the finish the value grows with the clock; afterwards it stays fixed.
    const QDateTime end = m_finishedAt.value_or(m_clock.now());
    return static_cast<double>(m_startedAt.msecsTo(end)) / 1000.0;
}

ExamResult ExamStore::makeResult() const
{
    ExamResult result;
    result.id = QUuid::createUuid();
    result.level = m_level;
    result.taskFilter = m_taskFilter;
    result.correct = correctCount();
    result.total = m_questions.size();
    // Halves round up: 59.5 s is stored as 60, 59.49 s as 59.
    result.seconds = std::llround(elapsed());
    // Two question types under one label share the label's score.
    QMap<QString, TaskStat> byLabel;
    for (const TaskStat &stat : perTaskStats()) {
        TaskStat &sum = byLabel[stat.label];
        sum.correct += stat.correct;
        sum.total += stat.total;
    }
    for (auto it = byLabel.cbegin(); it != byLabel.cend(); ++it)
        result.perTask.insert(it.key(),
                              QString::number(it->correct) + QLatin1Char('/') + QString::number(it->total));
    result.finishedAt = m_finishedAt.value_or(m_clock.now());
    return result;
}

} // namespace tanviro
