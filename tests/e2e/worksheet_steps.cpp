#include "worksheet_steps.h"

#include "worksheet/worksheet_model.h"

#include <QFileInfo>
#include <QTextStream>

namespace tanviro::e2e {

namespace {

// The shown worksheet's model, once its load has ended without a failure.
WorksheetModel *shownSheet(ShellDriver &driver)
{
    QObject *page = driver.waitForShown(QStringLiteral("page-worksheet"));
    auto *sheet = qobject_cast<WorksheetModel *>(page->property("sheet").value<QObject *>());
    if (!sheet)
        throw StepFailure("the worksheet page has no model");
    driver.waitUntil([&] { return !sheet->loading(); }, QStringLiteral("the worksheet's kanji"));
    if (!sheet->errorText().isEmpty())
        throw StepFailure(
            QStringLiteral("the worksheet failed: \"%1\"").arg(sheet->errorText()).toStdString());
    return sheet;
}

} // namespace

void worksheetOpen(ShellDriver &driver, const Learner &, const QString &)
{
    driver.scrollTo(QStringLiteral("row-worksheet"));
    driver.click(QStringLiteral("row-worksheet"));
    driver.waitForStillStack();
    WorksheetModel *sheet = shownSheet(driver);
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

void worksheetLevel(ShellDriver &driver, const Learner &, const QString &level)
{
    chooseLevel(driver, level);
    WorksheetModel *sheet = shownSheet(driver);
    driver.waitForShown(QStringLiteral("worksheet-page-%1").arg(sheet->pageCount() - 1));
    QTextStream(stdout) << "worksheet " << level << " lesson " << sheet->lessonNo() << " kanji "
                        << sheet->kanjiCount() << Qt::endl;
}

} // namespace tanviro::e2e
