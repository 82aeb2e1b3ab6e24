#pragma once

// The stand-in's limit on request bodies, kept before the HTTP server reads
// them: a body announced longer than the limit (Content-Length) is refused
// before any of it is read, and a chunked body as soon as it passes the
// limit. The client gets 413 {"error":"body_too_large"} and the connection
// closes; what is refused never reaches the server, and nothing more of it
// is kept.

#include <QByteArray>
#include <QTcpServer>

namespace tanviro::service {

// Follows one connection's request stream as its bytes arrive: heads,
// announced bodies and chunked bodies, request after request.
class RequestStream
{
public:
    enum class Verdict { go, tooLarge, headTooLarge };

    explicit RequestStream(qint64 maxBodyBytes) : m_maxBodyBytes(maxBodyBytes) {}

    // Takes the next bytes of the stream; once refused, stays refused.
    Verdict feed(const QByteArray &bytes);

    // Heads are refused beyond this size.
    static constexpr qsizetype maxHeadBytes = 64 * 1024;

private:
    enum class State { head, body, chunkSize, chunkData, chunkDataEnd, trailer, refused };

    Verdict startBody();
    bool takeLine(const QByteArray &bytes, qsizetype &at);

    qint64 m_maxBodyBytes;
    State m_state = State::head;
    Verdict m_verdict = Verdict::go;
    QByteArray m_pending;   // a head or line not complete yet
    qint64 m_remaining = 0; // bytes left of a body or chunk
    qint64 m_bodyBytes = 0; // of the current chunked body
};

// A TCP server whose connections carry a RequestStream ahead of whoever
// reads them (bind it to the HTTP server).
class BodyLimitedTcpServer : public QTcpServer
{
public:
    explicit BodyLimitedTcpServer(qint64 maxBodyBytes, QObject *parent = nullptr);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    qint64 m_maxBodyBytes;
};

} // namespace tanviro::service
