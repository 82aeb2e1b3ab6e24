#include "holding_relay.h"

#include <QTcpSocket>

#include <algorithm>
#include <utility>

namespace tanviro::e2e {

// One connection of the application and its own connection to the service.
// The application's bytes go on whole requests at a time (a head, then the
// body its Content-Length gives), so a request can be held from its first
// byte; the service's bytes go on as they come unless a reply is held.
class HoldingRelay::Link : public QObject
{
public:
    Link(HoldingRelay &relay, QTcpSocket *client) : QObject(&relay), m_relay(relay), m_client(client)
    {
        m_client->setParent(this);
        m_service = new QTcpSocket(this);
        connect(m_client, &QTcpSocket::readyRead, this, [this] {
            m_fromClient += m_client->readAll();
            pass();
        });
        connect(m_client, &QTcpSocket::disconnected, this, &QObject::deleteLater);
        connect(m_service, &QTcpSocket::connected, this, &Link::pass);
        connect(m_service, &QTcpSocket::readyRead, this, [this] {
            m_fromService += m_service->readAll();
            answer();
        });
        connect(m_service, &QTcpSocket::disconnected, this, [this] {
            m_serviceGone = true;
            answer();
        });
        // A service that is not there (stopped) ends the connection at once.
        connect(m_service, &QTcpSocket::errorOccurred, this, [this] {
            if (m_service->state() != QTcpSocket::ConnectedState) {
                m_serviceGone = true;
                answer();
            }
        });
        const QUrl &service = m_relay.m_service;
        m_service->connectToHost(service.host(), static_cast<quint16>(service.port()));
    }

    bool holding() const { return m_requestHeld || (m_replyHeld && !m_fromService.isEmpty()); }

    void release()
    {
        m_requestHeld = false;
        m_replyHeld = false;
        pass();
        answer();
    }

private:
    // Sends the application's bytes on, whole requests at a time, up to a
    // request to hold.
    void pass()
    {
        while (!m_requestHeld && m_service->state() == QTcpSocket::ConnectedState &&
               !m_fromClient.isEmpty()) {
            if (m_bodyLeft > 0) {
                const qsizetype take = std::min<qsizetype>(m_bodyLeft, m_fromClient.size());
                m_relay.m_sent[m_sentAt].second += m_fromClient.left(take);
                m_service->write(m_fromClient.left(take));
                m_fromClient.remove(0, take);
                m_bodyLeft -= take;
                continue;
            }
            const qsizetype end = m_fromClient.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QByteArray head = m_fromClient.left(end);
            const QByteArray requestLine = head.left(head.indexOf("\r\n"));
            if (!m_relay.m_holdNext.isEmpty() && requestLine.contains(m_relay.m_holdNext)) {
                m_relay.m_holdNext.clear();
                m_close = std::exchange(m_relay.m_close, std::nullopt);
                m_answerWith = std::exchange(m_relay.m_answerWith, QByteArray());
                if (std::exchange(m_relay.m_holding, false)) {
                    if (m_relay.m_hold == Hold::request) {
                        m_requestHeld = true;
                        return;
                    }
                    m_replyHeld = true;
                }
            }
            m_bodyLeft = contentLength(head);
            m_sentAt = m_relay.m_sent.size();
            m_relay.m_sent.append({requestLine, {}});
            m_service->write(m_fromClient.left(end + 4));
            m_fromClient.remove(0, end + 4);
        }
    }

    // Sends the service's bytes on unless the reply is held; the service's
    // end of the connection closes the application's once they are out.
    void answer()
    {
        if (m_replyHeld)
            return;
        if (m_answered) {
            m_fromService.clear();
            return;
        }
        if (!m_answerWith.isEmpty() || m_close) {
            if (m_fromService.isEmpty() && !m_serviceGone)
                return;
            m_fromService.clear();
            if (m_close == AfterClose::refuse)
                m_relay.m_server.close();
            m_client->write(m_answerWith);
            m_answered = true;
            m_client->disconnectFromHost();
            return;
        }
        if (!m_fromService.isEmpty()) {
            m_client->write(m_fromService);
            m_fromService.clear();
        }
        if (m_serviceGone)
            m_client->disconnectFromHost();
    }

    static qsizetype contentLength(const QByteArray &head)
    {
        for (const QByteArray &line : head.split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length")
                return line.mid(colon + 1).trimmed().toLongLong();
        }
        return 0;
    }

    HoldingRelay &m_relay;
    QTcpSocket *m_client;
    QTcpSocket *m_service;
    QByteArray m_fromClient;
    QByteArray m_fromService;
    qsizetype m_bodyLeft = 0;
    qsizetype m_sentAt = 0; // the relay's record of the request being passed on
    bool m_requestHeld = false;
    bool m_replyHeld = false;
    QByteArray m_answerWith;           // the reply the application gets in place of the service's
    std::optional<AfterClose> m_close; // set: its connection closes unanswered instead
    bool m_answered = false;           // it has had it: nothing more of the service's goes to it
    bool m_serviceGone = false;
};

HoldingRelay::HoldingRelay(QUrl service, QObject *parent) : QObject(parent), m_service(std::move(service))
{
    connect(&m_server, &QTcpServer::newConnection, this, &HoldingRelay::accept);
    m_server.listen(QHostAddress::LocalHost);
}

HoldingRelay::~HoldingRelay() = default;

QUrl HoldingRelay::baseUrl() const
{
    QUrl url = m_service;
    url.setPort(m_server.serverPort());
    return url;
}

void HoldingRelay::holdNext(Hold what, const QString &requestLinePart, QByteArray answer)
{
    m_hold = what;
    m_holdNext = requestLinePart.toUtf8();
    m_holding = true;
    m_answerWith = std::move(answer);
    m_close.reset();
}

bool HoldingRelay::holding() const
{
    return std::any_of(m_links.cbegin(), m_links.cend(),
                       [](const QPointer<Link> &link) { return link && link->holding(); });
}

QList<QByteArray> HoldingRelay::bodiesSent(const QString &requestLinePart) const
{
    QList<QByteArray> bodies;
    for (const auto &[requestLine, body] : m_sent) {
        if (requestLine.contains(requestLinePart.toUtf8()))
            bodies.append(body);
    }
    return bodies;
}

void HoldingRelay::answerNextWith(const QString &requestLinePart, QByteArray reply)
{
    m_holdNext = requestLinePart.toUtf8();
    m_holding = false;
    m_answerWith = std::move(reply);
    m_close.reset();
}

void HoldingRelay::closeNext(const QString &requestLinePart, AfterClose then)
{
    m_holdNext = requestLinePart.toUtf8();
    m_holding = false;
    m_answerWith.clear();
    m_close = then;
}

void HoldingRelay::release()
{
    m_holdNext.clear();
    m_holding = false;
    m_answerWith.clear();
    m_close.reset();
    for (const QPointer<Link> &link : std::as_const(m_links)) {
        if (link)
            link->release();
    }
}

void HoldingRelay::accept()
{
    m_links.removeAll(nullptr);
    while (QTcpSocket *client = m_server.nextPendingConnection())
        m_links.append(new Link(*this, client));
}

} // namespace tanviro::e2e
