/*
 * Starts the service program, learns its address from the first line it prints, and controls it
 * with signals until the object goes. An address that is not accepted leaves the base URL empty,
 * which is how a failed start shows.
 */
#include "service_process.h"

#include <csignal>

namespace tanviro::e2e {

namespace {

constexpr int startWaitMs = 15000;
constexpr int stopWaitMs = 15000;

} // namespace

ServiceProcess::ServiceProcess(const QString &database, quint16 port)
{
    m_process.start(QStringLiteral(TANVIRO_LOCAL_SERVICE_BINARY),
                    {QStringLiteral("--db"), database, QStringLiteral("--port"), QString::number(port),
                     QStringLiteral("--content"), QStringLiteral(TANVIRO_SAMPLE_CONTENT_DIR)});
    if (!m_process.waitForStarted(startWaitMs))
        return;
    // Output can arrive in pieces, so this waits until a whole line is there; each wait has its
    // own 15 seconds, and one that brings nothing ends the loop.
    while (!m_process.canReadLine() && m_process.waitForReadyRead(startWaitMs)) {
    }
    const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
    const QUrl url(line, QUrl::StrictMode);
    // Only a loopback URL with an explicit port is accepted, because port() reads the port from
    // it.
    if (url.isValid() && url.host() == QLatin1String("127.0.0.1") && url.port() > 0)
        m_baseUrl = url;
}

ServiceProcess::~ServiceProcess()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    if (!stop()) {
        m_process.kill();
        m_process.waitForFinished(stopWaitMs);
    }
}

bool ServiceProcess::stop()
{
    // A program that has already ended gives false, so a second stop does not report success.
    if (m_process.state() == QProcess::NotRunning)
        return false;
    // A process held by SIGSTOP does not act on SIGTERM until it continues, so the wait below
    // would run out.
    resume();
    m_process.terminate();
    const bool ended = m_process.waitForFinished(stopWaitMs);
    m_stderr += m_process.readAllStandardError();
    return ended && m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
}

void ServiceProcess::pause()
{
    if (m_paused || m_process.state() == QProcess::NotRunning)
        return;
    ::kill(static_cast<pid_t>(m_process.processId()), SIGSTOP);
    m_paused = true;
}

void ServiceProcess::resume()
{
    if (!m_paused)
        return;
    ::kill(static_cast<pid_t>(m_process.processId()), SIGCONT);
    m_paused = false;
}

QByteArray ServiceProcess::standardError()
{
    // Reading drains the process's buffer, so the text is gathered in m_stderr and each call
    // answers all of it so far.
    m_stderr += m_process.readAllStandardError();
    return m_stderr;
}

} // namespace tanviro::e2e
