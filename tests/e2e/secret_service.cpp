/*
 * Runs a keyring daemon as a child process for as long as the object lives, with its home and XDG
 * folders redirected under the test's folder. Success is judged by the service's name appearing on
 * the session bus, not by the process having started.
 */
#include "secret_service.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>

namespace tanviro::e2e {

namespace {

const QString secretsName = QStringLiteral("org.freedesktop.secrets");

bool secretsOnTheBus()
{
    // There is no interface without a bus connection, and a failed query gives false, so both
    // count as not registered.
    QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
    return bus && bus->isServiceRegistered(secretsName).value();
}

} // namespace

PrivateSecretService::PrivateSecretService(const QString &folder)
{
    const QDir root(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name :
         {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        // XDG_DATA_HOME, for example, becomes the subfolder xdg_data_home; the rest of the
        // environment is inherited unchanged.
        const QString path = root.filePath(QString::fromLatin1(name).toLower());
        root.mkpath(path);
        environment.insert(QString::fromLatin1(name), path);
    }
    // A runtime folder must be accessible to its owner alone. The name here has to match the
    // lower-cased one made in the loop.
    QFile::setPermissions(root.filePath(QStringLiteral("xdg_runtime_dir")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_daemon.setProcessEnvironment(environment);
    m_daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_daemon.start(
        QStringLiteral("gnome-keyring-daemon"),
        {QStringLiteral("--foreground"), QStringLiteral("--unlock"), QStringLiteral("--components=secrets")});
    if (!m_daemon.waitForStarted())
        return;
    // The password of the new keyring, read until the end of the input.
    m_daemon.write("throwaway");
    m_daemon.waitForBytesWritten();
    // Closing the channel marks the end of the password; without it the daemon would go on
    // reading.
    m_daemon.closeWriteChannel();
    const QDeadlineTimer deadline(15000);
    while (!secretsOnTheBus() && m_daemon.state() == QProcess::Running && !deadline.hasExpired())
        QThread::msleep(50);
    // Asked once more because the loop can also end without the name on the bus.
    m_started = secretsOnTheBus();
}

PrivateSecretService::~PrivateSecretService()
{
    if (m_daemon.state() == QProcess::NotRunning)
        return;
    m_daemon.terminate();
    // Five seconds to end by itself, then it is killed and waited for, so that no daemon outlives
    // the object.
    if (!m_daemon.waitForFinished(5000)) {
        m_daemon.kill();
        m_daemon.waitForFinished();
    }
}

} // namespace tanviro::e2e
