/*
 * Acts out a browser's part in a sign-in with plain network requests. The opener records an
 * address and may schedule a visit, which loads it, follows one redirect by hand and emits
 * landed() once the final status is stored.
 */
#include "platform/testing/scripted_browser.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

namespace tanviro::testing {

ScriptedBrowser::ScriptedBrowser() = default;

BrowserOpener ScriptedBrowser::opener()
{
    // The opener may outlive the browser; it then reports failure.
    QPointer<ScriptedBrowser> self(this);
    return [self](const QUrl &url) {
        if (!self || self->script == Script::refuse)
            return false;
        self->m_opened.append(url);
        // Deferred to the event loop, so the opener returns before the visit starts.
        if (self->script == Script::follow)
            QTimer::singleShot(0, self, [self, url] { self->visit(url); });
        return true;
    };
}

QNetworkReply *ScriptedBrowser::get(const QUrl &url)
{
    QNetworkRequest request(url);
    // Automatic following would hide the Location address that visit() records and may alter.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    return m_network.get(request);
}

void ScriptedBrowser::visit(const QUrl &url)
{
    QNetworkReply *reply = get(url);
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        const QUrl location = reply->header(QNetworkRequest::LocationHeader).toUrl();
        // Without a redirect, such as on a refusal with status 400, the visit ends here.
        if (location.isEmpty()) {
            m_landingStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            Q_EMIT landed();
            return;
        }
        m_lastRedirect = tamper ? tamper(location) : location;
        QNetworkReply *landing = get(m_lastRedirect);
        connect(landing, &QNetworkReply::finished, this, [this, landing] {
            landing->deleteLater();
            m_landingStatus = landing->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            Q_EMIT landed();
        });
    });
}

int ScriptedBrowser::fetchStatus(const QUrl &url)
{
    QNetworkReply *reply = get(url);
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Gives up after five seconds; an unanswered reply has no status, which reads as 0.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    return status;
}

} // namespace tanviro::testing
