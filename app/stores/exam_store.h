#pragma once

#include "records/exam.h"
#include "stores/exam_result.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace tanviro {

class Clock;
class TanviroAPI;

// One mock exam from set-up to review: the question types offered for a level,
// the generated questions, the answers and flags, the question on screen, the
// exam clock, grading and the scores per question type. Writes no file and
// reaches the service only through the two exam requests of TanviroAPI.
//
// Operations out of phase, indexes out of range and options outside the
// question's options change nothing and report nothing; nothing throws. A
// reply to start() or loadTasks() that a later reset(), retake() or start()
// (for the question types, a later loadTasks()) has overtaken changes nothing.
//
// GUI thread only; properties notify only when their value changes.
class ExamStore : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString phase READ phaseName NOTIFY phaseChanged)
    Q_PROPERTY(QString failureText READ failureText NOTIFY phaseChanged)
    Q_PROPERTY(QString level READ level WRITE setLevel NOTIFY levelChanged)
    Q_PROPERTY(QString taskFilter READ taskFilterText NOTIFY taskFilterChanged)
    Q_PROPERTY(int questionCount READ questionCount WRITE setQuestionCount NOTIFY questionCountChanged)
    Q_PROPERTY(QString mode READ modeName WRITE setModeName NOTIFY modeChanged)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(bool retakeMode READ retakeMode NOTIFY retakeModeChanged)
    Q_PROPERTY(int questionTotal READ questionTotal NOTIFY questionsChanged)
    Q_PROPERTY(int answeredCount READ answeredCount NOTIFY answersChanged)
    Q_PROPERTY(QDateTime startedAt READ startedAt NOTIFY startedAtChanged)
    Q_PROPERTY(QDateTime finishedAt READ finishedAtTime NOTIFY finishedAtChanged)

public:
    struct Phase
    {
        enum class Kind { setup, loading, taking, finished, review, failed };
        Kind kind = Kind::setup;
        QString message; // for failed: the text to show

        static Phase failed(QString text) { return {Kind::failed, std::move(text)}; }
        friend bool operator==(const Phase &, const Phase &) = default;
    };

    enum class Mode { practice, exam };
    enum class CellState { unanswered, marked, correct, wrong };

    struct TaskStat
    {
        QString label;
        int correct = 0;
        int total = 0;
        friend bool operator==(const TaskStat &, const TaskStat &) = default;
    };

    // The text of an empty exam reply, through the application's translations.
    static QString emptyExamText();
    // "practice" / "exam"; any other text gives none.
    static std::optional<Mode> modeFromText(const QString &text);
    static QString modeText(Mode mode);

    // `clock` must outlive the store; it runs the exam clock.
    explicit ExamStore(Clock &clock, QString level = QStringLiteral("N5"), QObject *parent = nullptr);

    const Phase &phase() const { return m_phase; }
    QString phaseName() const;
    QString failureText() const { return m_phase.kind == Phase::Kind::failed ? m_phase.message : QString(); }
    const QList<ExamTaskSummaryDTO> &tasks() const { return m_tasks; }
    const QList<ExamQuestionDTO> &questions() const { return m_questions; }
    int questionTotal() const { return static_cast<int>(m_questions.size()); }
    const QList<std::optional<int>> &answers() const { return m_answers; }
    int currentIndex() const { return m_currentIndex; }
    QDateTime startedAt() const { return m_startedAt; }
    const std::optional<QDateTime> &finishedAt() const { return m_finishedAt; }
    QDateTime finishedAtTime() const { return m_finishedAt.value_or(QDateTime()); }
    const QString &level() const { return m_level; }
    const std::optional<QString> &taskFilter() const { return m_taskFilter; }
    QString taskFilterText() const { return m_taskFilter.value_or(QString()); }
    int questionCount() const { return m_questionCount; }
    Mode mode() const { return m_mode; }
    QString modeName() const { return modeText(m_mode); }
    bool retakeMode() const { return m_retakeMode; }
    const QSet<int> &flagged() const { return m_flagged; }
    const std::function<void(const ExamResult &)> &onFinish() const { return m_onFinish; }

    // Settings, written by the screens between exams.
    void setLevel(const QString &level);
    void setTaskFilter(const std::optional<QString> &task);
    void setQuestionCount(int count);
    void setMode(Mode mode);
    // "practice" or "exam"; any other text changes nothing.
    void setModeName(const QString &name);
    // Receives the result inside submit(); setting it always notifies.
    void setOnFinish(std::function<void(const ExamResult &)> callback);

    // Fills the question types of `level`; any failure leaves them empty.
    QCoro::Task<void> loadTasks(TanviroAPI &api);
    // Asks the service for a new exam and installs it; an empty reply or a
    // failed request ends in `failed` with the text to show.
    QCoro::Task<void> start(TanviroAPI &api);

    void loadQuestions(const QList<ExamQuestionDTO> &questions);
    // A practice exam over exactly these questions; an empty list changes nothing.
    void retake(const QList<ExamQuestionDTO> &questions);
    Q_INVOKABLE void answer(int option);
    void fillAnswers(const QMap<int, int> &answers);
    Q_INVOKABLE void next();
    Q_INVOKABLE void prev();
    Q_INVOKABLE void goTo(int index);
    Q_INVOKABLE void toggleFlag();
    Q_INVOKABLE bool isFlagged(int index) const { return m_flagged.contains(index); }
    Q_INVOKABLE void submit();
    Q_INVOKABLE void enterReview();
    Q_INVOKABLE void exitReview();
    Q_INVOKABLE void reset();
    CellState cellState(int index) const;

    std::optional<ExamQuestionDTO> current() const;
    std::optional<int> currentAnswer() const;
    int correctCount() const;
    int answeredCount() const;
    int unansweredCount() const { return static_cast<int>(m_answers.size()) - answeredCount(); }
    bool isLast() const { return !m_questions.isEmpty() && m_currentIndex == m_questions.size() - 1; }
    bool canGoBack() const { return m_currentIndex > 0; }
    // One record per question type in order of first appearance.
    QList<TaskStat> perTaskStats() const;
    // Seconds from startedAt to finishedAt, or to now while running.
    double elapsed() const;

Q_SIGNALS:
    void phaseChanged();
    void tasksChanged();
    void questionsChanged();
    void answersChanged();
    void currentIndexChanged();
    void startedAtChanged();
    void finishedAtChanged();
    void levelChanged();
    void taskFilterChanged();
    void questionCountChanged();
    void modeChanged();
    void onFinishChanged();
    void retakeModeChanged();
    void flaggedChanged();

private:
    static QCoro::Task<void> fetchTasks(QPointer<ExamStore> store, TanviroAPI *api, QString level,
                                        quint64 generation);
    static QCoro::Task<void> fetchExam(QPointer<ExamStore> store, TanviroAPI *api, QString level,
                                       qint64 count, std::optional<QString> task, quint64 generation);

    bool isRight(int index) const;
    ExamResult makeResult() const;

    void setPhase(Phase phase);
    void setTasks(const QList<ExamTaskSummaryDTO> &tasks);
    void setAnswerAt(int index, int option);
    void setCurrentIndex(int index);
    void setStartedAt(const QDateTime &at);
    void setFinishedAt(const std::optional<QDateTime> &at);
    void setRetakeMode(bool on);
    void setFlagged(const QSet<int> &flags);
    void setQuestionsAndAnswers(const QList<ExamQuestionDTO> &questions);

    Clock &m_clock;
    Phase m_phase;
    QList<ExamTaskSummaryDTO> m_tasks;
    QList<ExamQuestionDTO> m_questions;
    QList<std::optional<int>> m_answers;
    int m_currentIndex = 0;
    QDateTime m_startedAt;
    std::optional<QDateTime> m_finishedAt;
    QString m_level;
    std::optional<QString> m_taskFilter;
    int m_questionCount = 15;
    Mode m_mode = Mode::practice;
    std::function<void(const ExamResult &)> m_onFinish;
    bool m_retakeMode = false;
    QSet<int> m_flagged;
    quint64 m_examGeneration = 0;  // moved on by start, retake and reset
    quint64 m_tasksGeneration = 0; // moved on by loadTasks
};

} // namespace tanviro
