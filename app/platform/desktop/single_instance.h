#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace tanviro {

// One running application per session: the first process owns the bus name
// and serves org.freedesktop.Application at the object path of that name; a
// later process hands its addresses over and exits. With no session bus the
// process runs alone.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *serviceName = "com.kestrio.tanviro";
    static constexpr const char *objectPath = "/com/kestrio/tanviro";

    explicit SingleInstance(QDBusConnection bus, QObject *parent = nullptr);

    // Takes the bus name and serves the interface; false when another
    // process holds it. True with no bus at all (nothing to hand over to).
    bool claim();
    // Asks the running process to open the addresses (or, with none, to come
    // forward); false when nothing answered.
    bool forward(const QStringList &urls);

Q_SIGNALS:
    // Another process (or the desktop) asked to bring a window forward.
    void activateRequested();
    // Another process (or the desktop) asked to open these addresses.
    void openRequested(const QStringList &urls);

private:
    QDBusConnection m_bus;
};

// org.freedesktop.Application, served for a SingleInstance.
class ApplicationAdaptor : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    explicit ApplicationAdaptor(SingleInstance &owner);

public Q_SLOTS:
    void Activate(const QVariantMap &platformData);
    void Open(const QStringList &uris, const QVariantMap &platformData);
    void ActivateAction(const QString &name, const QVariantList &parameter, const QVariantMap &platformData);

private:
    SingleInstance &m_owner;
};

} // namespace tanviro
