/*
 * Each step finds the loaded workspace, works it by clicks and keys on named controls, and prints
 * one line with what it saw. Pages and models are read through QObject properties by name, so a
 * renamed property shows up here at run time, not when building. The helpers wait for the state
 * the next input needs, since a click on a control still moving could miss it; a missing piece
 * throws StepFailure.
 */
#include "lesson_steps.h"

#include <QAbstractItemModel>
#include <QQuickItem>
#include <QTextStream>

namespace tanviro::e2e {

namespace {

// Waits until the named control stays in one place for a few polls: the page
// has finished sliding in and the deck's links have taken their room.
void awaitStill(ShellDriver &driver, const QString &name)
{
    QPointF last(-1, -1);
    int still = 0;
    driver.waitUntil(
        [&] {
            auto *item = qobject_cast<QQuickItem *>(driver.find(name));
            const QPointF at = item ? item->mapToScene(QPointF(0, 0)) : QPointF(-1, -1);
            // The item test matters: a missing control reports (-1, -1) each time, which equals
            // last and would count as still. A control first found at (10, 40) gives 0 on that
            // poll and reaches 15 on the fifteenth poll after it, if it never moves; one move
            // starts the count again.
            still = item && at == last ? still + 1 : 0;
            last = at;
            return still >= 15; // 150 ms
        },
        QStringLiteral("\"%1\" to hold still").arg(name));
}

// The workspace on top of the detail column, once its deck is built.
QObject *loadedWorkspace(ShellDriver &driver)
{
    driver.waitForStillStack();
    QObject *page = driver.waitForShown(QStringLiteral("lessonWorkspace"));
    auto *workspace = page->property("workspace").value<QObject *>();
    if (!workspace)
        throw StepFailure("the workspace page has no model");
    driver.waitUntil(
        [&] {
            // The loaded flag alone is not enough, as the steps click controls that must be on the
            // page, so the actions have to be shown too.
            return workspace->property("loaded").toBool() &&
                   ShellDriver::shown(driver.find(QStringLiteral("lessonActions")));
        },
        QStringLiteral("the lesson and its deck"));
    return workspace;
}

// Gives the id that the names of a word's controls end in. The role is looked up by name, and row
// 1 needs a model of at least two rows.
QString wordId(QObject *workspace, int row)
{
    auto *rows = qobject_cast<QAbstractItemModel *>(workspace->property("vocabRows").value<QObject *>());
    if (!rows || rows->rowCount() <= row)
        throw StepFailure("the lesson has too few words");
    return rows->data(rows->index(row, 0), rows->roleNames().key("wordId")).toString();
}

// Shows the tab of the title by its chip.
void showTab(ShellDriver &driver, QObject *workspace, const QString &title)
{
    const QVariantList tabs = workspace->property("tabs").toList();
    for (qsizetype i = 0; i < tabs.size(); ++i) {
        if (tabs.at(i).toMap().value(QStringLiteral("title")).toString() != title)
            continue;
        // The chips are named by position, so the index found by title serves both for the click
        // and for the check of currentTab.
        driver.click(QStringLiteral("lessonTab-%1").arg(i));
        driver.waitUntil([&] { return workspace->property("currentTab").toInt() == i; },
                         QStringLiteral("the %1 tab").arg(title));
        return;
    }
    throw StepFailure(QStringLiteral("the lesson has no %1 tab").arg(title).toStdString());
}

} // namespace

void lessonKanjiSheet(ShellDriver &driver, const Learner &, const QString &)
{
    QObject *workspace = loadedWorkspace(driver);
    showTab(driver, workspace, QStringLiteral("Kanji"));
    const QVariantList cards = workspace->property("kanjiCards").toList();
    if (cards.isEmpty())
        throw StepFailure("the lesson has no kanji");
    const QString ch = cards.first().toMap().value(QStringLiteral("ch")).toString();
    const QString button = QStringLiteral("lesson-kanji-detail-") + ch;
    awaitStill(driver, button);
    driver.click(button);
    QObject *page = driver.waitForShown(QStringLiteral("kanjiDetailPage"));
    // Read while the sheet is open, to be printed beside the card's own kanji; the two should
    // agree.
    const QString shown = page->property("kanji").toMap().value(QStringLiteral("ch")).toString();
    driver.click(QStringLiteral("kanjiSheetClose"));
    driver.waitForGone(QStringLiteral("lessonKanjiSheet"));
    // Asked only once the sheet is gone, so it tells whether closing also emptied the workspace's
    // kanjiDetail.
    const bool cleared = workspace->property("kanjiDetail").toMap().isEmpty();
    QTextStream(stdout) << "lesson kanji " << ch << " sheet " << shown << " cleared " << (cleared ? 1 : 0)
                        << Qt::endl;
}

void lessonQuizAnswer(ShellDriver &driver, const Learner &, const QString &)
{
    QObject *workspace = loadedWorkspace(driver);
    showTab(driver, workspace, QStringLiteral("Quiz"));
    awaitStill(driver, QStringLiteral("quiz-option-0-0"));
    driver.click(QStringLiteral("quiz-option-0-0"));
    // The explanation marks the answer as taken; the rows below are read without waiting, so they
    // must have settled by then.
    driver.waitForShown(QStringLiteral("quizExplanation"));
    int rows = 0;
    int locked = 0;
    // Counts up until a name is not found: with options 0 to 3 the loop stops at rows = 4, and
    // four disabled rows print as 4/4.
    for (;; ++rows) {
        QObject *row = driver.find(QStringLiteral("quiz-option-0-%1").arg(rows));
        if (!row)
            break;
        locked += row->property("enabled").toBool() ? 0 : 1;
    }
    QTextStream(stdout) << "lesson quiz locked " << locked << "/" << rows << Qt::endl;
}

void lessonExpandNext(ShellDriver &driver, const Learner &, const QString &)
{
    QObject *workspace = loadedWorkspace(driver);
    const QString first = wordId(workspace, 0);
    // Both ids are taken before any click, since the control names waited for below are built from
    // them.
    const QString second = wordId(workspace, 1);
    awaitStill(driver, QStringLiteral("vocab-open-") + first);
    driver.click(QStringLiteral("vocab-open-") + first);
    driver.waitForShown(QStringLiteral("vocab-focus-") + first);
    // The opened word comes to the centre before its bar is clicked.
    awaitStill(driver, QStringLiteral("vocab-next"));
    driver.click(QStringLiteral("vocab-next"));
    driver.waitForShown(QStringLiteral("vocab-focus-") + second);
    driver.waitForGone(QStringLiteral("vocab-focus-") + first);
    QTextStream(stdout) << "lesson expanded " << first << " next " << second << Qt::endl;
}

void lessonStudy(ShellDriver &driver, const Learner &, const QString &lessonNo)
{
    loadedWorkspace(driver);
    awaitStill(driver, QStringLiteral("lesson-study-") + lessonNo);
    driver.click(QStringLiteral("lesson-study-") + lessonNo);
    QObject *page = driver.waitForShown(QStringLiteral("lessonStudyPage"));
    driver.waitForStillStack();
    auto *host = page->property("host").value<QObject *>();
    auto *store = host ? host->property("store").value<QObject *>() : nullptr;
    if (!store)
        throw StepFailure("the lesson's study page has no session");
    QStringList graded;
    // The key is noted before grading, while the card is still the current one. Each round waits
    // for the turn before the grade and for the count after it: from doneCount 0 the first round
    // ends at 1 and the second at 2, so no key lands on the card before.
    for (int n = 0; n < 2; ++n) {
        const int done = store->property("doneCount").toInt();
        graded.append(store->property("currentItemKey").toString());
        driver.press(Qt::Key_Space);
        driver.waitUntil([&] { return store->property("revealed").toBool(); },
                         QStringLiteral("the card to turn"));
        driver.press(Qt::Key_3);
        driver.waitUntil([&] { return store->property("doneCount").toInt() == done + 1; },
                         QStringLiteral("the grade"));
    }
    driver.click(QStringLiteral("lessonStudyBack"));
    driver.waitForGone(QStringLiteral("lessonStudyPage"));
    // The step ends only when the workspace is on top and loaded again, ready for a step that
    // follows.
    loadedWorkspace(driver);
    QTextStream(stdout) << "lesson graded " << graded.join(QLatin1Char(' ')) << Qt::endl;
}

} // namespace tanviro::e2e
