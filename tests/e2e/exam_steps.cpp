#include "exam_steps.h"

#include "entry/app_shell.h"
#include "exam/exam_screen_model.h"
#include "stores/wrong_answer_book.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTextStream>

namespace tanviro::e2e {

namespace {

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

QString focusedName(ShellDriver &driver)
{
    QQuickItem *focused = driver.window()->activeFocusItem();
    return focused ? focused->objectName() : QString();
}

// Awaits the model's sync; a coroutine of its own (never a lambda inside co_await).
QCoro::Task<void> syncToEnd(AppModel *model, bool *done)
{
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
        driver.waitUntil([&] { return store.currentIndex() == i; }, QStringLiteral("question %1").arg(i + 1));
        const ExamQuestionDTO question = *store.current();
        const auto right = static_cast<int>(question.correctIndex());
        const int pick = i == 1 ? (right + 1) % static_cast<int>(question.options.size()) : right;
        ids.append(QString::number(question.id));
        if (i == 1)
            missed = question.id;
        if (i % 2 == 0) {
            driver.waitUntil([&] { return focusedName(driver) == QLatin1String("omr-option-0"); },
                             QStringLiteral("the first answer row to take the focus"));
            for (int step = 0; step < pick; ++step)
                driver.press(Qt::Key_Tab);
            driver.press(Qt::Key_Space);
            driver.waitUntil([&] { return store.answers().at(i).has_value(); }, QStringLiteral("the answer"));
            driver.press(Qt::Key_Right, Qt::ControlModifier);
        } else {
            driver.click(QStringLiteral("exam-option-%1").arg(pick));
            driver.waitUntil([&] { return store.answers().at(i).has_value(); }, QStringLiteral("the answer"));
            driver.click(QStringLiteral("exam-next"));
        }
        if (store.answers().at(i) != pick)
            throw StepFailure(QStringLiteral("question %1 took another answer").arg(i + 1).toStdString());
    }
    awaitPhase(driver, screen, ExamScreenModel::Phase::Finished, QStringLiteral("the result"));
    QTextStream(stdout) << "exam questions " << ids.join(QLatin1Char(',')) << " missed " << missed
                        << Qt::endl;
}

void reviewExam(ShellDriver &driver, const Learner &, const QString &argument)
{
    ExamScreenModel *screen = examScreen(driver);
    ExamStore &store = *screen->store();
    const int rounds = argument.isEmpty() ? 1 : argument.toInt();
    for (int round = 0; round < rounds; ++round) {
        driver.click(QStringLiteral("exam-review"));
        awaitPhase(driver, screen, ExamScreenModel::Phase::Review, QStringLiteral("the review"));
        for (int i = 1; i < store.questionTotal(); ++i) {
            driver.press(Qt::Key_Right, Qt::ControlModifier);
            driver.waitUntil([&] { return store.currentIndex() == i; },
                             QStringLiteral("review question %1").arg(i + 1));
        }
        driver.waitForShown(QStringLiteral("exam-review-next"));
        driver.press(Qt::Key_Right, Qt::ControlModifier);
        awaitPhase(driver, screen, ExamScreenModel::Phase::Finished, QStringLiteral("the result again"));
    }
}

void syncNow(ShellDriver &driver, const Learner &, const QString &)
{
    AppModel &model = driver.shell().model();
    bool done = false;
    [[maybe_unused]] auto task = syncToEnd(&model, &done);
    driver.waitUntil([&] { return done; }, QStringLiteral("the sync to end"));
    WrongAnswerBook &book = model.wrongBook();
    driver.waitUntil([&] { return !book.syncing() && !book.dirty(); },
                     QStringLiteral("the wrong-answer book's push"));
}

} // namespace tanviro::e2e
