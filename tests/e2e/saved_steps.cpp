/*
 * Drives the window through writing a note on one saved item, then turns to the application's own
 * store to confirm the result. Each click is followed by a wait for what it should bring up,
 * because the next action needs that control on screen. An expectation that fails leaves the step
 * as a StepFailure.
 */
#include "saved_steps.h"

#include "entry/app_shell.h"
#include "state/app_model.h"
#include "stores/saved_items_store.h"

#include <QTextStream>

namespace tanviro::e2e {

namespace {

// The note the step writes.
const QString savedStepNote = QStringLiteral("Ghi chu tu e2e");

// No value stands for an item the store lacks, which keeps it apart from an item with an empty
// note.
std::optional<QString> noteOf(const SavedItemsStore &store, const QString &id)
{
    for (const SavedItem &item : store.items())
        if (item.id() == id)
            return item.note;
    return std::nullopt;
}

} // namespace

void savedNote(ShellDriver &driver, const Learner &, const QString &argument)
{
    if (argument.isEmpty())
        throw StepFailure("saved-note needs the id of a saved item");
    driver.scrollTo(QStringLiteral("row-saved"));
    driver.click(QStringLiteral("row-saved"));
    driver.waitForStillStack();
    driver.waitForShown(QStringLiteral("page-saved"));
    const QString row = QStringLiteral("saved-item-") + argument;
    // For the argument vocab:本 this clicks saved-item-vocab:本. The click itself waits for the row,
    // so the item may still be arriving.
    driver.click(row);
    driver.waitUntil(
        [&] { return driver.text(QStringLiteral("savedNoteButton")) == QStringLiteral("Add note"); },
        QStringLiteral("the item's Add note"));
    driver.click(QStringLiteral("savedNoteButton"));
    driver.waitForShown(QStringLiteral("noteField"));
    // Typing goes to whichever control has the focus and throws when none has it.
    driver.waitForFocus(QStringLiteral("noteField"), QStringLiteral("the note field's focus"));
    driver.type(savedStepNote);
    driver.click(QStringLiteral("alertConfirm"));
    driver.waitForGone(QStringLiteral("noteField"));
    driver.waitUntil([&] { return driver.text(QStringLiteral("savedDetailNote")) == savedStepNote; },
                     QStringLiteral("the note under the card"));

    const SavedItemsStore &store = driver.shell().model().savedItems();
    // The note in the store is not enough: the wait lasts until the store is neither dirty nor
    // syncing.
    driver.waitUntil(
        [&] { return noteOf(store, argument) == savedStepNote && !store.dirty() && !store.syncing(); },
        QStringLiteral("the notebook's sync of the note"));
    QTextStream(stdout) << "saved note " << argument << ' ' << *noteOf(store, argument) << Qt::endl;
}

} // namespace tanviro::e2e
