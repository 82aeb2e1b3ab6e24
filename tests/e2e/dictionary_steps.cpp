/*
 * Drives the dictionary page and its lookup tools, and prints what they show as "dictionary ..."
 * lines. dictionarySearch opens the page from the sidebar, and the other steps start from there:
 * dictionaryKanji clears the searched word and changes the type, while the conjugation, kana and
 * rules steps enter a tool through openTool and leave through backToDictionary, so the next step
 * finds the dictionary shown again. Results are read from the screen model's row list through
 * resultTitles.
 */
#include "dictionary_steps.h"

#include "entry/app_shell.h"
#include "state/app_model.h"

#include <QAbstractItemModel>
#include <QTextStream>
#include <QVariantList>

namespace tanviro::e2e {

namespace {

// Waits for the page before reading its screen model, so a call also serves as a check that the
// dictionary is showing; backToDictionary uses it for that alone and drops the result.
QObject *dictionaryScreen(ShellDriver &driver)
{
    QObject *page = driver.waitForShown(QStringLiteral("page-dictionary"));
    auto *screen = page->property("screen").value<QObject *>();
    if (!screen)
        throw StepFailure("the dictionary page has no screen model");
    return screen;
}

// The result list's titles, in order.
QStringList resultTitles(QObject *screen)
{
    // The rows are read anew on each call and returned as a plain list of strings, so a wait can
    // call this repeatedly and see the list change.
    auto *rows = qobject_cast<QAbstractItemModel *>(screen->property("rows").value<QObject *>());
    if (!rows)
        throw StepFailure("the dictionary has no result list");
    const int titleRole = rows->roleNames().key("title");
    QStringList titles;
    for (int row = 0; row < rows->rowCount(); ++row)
        titles.append(rows->data(rows->index(row, 0), titleRole).toString());
    return titles;
}

// Opens a lookup tool from the dictionary's menu and returns its page.
QObject *openTool(ShellDriver &driver, const QString &menuItem, const QString &page)
{
    driver.click(QStringLiteral("lookupTools"));
    // The menu has to be showing before one of its items can be clicked.
    driver.waitForShown(QStringLiteral("lookupToolsMenu"));
    driver.click(menuItem);
    QObject *tool = driver.waitForShown(page);
    driver.waitForStillStack();
    return tool;
}

// Leaves a tool by its back button and returns only once the stack is still and the dictionary
// page is shown.
void backToDictionary(ShellDriver &driver)
{
    driver.click(QStringLiteral("toolBack"));
    driver.waitForStillStack();
    dictionaryScreen(driver);
}

} // namespace

void dictionarySearch(ShellDriver &driver, const Learner &, const QString &word)
{
    driver.click(QStringLiteral("row-dictionary"));
    driver.waitForStillStack();
    QObject *screen = dictionaryScreen(driver);
    const QString level = driver.shell().model().selectedLevel();
    driver.waitUntil(
        [&] {
            // Both conditions are needed: the filter may already name the level while the list is
            // still empty.
            return screen->property("levelFilter").toString() == level && !resultTitles(screen).isEmpty();
        },
        QStringLiteral("the learner's level to be listed"));
    driver.click(QStringLiteral("dictSearchField"));
    driver.type(word);
    driver.press(Qt::Key_Return);
    // value(0) gives an empty string for an empty list, so the wait simply goes on while there are
    // no results. The first title must equal the word exactly; one that merely contains it does
    // not count.
    driver.waitUntil([&] { return resultTitles(screen).value(0) == word; },
                     QStringLiteral("\"%1\" to come first").arg(word));
    driver.waitForShown(QStringLiteral("dictCardFace"));
    driver.waitForShown(QStringLiteral("collocationCard"));
    QTextStream(stdout) << "dictionary found " << resultTitles(screen).join(QLatin1Char('|'))
                        << " collocations " << screen->property("collocations").toList().size() << Qt::endl;
}

void dictionaryKanji(ShellDriver &driver, const Learner &, const QString &)
{
    QObject *screen = dictionaryScreen(driver);
    // The word typed by dictionarySearch is cleared first, so that it does not narrow the kanji
    // list.
    driver.click(QStringLiteral("dictSearchClear"));
    driver.click(QStringLiteral("dictTypePicker-1"));
    QObject *page = driver.waitForShown(QStringLiteral("kanjiDetailPage"));
    driver.waitUntil([&] { return !resultTitles(screen).isEmpty(); }, QStringLiteral("the level's kanji"));
    // first() needs a non-empty list, which the wait above has just seen. This title is what the
    // detail pane is held against.
    const QString first = resultTitles(screen).first();
    QObject *detail = page->property("detail").value<QObject *>();
    if (!detail || detail->property("ch").toString() != first)
        throw StepFailure(QStringLiteral("the pane does not show %1").arg(first).toStdString());
    QTextStream(stdout) << "dictionary kanji " << first << Qt::endl;
}

void dictionaryConjugate(ShellDriver &driver, const Learner &, const QString &verb)
{
    QObject *page = openTool(driver, QStringLiteral("toolConjugation"), QStringLiteral("conjugationPage"));
    QObject *conjugation = page->property("conjugation").value<QObject *>();
    driver.click(QStringLiteral("conjugationField"));
    driver.type(verb);
    driver.click(QStringLiteral("conjugation-lookup"));
    driver.waitUntil([&] { return conjugation->property("hasResult").toBool(); },
                     QStringLiteral("the forms of %1").arg(verb));
    // Each form is a map whose "expression" holds the text. With no forms, value(0) yields an
    // empty value, so the line would print 0 forms and a blank first form.
    const QVariantList forms = conjugation->property("forms").toList();
    // Prints the expression the lookup resolved to, not the verb as typed, so the test can tell
    // which word was conjugated.
    QTextStream(stdout) << "dictionary conjugated " << conjugation->property("resolvedExpr").toString() << ' '
                        << conjugation->property("groupCaption").toString() << ' ' << forms.size()
                        << " forms, first "
                        << forms.value(0).toMap().value(QStringLiteral("expression")).toString() << Qt::endl;
    backToDictionary(driver);
}

void dictionaryKana(ShellDriver &driver, const Learner &, const QString &)
{
    openTool(driver, QStringLiteral("toolKana"), QStringLiteral("kanaBoardPage"));
    driver.click(QStringLiteral("kanaScript-1"));
    // The cell is named by its hiragana even after the switch to the second script: the test
    // expects the sheet opened from kanaCell-か to read カ.
    driver.click(QStringLiteral("kanaCell-か"));
    driver.waitForShown(QStringLiteral("kanaDetailSheet"));
    // Both texts are taken while the sheet is open, since Escape closes it.
    const QString kana = driver.text(QStringLiteral("sheetKana"));
    const QString romaji = driver.text(QStringLiteral("sheetRomaji"));
    driver.press(Qt::Key_Escape);
    // The sheet has to be gone before backToDictionary clicks the tool's back button.
    driver.waitForGone(QStringLiteral("kanaDetailSheet"));
    QTextStream(stdout) << "dictionary kana " << kana << ' ' << romaji << Qt::endl;
    backToDictionary(driver);
}

void dictionaryRules(ShellDriver &driver, const Learner &, const QString &)
{
    QObject *page = openTool(driver, QStringLiteral("toolHanviet"), QStringLiteral("hanvietRulesPage"));
    QObject *rules = page->property("rules").value<QObject *>();
    // The count is read only after loaded turns true, so it is not taken from a list still being
    // filled.
    driver.waitUntil([&] { return rules->property("loaded").toBool(); }, QStringLiteral("the rules to load"));
    QTextStream(stdout) << "dictionary rules " << rules->property("count").toInt() << Qt::endl;
    backToDictionary(driver);
}

} // namespace tanviro::e2e
