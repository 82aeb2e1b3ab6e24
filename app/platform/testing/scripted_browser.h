#pragma once

#include "platform/account/social_auth.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>

#include <functional>

namespace tanviro::testing {

// The learner's browser as a test scripts it: it records every address it is
// asked to open and, unless told to wait, visits it at once, following the
// provider's redirect back to the application's loopback address (after an
// optional tampering with that address).
class ScriptedBrowser : public QObject
{
    Q_OBJECT

public:
    // What the browser does with an address it is asked to open.
    enum class Script { follow, wait, refuse };

    ScriptedBrowser();

    // The opener to hand to SocialAuth; it fails while the script is `refuse`.
    BrowserOpener opener();

    Script script = Script::follow;
    // Applied to the provider's redirect before the browser goes there.
    std::function<QUrl(QUrl)> tamper;

    const QList<QUrl> &opened() const { return m_opened; }
    // The application's address the browser was last redirected to.
    const QUrl &lastRedirect() const { return m_lastRedirect; }
    // The status of the application's page at the end of the last visit; 0
    // when it could not be reached.
    int landingStatus() const { return m_landingStatus; }

    // Visits the address as the learner's browser would.
    void visit(const QUrl &url);
    // Goes to the address and reports the status of the answer (0: no answer),
    // running the event loop until it is known.
    int fetchStatus(const QUrl &url);

Q_SIGNALS:
    // A visit reached its last page (or failed to).
    void landed();

private:
    QNetworkReply *get(const QUrl &url);

    QNetworkAccessManager m_network;
    QList<QUrl> m_opened;
    QUrl m_lastRedirect;
    int m_landingStatus = 0;
};

} // namespace tanviro::testing
