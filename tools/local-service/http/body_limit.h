#pragma once

// The stand-in's limit on request bodies, kept before the HTTP server reads
// them: a body announced longer than the limit (Content-Length) is refused
// before any of it is read, with 413 {"error":"body_too_large"}. A body sent
// with a transfer coding (chunked) is refused at its head with 411
// {"error":"length_required"}: the application always announces its bodies,
// and the HTTP server would grow a chunked body one small piece at a time (a
// body of one-byte chunks costs it tens of bytes per byte). The connection
// closes after a refusal; what is refused never reaches the server, and
// nothing more of it is kept.

#include <QByteArray>
#include <QTcpServer>

namespace tanviro::service {

// Follows one connection's request stream as its bytes arrive: heads and
// announced bodies, request after request.
class RequestStream
{
public:
    enum class Verdict { go, tooLarge, headTooLarge, lengthRequired };

    explicit RequestStream(qint64 maxBodyBytes) : m_maxBodyBytes(maxBodyBytes) {}

    // Takes the next bytes of the stream; once refused, stays refused.
    Verdict feed(const QByteArray &bytes);

    // Heads are refused beyond this size.
    static constexpr qsizetype maxHeadBytes = 64 * 1024;

private:
    enum class State { head, body, refused };

    Verdict startBody();

    qint64 m_maxBodyBytes;
    State m_state = State::head;
    Verdict m_verdict = Verdict::go;
    QByteArray m_pending;   // a head not complete yet
    qint64 m_remaining = 0; // bytes left of a body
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
