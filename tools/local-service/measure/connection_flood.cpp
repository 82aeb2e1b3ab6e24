// tanviro-connection-flood: how the stand-in bears many idle connections.
// Run by hand (not built by default, not part of the tests):
//
//   tanviro-connection-flood [--connections N] [--nofile N] [--service FILE]
//
// Starts tanviro-local-service (or the program FILE, to compare builds) on a
// temporary database (with its descriptor
// limit set to --nofile, soft and hard, when given), opens N connections that
// send nothing, and prints: how a new client fares meanwhile (its status and
// time), the service's processor time and memory while they wait, how many of
// them it refused at once (503), and when it closed the rest; then how a new
// client fares once they are gone.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

namespace {

int connectTo(quint16 port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    // A connection the service never takes up gives up after 3 s.
    const timeval timeout{3, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A new client's GET /api/v1/health: the status (0: no answer within 15 s)
// and how long the answer took, in milliseconds.
std::pair<int, qint64> newClient(quint16 port)
{
    QElapsedTimer timer;
    timer.start();
    const int fd = connectTo(port);
    if (fd < 0)
        return {0, timer.elapsed()};
    const char request[] = "GET /api/v1/health HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    (void)!::write(fd, request, sizeof request - 1);
    pollfd wait{fd, POLLIN, 0};
    char answer[64] = {};
    int status = 0;
    if (::poll(&wait, 1, 15000) == 1 && ::read(fd, answer, sizeof answer - 1) > 12)
        status = QByteArray(answer + 9, 3).toInt();
    ::close(fd);
    return {status, timer.elapsed()};
}

// Processor time used so far (user and system), in milliseconds.
qint64 cpuMs(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = stat.readAll().split(')').last().trimmed().split(' ');
    return (fields.value(11).toLongLong() + fields.value(12).toLongLong()) * 1000 / sysconf(_SC_CLK_TCK);
}

QByteArray statusLine(qint64 pid, const char *key)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed();
    }
    return {};
}

int openDescriptors(qint64 pid)
{
    return static_cast<int>(QDir(QStringLiteral("/proc/%1/fd").arg(pid))
                                .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                                .size());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QCommandLineParser parser;
    const QCommandLineOption connectionsOption(QStringLiteral("connections"),
                                               QStringLiteral("Idle connections."), QStringLiteral("N"),
                                               QStringLiteral("1100"));
    const QCommandLineOption nofileOption(QStringLiteral("nofile"),
                                          QStringLiteral("The service's descriptor limit (soft and hard)."),
                                          QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption serviceOption(QStringLiteral("service"), QStringLiteral("The service program."),
                                           QStringLiteral("FILE"),
                                           QStringLiteral(TANVIRO_LOCAL_SERVICE_BINARY));
    parser.addOptions({connectionsOption, nofileOption, serviceOption});
    parser.process(app);
    const int connections = parser.value(connectionsOption).toInt();
    const rlim_t nofile = parser.value(nofileOption).toULong();

    QTemporaryDir folder;
    QProcess service;
    service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    service.setChildProcessModifier([nofile] {
        if (nofile > 0) {
            const rlimit limit{nofile, nofile};
            ::setrlimit(RLIMIT_NOFILE, &limit);
        }
    });
    service.start(parser.value(serviceOption),
                  {QStringLiteral("--db"), folder.filePath(QStringLiteral("service.sqlite"))});
    if (!service.waitForReadyRead(30000))
        return 1;
    const QUrl url(QString::fromUtf8(service.readLine()).trimmed());
    const auto port = static_cast<quint16>(url.port());
    const qint64 pid = service.processId();
    // Room for the connections here too, once the service has its own limit.
    rlimit own{};
    ::getrlimit(RLIMIT_NOFILE, &own);
    own.rlim_cur = own.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &own);
    std::printf("service pid %lld, descriptor limit %s, %d idle connections\n", pid,
                nofile > 0 ? QByteArray::number(quint64(nofile)).constData() : "as inherited", connections);
    std::printf("at rest: %d descriptors open, resident %s\n", openDescriptors(pid),
                statusLine(pid, "VmRSS:").constData());

    QElapsedTimer sinceFlood;
    sinceFlood.start();
    std::vector<pollfd> idle;
    for (int i = 0; i < connections; ++i) {
        const int fd = connectTo(port);
        if (fd >= 0)
            idle.push_back({fd, POLLIN, 0});
    }
    std::printf("opened %zu of %d connections in %lld ms\n", idle.size(), connections, sinceFlood.elapsed());
    QThread::msleep(500);

    const auto during = newClient(port);
    std::printf("new client during the flood: status %d after %lld ms\n", during.first, during.second);
    const qint64 cpuBefore = cpuMs(pid);
    QThread::msleep(3000);
    std::printf("service over 3 s with the connections idle: %lld ms of processor time, resident %s, "
                "%d descriptors open\n",
                cpuMs(pid) - cpuBefore, statusLine(pid, "VmRSS:").constData(), openDescriptors(pid));

    // Each idle connection ends with an answer (503) or a bare close.
    int refused = 0;
    int closed = 0;
    qint64 lastClose = 0;
    while (refused + closed < static_cast<int>(idle.size()) && sinceFlood.elapsed() < 90000) {
        if (::poll(idle.data(), idle.size(), 1000) <= 0)
            continue;
        for (pollfd &entry : idle) {
            if (entry.fd < 0 || !(entry.revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char buffer[512];
            const ssize_t got = ::read(entry.fd, buffer, sizeof buffer);
            if (got > 0 && QByteArray(buffer, static_cast<int>(got)).startsWith("HTTP/1.1 503"))
                ++refused;
            else if (got <= 0)
                ++closed;
            else
                continue;
            ::close(entry.fd);
            entry.fd = -1;
            lastClose = sinceFlood.elapsed();
        }
    }
    std::printf(
        "answered 503 at once: %d; closed by the service: %d, the last %lld ms after the flood began; "
        "still open: %d\n",
        refused, closed, lastClose, static_cast<int>(idle.size()) - refused - closed);

    const auto after = newClient(port);
    std::printf("new client afterwards: status %d after %lld ms; service %d descriptors open\n", after.first,
                after.second, openDescriptors(pid));
    service.terminate();
    service.waitForFinished(10000);
    return 0;
}
