#include "http/body_limit.h"

#include <QTcpSocket>
#include <QTimer>

#include <sys/socket.h>

#include <algorithm>
#include <memory>

namespace tanviro::service {

namespace {

// The value of a header in a head (names compared without case), or empty.
QByteArray headerValue(const QByteArray &head, const QByteArray &name)
{
    for (const QByteArray &line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

constexpr int lingerMs = 2000;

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
    default:
        return refusal(413, "Payload Too Large", "body_too_large");
    }
}

} // namespace

RequestStream::Verdict RequestStream::startBody()
{
    const QByteArray head = m_pending;
    m_pending.clear();
    if (!headerValue(head, "transfer-encoding").isEmpty())
        return Verdict::lengthRequired;
    bool isNumber = false;
    const QByteArray length = headerValue(head, "content-length");
    m_remaining = length.isEmpty() ? 0 : length.toLongLong(&isNumber);
    if (!length.isEmpty() && (!isNumber || m_remaining < 0))
        m_remaining = 0; // the server answers a malformed length itself
    if (m_remaining > m_maxBodyBytes)
        return Verdict::tooLarge;
    m_state = m_remaining > 0 ? State::body : State::head;
    return Verdict::go;
}

RequestStream::Verdict RequestStream::feed(const QByteArray &bytes)
{
    qsizetype at = 0;
    while (m_state != State::refused && at < bytes.size()) {
        switch (m_state) {
        case State::head: {
            const qsizetype before = m_pending.size();
            m_pending += bytes.mid(at);
            // The blank line may straddle two pieces of the stream.
            const qsizetype blank = m_pending.indexOf("\r\n\r\n", std::max<qsizetype>(0, before - 3));
            if (blank < 0) {
                at = bytes.size();
                if (m_pending.size() > maxHeadBytes)
                    m_verdict = Verdict::headTooLarge;
                break;
            }
            at += blank + 4 - before;
            m_pending.truncate(blank + 4);
            m_verdict = startBody();
            break;
        }
        case State::body: {
            const qint64 taken = std::min<qint64>(m_remaining, bytes.size() - at);
            m_remaining -= taken;
            at += taken;
            if (m_remaining == 0)
                m_state = State::head;
            break;
        }
        case State::refused:
            break;
        }
        if (m_verdict != Verdict::go)
            m_state = State::refused;
    }
    return m_verdict;
}

BodyLimitedTcpServer::BodyLimitedTcpServer(qint64 maxBodyBytes, QObject *parent)
    : QTcpServer(parent), m_maxBodyBytes(maxBodyBytes)
{}

void BodyLimitedTcpServer::incomingConnection(qintptr descriptor)
{
    auto *socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    // Connected before the HTTP server's own reader, so this sees each new
    // piece of the stream first (peeked, not taken) and can stop it.
    auto stream = std::make_shared<RequestStream>(m_maxBodyBytes);
    auto refused = std::make_shared<bool>(false);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, stream, refused] {
        const RequestStream::Verdict verdict = stream->feed(socket->peek(socket->bytesAvailable()));
        if (verdict == RequestStream::Verdict::go)
            return;
        // Refused: nothing more reaches the server and nothing more is kept.
        socket->read(socket->bytesAvailable());
        if (*refused)
            return;
        *refused = true;
        socket->write(refusal(verdict));
        // Once the answer is out, the sending side closes; what the client
        // still sends is read and dropped for a moment, so that it reads the
        // answer instead of a reset, then the connection ends.
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [socket] {
            if (socket->bytesToWrite() > 0)
                return;
            ::shutdown(static_cast<int>(socket->socketDescriptor()), SHUT_WR);
            QTimer::singleShot(lingerMs, socket, [socket] { socket->abort(); });
        });
    });
    addPendingConnection(socket);
}

} // namespace tanviro::service
