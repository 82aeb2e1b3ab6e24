/*
 * Ownership of one bus name decides whether a process serves or hands over. claim takes the name
 * and then registers an adaptor, whose slots turn incoming calls into the owner's signals. forward
 * is the calling side of the same interface.
 */
#include "platform/desktop/single_instance.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>

namespace tanviro {

namespace {
const QString kApplicationInterface = QStringLiteral("org.freedesktop.Application");
} // namespace

SingleInstance::SingleInstance(QDBusConnection bus, QObject *parent) : QObject(parent), m_bus(std::move(bus))
{}

bool SingleInstance::claim()
{
    if (!m_bus.isConnected())
        return true;
    QDBusConnectionInterface *busInterface = m_bus.interface();
    // Without queueing, a refused process is not given the name later, when the holder lets it go.
    const auto reply = busInterface->registerService(QString::fromLatin1(serviceName),
                                                     QDBusConnectionInterface::DontQueueService,
                                                     QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered)
        return false;
    // The adaptor is a child of this object, so it lives exactly as long as the owner it refers
    // to.
    auto *adaptor = new ApplicationAdaptor(*this);
    m_bus.registerObject(QString::fromLatin1(objectPath), kApplicationInterface, adaptor,
                         QDBusConnection::ExportAllSlots);
    return true;
}

bool SingleInstance::forward(const QStringList &urls)
{
    if (!m_bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(serviceName), QString::fromLatin1(objectPath), kApplicationInterface,
        urls.isEmpty() ? QStringLiteral("Activate") : QStringLiteral("Open"));
    // The arguments must match the slot's signature: Activate takes only the platform data, Open
    // takes the addresses before it.
    if (urls.isEmpty())
        call << QVariantMap();
    else
        call << urls << QVariantMap();
    // Blocks for at most 5 seconds; a timeout or an error comes back as an error message, which
    // gives false.
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, 5000);
    return reply.type() == QDBusMessage::ReplyMessage;
}

ApplicationAdaptor::ApplicationAdaptor(SingleInstance &owner) : QObject(&owner), m_owner(owner) {}

void ApplicationAdaptor::Activate(const QVariantMap &)
{
    Q_EMIT m_owner.activateRequested();
}

void ApplicationAdaptor::Open(const QStringList &uris, const QVariantMap &)
{
    Q_EMIT m_owner.openRequested(uris);
}

void ApplicationAdaptor::ActivateAction(const QString &, const QVariantList &, const QVariantMap &)
{
    Q_EMIT m_owner.activateRequested();
}

} // namespace tanviro
