#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QUrl>

#include <optional>

class QNetworkAccessManager;

namespace tanviro::testing {

// One request as the fake service received it.
struct RecordedRequest
{
    QByteArray method;
    QByteArray rawPath;  // the path exactly as sent, escapes kept
    QByteArray rawQuery; // the query exactly as sent, without '?'; empty when none
    bool hasQuery = false;
    QList<QPair<QString, QString>> query; // decoded items, in order
    QMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;

    bool hasHeader(const QByteArray &name) const { return headers.contains(name.toLower()); }
    QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
};

// What the fake service answers to one method and path.
struct CannedReply
{
    int status = 200;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    bool dropConnection = false; // close the socket without answering
    // Announce a longer body than is sent, then close: a reply cut short.
    bool cutShort = false;
    // Keep the request unanswered until the test releases it (releaseNext).
    bool hold = false;
    // Answer only after this many milliseconds of the event loop.
    int delayMs = 0;
};

// A tiny HTTP/1.1 service on loopback for the REST client's tests: it records
// every request and answers from a table keyed by method and raw path; a
// request with no entry gets 404 "no canned reply".
class FakeService : public QObject
{
public:
    FakeService();
    ~FakeService() override;

    // The service's base URL, e.g. "http://127.0.0.1:<port>/api/v1".
    QUrl url(const QString &path = QStringLiteral("/api/v1")) const;

    void answer(const QByteArray &method, const QByteArray &rawPath, CannedReply reply);
    void answerJson(const QByteArray &method, const QByteArray &rawPath, const QByteArray &json,
                    int status = 200);
    // The reply to the method and path when the request's query holds the
    // item `name`=`value` (decoded), before the reply to the path alone: a
    // service that answers each level with its own records. answer() for the
    // method and path drops these.
    void answerWhere(const QByteArray &method, const QByteArray &rawPath, const QString &name,
                     const QString &value, CannedReply reply);
    // Passes every request without a canned reply on to the service at
    // `origin` ("http://127.0.0.1:<port>") as it came, and answers with what
    // that service answers (a redirect as a redirect); 502 when it does not.
    void forwardUnansweredTo(const QUrl &origin);

    // Unreachable, the service takes no connection on its port (each is
    // refused) until it is made reachable again, on the same port.
    void setReachable(bool reachable);

    const QList<RecordedRequest> &requests() const { return m_requests; }
    const RecordedRequest &lastRequest() const { return m_requests.constLast(); }
    void clear() { m_requests.clear(); }

    // Requests answered by a reply with `hold` set, waiting in arrival order.
    qsizetype heldCount() const { return m_held.size(); }
    // The method and raw path of the oldest held request, e.g. "GET /api/v1/x".
    QByteArray nextHeld() const;
    // Answers the oldest held request with the reply it was held with (a
    // client that gave up in the meantime gets nothing); false when none waits.
    bool releaseNext();
    // The same for the newest held request.
    bool releaseLast();
    void releaseAll();
    // Runs the event loop until `count` requests are held or, false, until
    // `timeoutMs` passed.
    bool waitForHeld(qsizetype count = 1, int timeoutMs = 5000);
    // Runs the event loop until `count` requests arrived in all or, false,
    // until `timeoutMs` passed.
    bool waitForRequests(qsizetype count, int timeoutMs = 5000);

private:
    struct Held
    {
        QPointer<class QTcpSocket> socket;
        QByteArray route;
        CannedReply reply;
    };

    void onConnection();
    void release(const Held &held);
    void serve(class QTcpSocket *socket);
    void forward(class QTcpSocket *socket, const RecordedRequest &request);
    static void send(class QTcpSocket *socket, const CannedReply &reply);

    QTcpServer m_server;
    quint16 m_port = 0; // the port it listens on, kept while it is unreachable
    // While unreachable: a socket bound to the port and not listening, so a
    // connection is refused and no other socket takes the port meanwhile.
    int m_portHold = -1;
    struct QueryReply
    {
        QByteArray method;
        QByteArray rawPath;
        QPair<QString, QString> item;
        CannedReply reply;
    };
    // The canned reply for the request, when there is one.
    std::optional<CannedReply> cannedFor(const RecordedRequest &request) const;

    QMap<QPair<QByteArray, QByteArray>, CannedReply> m_table;
    QList<QueryReply> m_queryTable;
    QList<RecordedRequest> m_requests;
    QList<Held> m_held;
    QUrl m_upstream;
    QNetworkAccessManager *m_network = nullptr;
};

} // namespace tanviro::testing
