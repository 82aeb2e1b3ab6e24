/*
 * Answers HTTP requests on a loopback port with replies a test has prepared. onConnection() hooks
 * each new socket to serve(), which gathers bytes until takeRequest() can cut out a whole request,
 * records it and looks up its reply through cannedFor(). That reply is sent at once, after a
 * delay, or after the test releases it from the held list; a request without one goes through
 * forward() or gets a 404. All of it runs on the event loop of the thread that owns the service,
 * so a test must keep that loop turning, for example with the waitFor methods.
 */
#include "api/testing/fake_service.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QTimer>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

namespace tanviro::testing {

namespace {

// A socket bound to the loopback port without listening: no connection to
// the port is taken, and the system gives the port to no other socket (a
// client's connection elsewhere would otherwise get it as its own port and
// keep the service from listening on it again). -1 when it cannot be bound.
int holdPort(quint16 port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    // The service is the side that closes its connections, so finished ones can linger on this
    // port in the TIME_WAIT state; without SO_REUSEADDR they could make the bind fail.
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A status outside the list gets the neutral word "Status", so a 502 goes out as "502 Status";
// HTTP clients decide by the number, not by this text.
QByteArray reasonFor(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 307:
        return "Temporary Redirect";
    case 404:
        return "Not Found";
    default:
        return "Status";
    }
}

// Parses one complete request at the start of `buffer`; returns false while
// more bytes are needed.
bool takeRequest(QByteArray &buffer, RecordedRequest &out)
{
    // The blank line ends the head. Until it has arrived nothing is taken from the buffer, so the
    // caller can keep the bytes and try again with more.
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return false;
    // Splitting at '\n' leaves a '\r' at the end of each line, which the trimmed() calls below
    // take off.
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    RecordedRequest request;
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    const QByteArray target = requestLine.value(1);
    const qsizetype question = target.indexOf('?');
    request.rawPath = question < 0 ? target : target.left(question);
    // A bare '?' still counts as a query: "/x?" gives hasQuery true, an empty rawQuery and one
    // item whose name and value are empty.
    if (question >= 0) {
        request.hasQuery = true;
        request.rawQuery = target.mid(question + 1);
        for (const QByteArray &item : request.rawQuery.split('&')) {
            // Only the first '=' divides an item, so "a=b=c" gives the name "a" and the value
            // "b=c", while "a" alone reads the same as "a=". Percent escapes are decoded
            // afterwards, so an escaped '&' or '=' stays part of its text; a '+' stays a plus
            // sign.
            const qsizetype equals = item.indexOf('=');
            const QByteArray name = equals < 0 ? item : item.left(equals);
            const QByteArray value = equals < 0 ? QByteArray() : item.mid(equals + 1);
            request.query.append({QUrl::fromPercentEncoding(name), QUrl::fromPercentEncoding(value)});
        }
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        // Lines without a colon, or with nothing before it, are skipped. A header sent twice keeps
        // its last value, because the insert replaces the earlier one.
        if (colon > 0)
            request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    const qsizetype length = request.headers.value("content-length", "0").toLongLong();
    // The 4 is the length of the blank-line marker. With headEnd 60 and a content length of 10,
    // the request is complete at 74 bytes; at 73 the buffer is left as it is.
    if (buffer.size() < headEnd + 4 + length)
        return false;
    // The body has to be copied out before the request is removed from the buffer; bytes after it
    // stay at the front for a later call.
    request.body = buffer.mid(headEnd + 4, length);
    buffer.remove(0, headEnd + 4 + length);
    out = std::move(request);
    return true;
}

} // namespace

// No port is given, so the system picks a free one. It is remembered because serverPort() no
// longer tells it once the server is closed, and setReachable() has to listen on the same one
// again.
FakeService::FakeService()
{
    m_server.listen(QHostAddress::LocalHost);
    m_port = m_server.serverPort();
    connect(&m_server, &QTcpServer::newConnection, this, &FakeService::onConnection);
}

FakeService::~FakeService()
{
    if (m_portHold >= 0)
        ::close(m_portHold);
}

void FakeService::setReachable(bool reachable)
{
    if (!reachable) {
        // A second call while already unreachable must stop here, or a new descriptor would
        // overwrite m_portHold and the first would never be closed.
        if (!m_server.isListening())
            return;
        // The listener has to go first: the port cannot be bound a second time while a socket is
        // still listening on it. Connections already accepted are not closed by this.
        m_server.close();
        m_portHold = holdPort(m_port);
        return;
    }
    if (m_server.isListening())
        return;
    if (m_portHold >= 0) {
        ::close(m_portHold);
        // Back to -1, so that the destructor does not close the same descriptor number again,
        // which may by then belong to something else.
        m_portHold = -1;
    }
    // Should another socket hold the port for a moment, listening waits for
    // it: a service that stayed unreachable would fail the test elsewhere.
    const QDeadlineTimer deadline(std::chrono::seconds(10));
    // The retries sleep without running the event loop, so nothing else on this thread moves on
    // meanwhile. After ten seconds the whole test process is ended.
    while (!m_server.listen(QHostAddress::LocalHost, m_port)) {
        if (deadline.hasExpired())
            qFatal("the fake service cannot listen on port %u again: %s", unsigned(m_port),
                   qPrintable(m_server.errorString()));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

QUrl FakeService::url(const QString &path) const
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(m_port);
    url.setPath(path);
    return url;
}

// Since this also clears the query-specific replies of the route, a test that wants both kinds
// calls answer() first and answerWhere() after it.
void FakeService::answer(const QByteArray &method, const QByteArray &rawPath, CannedReply reply)
{
    m_table.insert({method, rawPath}, std::move(reply));
    m_queryTable.removeIf(
        [&](const QueryReply &entry) { return entry.method == method && entry.rawPath == rawPath; });
}

void FakeService::answerJson(const QByteArray &method, const QByteArray &rawPath, const QByteArray &json,
                             int status)
{
    answer(method, rawPath, CannedReply{status, json, {{"Content-Type", "application/json"}}, false});
}

void FakeService::answerWhere(const QByteArray &method, const QByteArray &rawPath, const QString &name,
                              const QString &value, CannedReply reply)
{
    // An entry for the same route and item is replaced in its place, which keeps its rank in the
    // search order of cannedFor().
    for (QueryReply &entry : m_queryTable) {
        if (entry.method == method && entry.rawPath == rawPath && entry.item == qMakePair(name, value)) {
            entry.reply = std::move(reply);
            return;
        }
    }
    m_queryTable.append({method, rawPath, {name, value}, std::move(reply)});
}

// Query-specific entries are tried in the order they were added and the first match wins. With
// entries for level=N5 and then limit=10, a request with "?limit=10&level=N5" gets the level
// reply, whatever the order of its own items.
std::optional<CannedReply> FakeService::cannedFor(const RecordedRequest &request) const
{
    for (const QueryReply &entry : m_queryTable) {
        if (entry.method == request.method && entry.rawPath == request.rawPath &&
            request.query.contains(entry.item))
            return entry.reply;
    }
    if (const auto found = m_table.constFind({request.method, request.rawPath}); found != m_table.cend())
        return *found;
    return std::nullopt;
}

void FakeService::onConnection()
{
    // One signal may stand for several waiting connections, so the queue is emptied each time.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        // The socket deletes itself once disconnected, so code that answers later holds it in a
        // QPointer and checks that before use.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
    }
}

void FakeService::serve(QTcpSocket *socket)
{
    // A request may arrive in several pieces. What is still incomplete is kept in a property of
    // the socket, so each connection has its own remainder, and is put in front of the newly read
    // bytes.
    QByteArray buffer = socket->property("pending").toByteArray() + socket->readAll();
    RecordedRequest request;
    // Each path through the body returns, so one pass handles one request; this fits the
    // "Connection: close" that send() announces.
    while (takeRequest(buffer, request)) {
        // Recorded before a reply is chosen, so held, delayed, dropped and forwarded requests
        // count for waitForRequests() too.
        m_requests.append(request);
        const std::optional<CannedReply> canned = cannedFor(request);
        if (!m_upstream.isEmpty() && !canned) {
            forward(socket, request);
            return;
        }
        CannedReply reply = canned.value_or(CannedReply{404, "no canned reply", {}, false});
        if (reply.hold) {
            // This changes only the local copy. The table entry keeps its hold, so the next
            // request for the same route is held as well.
            reply.hold = false;
            m_held.append({socket, request.method + ' ' + request.rawPath, std::move(reply)});
            return;
        }
        if (reply.delayMs > 0) {
            const QPointer<QTcpSocket> target(socket);
            // The reply is captured by value because the local one is gone when the timer fires.
            // The client may have left by then too, which the pointer check covers.
            QTimer::singleShot(reply.delayMs, this, [target, reply] {
                if (target)
                    send(target, reply);
            });
            return;
        }
        send(socket, reply);
        return;
    }
    socket->setProperty("pending", buffer);
}

void FakeService::forwardUnansweredTo(const QUrl &origin)
{
    m_upstream = origin;
}

void FakeService::forward(QTcpSocket *socket, const RecordedRequest &request)
{
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    // The address is joined from raw bytes, so the escapes in the path and query are not decoded
    // and encoded anew on the way.
    QByteArray target = m_upstream.toEncoded(QUrl::StripTrailingSlash) + request.rawPath;
    if (request.hasQuery)
        target += '?' + request.rawQuery;
    QNetworkRequest out(QUrl::fromEncoded(target));
    out.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    for (auto it = request.headers.cbegin(); it != request.headers.cend(); ++it) {
        // These three belong to the connection between client and fake service; the network
        // manager sets its own for the onward request.
        if (it.key() != "host" && it.key() != "content-length" && it.key() != "connection")
            out.setRawHeader(it.key(), it.value());
    }
    // Without the client's own Accept-Encoding the manager unpacks the body.
    const bool unpacked = !request.hasHeader("accept-encoding");
    QNetworkReply *reply = m_network->sendCustomRequest(out, request.method, request.body);
    const QPointer<QTcpSocket> client(socket);
    connect(reply, &QNetworkReply::finished, this, [reply, client, unpacked] {
        reply->deleteLater();
        CannedReply answer;
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Without an HTTP status no reply came from the other service, for example because the
        // connection was refused. The client then gets a 502 with the error text as its body.
        if (answer.status == 0) {
            answer.status = 502;
            answer.body = reply->errorString().toUtf8();
        } else {
            answer.body = reply->readAll();
            for (const auto &[name, value] : reply->rawHeaderPairs()) {
                const QByteArray lower = name.toLower();
                // send() writes its own length and connection headers, and the body is already
                // joined from its chunks. A content-encoding header would misdescribe a body the
                // manager has unpacked, so it stays only when the client asked for an encoding
                // itself.
                if (lower != "content-length" && lower != "connection" && lower != "transfer-encoding" &&
                    !(unpacked && lower == "content-encoding"))
                    answer.headers.append({name, value});
            }
        }
        if (client)
            send(client, answer);
    });
}

void FakeService::send(QTcpSocket *socket, const CannedReply &reply)
{
    if (reply.dropConnection) {
        // Closes at once without writing anything, so the client sees the connection end with no
        // status line.
        socket->abort();
        return;
    }
    QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonFor(reply.status) + "\r\n";
    for (const auto &[name, value] : reply.headers)
        out += name + ": " + value + "\r\n";
    // With cutShort, a body of 20 bytes is announced as 120; the client gets 20 and then the
    // close, and can tell that the rest is missing.
    const qsizetype announced = reply.body.size() + (reply.cutShort ? 100 : 0);
    out += "Content-Length: " + QByteArray::number(announced) + "\r\n";
    out += "Connection: close\r\n\r\n";
    out += reply.body;
    socket->write(out);
    // Closes only after the bytes written above have gone out. The disconnected signal then has
    // the socket deleted.
    socket->disconnectFromHost();
}

QByteArray FakeService::nextHeld() const
{
    return m_held.isEmpty() ? QByteArray() : m_held.constFirst().route;
}

bool FakeService::releaseNext()
{
    if (m_held.isEmpty())
        return false;
    // The entry leaves the list even when its client has gone, so true means that a held request
    // was dealt with, not that a reply was sent.
    release(m_held.takeFirst());
    return true;
}

bool FakeService::releaseLast()
{
    if (m_held.isEmpty())
        return false;
    release(m_held.takeLast());
    return true;
}

void FakeService::release(const Held &held)
{
    if (held.socket && held.socket->state() == QAbstractSocket::ConnectedState) {
        // A delay on a held reply counts from its release.
        if (held.reply.delayMs > 0) {
            QTimer::singleShot(held.reply.delayMs, this, [target = held.socket, reply = held.reply] {
                if (target)
                    send(target, reply);
            });
        } else {
            send(held.socket, held.reply);
        }
    }
}

void FakeService::releaseAll()
{
    // This ends because release() does not run the event loop, so no new request can join the list
    // meanwhile. Replies with a delay are only scheduled when it returns.
    while (releaseNext()) {
    }
}

namespace {

template <typename Done> bool spinUntil(Done done, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QEventLoop loop;
    // The condition is tested before the deadline, so one that already holds gives true even with
    // a timeout of 0. Events are handled in rounds of about 10 ms, so that both tests are repeated
    // even under a steady stream of events.
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        loop.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

} // namespace

bool FakeService::waitForHeld(qsizetype count, int timeoutMs)
{
    return spinUntil([&] { return m_held.size() >= count; }, timeoutMs);
}

bool FakeService::waitForRequests(qsizetype count, int timeoutMs)
{
    // Counts the requests recorded since the last clear(), including those that came before this
    // call.
    return spinUntil([&] { return m_requests.size() >= count; }, timeoutMs);
}

} // namespace tanviro::testing
