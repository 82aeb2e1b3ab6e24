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

} // namespace tanviro::e2e
