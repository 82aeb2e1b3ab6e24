#pragma once

// What the stand-in checks of a connection's request stream before the HTTP
// server reads it: a body announced longer than the limit (Content-Length) is
// refused before any of it is read (413 {"error":"body_too_large"}); a body
// sent with a transfer coding (chunked) at its head (411
// {"error":"length_required"}): the application always announces its bodies,
// and the HTTP server would grow a chunked body one small piece at a time; a
// head announcing two different lengths (400 {"error":"conflicting_lengths"}):
// which of them the body follows is anyone's guess, so nothing of it is done;
// and a head longer than 64 KB (431 {"error":"headers_too_large"}), however
// it arrives.

#include <QByteArray>

namespace tanviro::service {

// Follows one connection's request stream as its bytes arrive: heads and
// announced bodies, request after request.
class RequestStream
{
public:
    enum class Verdict { go, tooLarge, headTooLarge, lengthRequired, conflictingLengths };
    // Where the stream is: between requests, inside a head, inside a body.
    enum class Phase { between, head, body };

    explicit RequestStream(qint64 maxBodyBytes) : m_maxBodyBytes(maxBodyBytes) {}

    // Takes the next bytes of the stream; once refused, stays refused.
    Verdict feed(const QByteArray &bytes);
    Phase phase() const;

    // Heads are refused beyond this size.
    static constexpr qsizetype maxHeadBytes = 64 * 1024;

private:
    enum class State { head, body, refused };

    Verdict startBody(const QByteArray &head);

    qint64 m_maxBodyBytes;
    State m_state = State::head;
    Verdict m_verdict = Verdict::go;
    QByteArray m_pending;   // a head not complete yet
    qint64 m_remaining = 0; // bytes left of a body
};

} // namespace tanviro::service
