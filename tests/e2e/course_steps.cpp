/*
 * Drives the course section through the shell driver and checks it by reading QML properties and
 * the app model. The steps click, wait for an item or a property, then throw StepFailure on a
 * mismatch or print a line for the test. Order matters: courseSecondBook and courseLevel start by
 * waiting for the course page, which courseOpen opens, and courseOpenLesson clicks a level card of
 * the roadmap that courseLevel waits for. courseReopen goes through courseOpen again, so the same
 * title check and lesson list apply after a visit to Study.
 */
#include "course_steps.h"

#include "entry/app_shell.h"
#include "state/app_model.h"

#include <QAbstractItemModel>
#include <QQuickItem>
#include <QTextStream>

namespace tanviro::e2e {

namespace {

// The course page's screen model, by its QML property.
QObject *courseScreen(ShellDriver &driver)
{
    QObject *page = driver.waitForShown(QStringLiteral("page-course"));
    auto *screen = page->property("screen").value<QObject *>();
    if (!screen)
        throw StepFailure("the course page has no screen model");
    return screen;
}

// Done once loadingMacLessons reads false, so it belongs after the click that starts a load. It
// says nothing about whether the list has rows.
void awaitLessons(ShellDriver &driver, QObject *screen)
{
    driver.waitUntil([&] { return !screen->property("loadingMacLessons").toBool(); },
                     QStringLiteral("the lessons to load"));
}

// Prints "course lessons <course id>: <title>|<title>..." as the column lists them.
void printLessons(ShellDriver &driver, QObject *screen)
{
    auto *rows = qobject_cast<QAbstractItemModel *>(screen->property("lessons").value<QObject *>());
    if (!rows)
        throw StepFailure("the column has no lesson list");
    // Role numbers are the model's own, so the number is looked up by the role's name. An unknown
    // name would give 0, which is Qt::DisplayRole.
    const int titleRole = rows->roleNames().key("columnTitle");
    QStringList titles;
    for (int row = 0; row < rows->rowCount(); ++row)
        titles.append(rows->data(rows->index(row, 0), titleRole).toString());
    const QString level = driver.shell().model().selectedLevel();
    QTextStream(stdout) << "course lessons " << driver.shell().model().courseId(level) << ": "
                        << titles.join(QLatin1Char('|')) << Qt::endl;
}

// A book chip of the column (the roadmap, with its own chips, is not shown
// beside lessons).
QObject *chip(ShellDriver &driver, int index)
{
    // Indexes start at 0, so chip(driver, 1) waits for bookChip-1, the second book.
    driver.waitForShown(QStringLiteral("columnBookChips"));
    return driver.waitForShown(QStringLiteral("bookChip-%1").arg(index));
}

} // namespace

void courseOpen(ShellDriver &driver, const Learner &, const QString &)
{
    driver.click(QStringLiteral("row-course"));
    // The page that was there goes once the transition ends.
    driver.waitForStillStack();
    // Fetched only after the transition, so the screen model comes from the page that stays and
    // not from one about to go.
    QObject *screen = courseScreen(driver);
    awaitLessons(driver, screen);
    // The title has to match exactly: with N5 selected it reads "N5 curriculum".
    const QString expected = driver.shell().model().selectedLevel() + QStringLiteral(" curriculum");
    if (driver.text(QStringLiteral("curriculumTitle")) != expected)
        throw StepFailure(QStringLiteral("the column is not titled \"%1\"").arg(expected).toStdString());
    printLessons(driver, screen);
}

void courseSecondBook(ShellDriver &driver, const Learner &, const QString &)
{
    QObject *screen = courseScreen(driver);
    QObject *second = chip(driver, 1);
    driver.click(QStringLiteral("bookChip-1"));
    // Read straight after the click and before awaitLessons, so a fill that came only with the
    // loaded lessons would fail here.
    if (!second->property("selected").toBool())
        throw StepFailure("the chip was not filled at once");
    awaitLessons(driver, screen);
    const QString level = driver.shell().model().selectedLevel();
    QTextStream(stdout) << "course chose " << second->property("bookId").toString() << Qt::endl;
    // Compares the chip's bookId with the model's course id for the level, so the click must have
    // reached the model and not only changed the chip's look.
    if (driver.shell().model().courseId(level) != second->property("bookId").toString())
        throw StepFailure("the choice was not stored");
    printLessons(driver, screen);
}

void courseReopen(ShellDriver &driver, const Learner &, const QString &)
{
    driver.click(QStringLiteral("row-study"));
    driver.waitForShown(QStringLiteral("page-study"));
    driver.waitForStillStack();
    // courseOpen ignores its learner and argument, so empty ones do. It prints the "course
    // lessons" line, which therefore comes before "course choice" in the output.
    courseOpen(driver, {}, {});
    const QString level = driver.shell().model().selectedLevel();
    QTextStream(stdout) << "course choice " << driver.shell().model().courseChoice().value(level) << Qt::endl;
}

void courseLevel(ShellDriver &driver, const Learner &, const QString &level)
{
    QObject *screen = courseScreen(driver);
    driver.click(QStringLiteral("level-") + level);
    awaitLessons(driver, screen);
    driver.waitForShown(QStringLiteral("roadmapColumn"));
    const int current = screen->property("currentIndex").toInt();
    for (int index = 0; index < 5; ++index) {
        // The cards run from N5 at index 0 to N1 at index 4.
        const QString name = QStringLiteral("levelCard-N%1").arg(5 - index);
        auto *card = qobject_cast<QQuickItem *>(driver.waitForShown(name));
        // The card fades in on entering; a screenshot waits for its end.
        driver.waitUntil([&] { return card && card->parentItem() && card->parentItem()->opacity() == 1.0; },
                         name + QStringLiteral(" to have entered"));
        // Only cards before the current one must be neither learning nor upcoming. With
        // currentIndex 1 that is levelCard-N5 alone; the other four are just waited for.
        if (index < current && (card->property("learning").toBool() || card->property("upcoming").toBool()))
            throw StepFailure(QStringLiteral("%1 is not passed").arg(name).toStdString());
    }
}

void courseOpenLesson(ShellDriver &driver, const Learner &, const QString &level)
{
    driver.click(QStringLiteral("levelCard-") + level);
    QObject *page = driver.waitForShown(QStringLiteral("lessonListPage"));
    driver.waitForStillStack();
    QObject *list = page->property("list").value<QObject *>();
    driver.waitUntil([&] { return list && !list->property("loading").toBool(); },
                     QStringLiteral("the lesson list to load"));
    auto *rows = qobject_cast<QAbstractItemModel *>(list->property("lessons").value<QObject *>());
    if (!rows || rows->rowCount() == 0)
        throw StepFailure("the lesson list is empty");
    // Rows are named by lesson number and not by position, so the number is read from the first
    // row's data before the click.
    const int lessonNo = rows->data(rows->index(0, 0), rows->roleNames().key("lessonNo")).toInt();
    driver.click(QStringLiteral("lessonListRow-%1").arg(lessonNo));
    QObject *workspace = driver.waitForShown(QStringLiteral("lessonWorkspace"));
    driver.waitUntil(
        [&] {
            // A shown workspace is not enough: it must hold both the level that was asked for and
            // the lesson that was clicked.
            return workspace->property("level").toString() == level &&
                   workspace->property("lessonNo").toInt() == lessonNo;
        },
        QStringLiteral("the workspace of %1 lesson %2").arg(level).arg(lessonNo));
}

} // namespace tanviro::e2e
