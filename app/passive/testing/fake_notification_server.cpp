/*
 * Answers the desktop notification calls over the session bus and keeps what it was sent in public
 * lists for the tests to check.
 */
#include "passive/testing/fake_notification_server.h"

namespace tanviro::testing {

namespace {

const QString kName = QStringLiteral("tanviro-fake-notification-server");

} // namespace

FakeNotificationServer::FakeNotificationServer()
    : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, kName))
{}

FakeNotificationServer::~FakeNotificationServer()
{
    m_bus.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
    m_bus.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
    QDBusConnection::disconnectFromBus(kName);
}

bool FakeNotificationServer::start()
{
    // The object comes before the name, so a client that sees the name finds the object there.
    return m_bus.isConnected() &&
           m_bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                                QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals) &&
           m_bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
}

QStringList FakeNotificationServer::GetCapabilities()
{
    ++capabilityCalls;
    return capabilities;
}

uint FakeNotificationServer::Notify(const QString &, uint, const QString &, const QString &summary,
                                    const QString &body, const QStringList &actions, const QVariantMap &hints,
                                    int)
{
    // The ignored second argument asks to replace a notification; here each call gets a new id,
    // counted from 1.
    const uint id = m_nextId++;
    shown.append({id, summary, body, actions, hints});
    return id;
}

void FakeNotificationServer::CloseNotification(uint id)
{
    closed.append(id);
    // 3 is the protocol's reason for a notification closed by this call; it goes out for an
    // unknown id too.
    emit NotificationClosed(id, 3);
}

} // namespace tanviro::testing
