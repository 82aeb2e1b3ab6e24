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
    const auto send = [&](QEvent::Type type, bool autoRepeat) {
        QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
        QCoreApplication::sendEvent(window, &event);
    };
    send(QEvent::KeyPress, false);
    QElapsedTimer held;
    held.start();
    while (held.elapsed() < ms) {
        QTest::qWait(33);
        send(QEvent::KeyRelease, true);
        send(QEvent::KeyPress, true);
    }
    send(QEvent::KeyRelease, false);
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
    driver.waitUntil([&] { return ShellDriver::shown(column) && session->property("count").toInt() > 0; },
                     QStringLiteral("the level deck's first card"));
    driver.waitUntil([&] { return session->property("revealed").toBool(); },
                     QStringLiteral("the first card's reveal"));
    if (!column->hasActiveFocus())
        column->forceActiveFocus(Qt::OtherFocusReason);
    driver.waitUntil([&] { return column->hasActiveFocus(); }, QStringLiteral("the review column's focus"));

    const QString itemKey = session->property("current").toMap().value(QStringLiteral("itemKey")).toString();
    holdKey(driver.window(), Qt::Key_Up, 1000);

    AppModel &model = driver.shell().model();
    driver.waitUntil([&] { return model.pendingSyncCount() > 0; },
                     QStringLiteral("the mark in the sync queue"));
    driver.waitUntil(
        [&] { return model.pendingSyncCount() == 0 && model.syncStatus() == SyncStatus::synced; },
        QStringLiteral("the push of the mark"));
    QTextStream(stdout) << "rapid marked " << itemKey << " marks " << session->property("marked").toInt()
                        << Qt::endl;
}

} // namespace tanviro::e2e
