/*
 * Shows the quiz of the workspace's lesson as list rows and remembers one pick per shown question.
 * A change of workspace or lesson leads to takeQuiz, which replaces the questions and the picks
 * together. m_picks is as long as the shown part of the quiz and sets the row count, while m_quiz
 * keeps all the questions for the count line. pick stores an answer once, and data works out the
 * row states from it on each read.
 */
#include "lesson/lesson_quiz_model.h"

#include "lesson/lesson_card_rules.h"
#include "lesson/lesson_workspace_model.h"
#include "state/app_model.h"

#include <QCoreApplication>

namespace tanviro {

// data casts an AnswerRow straight to int, so the two enums must agree; reordering one of them
// stops the build here.
static_assert(LessonQuizModel::Open == static_cast<int>(lesson::AnswerRow::open) &&
              LessonQuizModel::Right == static_cast<int>(lesson::AnswerRow::right) &&
              LessonQuizModel::PickedWrong == static_cast<int>(lesson::AnswerRow::pickedWrong) &&
              LessonQuizModel::Other == static_cast<int>(lesson::AnswerRow::other));

LessonQuizModel::LessonQuizModel(QObject *parent) : QAbstractListModel(parent) {}

void LessonQuizModel::setWorkspace(LessonWorkspaceModel *workspace)
{
    // Setting the same workspace again must not connect lessonChanged a second time.
    if (m_workspace == workspace)
        return;
    if (m_workspace)
        disconnect(m_workspace, nullptr, this, nullptr);
    m_workspace = workspace;
    if (m_workspace)
        connect(m_workspace, &LessonWorkspaceModel::lessonChanged, this, &LessonQuizModel::takeQuiz);
    // Reads the current lesson at once instead of waiting for its next change; with a null
    // workspace it empties the list.
    takeQuiz();
    Q_EMIT workspaceChanged();
}

void LessonQuizModel::takeQuiz()
{
    std::vector<LessonQuizDTO> quiz;
    if (m_workspace && m_workspace->lesson())
        quiz = m_workspace->lesson()->quiz;
    // An equal quiz keeps the picks: a lessonChanged that leaves the questions alone does not wipe
    // the answers given.
    if (quiz == m_quiz)
        return;
    beginResetModel();
    m_quiz = std::move(quiz);
    // One empty pick per shown question: 11 questions give 10 picks. Set inside the reset, so
    // views never see rows that disagree with the quiz.
    m_picks.assign(static_cast<size_t>(lesson::shownQuestionCount(static_cast<qsizetype>(m_quiz.size()))),
                   std::nullopt);
    endResetModel();
    const QString line = lesson::quizCountLine(static_cast<qsizetype>(m_quiz.size()));
    if (line != m_countLine) {
        m_countLine = line;
        Q_EMIT countLineChanged();
    }
}

bool LessonQuizModel::pick(int question, int option)
{
    // Bounded by the picks, not the quiz, so a question beyond the shown ones cannot be answered.
    if (question < 0 || static_cast<size_t>(question) >= m_picks.size())
        return false;
    auto &picked = m_picks[static_cast<size_t>(question)];
    const auto count = static_cast<qsizetype>(m_quiz[static_cast<size_t>(question)].options.size());
    if (!lesson::acceptsPick(picked, option, count))
        return false;
    picked = option;
    const QModelIndex at = index(question);
    // Only these three roles depend on the pick; the texts stay the same.
    Q_EMIT dataChanged(at, at, {OptionStatesRole, AnsweredRole, ExplanationRightRole});
    return true;
}

int LessonQuizModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_picks.size());
}

QVariant LessonQuizModel::data(const QModelIndex &index, int role) const
{
    // A valid row is below the size of m_picks, and m_quiz is at least as long, so both look-ups
    // below stay in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const auto row = static_cast<size_t>(index.row());
    const LessonQuizDTO &question = m_quiz[row];
    const std::optional<qsizetype> &picked = m_picks[row];
    switch (role) {
    case HeaderRole:
        return QCoreApplication::translate("LessonWorkspace", "Question %1").arg(index.row() + 1);
    case QuestionRole:
        return question.q;
    case OptionsRole:
        return question.options;
    case OptionStatesRole: {
        QVariantList states;
        for (qsizetype option = 0; option < question.options.size(); ++option)
            states.append(static_cast<int>(lesson::answerRowState(picked, option, question.correct)));
        return states;
    }
    case AnsweredRole:
        return picked.has_value();
    case ExplanationRole:
        return question.explain;
    case ExplanationRightRole:
        // Also false before a pick; the answered role tells that apart from a wrong answer.
        return picked.has_value() && *picked == question.correct;
    default:
        return {};
    }
}

QHash<int, QByteArray> LessonQuizModel::roleNames() const
{
    return {{HeaderRole, "header"},
            {QuestionRole, "question"},
            {OptionsRole, "options"},
            {OptionStatesRole, "optionStates"},
            {AnsweredRole, "answered"},
            {ExplanationRole, "explanation"},
            {ExplanationRightRole, "explanationRight"}};
}

} // namespace tanviro
