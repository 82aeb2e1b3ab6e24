/*
 * Walks the Reading and Kaiwa pages with the mouse and checks them through the page's own list
 * model. Both steps start in openPracticeList, which hands the model back only when it has loaded
 * and holds something, so the code after it reads items without waiting again. Results go to
 * standard output, and an unmet condition ends the step with a StepFailure.
 */
#include "practice_steps.h"

#include "practice/practice_list_model.h"

#include <QStringList>
#include <QTextStream>
#include <QVariantList>

namespace tanviro::e2e {

namespace {

// Opens the section from the sidebar (its row may lie below the fold) and
// returns the list of its page once the first load has ended.
PracticeListModel *openPracticeList(ShellDriver &driver, const QString &section, const char *listProperty)
{
    // One section key names both the sidebar row and the page: "reader" gives "row-reader" and
    // "page-reader".
    const QString row = QStringLiteral("row-") + section;
    driver.scrollTo(row);
    driver.click(row);
    driver.waitForStillStack();
    QObject *page = driver.waitForShown(QStringLiteral("page-") + section);
    auto *list = qobject_cast<PracticeListModel *>(page->property(listProperty).value<QObject *>());
    if (!list)
        throw StepFailure(QStringLiteral("the %1 page has no list").arg(section).toStdString());
    // A list that has not begun to load may also say it isn't loading, so the count is checked
    // too. An empty list therefore fails here and is never returned.
    driver.waitUntil([&] { return !list->loading() && list->count() > 0; },
                     QStringLiteral("the %1 list to load").arg(section));
    return list;
}

} // namespace

void readingFallback(ShellDriver &driver, const Learner &, const QString &level)
{
    chooseLevel(driver, level);
    PracticeListModel *passages = openPracticeList(driver, QStringLiteral("reader"), "passages");
    QStringList levels;
    for (const QVariant &item : passages->items()) {
        const QString itemLevel = item.toMap().value(QStringLiteral("level")).toString();
        // Each level is kept once, in the order first met: passages of N5, N5 and N4 print
        // "N5|N4".
        if (!levels.contains(itemLevel))
            levels.append(itemLevel);
    }
    QTextStream(stdout) << "reading level " << level << " lists " << passages->count() << " of "
                        << levels.join(QLatin1Char('|')) << Qt::endl;

    driver.waitForShown(QStringLiteral("passagePane"));
    const QVariantList questions = passages->shownItem().value(QStringLiteral("questions")).toList();
    for (const QVariant &value : questions) {
        const QVariantMap question = value.toMap();
        // The option's name comes from the question's own number and right answer, not from the
        // loop's position: qNo 2 with answerIndex 1 gives "reader-q2-opt1".
        const QString option = QStringLiteral("reader-q%1-opt%2")
                                   .arg(question.value(QStringLiteral("qNo")).toLongLong())
                                   .arg(question.value(QStringLiteral("answerIndex")).toLongLong());
        driver.scrollTo(option);
        driver.click(option);
        // Each answer must be judged before the next scroll and click, so a failure names the
        // option that caused it.
        driver.waitUntil([&] { return driver.text(option, "rowState") == QLatin1String("pickedRight"); },
                         QStringLiteral("%1 to be judged right").arg(option));
    }
    driver.scrollTo(QStringLiteral("readerBanner"));
    QTextStream(stdout) << "reading banner " << driver.text(QStringLiteral("readerScore")) << Qt::endl;
}

void dialogueTurn(ShellDriver &driver, const Learner &, const QString &index)
{
    PracticeListModel *conversations = openPracticeList(driver, QStringLiteral("dialogue"), "conversations");
    const QString speaker = QStringLiteral("kaiwa-tts-") + index;
    driver.scrollTo(speaker);
    driver.click(speaker);
    // The symbol on the button is the only evidence checked; the step doesn't listen for sound.
    driver.waitUntil([&] { return driver.text(speaker, "symbol") == QLatin1String("speaker.wave.2.fill"); },
                     QStringLiteral("%1 to show it speaks").arg(speaker));
    QTextStream(stdout) << "dialogue " << conversations->shownId() << " turn " << index << ' '
                        << driver.text(speaker, "symbol") << Qt::endl;
}

} // namespace tanviro::e2e
