/*
 * Runs one exam as a state machine: start() fetches questions, loadQuestions() begins the taking
 * phase, submit() ends it and hands out the result, and review can then be entered and left. Each
 * step checks the phase first where it depends on one, then changes state through small setters
 * that signal only real changes. Two counters number the requests, so that a reply arriving after
 * a newer step is recognised and dropped. Answers are a list parallel to the questions, both
 * replaced together.
 */
#include "stores/exam_store.h"

#include "api/tanviro_api.h"
#include "platform/time/clock.h"

#include <QCoreApplication>

namespace tanviro {

QString ExamStore::emptyExamText()
{
    return QCoreApplication::translate("ExamStore", "Empty exam — try another level or question type.");
}

std::optional<ExamStore::Mode> ExamStore::modeFromText(const QString &text)
{
    if (text == QLatin1String("practice"))
        return Mode::practice;
    if (text == QLatin1String("exam"))
        return Mode::exam;
    return std::nullopt;
}

QString ExamStore::modeText(Mode mode)
{
    return mode == Mode::exam ? QStringLiteral("exam") : QStringLiteral("practice");
}

// The start time is the moment of construction until loadQuestions() replaces it.
ExamStore::ExamStore(Clock &clock, QString level, QObject *parent)
    : QObject(parent), m_clock(clock), m_startedAt(clock.now()), m_level(std::move(level))
{}

QString ExamStore::phaseName() const
{
    switch (m_phase.kind) {
    case Phase::Kind::setup:
        return QStringLiteral("setup");
    case Phase::Kind::loading:
        return QStringLiteral("loading");
    case Phase::Kind::taking:
        return QStringLiteral("taking");
    case Phase::Kind::finished:
        return QStringLiteral("finished");
    case Phase::Kind::review:
        return QStringLiteral("review");
    case Phase::Kind::failed:
        return QStringLiteral("failed");
    }
    return {};
}

// ---- settings ---------------------------------------------------------------

void ExamStore::setLevel(const QString &level)
{
    // Only the setting changes: the question types on offer stay those of the earlier level until
    // loadTasks() has run again.
    if (m_level == level)
        return;
    m_level = level;
    Q_EMIT levelChanged();
}

void ExamStore::setTaskFilter(const std::optional<QString> &task)
{
    if (m_taskFilter == task)
        return;
    m_taskFilter = task;
    Q_EMIT taskFilterChanged();
}

void ExamStore::setQuestionCount(int count)
{
    if (m_questionCount == count)
        return;
    m_questionCount = count;
    Q_EMIT questionCountChanged();
}

void ExamStore::setMode(Mode mode)
{
    if (m_mode == mode)
        return;
    m_mode = mode;
    Q_EMIT modeChanged();
}

void ExamStore::setModeName(const QString &name)
{
    if (const std::optional<Mode> mode = modeFromText(name))
        setMode(*mode);
}

void ExamStore::setOnFinish(std::function<void(const ExamResult &)> callback)
{
    m_onFinish = std::move(callback);
    // A std::function can't be compared with another, so there is no test for an unchanged value
    // here.
    Q_EMIT onFinishChanged();
}

// ---- service steps ----------------------------------------------------------

QCoro::Task<void> ExamStore::loadTasks(TanviroAPI &api)
{
    // The coroutine is static and holds a QPointer because the store may be destroyed while the
    // request is under way; a member coroutine would resume on a dangling this. Level and
    // generation go in by value, fixed at the time of the call.
    return fetchTasks(QPointer<ExamStore>(this), &api, m_level, ++m_tasksGeneration);
}

QCoro::Task<void> ExamStore::fetchTasks(QPointer<ExamStore> store, TanviroAPI *api, QString level,
                                        quint64 generation)
{
    QList<ExamTaskSummaryDTO> tasks;
    try {
        auto request = api->examTasks(std::move(level));
        const std::vector<ExamTaskSummaryDTO> reply = co_await request;
        tasks = QList<ExamTaskSummaryDTO>(reply.begin(), reply.end());
    } catch (...) {
        // Any failure leaves the list empty.
    }
    ExamStore *self = store.data();
    // With two calls under way, numbered 1 and 2, the reply to 1 finds the counter at 2 and is
    // dropped, whichever arrives first. A failed current request also gets here and clears the
    // types of the level before.
    if (self && self->m_tasksGeneration == generation)
        self->setTasks(tasks);
}

QCoro::Task<void> ExamStore::start(TanviroAPI &api)
{
    // The earlier questions and answers stay in place while loading, and also if the request
    // fails; only a successful reply replaces them.
    setRetakeMode(false);
    setPhase(Phase{Phase::Kind::loading, {}});
    return fetchExam(QPointer<ExamStore>(this), &api, m_level, m_questionCount, m_taskFilter,
                     ++m_examGeneration);
}

QCoro::Task<void> ExamStore::fetchExam(QPointer<ExamStore> store, TanviroAPI *api, QString level,
                                       qint64 count, std::optional<QString> task, quint64 generation)
{
    // Stays without a value when the request fails, which keeps a failure apart from a reply that
    // holds no questions.
    std::optional<QList<ExamQuestionDTO>> questions;
    QString failure;
    try {
        auto request = api->generateExam(std::move(level), count, std::move(task));
        const std::vector<ExamQuestionDTO> reply = co_await request;
        questions = QList<ExamQuestionDTO>(reply.begin(), reply.end());
    } catch (const APIError &error) {
        failure = error.errorDescription();
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    // A reply that a later start, retake or reset overtook is dropped.
    ExamStore *self = store.data();
    // The pointer is tested first, since the store may have gone during the wait.
    if (!self || self->m_examGeneration != generation)
        co_return;
    if (!questions)
        self->setPhase(Phase::failed(failure));
    else if (questions->isEmpty())
        self->setPhase(Phase::failed(emptyExamText()));
    else
        self->loadQuestions(*questions);
}

// ---- exam steps -------------------------------------------------------------

void ExamStore::loadQuestions(const QList<ExamQuestionDTO> &questions)
{
    // The phase changes last, so a slot on phaseChanged finds the new questions, index 0 and the
    // new start time. The clock starts here and not in start(), so waiting for the service doesn't
    // count as exam time.
    setQuestionsAndAnswers(questions);
    setCurrentIndex(0);
    setStartedAt(m_clock.now());
    setFinishedAt(std::nullopt);
    setFlagged({});
    setPhase(Phase{Phase::Kind::taking, {}});
}

void ExamStore::retake(const QList<ExamQuestionDTO> &questions)
{
    if (questions.isEmpty())
        return;
    // Makes the reply to a start() still under way stale; otherwise it would replace the retaken
    // questions.
    ++m_examGeneration;
    // The mode stays practice after the retake, until it is set again.
    setMode(Mode::practice);
    setRetakeMode(true);
    loadQuestions(questions);
}

void ExamStore::answer(int option)
{
    if (m_phase.kind != Phase::Kind::taking)
        return;
    if (m_currentIndex < 0 || m_currentIndex >= m_answers.size() || m_currentIndex >= m_questions.size())
        return;
    if (option < 0 || option >= m_questions.at(m_currentIndex).options.size())
        return;
    // In practice the first answer is final; in exam mode it can be changed until submit().
    if (m_mode == Mode::practice && m_answers.at(m_currentIndex))
        return;
    setAnswerAt(m_currentIndex, option);
}

void ExamStore::fillAnswers(const QMap<int, int> &answers)
{
    if (m_phase.kind != Phase::Kind::taking)
        return;
    // Each entry is judged alone: with three questions of four options, {0: 1, 5: 0} answers the
    // first question and skips the second entry. The rules are those of answer(), and every answer
    // that changes sends its own signal.
    for (auto it = answers.cbegin(); it != answers.cend(); ++it) {
        const int index = it.key();
        const int option = it.value();
        if (index < 0 || index >= m_answers.size() || index >= m_questions.size())
            continue;
        if (option < 0 || option >= m_questions.at(index).options.size())
            continue;
        if (m_mode == Mode::practice && m_answers.at(index))
            continue;
        setAnswerAt(index, option);
    }
}

void ExamStore::next()
{
    if (m_phase.kind != Phase::Kind::taking && m_phase.kind != Phase::Kind::review)
        return;
    // On the last question (index 14 of 15) practice submits, while exam mode stays put and needs
    // an explicit submit(). In review the index just stays.
    if (m_currentIndex == m_questions.size() - 1) {
        if (m_mode == Mode::practice && m_phase.kind == Phase::Kind::taking)
            submit();
        return;
    }
    // Past the end only when the list is empty; nothing to move to then.
    if (m_currentIndex < m_questions.size() - 1)
        setCurrentIndex(m_currentIndex + 1);
}

void ExamStore::prev()
{
    if (m_phase.kind != Phase::Kind::taking && m_phase.kind != Phase::Kind::review)
        return;
    if (m_currentIndex > 0)
        setCurrentIndex(m_currentIndex - 1);
}

void ExamStore::goTo(int index)
{
    if (m_phase.kind != Phase::Kind::taking && m_phase.kind != Phase::Kind::review)
        return;
    if (index >= 0 && index < m_questions.size())
        setCurrentIndex(index);
}

void ExamStore::toggleFlag()
{
    if (m_phase.kind != Phase::Kind::taking && m_phase.kind != Phase::Kind::review)
        return;
    if (m_currentIndex < 0 || m_currentIndex >= m_questions.size())
        return;
    // Works on a copy because setFlagged() compares with the current set; a change made in place
    // would look like no change and send no signal.
    QSet<int> flags = m_flagged;
    // remove() returns false when the index wasn't flagged, and then it is added.
    if (!flags.remove(m_currentIndex))
        flags.insert(m_currentIndex);
    setFlagged(flags);
}

void ExamStore::submit()
{
    if (m_phase.kind != Phase::Kind::taking)
        return;
    // The end time is set before the phase, so slots on phaseChanged can already read it. Leaving
    // the taking phase makes a second submit() return at the check above, so an exam is reported
    // once. Unanswered questions don't prevent submitting.
    setFinishedAt(m_clock.now());
    setPhase(Phase{Phase::Kind::finished, {}});
    if (m_onFinish) {
        // A copy: the callback may replace itself.
        const auto callback = m_onFinish;
        // The result is built before the callback runs, so the callback may reset the store
        // without altering it. It is a temporary: a callback that needs it later must copy it.
        callback(makeResult());
    }
}

void ExamStore::enterReview()
{
    if (m_phase.kind != Phase::Kind::finished)
        return;
    setCurrentIndex(0);
    setPhase(Phase{Phase::Kind::review, {}});
}

void ExamStore::exitReview()
{
    if (m_phase.kind != Phase::Kind::review)
        return;
    // Goes back without calling submit(), so the finish time stays and the result isn't reported
    // again.
    setPhase(Phase{Phase::Kind::finished, {}});
}

void ExamStore::reset()
{
    // Drops the reply to a start() still under way, which would otherwise open an exam after the
    // reset. Level, filter, count, mode, question types and start time are kept.
    ++m_examGeneration;
    // The phase goes first here, so that slots see the exam left before its questions disappear.
    setPhase(Phase{});
    setRetakeMode(false);
    setQuestionsAndAnswers({});
    setCurrentIndex(0);
    setFinishedAt(std::nullopt);
    setFlagged({});
}

// ---- setters that notify only on change -------------------------------------

void ExamStore::setPhase(Phase phase)
{
    // The message is compared too, so a failure with a different text counts as a change. As in
    // the setters below, the value is stored before the signal, and slots read the new one.
    if (m_phase == phase)
        return;
    m_phase = std::move(phase);
    Q_EMIT phaseChanged();
}

void ExamStore::setTasks(const QList<ExamTaskSummaryDTO> &tasks)
{
    if (m_tasks == tasks)
        return;
    m_tasks = tasks;
    Q_EMIT tasksChanged();
}

void ExamStore::setQuestionsAndAnswers(const QList<ExamQuestionDTO> &questions)
{
    // One empty entry per question. The two lists are compared separately, so loading the same
    // questions again signals only the answers, and only if some had been given.
    const QList<std::optional<int>> answers(questions.size());
    if (m_questions != questions) {
        m_questions = questions;
        // The answers still belong to the former list during this signal, so a slot must not index
        // them by the new questions.
        Q_EMIT questionsChanged();
    }
    if (m_answers != answers) {
        m_answers = answers;
        Q_EMIT answersChanged();
    }
}

void ExamStore::setAnswerAt(int index, int option)
{
    // The index must be valid; answer() and fillAnswers() check it before calling. An unanswered
    // entry differs from every option, so choosing option 0 counts as a change.
    if (m_answers.at(index) == option)
        return;
    m_answers[index] = option;
    Q_EMIT answersChanged();
}

void ExamStore::setCurrentIndex(int index)
{
    if (m_currentIndex == index)
        return;
    m_currentIndex = index;
    Q_EMIT currentIndexChanged();
}

void ExamStore::setStartedAt(const QDateTime &at)
{
    if (m_startedAt == at)
        return;
    m_startedAt = at;
    Q_EMIT startedAtChanged();
}

void ExamStore::setFinishedAt(const std::optional<QDateTime> &at)
{
    // No value means the exam hasn't been submitted; loadQuestions() and reset() go back to that.
    if (m_finishedAt == at)
        return;
    m_finishedAt = at;
    Q_EMIT finishedAtChanged();
}

void ExamStore::setRetakeMode(bool on)
{
    if (m_retakeMode == on)
        return;
    m_retakeMode = on;
    Q_EMIT retakeModeChanged();
}

void ExamStore::setFlagged(const QSet<int> &flags)
{
    if (m_flagged == flags)
        return;
    m_flagged = flags;
    Q_EMIT flaggedChanged();
}

} // namespace tanviro
