/*
 * Drives the Exams section as a learner would, with clicks and keys, and checks the outcome in the
 * live models behind the page. Steps that work on an exam get the ExamScreenModel from the shown
 * page through examScreen and read its ExamStore directly, so input goes through the interface
 * while waits and checks look at the state. After input that changes the exam, a step waits for
 * the store or the phase to follow before it goes on. Apart from takeExam, which opens the section
 * itself, the exam steps count on the exam page coming up without their help. A result that does
 * not fit is thrown as StepFailure.
 */
#include "exam_steps.h"

#include "entry/app_shell.h"
#include "exam/exam_screen_model.h"
#include "stores/wrong_answer_book.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTextStream>

namespace tanviro::e2e {

namespace {

// Reaches the model through the page's "screen" property. qobject_cast gives null for a null
// object and for one of another type, so both end in the same StepFailure. The store is checked
// here too, which is why the steps dereference screen->store() without a test of their own.
ExamScreenModel *examScreen(ShellDriver &driver)
{
    QObject *page = driver.waitForShown(QStringLiteral("page-exam"));
    auto *screen = qobject_cast<ExamScreenModel *>(page->property("screen").value<QObject *>());
    if (!screen || !screen->store())
        throw StepFailure("the exam page has no exam");
    return screen;
}

void awaitPhase(ShellDriver &driver, ExamScreenModel *screen, ExamScreenModel::Phase phase,
                const QString &what)
{
    driver.waitUntil([&] { return screen->phase() == phase; }, what);
}

// With nothing focused the name is empty and matches neither of the names the waits compare with,
// so a wait just goes on through a moment without focus.
QString focusedName(ShellDriver &driver)
{
    QQuickItem *focused = driver.window()->activeFocusItem();
    return focused ? focused->objectName() : QString();
}

// Answers question `index`, on screen, with option `pick` by keys. Reached
// with the keys, the question gives its first row the focus; reached with
// the mouse, its answers hold the keys with no row ringed, and the first Tab
// rings the first row. Tab goes down the rows, Space answers.
void answerByKeys(ShellDriver &driver, const ExamStore &store, int index, int pick)
{
    // Keys go to whatever holds the focus, so nothing is pressed until the answers have it; an
    // earlier Tab would be spent elsewhere and the count of rows would be off.
    driver.waitUntil(
        [&] {
            const QString focused = focusedName(driver);
            return focused == QLatin1String("omr-option-0") || focused == QLatin1String("examAnswerGrid");
        },
        QStringLiteral("the question's answers to take the focus"));
    // This extra Tab makes both ways in start from row 0, so the loop below needs no case of its
    // own for the mouse.
    if (focusedName(driver) == QLatin1String("examAnswerGrid"))
        driver.press(Qt::Key_Tab);
    driver.waitUntil([&] { return focusedName(driver) == QLatin1String("omr-option-0"); },
                     QStringLiteral("the first answer row to take the focus"));
    // One Tab for each row below the first: for pick 2 the focus goes from row 0 to 1 to 2, and
    // for pick 0 no Tab is pressed.
    for (int step = 0; step < pick; ++step)
        driver.press(Qt::Key_Tab);
    driver.press(Qt::Key_Space);
    // An unanswered question holds an empty optional, which equals no int, so the wait ends only
    // when this very option is recorded.
    driver.waitUntil([&] { return store.answers().at(index) == pick; }, QStringLiteral("the answer"));
}

// Keeps the store's order, so comparing two of these lists checks the order of the questions as
// well as which they are.
QList<qint64> questionIds(const ExamStore &store)
{
    QList<qint64> ids;
    for (const ExamQuestionDTO &question : store.questions())
        ids.append(question.id);
    return ids;
}

// Awaits the model's sync; a coroutine of its own (never a lambda inside co_await).
QCoro::Task<void> syncToEnd(AppModel *model, bool *done)
{
    // The task is a local of this coroutine and so lives until the await is over. Both parameters
    // are pointers, so the model and the flag must outlive the sync.
    auto syncing = model->syncNow();
    co_await syncing;
    *done = true;
}

} // namespace

void takeExam(ShellDriver &driver, const Learner &, const QString &)
{
    driver.click(QStringLiteral("row-exam"));
    ExamScreenModel *screen = examScreen(driver);
    awaitPhase(driver, screen, ExamScreenModel::Phase::Taking, QStringLiteral("an exam to start"));
    // Until the page that is leaving is gone, its keys still act (the study
    // stage's Space among them).
    driver.waitUntil([&] { return !driver.find(QStringLiteral("page-study")); },
                     QStringLiteral("the study page to go"));
    ExamStore &store = *screen->store();
    const int total = store.questionTotal();
    qint64 missed = 0;
    QStringList ids;
    for (int i = 0; i < total; ++i) {
        // The loop's index and the store's must agree before anything is answered; a forward step
        // that did not move on leaves this wait unmet instead of answering the same question
        // twice.
        driver.waitUntil([&] { return store.currentIndex() == i; }, QStringLiteral("question %1").arg(i + 1));
        // A copy, so its id and options stay usable after the exam has moved on to the next
        // question.
        const ExamQuestionDTO question = *store.current();
        const auto right = static_cast<int>(question.correctIndex());
        // The second question gets the option after the right one, wrapping at the end: with 4
        // options and the right one at 3, the pick is (3 + 1) % 4 = 0. It takes at least two
        // options for this to be a wrong answer.
        const int pick = i == 1 ? (right + 1) % static_cast<int>(question.options.size()) : right;
        ids.append(QString::number(question.id));
        if (i == 1)
            missed = question.id;
        // The index counts from 0, so the first question is answered by keys and the second, the
        // one missed, by mouse.
        if (i % 2 == 0) {
            answerByKeys(driver, store, i, pick);
            driver.press(Qt::Key_Right, Qt::ControlModifier);
        } else {
            driver.click(QStringLiteral("exam-option-%1").arg(pick));
            // Waits for any answer, not for the pick, so a click that landed on another option is
            // reported by the check below under its own message.
            driver.waitUntil([&] { return store.answers().at(i).has_value(); }, QStringLiteral("the answer"));
            driver.click(QStringLiteral("exam-next"));
        }
        // Answers are stored by question index, so this one can still be read after the exam has
        // gone forward.
        if (store.answers().at(i) != pick)
            throw StepFailure(QStringLiteral("question %1 took another answer").arg(i + 1).toStdString());
    }
    // Nothing more is pressed here: the forward step on the last question has to bring the result
    // by itself.
    awaitPhase(driver, screen, ExamScreenModel::Phase::Finished, QStringLiteral("the result"));
    QTextStream(stdout) << "exam questions " << ids.join(QLatin1Char(',')) << " missed " << missed
                        << Qt::endl;
}

void reviewExam(ShellDriver &driver, const Learner &, const QString &argument)
{
    ExamScreenModel *screen = examScreen(driver);
    ExamStore &store = *screen->store();
    // No argument means one round. toInt gives 0 for text that is not a number, and then no round
    // is run.
    const int rounds = argument.isEmpty() ? 1 : argument.toInt();
    for (int round = 0; round < rounds; ++round) {
        driver.click(QStringLiteral("exam-review"));
        awaitPhase(driver, screen, ExamScreenModel::Phase::Review, QStringLiteral("the review"));
        // Counts on the review opening at index 0, so the first press should reach index 1. With 3
        // questions, two presses reach the last one, and the press after the loop leaves the
        // review.
        for (int i = 1; i < store.questionTotal(); ++i) {
            driver.press(Qt::Key_Right, Qt::ControlModifier);
            driver.waitUntil([&] { return store.currentIndex() == i; },
                             QStringLiteral("review question %1").arg(i + 1));
        }
        driver.waitForShown(QStringLiteral("exam-review-next"));
        driver.press(Qt::Key_Right, Qt::ControlModifier);
        // The next round clicks a button of the result, so the phase has to be back there first.
        awaitPhase(driver, screen, ExamScreenModel::Phase::Finished, QStringLiteral("the result again"));
    }
}

void newExam(ShellDriver &driver, const Learner &, const QString &)
{
    ExamScreenModel *screen = examScreen(driver);
    // Read before the click, because the refreshed history is recognised only by having grown past
    // this count.
    const qsizetype before = screen->history().size();
    driver.click(QStringLiteral("examNewExam"));
    awaitPhase(driver, screen, ExamScreenModel::Phase::Setup, QStringLiteral("the set-up view"));
    driver.waitForShown(QStringLiteral("examSetupPage"));
    driver.waitUntil([&] { return screen->history().size() > before; }, QStringLiteral("the new result"));
    // The first entry is taken as the newest. The wait above has made sure that the list is not
    // empty, which constFirst requires.
    const QString newest = screen->history().constFirst().id.toString(QUuid::WithoutBraces);
    driver.waitForShown(QStringLiteral("exam-history-") + newest);
    QTextStream(stdout) << "exam history " << screen->history().size() << " record "
                        << driver.text(QStringLiteral("examRecord")) << Qt::endl;
}

void setupExam(ShellDriver &driver, const Learner &, const QString &)
{
    ExamScreenModel *screen = examScreen(driver);
    ExamStore &store = *screen->store();
    // An empty list would leave no type to choose, and the step would fail below with a message
    // about wrong answers instead.
    driver.waitUntil([&] { return !store.tasks().isEmpty(); }, QStringLiteral("the question types"));
    QSet<QString> booked;
    for (const ExamQuestionDTO &question : driver.shell().model().wrongBook().questions(std::nullopt))
        booked.insert(question.task);
    QString code;
    // Takes the first free type in the store's order: with types A, B and C and wrong answers in A
    // and C, it is B.
    for (const ExamTaskSummaryDTO &task : store.tasks()) {
        if (!booked.contains(task.task)) {
            code = task.task;
            break;
        }
    }
    if (code.isEmpty())
        throw StepFailure("every question type has wrong answers");
    driver.click(QStringLiteral("exam-task-") + code);
    driver.click(QStringLiteral("examCountPicker-0"));
    driver.click(QStringLiteral("examModePicker-1"));
    // All three choices must have reached the store before Start is clicked, or the exam could
    // begin with earlier settings.
    driver.waitUntil(
        [&] {
            return store.taskFilter() == code && store.questionCount() == 10 &&
                   store.mode() == ExamStore::Mode::exam;
        },
        QStringLiteral("the choices in the exam"));
    driver.click(QStringLiteral("examStart"));
    awaitPhase(driver, screen, ExamScreenModel::Phase::Taking, QStringLiteral("the exam to start"));
    // Checks the exam that was really drawn, since the filter compared above shows only what was
    // asked for.
    for (const ExamQuestionDTO &question : store.questions()) {
        if (question.task != code)
            throw StepFailure(
                QStringLiteral("a question of %1 in an exam of %2").arg(question.task, code).toStdString());
    }
    QTextStream(stdout) << "exam set up " << code << ' ' << store.questionTotal() << Qt::endl;
}

// Does not wait for a phase of its own: an exam has to be under way and at its first question, or
// the first wait in the loop is not met.
void submitExamFromColumn(ShellDriver &driver, const Learner &, const QString &)
{
    ExamScreenModel *screen = examScreen(driver);
    ExamStore &store = *screen->store();
    const int total = store.questionTotal();
    for (int i = 0; i < total; ++i) {
        driver.waitUntil([&] { return store.currentIndex() == i; }, QStringLiteral("question %1").arg(i + 1));
        const auto right = static_cast<int>(store.current()->correctIndex());
        // By keys: the rows may lie below the fold beside the exam column.
        answerByKeys(driver, store, i, right);
        // On the last question the forward key would ask to submit: the column does.
        if (i + 1 < total)
            driver.press(Qt::Key_Right, Qt::ControlModifier);
    }
    driver.click(QStringLiteral("examSidebarSubmit"));
    driver.click(QStringLiteral("alertConfirm"));
    awaitPhase(driver, screen, ExamScreenModel::Phase::Finished, QStringLiteral("the result"));
}

void searchExams(ShellDriver &driver, const Learner &, const QString &argument)
{
    ExamScreenModel *screen = examScreen(driver);
    driver.click(QStringLiteral("examSearchField"));
    driver.type(argument);
    // Both conditions count: the whole text must have reached the model, and it must leave exactly
    // one type. A text that fits none or several keeps the step waiting.
    driver.waitUntil([&] { return screen->examSearch() == argument && screen->taskCards().size() == 1; },
                     QStringLiteral("one question type for \"%1\"").arg(argument));
    const QString code = screen->taskCards().constFirst().toMap().value(QStringLiteral("task")).toString();
    driver.click(QStringLiteral("examTypeCard-") + code);
    ExamStore &store = *screen->store();
    driver.waitUntil([&] { return store.taskFilter() == code; }, QStringLiteral("the type chosen"));
    awaitPhase(driver, screen, ExamScreenModel::Phase::Taking, QStringLiteral("its exam to start"));
    QTextStream(stdout) << "exam search started " << code << Qt::endl;
}

void examAwayAndBack(ShellDriver &driver, const Learner &, const QString &argument)
{
    ExamScreenModel *screen = examScreen(driver);
    awaitPhase(driver, screen, ExamScreenModel::Phase::Taking, QStringLiteral("an exam under way"));
    const ExamStore &store = *screen->store();
    const int total = store.questionTotal();
    // The step leaves the exam at index 2, so a third question has to exist.
    if (total < 3)
        throw StepFailure("an exam of fewer than three questions");
    for (int i = 0; i < 2; ++i) {
        driver.waitUntil([&] { return store.currentIndex() == i; }, QStringLiteral("question %1").arg(i + 1));
        answerByKeys(driver, store, i, static_cast<int>(store.current()->correctIndex()));
        driver.press(Qt::Key_Right, Qt::ControlModifier);
    }
    driver.waitUntil([&] { return store.currentIndex() == 2; }, QStringLiteral("question 3"));
    // These are values of the step's own, taken before the page goes, so they can be compared with
    // the exam found on return.
    const QList<qint64> ids = questionIds(store);
    const auto answers = store.answers();
    const ExamStore::Mode mode = store.mode();

    // QPointer turns null when the page is destroyed, so the wait below sees the page really gone
    // and not merely covered.
    const QPointer<QObject> left = driver.find(QStringLiteral("page-exam"));
    driver.click(QStringLiteral("row-") + argument);
    driver.waitForShown(QStringLiteral("page-") + argument);
    driver.waitUntil([&] { return !left; }, QStringLiteral("the exam page to go"));
    driver.waitForStillStack();
    driver.click(QStringLiteral("row-exam"));
    // Fetched again from the new page; from here on the model and store of the old page are no
    // longer used.
    ExamScreenModel *back = examScreen(driver);
    driver.waitForStillStack();
    const ExamStore &kept = *back->store();
    if (back->phase() != ExamScreenModel::Phase::Taking || questionIds(kept) != ids ||
        kept.answers() != answers || kept.currentIndex() != 2 || kept.mode() != mode)
        throw StepFailure(QStringLiteral("back on Exams, %1 of %2 questions answered at question %3")
                              .arg(kept.answeredCount())
                              .arg(kept.questionTotal())
                              .arg(kept.currentIndex() + 1)
                              .toStdString());
    // Come back to with the mouse: the question's answers hold the keys, none ringed.
    driver.waitUntil([&] { return focusedName(driver) == QLatin1String("examAnswerGrid"); },
                     QStringLiteral("the question left to take the focus"));
    QTextStream(stdout) << "exam kept " << driver.text(QStringLiteral("exam-sheet")) << " at "
                        << driver.text(QStringLiteral("examQuestionNumber")) << Qt::endl;
}

void syncNow(ShellDriver &driver, const Learner &, const QString &)
{
    AppModel &model = driver.shell().model();
    bool done = false;
    // The coroutine sets the flag through its address in this frame, so the step must not go on
    // before the flag is set.
    [[maybe_unused]] auto task = syncToEnd(&model, &done);
    driver.waitUntil([&] { return done; }, QStringLiteral("the sync to end"));
    WrongAnswerBook &book = model.wrongBook();
    // A change still to be pushed and a push still running each keep the step waiting.
    driver.waitUntil([&] { return !book.syncing() && !book.dirty(); },
                     QStringLiteral("the wrong-answer book's push"));
}

} // namespace tanviro::e2e
