// A relay on loopback between the application and the local service: it
// passes every request and its reply on as they come, except the one it is
// told to hold. That one waits, either before the service sees it (a service
// slow to answer that call alone) or after (its reply on its way), until
// release(); every other call goes on meanwhile, on connections of its own.
// It may be told to answer one call itself, held first or not, or to close
// its connection unanswered, once the service has answered it. A held call's
// connection takes nothing else while it is held, as the
// application sends one request at a time on a connection. Lives on the
// thread that made it (the event loop the driver's steps turn).
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QUrl>

#include <optional>

namespace tanviro::e2e {

class HoldingRelay : public QObject
{
public:
    enum class Hold { request, reply };

    // Listens on a free loopback port; relays to `service`.
    explicit HoldingRelay(QUrl service, QObject *parent = nullptr);
    ~HoldingRelay() override;

    // The service's address with the relay's port: where the application goes.
    QUrl baseUrl() const;
    // Holds the next request whose request line holds `requestLinePart`
    // ("/reset "), or its reply. With `answer` (a whole HTTP response), the
    // application gets it once released, in place of whatever the service
    // answers, and the connection closes.
    void holdNext(Hold what, const QString &requestLinePart, QByteArray answer = {});
    // The next request whose request line holds `requestLinePart` goes on to
    // the service; once the service's reply begins (it has done what was
    // asked), the application gets `reply` (a whole HTTP response) in its
    // place and the connection closes, as behind a gateway that failed on
    // the way back.
    void answerNextWith(const QString &requestLinePart, QByteArray reply);
    // What the application's next connection attempts meet once closeNext
    // has closed a connection.
    enum class AfterClose { passOn, refuse };
    // The next request whose request line holds `requestLinePart` goes on to
    // the service; once the service's reply begins, the application's
    // connection closes with nothing of the reply, as a connection lost on
    // the way back. Then (`refuse`) the relay takes no new connection: the
    // network layer's resend of the request finds nobody listening.
    void closeNext(const QString &requestLinePart, AfterClose then);
    // Whether a request is held now, or a reply that has begun to come.
    bool holding() const;
    // The body of every request passed on so far whose request line holds
    // `requestLinePart`, oldest first.
    QList<QByteArray> bodiesSent(const QString &requestLinePart) const;
    // Lets what is held go on; a hold not met yet is dropped.
    void release();

private:
    class Link;

    void accept();

    QUrl m_service;
    QTcpServer m_server;
    Hold m_hold = Hold::request;
    QByteArray m_holdNext;             // empty: nothing to hold
    bool m_holding = false;            // with m_holdNext: it is held (m_hold says what)
    QByteArray m_answerWith;           // with m_holdNext: the reply given in the service's place
    std::optional<AfterClose> m_close; // with m_holdNext: the connection closes unanswered
    QList<QPointer<Link>> m_links;
    QList<QPair<QByteArray, QByteArray>> m_sent; // request line and body
};

} // namespace tanviro::e2e
