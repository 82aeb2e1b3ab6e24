#include "http/guarded_tcp_server.h"

#include "http/request_stream.h"

#include <QTcpSocket>
#include <QTimer>

#include <sys/resource.h>
#include <sys/socket.h>

#include <algorithm>
#include <limits>

namespace tanviro::service {

namespace {

// A refused connection still reads and drops what comes until the client has
// been quiet this long, and at the most this long in all.
constexpr int lingerMs = 2000;
constexpr int maxLingerMs = 30'000;
// Descriptors kept free of connections: the database, the files a route
// reads, the listening socket, the event loop's own, and the refusals on
// their way out.
constexpr int reservedDescriptors = 64;
constexpr int maxRefusing = 16;

QByteArray refusal(int status, const char *reason, const QByteArray &error)
{
    const QByteArray body = "{\"error\":\"" + error + "\"}";
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason +
           "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

QByteArray refusal(RequestStream::Verdict verdict)
{
    switch (verdict) {
    case RequestStream::Verdict::headTooLarge:
        return refusal(431, "Request Header Fields Too Large", "headers_too_large");
    case RequestStream::Verdict::lengthRequired:
        return refusal(411, "Length Required", "length_required");
    case RequestStream::Verdict::conflictingLengths:
        return refusal(400, "Bad Request", "conflicting_lengths");
    default:
        return refusal(413, "Payload Too Large", "body_too_large");
    }
}

// Sends the answer and ends the connection: once the answer is out, the
// sending side closes; what the client still sends (the rest of a body it is
// uploading) is read and dropped until it has been quiet for a moment, so
// that it reads the answer instead of a reset.
void answerAndClose(QTcpSocket *socket, const QByteArray &answer)
{
    auto *quiet = new QTimer(socket);
    quiet->setSingleShot(true);
    QObject::connect(quiet, &QTimer::timeout, socket, &QTcpSocket::abort);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, quiet] {
        socket->read(socket->bytesAvailable());
        quiet->start(lingerMs);
    });
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [socket] {
        if (socket->bytesToWrite() == 0)
            ::shutdown(static_cast<int>(socket->socketDescriptor()), SHUT_WR);
    });
    socket->write(answer);
    socket->flush(); // handed to the system now: a refusal ended early still delivers it
    quiet->start(lingerMs);
    QTimer::singleShot(maxLingerMs, socket, &QTcpSocket::abort);
}

// One connection's guard, connected before the HTTP server's own reader, so
// that it sees each new piece of the stream first (peeked, not taken) and can
// stop it; and its clock: the head timeout runs from the connection's start
// and from the first byte of each later head, the idle timeout from the last
// byte read or written otherwise.
class ConnectionWatch : public QObject
{
public:
    ConnectionWatch(QTcpSocket *socket, const ConnectionLimits &limits)
        : QObject(socket), m_socket(socket), m_stream(limits.maxBodyBytes), m_limits(limits)
    {
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, &ConnectionWatch::expire);
        connect(socket, &QTcpSocket::readyRead, this, &ConnectionWatch::takeBytes);
        connect(socket, &QTcpSocket::bytesWritten, this, [this] {
            if (m_waiting == Wait::idle)
                wait(Wait::idle);
        });
        wait(Wait::head);
    }

private:
    enum class Wait { head, idle, none };

    void wait(Wait what)
    {
        m_waiting = what;
        m_timer.start(what == Wait::head ? m_limits.headTimeout : m_limits.idleTimeout);
    }

    void takeBytes()
    {
        if (m_waiting == Wait::none) {
            m_socket->read(m_socket->bytesAvailable()); // closing: kept from the server
            return;
        }
        const RequestStream::Verdict verdict = m_stream.feed(m_socket->peek(m_socket->bytesAvailable()));
        if (verdict != RequestStream::Verdict::go) {
            close(refusal(verdict));
            return;
        }
        if (m_stream.phase() != RequestStream::Phase::head)
            wait(Wait::idle);
        else if (m_waiting != Wait::head)
            wait(Wait::head);
    }

    void expire()
    {
        if (m_stream.phase() == RequestStream::Phase::head) {
            close(refusal(408, "Request Timeout", "request_timeout"));
            return;
        }
        m_waiting = Wait::none;
        m_socket->abort();
    }

    // Nothing more reaches the server, and nothing more is kept.
    void close(const QByteArray &answer)
    {
        m_waiting = Wait::none;
        m_timer.stop();
        m_socket->read(m_socket->bytesAvailable());
        answerAndClose(m_socket, answer);
    }

    QTcpSocket *m_socket;
    RequestStream m_stream;
    ConnectionLimits m_limits;
    QTimer m_timer;
    Wait m_waiting = Wait::head;
};

} // namespace

int connectionCap()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 1024 - reservedDescriptors;
    const rlim_t soft = std::min<rlim_t>(limit.rlim_cur, std::numeric_limits<int>::max());
    return std::max(1, static_cast<int>(soft) - reservedDescriptors);
}

qint64 raiseDescriptorLimit(qint64 wanted)
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return -1;
    const auto target = static_cast<rlim_t>(wanted);
    if (limit.rlim_cur < target) {
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max == RLIM_INFINITY ? target : std::min(target, limit.rlim_max);
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0)
            limit = raised;
    }
    return limit.rlim_cur == RLIM_INFINITY ? std::numeric_limits<qint64>::max()
                                           : static_cast<qint64>(limit.rlim_cur);
}

GuardedTcpServer::GuardedTcpServer(ConnectionLimits limits, QObject *parent)
    : QTcpServer(parent), m_limits(limits),
      m_cap(limits.maxConnections > 0 ? std::min(limits.maxConnections, connectionCap()) : connectionCap())
{}

void GuardedTcpServer::incomingConnection(qintptr descriptor)
{
    if (m_open >= m_cap) {
        refuseBusy(descriptor);
        return;
    }
    auto *socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    ++m_open;
    connect(socket, &QTcpSocket::disconnected, this, [this] { --m_open; });
    new ConnectionWatch(socket, m_limits);
    addPendingConnection(socket);
}

void GuardedTcpServer::refuseBusy(qintptr descriptor)
{
    auto *socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    // The refusals' room is kept by ending the oldest refusal, whose answer
    // has long been sent: every newest connection gets its answer.
    m_refusals.removeAll(nullptr);
    if (m_refusals.size() >= maxRefusing)
        delete m_refusals.takeFirst().data();
    m_refusals.append(socket);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    answerAndClose(socket, refusal(503, "Service Unavailable", "too_many_connections"));
}

} // namespace tanviro::service
