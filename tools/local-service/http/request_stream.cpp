#include "http/request_stream.h"

#include <QList>

#include <algorithm>

namespace tanviro::service {

namespace {

// Every value of a header in a head (names compared without case), a value
// given as a list ("5, 5") split into its items.
QList<QByteArray> headerValues(const QByteArray &head, const QByteArray &name)
{
    QList<QByteArray> values;
    for (const QByteArray &line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0 || line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) != 0)
            continue;
        for (const QByteArray &item : line.mid(colon + 1).split(','))
            values.append(item.trimmed());
    }
    return values;
}

// Where a head ends (the index after its blank line), or -1. Lines end in
// CRLF or, as the HTTP server takes them too, in a bare LF.
qsizetype headEnd(const QByteArray &text, qsizetype from)
{
    for (qsizetype lf = text.indexOf('\n', from); lf >= 0; lf = text.indexOf('\n', lf + 1)) {
        if (lf + 1 < text.size() && text.at(lf + 1) == '\n')
            return lf + 2;
        if (lf + 2 < text.size() && text.at(lf + 1) == '\r' && text.at(lf + 2) == '\n')
            return lf + 3;
    }
    return -1;
}

} // namespace

RequestStream::Verdict RequestStream::startBody(const QByteArray &head)
{
    if (head.size() > maxHeadBytes)
        return Verdict::headTooLarge;
    if (!headerValues(head, "transfer-encoding").isEmpty())
        return Verdict::lengthRequired;
    const QList<QByteArray> lengths = headerValues(head, "content-length");
    if (std::any_of(lengths.cbegin(), lengths.cend(),
                    [&](const QByteArray &v) { return v != lengths.first(); }))
        return Verdict::conflictingLengths;
    bool isNumber = false;
    m_remaining = lengths.isEmpty() ? 0 : lengths.first().toLongLong(&isNumber);
    if (!lengths.isEmpty() && (!isNumber || m_remaining < 0))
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
            const qsizetype end = headEnd(m_pending, std::max<qsizetype>(0, before - 2));
            if (end < 0) {
                at = bytes.size();
                if (m_pending.size() > maxHeadBytes)
                    m_verdict = Verdict::headTooLarge;
                break;
            }
            at += end - before;
            m_pending.truncate(end);
            const QByteArray head = std::exchange(m_pending, QByteArray());
            m_verdict = startBody(head);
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

RequestStream::Phase RequestStream::phase() const
{
    if (m_state == State::body)
        return Phase::body;
    return m_pending.isEmpty() ? Phase::between : Phase::head;
}

} // namespace tanviro::service
