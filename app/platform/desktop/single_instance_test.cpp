/*
 * Exercises the claim and the hand-over on a session bus, with named connections in one process.
 * The first test builds the Open and Activate calls by hand and turns the event loop until the
 * signals arrive. The other two cover a call that no instance answers and a connection that was
 * never made.
 */
#include "platform/desktop/single_instance.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tanviro {
namespace {

// Two connections to the private session bus stand for two processes.
QDBusConnection connection(const QString &name)
{
    return QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
}

TEST(SingleInstanceTest, SecondProcessForwardsItsAddresses)
{
    SingleInstance first(connection(QStringLiteral("first")));
    ASSERT_TRUE(first.claim());
    QSignalSpy opened(&first, &SingleInstance::openRequested);
    QSignalSpy activated(&first, &SingleInstance::activateRequested);

    // forward() blocks, and both sides share this thread here: the second
    // side sends the same call asynchronously while the first one answers.
    SingleInstance second(connection(QStringLiteral("second")));
    // The first connection already holds the name, so this claim is refused and registers no
    // adaptor.
    EXPECT_FALSE(second.claim());
    // Asking for a name already in use returns the existing connection, so these calls leave from
    // the one the second instance holds.
    QDBusConnection other = connection(QStringLiteral("second"));
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("com.kestrio.tanviro"), QStringLiteral("/com/kestrio/tanviro"),
        QStringLiteral("org.freedesktop.Application"), QStringLiteral("Open"));
    call << QStringList{QStringLiteral("tanviro://rapid")} << QVariantMap();
    QDBusPendingCall pending = other.asyncCall(call);
    QElapsedTimer timer;
    timer.start();
    // The call is delivered only while events are processed. The loop stops at the first signal or
    // after 5 seconds, so a lost call fails the count below instead of hanging.
    while (opened.isEmpty() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Stops the test here when nothing arrived, because the next line reads the first recorded
    // signal.
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.at(0).at(0).toStringList(), QStringList{QStringLiteral("tanviro://rapid")});

    QDBusMessage activate = QDBusMessage::createMethodCall(
        QStringLiteral("com.kestrio.tanviro"), QStringLiteral("/com/kestrio/tanviro"),
        QStringLiteral("org.freedesktop.Application"), QStringLiteral("Activate"));
    activate << QVariantMap();
    other.asyncCall(activate);
    timer.restart();
    while (activated.isEmpty() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(activated.count(), 1);
}

TEST(SingleInstanceTest, ForwardWithNobodyListeningFails)
{
    SingleInstance lone(connection(QStringLiteral("lone")));
    EXPECT_FALSE(lone.forward({QStringLiteral("tanviro://study")}));
}

TEST(SingleInstanceTest, NoBusRunsAlone)
{
    // Constructing a connection from a name that was never connected gives a disconnected one,
    // which takes the early return in both methods.
    SingleInstance alone(QDBusConnection(QStringLiteral("not-connected")));
    EXPECT_TRUE(alone.claim());
    EXPECT_FALSE(alone.forward({}));
}

} // namespace
} // namespace tanviro
