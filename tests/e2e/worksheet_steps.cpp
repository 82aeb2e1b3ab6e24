/*
 * Drives the worksheet page through its controls and prints one line per step from the model's
 * state, except for the share menu step, which prints nothing. The steps act on a page that is
 * already shown, so worksheetOpen comes first, and the share and save steps need the share button
 * that worksheetExport waits for. Most steps fetch the model through shownSheet, which also waits
 * for loading to end and turns a load error into a StepFailure.
 */
#include "worksheet_steps.h"

#include "../support/object_tree.h"
#include "worksheet/worksheet_model.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQuickItem>
#include <QTest>
#include <QTextStream>

namespace tanviro::e2e {

namespace {

// The shown worksheet's model, once its load has ended without a failure.
WorksheetModel *shownSheet(ShellDriver &driver)
{
    QObject *page = driver.waitForShown(QStringLiteral("page-worksheet"));
    auto *sheet = qobject_cast<WorksheetModel *>(page->property("sheet").value<QObject *>());
    // The cast gives null both for a missing property and for an object of another type, so one
    // check covers both.
    if (!sheet)
        throw StepFailure("the worksheet page has no model");
    driver.waitUntil([&] { return !sheet->loading(); }, QStringLiteral("the worksheet's kanji"));
    // The error text is read only after loading has ended, when the outcome of the load is
    // settled.
    if (!sheet->errorText().isEmpty())
        throw StepFailure(
            QStringLiteral("the worksheet failed: \"%1\"").arg(sheet->errorText()).toStdString());
    return sheet;
}

// The shown button whose text is `text` (a dialog's own buttons have no name).
QQuickItem *shownButton(ShellDriver &driver, const QString &text)
{
    QQuickItem *found = nullptr;
    driver.waitUntil(
        [&] {
            for (QObject *object : testing::objectsUnder(driver.window())) {
                auto *item = qobject_cast<QQuickItem *>(object);
                // Labels can carry the same text as a button, so the item must also have a
                // clicked() signal. Hidden or disabled matches are passed over, and the wait goes
                // on until one can be pressed.
                if (item && ShellDriver::shown(item) && item->isEnabled() && item->property("text") == text &&
                    item->metaObject()->indexOfSignal("clicked()") >= 0) {
                    found = item;
                    return true;
                }
            }
            return false;
        },
        QStringLiteral("a button \"%1\"").arg(text));
    return found;
}

} // namespace

void worksheetOpen(ShellDriver &driver, const Learner &, const QString &)
{
    driver.scrollTo(QStringLiteral("row-worksheet"));
    driver.click(QStringLiteral("row-worksheet"));
    driver.waitForStillStack();
    WorksheetModel *sheet = shownSheet(driver);
    // Page names count from zero: with 3 pages this waits for "worksheet-page-2", the last one.
    driver.waitForShown(QStringLiteral("worksheet-page-%1").arg(sheet->pageCount() - 1));
    QTextStream(stdout) << "worksheet kanji " << sheet->kanjiCount() << " pages " << sheet->pageCount()
                        << Qt::endl;
}

void worksheetExport(ShellDriver &driver, const Learner &, const QString &)
{
    WorksheetModel *sheet = shownSheet(driver);
    driver.click(QStringLiteral("worksheet-export"));
    driver.waitForShown(QStringLiteral("worksheet-share"));
    QTextStream(stdout) << "worksheet file " << QFileInfo(sheet->pdfUrl().toLocalFile()).fileName()
                        << Qt::endl;
}

void worksheetLesson(ShellDriver &driver, const Learner &, const QString &lessonNo)
{
    WorksheetModel *sheet = shownSheet(driver);
    driver.click(QStringLiteral("worksheet-lesson"));
    driver.waitForShown(QStringLiteral("pickerList"));
    driver.clickWhenStill(QStringLiteral("pickerRow-") + lessonNo);
    driver.waitForGone(QStringLiteral("lessonPickerSheet"));
    // The model must have taken the new lesson before shownSheet is called again. Otherwise its
    // loading check could pass on the finished load of the previous lesson.
    driver.waitUntil([&] { return sheet->lessonNo() == lessonNo.toInt(); },
                     QStringLiteral("the lesson picked"));
    shownSheet(driver);
    QTextStream(stdout) << "worksheet lesson " << sheet->lessonNo() << " kanji " << sheet->kanjiCount()
                        << Qt::endl;
}

void worksheetFilter(ShellDriver &driver, const Learner &, const QString &text)
{
    WorksheetModel *sheet = shownSheet(driver);
    driver.click(QStringLiteral("worksheet-filter"));
    driver.type(text);
    driver.waitUntil([&] { return sheet->searchQuery() == text; }, QStringLiteral("the filter typed"));
    // The count is taken while the filter is still on. Once it is cleared, the same call gives the
    // unfiltered total printed after "of".
    const int kept = sheet->filteredCount();
    driver.click(QStringLiteral("worksheet-filter-clear"));
    driver.waitUntil([&] { return sheet->searchQuery().isEmpty(); }, QStringLiteral("the filter cleared"));
    QTextStream(stdout) << "worksheet filter kept " << kept << " of " << sheet->filteredCount() << Qt::endl;
}

void worksheetShareMenu(ShellDriver &driver, const Learner &, const QString &)
{
    driver.click(QStringLiteral("worksheet-share"));
    driver.waitForShown(QStringLiteral("worksheet-open"));
    driver.press(Qt::Key_Escape);
    driver.waitForGone(QStringLiteral("worksheet-share-menu"));
}

void worksheetSaveCopy(ShellDriver &driver, const Learner &, const QString &name)
{
    WorksheetModel *sheet = shownSheet(driver);
    // The dialog shows the home folder (the run's own), not the folder the
    // application was started in.
    QObject *dialog = driver.find(QStringLiteral("worksheet-save-dialog"));
    if (!dialog)
        throw StepFailure("the worksheet has no save dialog");
    dialog->setProperty("currentFolder", QUrl::fromLocalFile(QDir::homePath()));
    driver.click(QStringLiteral("worksheet-share"));
    driver.clickWhenStill(QStringLiteral("worksheet-save-copy"));
    driver.waitForShown(QStringLiteral("fileNameTextField"));
    // Read before typing, since the typed name replaces the offered one in this field.
    const QString offered = driver.text(QStringLiteral("fileNameTextField"));
    driver.screenshot(QStringLiteral("worksheet-save-dialog.png"));
    driver.click(QStringLiteral("fileNameTextField"));
    // Selects the whole offered name, so that typing replaces it instead of adding to it.
    driver.press(Qt::Key_A, Qt::ControlModifier);
    driver.type(name);
    QQuickItem *save = shownButton(driver, QStringLiteral("Save"));
    // The button was found by its text, so it is clicked by position: its centre, mapped to scene
    // coordinates. A button 80 by 30 is pressed at its own point (40, 15).
    QTest::mouseClick(driver.window(), Qt::LeftButton, Qt::NoModifier,
                      save->mapToScene(QPointF(save->width() / 2, save->height() / 2)).toPoint());
    driver.waitForGone(QStringLiteral("fileNameTextField"));
    if (ShellDriver::shown(driver.find(QStringLiteral("worksheet-copy-failed"))))
        throw StepFailure("the worksheet says the copy was not saved");
    // The name is typed without a suffix but looked for with one: "copy" must end up as "copy.pdf"
    // in the home folder.
    QFile copy(QDir::home().filePath(name + QStringLiteral(".pdf")));
    QFile original(sheet->pdfUrl().toLocalFile());
    if (!copy.open(QIODevice::ReadOnly) || !original.open(QIODevice::ReadOnly))
        throw StepFailure(QStringLiteral("no copy at %1").arg(copy.fileName()).toStdString());
    // Differing bytes do not fail the step; they only change the last printed word to "different".
    QTextStream(stdout) << "worksheet copy offered " << offered << " saved " << QFileInfo(copy).fileName()
                        << (copy.readAll() == original.readAll() ? " same" : " different") << Qt::endl;
}

void worksheetLevel(ShellDriver &driver, const Learner &, const QString &level)
{
    chooseLevel(driver, level);
    WorksheetModel *sheet = shownSheet(driver);
    // The last page is named from the page count read after the load, so it belongs to the newly
    // chosen level.
    driver.waitForShown(QStringLiteral("worksheet-page-%1").arg(sheet->pageCount() - 1));
    QTextStream(stdout) << "worksheet " << level << " lesson " << sheet->lessonNo() << " kanji "
                        << sheet->kanjiCount() << Qt::endl;
}

} // namespace tanviro::e2e
