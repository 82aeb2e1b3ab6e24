/*
 * Drives the rapid review by keys and mouse, reading its state from the page's session object.
 * rapidSession gives the steps a session that has finished loading. rapidHoldUp fetches its own,
 * as it also needs the column that takes the keys. rapidDeck ends on the finish view, where
 * rapidSwipeAgain has to begin, while rapidHoldUp and rapidPaceKept open the review by its link
 * and can start elsewhere. Session properties are read by name, so renaming one breaks these steps
 * only when they run.
 */
#include "rapid_steps.h"

#include "entry/app_shell.h"
#include "state/app_model.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTextStream>

namespace tanviro::e2e {

namespace {

// A key held down on the window for `ms`, repeating as a keyboard does
// (a release and a press marked as auto-repeated every 33 ms).
void holdKey(QQuickWindow *window, Qt::Key key, int ms)
{
    // Events are built by hand to set the auto-repeat mark. sendEvent delivers before it returns,
    // so the event can live on the stack.
    const auto send = [&](QEvent::Type type, bool autoRepeat) {
        QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
        QCoreApplication::sendEvent(window, &event);
    };
    send(QEvent::KeyPress, false);
    QElapsedTimer held;
    held.start();
    // qWait runs the event loop, so timers and animations go on during the hold. A hold of 1000 ms
    // gives about 30 repeats, fewer if the waits run long.
    while (held.elapsed() < ms) {
        QTest::qWait(33);
        send(QEvent::KeyRelease, true);
        send(QEvent::KeyPress, true);
    }
    // Only this release is unmarked; it tells the window that the key has really come up.
    send(QEvent::KeyRelease, false);
}

// The rapid review page once it shows, and its session.
QObject *rapidSession(ShellDriver &driver)
{
    QObject *page = driver.waitForShown(QStringLiteral("page-skim"));
    auto *session = page->property("session").value<QObject *>();
    if (!session)
        throw StepFailure("the rapid review page has no session");
    driver.waitUntil([&] { return !session->property("loading").toBool(); },
                     QStringLiteral("the rapid deck"));
    return session;
}

} // namespace

void rapidHoldUp(ShellDriver &driver, const Learner &, const QString &)
{
    driver.shell().open({QStringLiteral("tanviro://rapid")});
    driver.waitForStillStack();
    QObject *page = driver.waitForShown(QStringLiteral("page-skim"));
    auto *session = page->property("session").value<QObject *>();
    auto *column = qobject_cast<QQuickItem *>(page->property("column").value<QObject *>());
    if (!session || !column)
        throw StepFailure("the rapid review page has no session");
    // The column and a card are both needed: the keys go to the column, and the item key is read
    // from the current card.
    driver.waitUntil([&] { return ShellDriver::shown(column) && session->property("count").toInt() > 0; },
                     QStringLiteral("the level deck's first card"));
    // The hold must start on a revealed card; pressing sooner would test another state.
    driver.waitUntil([&] { return session->property("revealed").toBool(); },
                     QStringLiteral("the first card's reveal"));
    // Key events sent to the window go to the item with active focus, so without this the hold
    // could miss the column.
    if (!column->hasActiveFocus())
        column->forceActiveFocus(Qt::OtherFocusReason);
    driver.waitUntil([&] { return column->hasActiveFocus(); }, QStringLiteral("the review column's focus"));

    // Read before the hold, because marking may bring the next card to the front.
    const QString itemKey = session->property("current").toMap().value(QStringLiteral("itemKey")).toString();
    holdKey(driver.window(), Qt::Key_Up, 1000);

    AppModel &model = driver.shell().model();
    // The queue must first be seen to fill. Waiting only for an empty queue could succeed at once,
    // before the mark was queued.
    driver.waitUntil([&] { return model.pendingSyncCount() > 0; },
                     QStringLiteral("the mark in the sync queue"));
    driver.waitUntil(
        [&] { return model.pendingSyncCount() == 0 && model.syncStatus() == SyncStatus::synced; },
        QStringLiteral("the push of the mark"));
    QTextStream(stdout) << "rapid marked " << itemKey << " marks " << session->property("marked").toInt()
                        << Qt::endl;
}

void rapidDeck(ShellDriver &driver, const Learner &, const QString &)
{
    QObject *session = rapidSession(driver);
    driver.click(QStringLiteral("rapid-deck-1"));
    driver.waitUntil([&] { return session->property("kindFilter").toString() == QLatin1String("kanji"); },
                     QStringLiteral("the kanji deck"));
    // Taken before a lesson is picked, as the same property then counts only that lesson's cards.
    const int kanji = session->property("count").toInt();

    driver.click(QStringLiteral("skim-lesson-picker"));
    driver.waitForShown(QStringLiteral("lessonPickerSheet"));
    driver.waitForShown(QStringLiteral("pickerList"));
    // The sheet may still be sliding in, and a click aimed at a moving row could land beside it.
    driver.clickWhenStill(QStringLiteral("pickerRow-1"));
    driver.waitForGone(QStringLiteral("lessonPickerSheet"));
    driver.waitUntil([&] { return session->property("hasPickedDeck").toBool(); }, QStringLiteral("lesson 1"));
    // Read only after the pick has taken effect; the number of clicks below depends on it.
    const int cards = session->property("count").toInt();
    if (cards == 0)
        throw StepFailure("lesson 1 holds no card of the kind");

    // The chip may sit beyond the strip's edge: its focus brings it into view.
    auto *pace = qobject_cast<QQuickItem *>(driver.waitForShown(QStringLiteral("rapid-pace-8s")));
    pace->forceActiveFocus(Qt::TabFocusReason);
    driver.click(QStringLiteral("rapid-pace-8s"));
    // An exact comparison is sound here, since 8.0 has an exact double value.
    driver.waitUntil([&] { return session->property("interval").toDouble() == 8.0; },
                     QStringLiteral("the 8s pace"));
    // The click toggles, so the loop has to be on beforehand; if it was off, the click turns it on
    // and the check below stops the step.
    driver.click(QStringLiteral("rapid-loop"));
    if (session->property("loop").toBool())
        throw StepFailure("the loop is still on");
    // One click for each card: with 12 cards, eleven reach the last one and the twelfth goes past
    // it to the finish view. With the loop on, that view would not be expected.
    for (int i = 0; i < cards; ++i)
        driver.click(QStringLiteral("rapid-next"));
    QObject *count = driver.waitForShown(QStringLiteral("rapidFinishCount"));
    QTextStream(stdout) << "rapid kanji " << kanji << " lesson " << session->property("deckTitle").toString()
                        << " cards " << cards << " finished " << count->property("text").toString()
                        << Qt::endl;
}

void rapidSwipeAgain(ShellDriver &driver, const Learner &, const QString &)
{
    QObject *session = rapidSession(driver);
    driver.click(QStringLiteral("rapid-swipe-again"));
    // The column's return shows that the finish view has given way, so the index and playing state
    // are read after the restart.
    driver.waitForShown(QStringLiteral("rapidSessionColumn"));
    QTextStream(stdout) << "rapid again at " << session->property("index").toInt() << " playing "
                        << (session->property("playing").toBool() ? "true" : "false") << Qt::endl;
}

void rapidPaceKept(ShellDriver &driver, const Learner &, const QString &)
{
    driver.shell().open({QStringLiteral("tanviro://rapid")});
    driver.waitForStillStack();
    QObject *session = rapidSession(driver);
    QString selected = QStringLiteral("none");
    for (const QVariant &pace : session->property("paces").toList()) {
        // The session makes the label, so the chip's name follows its wording: "8s" leads to
        // "rapid-pace-8s".
        QString label;
        QMetaObject::invokeMethod(session, "speedLabel", Q_RETURN_ARG(QString, label),
                                  Q_ARG(double, pace.toDouble()));
        // Every pace must have a chip on screen, selected or not; a missing one fails the step.
        // Were two selected, the later would be printed.
        const QObject *chip = driver.waitForShown(QStringLiteral("rapid-pace-") + label);
        if (chip->property("selected").toBool())
            selected = label;
    }
    QTextStream(stdout) << "rapid pace " << selected << " selected" << Qt::endl;
}

} // namespace tanviro::e2e
