// The local service program run as a child process on loopback.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QUrl>

namespace tanviro::e2e {

class ServiceProcess
{
public:
    // Starts the program on the database file and port (0: a free one) and
    // waits for the base URL on its first stdout line.
    ServiceProcess(const QString &database, quint16 port = 0);
    // Stops the program when it still runs.
    ~ServiceProcess();
    ServiceProcess(const ServiceProcess &) = delete;
    ServiceProcess &operator=(const ServiceProcess &) = delete;

    // Whether the program printed its URL (empty otherwise).
    bool started() const { return m_baseUrl.isValid(); }
    const QUrl &baseUrl() const { return m_baseUrl; }
    quint16 port() const { return static_cast<quint16>(m_baseUrl.port()); }

    // Sends SIGTERM and waits; true when the program ended with status 0.
    bool stop();
    // Stops the program where it is (SIGSTOP) and lets it go on (SIGCONT):
    // meanwhile its port takes connections and answers none, as a service
    // that hangs. Stopping lets a paused program go on first.
    void pause();
    void resume();
    // Everything the program wrote to stderr so far (where its codes go).
    QByteArray standardError();

private:
    QProcess m_process;
    QUrl m_baseUrl;
    QByteArray m_stderr;
    bool m_paused = false;
};

} // namespace tanviro::e2e
