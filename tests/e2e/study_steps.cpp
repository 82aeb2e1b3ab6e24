/*
 * Drives the study page through the shell driver: it finds QML objects by name, sends keys and
 * clicks, and waits for a property or model state to change before going on. The session is read
 * through the page's "store" property, either as a plain QObject or cast to StudyStore. Steps that
 * need a fresh review first close the session the master list opened, then press Return at the
 * deck picker. Results are printed to standard output, and a missing session or list model throws
 * StepFailure. The wait in syncedAfter relies on a sync time read before the action that causes
 * the push.
 */
#include "study_steps.h"

#include "entry/app_shell.h"
#include "stores/study_store.h"

#include <QAbstractItemModel>
#include <QCoro/QCoroTask>
#include <QTextStream>

namespace tanviro::e2e {

namespace {

// The study page's session, by its QML properties.
QObject *studyStore(ShellDriver &driver)
{
    QObject *page = driver.waitForShown(QStringLiteral("page-study"));
    // A missing property and a value that is no QObject both come out as null here, so the one
    // check below covers both.
    auto *store = page->property("store").value<QObject *>();
    if (!store)
        throw StepFailure("the study page has no session");
    return store;
}

// An empty key stands for no card in front; the waits for a first card test for that.
QString currentKey(QObject *store)
{
    return store->property("currentItemKey").toString();
}

// The master list starts a session over the deck once it has loaded: it is
// closed, back to the deck picker.
void toDeckPicker(ShellDriver &driver)
{
    QObject *page = driver.waitForShown(QStringLiteral("page-study"));
    QObject *list = driver.waitForShown(QStringLiteral("studyMasterList"));
    QObject *rows = qvariant_cast<QObject *>(list->property("listModel"));
    if (!rows)
        throw StepFailure("the master list has no model");
    // The phase is read only after loading ends. Read earlier, it could still be idle, and the
    // session would then start over the deck picker this step is about to use.
    driver.waitUntil([&] { return !rows->property("loading").toBool(); }, QStringLiteral("the deck"));
    if (page->property("phase").toString() != QLatin1String("idle"))
        driver.click(QStringLiteral("study-close"));
    driver.waitForShown(QStringLiteral("deckPicker"));
}

// Starts a review with Return and grades three cards by keys (Space, then
// 3, 4, 3); the keys of the graded cards, in order.
QStringList gradeThree(ShellDriver &driver, QObject *store)
{
    driver.waitForShown(QStringLiteral("deckPicker"));
    driver.press(Qt::Key_Return);
    driver.waitUntil([&] { return !currentKey(store).isEmpty(); }, QStringLiteral("the first card"));
    QStringList graded;
    const Qt::Key grades[] = {Qt::Key_3, Qt::Key_4, Qt::Key_3};
    for (Qt::Key grade : grades) {
        // Count and key are both read before the grade, because afterwards the next card may be in
        // front. With 1 card done, the wait below ends when the count is exactly 2.
        const int done = store->property("doneCount").toInt();
        graded.append(currentKey(store));
        driver.press(Qt::Key_Space);
        // The grade key is held back until the card has turned, so the two key presses cannot run
        // into each other.
        driver.waitUntil([&] { return store->property("revealed").toBool(); },
                         QStringLiteral("the card to turn"));
        driver.press(grade);
        driver.waitUntil([&] { return store->property("doneCount").toInt() == done + 1; },
                         QStringLiteral("the grade"));
    }
    return graded;
}

} // namespace

// Reads the model behind the list and not the items on screen, so rows scrolled out of view are
// included.
QStringList listedKeys(ShellDriver &driver)
{
    QObject *list = driver.waitForShown(QStringLiteral("studyMasterList"));
    auto *rows = qvariant_cast<QAbstractItemModel *>(list->property("listModel"));
    if (!rows)
        throw StepFailure("the master list has no model");
    const int role = rows->roleNames().key("itemKey", -1);
    QStringList keys;
    for (int row = 0; row < rows->rowCount(); ++row)
        keys.append(rows->index(row, 0).data(role).toString());
    return keys;
}

namespace {

QStringList queuedKeys(const StudyStore &store)
{
    QStringList keys;
    for (const Card &card : store.queue())
        keys.append(card.itemKey);
    return keys;
}

} // namespace

StudyStore &shownStudySession(ShellDriver &driver)
{
    auto *store = qobject_cast<StudyStore *>(studyStore(driver));
    if (!store)
        throw StepFailure("the study page's session is not a study store");
    return *store;
}

void syncedAfter(ShellDriver &driver, const std::optional<QDateTime> &before)
{
    AppModel &model = driver.shell().model();
    driver.waitUntil(
        [&] {
            // Status, empty queue and a time are not enough: an earlier push may have left all
            // three in place. The time must also differ from `before`; when `before` is empty, any
            // sync time will do.
            return model.syncStatus() == SyncStatus::synced && model.pendingSyncCount() == 0 &&
                   model.lastSyncedAt().has_value() && model.lastSyncedAt() != before;
        },
        QStringLiteral("a push to go through"));
    auto finishing = model.finishPendingWork();
    QCoro::waitFor(finishing);
}

void reviewedElsewhere(ShellDriver &driver, const Learner &, const QString &)
{
    StudyStore *store = &shownStudySession(driver);
    AppModel &model = driver.shell().model();
    toDeckPicker(driver);
    driver.press(Qt::Key_Return);
    // The third key of the queue is read by index after one grade. With four cards at the start,
    // one graded leaves three, indexes 0 to 2.
    driver.waitUntil([&] { return store->remaining() > 3; }, QStringLiteral("a session of the deck"));
    driver.press(Qt::Key_Space);
    driver.waitUntil([&] { return store->revealed(); }, QStringLiteral("the card to turn"));
    // Let this push finish before the time is read below; otherwise its new time could pass for
    // that of the grade's push.
    awaitSync(driver, {}, {}); // the sign-in's push
    std::optional<QDateTime> synced = model.lastSyncedAt();
    driver.press(Qt::Key_3);
    driver.waitUntil([&] { return store->doneCount() == 1 && model.pendingSyncCount() == 1; },
                     QStringLiteral("the grade queued"));
    // Taken while the grade is still queued, so the comparison below shows what the push's reply
    // did to the order.
    const QStringList rows = listedKeys(driver);
    syncedAfter(driver, synced); // the push 4 s after the grade
    QTextStream out(stdout);
    out << (listedKeys(driver) == rows ? "rows kept" : "rows moved") << Qt::endl;

    const QStringList before = queuedKeys(*store);
    askTheTest(QStringLiteral("elsewhere review %1 %2").arg(before.at(0), before.at(2)));
    // Read again just before syncing, since the grade's push has moved the time on; the older
    // value would let the wait end at once.
    synced = model.lastSyncedAt();
    // As when the window becomes active.
    [[maybe_unused]] auto syncing = model.syncNow();
    syncedAfter(driver, synced);
    out << "queue before " << before.join(QLatin1Char(' ')) << Qt::endl;
    out << "queue after " << queuedKeys(*store).join(QLatin1Char(' ')) << Qt::endl;
    out << "front turned " << (store->revealed() ? "yes" : "no") << Qt::endl;
}

// Unlike studyGradeThree, this does not close a running session: the deck picker must already be
// showing or about to.
void studyWithUndo(ShellDriver &driver, const Learner &, const QString &)
{
    QObject *store = studyStore(driver);
    const QStringList graded = gradeThree(driver, store);
    driver.press(Qt::Key_Z, Qt::ControlModifier);
    // Both conditions matter: the third card has to return to the front, and with its answer still
    // showing.
    driver.waitUntil(
        [&] { return currentKey(store) == graded.last() && store->property("revealed").toBool(); },
        QStringLiteral("the undone card back on its back face"));
    QTextStream(stdout) << "graded " << graded.mid(0, 2).join(QLatin1Char(' ')) << " undone " << graded.last()
                        << Qt::endl;
}

void studyGradeThree(ShellDriver &driver, const Learner &, const QString &)
{
    QObject *store = studyStore(driver);
    toDeckPicker(driver);
    const QStringList graded = gradeThree(driver, store);
    QTextStream(stdout) << "graded " << graded.join(QLatin1Char(' ')) << Qt::endl;
}

void kanjiBack(ShellDriver &driver, const Learner &, const QString &)
{
    QObject *store = studyStore(driver);
    const auto kanjiInFront = [&] { return currentKey(store).startsWith(QLatin1String("kanji:")); };
    // A kanji card in front that is not yet turned also takes this branch.
    if (!kanjiInFront() || !store->property("revealed").toBool()) {
        driver.click(QStringLiteral("studyChip2"));
        driver.waitUntil(kanjiInFront, QStringLiteral("a kanji card in front"));
        driver.press(Qt::Key_Space);
        driver.waitUntil([&] { return store->property("revealed").toBool(); },
                         QStringLiteral("the card to turn"));
    }
    driver.waitForShown(QStringLiteral("kanjiStrokes"));
}

void openStudy(ShellDriver &driver, const Learner &, const QString &)
{
    driver.press(Qt::Key_1, Qt::ControlModifier);
    driver.waitForShown(QStringLiteral("page-study"));
    // The page fades in; the stack takes no clicks until it is in place.
    QObject *stack = driver.find(QStringLiteral("detailStack"));
    // The stack is looked up once, so if it was not found the condition stays false and the wait
    // cannot succeed.
    driver.waitUntil([stack] { return stack && !stack->property("busy").toBool(); },
                     QStringLiteral("the study page in place"));
}

void studyOpenLessonPicker(ShellDriver &driver, const Learner &, const QString &)
{
    toDeckPicker(driver);
    driver.click(QStringLiteral("study-by-lesson"));
    driver.waitForShown(QStringLiteral("lessonPickerSheet"));
    // The list shows once it has loaded.
    QObject *lessons = driver.waitForShown(QStringLiteral("pickerList"));
    QTextStream(stdout) << "picker lessons " << lessons->property("count").toInt() << Qt::endl;
}

void studyPickLesson(ShellDriver &driver, const Learner &, const QString &argument)
{
    QObject *store = studyStore(driver);
    driver.waitForShown(QStringLiteral("lessonPickerSheet"));
    // The argument completes the row's object name: "3" clicks pickerRow-3.
    driver.click(QStringLiteral("pickerRow-") + argument);
    QObject *alert = nullptr;
    // Picking a lesson ends in one of two ways: the alert appears or the sheet goes away. The
    // alert is looked up afresh at each check, and the last result decides the branch below.
    driver.waitUntil(
        [&] {
            alert = driver.find(QStringLiteral("pickerAlert"));
            return ShellDriver::shown(alert) ||
                   !ShellDriver::shown(driver.find(QStringLiteral("lessonPickerSheet")));
        },
        QStringLiteral("the deck of lesson ") + argument);
    // This path closes the alert only and returns without waiting for the picker sheet to go.
    if (ShellDriver::shown(alert)) {
        QTextStream(stdout) << "lesson alert " << alert->property("title").toString() << Qt::endl;
        driver.click(QStringLiteral("alertCancel"));
        driver.waitForGone(QStringLiteral("pickerAlert"));
        return;
    }
    driver.waitUntil([&] { return !currentKey(store).isEmpty(); }, QStringLiteral("the lesson's first card"));
    // Title and remaining count are printed before the click that closes the session they
    // describe.
    QTextStream(stdout) << "lesson session " << driver.text(QStringLiteral("studyTitle")) << " "
                        << store->property("remaining").toInt() << Qt::endl;
    driver.click(QStringLiteral("study-close"));
    driver.waitForShown(QStringLiteral("deckPicker"));
}

// Accepts a push that went through before the call, as it compares no times; syncedAfter is the
// one that waits for a new push.
void awaitSync(ShellDriver &driver, const Learner &, const QString &)
{
    AppModel &model = driver.shell().model();
    driver.waitUntil(
        [&] {
            return model.pendingSyncCount() == 0 && model.syncStatus() == SyncStatus::synced &&
                   model.lastSyncedAt().has_value();
        },
        QStringLiteral("the sync queue to be pushed"));
}

} // namespace tanviro::e2e
