#pragma once

#include "records/courses.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

namespace tanviro {

class LessonWorkspaceModel;

// The questions of a lesson's quiz section, one row per shown question (the
// lesson's first ten, in order), with the learner's picks. The first pick of
// a question is final; picks live as long as the model, so a section made
// afresh starts with none. A reload that brings another quiz starts over;
// the same quiz keeps its picks. Picking updates only its own row. GUI
// thread only.
class LessonQuizModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("lesson/lesson_workspace_model.h")
    Q_PROPERTY(
        tanviro::LessonWorkspaceModel *workspace READ workspace WRITE setWorkspace NOTIFY workspaceChanged)
    // "10/11 questions — retry for a new set", empty when every question shows.
    Q_PROPERTY(QString countLine READ countLine NOTIFY countLineChanged)

public:
    enum Role {
        HeaderRole = Qt::UserRole + 1, // "Question 1"
        QuestionRole,
        OptionsRole,      // the answer texts, in order
        OptionStatesRole, // one RowState per option
        AnsweredRole,
        ExplanationRole,
        ExplanationRightRole, // the pick was the right answer
    };
    Q_ENUM(Role)

    enum RowState { Open, Right, PickedWrong, Other };
    Q_ENUM(RowState)

    explicit LessonQuizModel(QObject *parent = nullptr);

    LessonWorkspaceModel *workspace() const { return m_workspace; }
    void setWorkspace(LessonWorkspaceModel *workspace);
    const QString &countLine() const { return m_countLine; }

    // Picks `option` for `question`: true when it was taken (the question
    // had no pick and the option is one of its own).
    Q_INVOKABLE bool pick(int question, int option);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void workspaceChanged();
    void countLineChanged();

private:
    void takeQuiz();

    QPointer<LessonWorkspaceModel> m_workspace;
    std::vector<LessonQuizDTO> m_quiz;             // the lesson's whole quiz, as last taken
    std::vector<std::optional<qsizetype>> m_picks; // per shown question
    QString m_countLine;
};

} // namespace tanviro
