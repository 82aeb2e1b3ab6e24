/*
 * Opens the Progress section, then moves between its skill pages, printing what the screen shows.
 * progressOpen waits for the statistics to finish loading before it reads any text, so the printed
 * line doesn't mix in figures from before the refresh. progressSkill clicks a category by its key
 * and uses progressPageOf to know which page must appear. It opens no section itself, so the
 * categories must already be on screen.
 */
#include "progress_steps.h"

#include <QObject>
#include <QTextStream>
#include <QVariant>

namespace tanviro::e2e {

namespace {

// The text of the named item inside `parent`.
QString progressTextIn(QObject *parent, const QString &name)
{
    // A missing parent, a missing child or a child without text all give an empty string, so a gap
    // shows in the printed line and doesn't stop the step.
    QObject *child = parent ? parent->findChild<QObject *>(name) : nullptr;
    return child ? child->property("text").toString() : QString();
}

// The page that shows each skill.
QString progressPageOf(const QString &skill)
{
    // Three skills share one page, so finding it doesn't tell which of them is chosen; the printed
    // header title does.
    if (skill == QLatin1String("vocab") || skill == QLatin1String("kanji") ||
        skill == QLatin1String("grammar"))
        return QStringLiteral("skillDashboard");
    if (skill == QLatin1String("weak"))
        return QStringLiteral("weakDashboard");
    if (skill == QLatin1String("exam"))
        return QStringLiteral("examDashboard");
    if (skill == QLatin1String("social"))
        return QStringLiteral("socialCard");
    // A key not listed above also lands here, so a new skill with a page of its own needs a case
    // above.
    return QStringLiteral("overviewDashboard");
}

} // namespace

void progressOpen(ShellDriver &driver, const Learner &, const QString &)
{
    driver.scrollTo(QStringLiteral("row-progress"));
    driver.click(QStringLiteral("row-progress"));
    driver.waitForStillStack();
    QObject *page = driver.waitForShown(QStringLiteral("page-progress"));
    QObject *stats = page->property("stats").value<QObject *>();
    if (!stats)
        throw StepFailure("the Progress page has no statistics");
    driver.waitUntil([&] { return !stats->property("loading").toBool(); }, QStringLiteral("the refresh"));
    driver.waitForShown(QStringLiteral("overviewDashboard"));
    QObject *social = driver.waitForShown(QStringLiteral("socialCard"));
    QObject *challenges = social->findChild<QObject *>(QStringLiteral("challenges"));
    // "rows" stands unless the empty board's text is on screen; then that text is printed in its
    // place.
    QString board = QStringLiteral("rows");
    if (QObject *empty = social->findChild<QObject *>(QStringLiteral("emptyBoard"));
        ShellDriver::shown(empty))
        board = empty->property("text").toString();
    QTextStream(stdout) << "progress " << driver.text(QStringLiteral("activityToday")) << " | "
                        << progressTextIn(driver.waitForShown(QStringLiteral("overviewKpi-0")),
                                          QStringLiteral("kpiSubtext"))
                        << " | board " << board << " | challenges "
                        << (challenges ? challenges->property("count").toInt() : -1) << Qt::endl;
}

void progressSkill(ShellDriver &driver, const Learner &, const QString &argument)
{
    if (argument.isEmpty())
        throw StepFailure("progress-skill needs a skill key");
    driver.click(QStringLiteral("category-") + argument);
    QObject *slot = driver.waitForShown(QStringLiteral("statsPageSlot"));
    const QString pageName = progressPageOf(argument);
    // The slot can be on screen while it still holds the previous page, so the expected page is
    // looked up inside it again at each check.
    driver.waitUntil([&] { return ShellDriver::shown(slot->findChild<QObject *>(pageName)); },
                     QStringLiteral("the %1 page").arg(argument));
    QTextStream(stdout) << "progress page " << argument << ' ' << driver.text(QStringLiteral("statsTitle"))
                        << Qt::endl;
}

} // namespace tanviro::e2e
