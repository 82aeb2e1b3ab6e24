#include "api/tanviro_api.h"

#include "api/redirect_rule.h"
#include "async/delete_later.h"
#include "async/reply_finished.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>
#include <memory>

namespace tanviro {

namespace {

constexpr int maxRedirects = 10;

bool hasControlCharacter(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c.category() == QChar::Other_Control; });
}

// A failure of the connection itself. When one follows the status line (the
// peer gone, or the time-out hit in the middle of the body) the body is cut
// short, so the reply is no usable reply either. The failures Qt derives from
// the status itself (401, 404, 407, 500 ...) are not among these.
bool isConnectionFailure(QNetworkReply::NetworkError failure)
{
    return (failure > QNetworkReply::NoError && failure <= QNetworkReply::UnknownNetworkError) ||
           failure == QNetworkReply::ProxyConnectionClosedError ||
           failure == QNetworkReply::ProxyTimeoutError;
}

// A failure that ends the call before a connection to the service was made:
// nothing of the request reached it.
bool isUnreached(QNetworkReply::NetworkError failure)
{
    return failure == QNetworkReply::ConnectionRefusedError || failure == QNetworkReply::HostNotFoundError ||
           failure == QNetworkReply::ProxyConnectionRefusedError ||
           failure == QNetworkReply::ProxyNotFoundError;
}

const QByteArray clientHeader = QByteArrayLiteral("x-tanviro-client");
const QByteArray clientHeaderValue = QByteArrayLiteral("tanviro-apple");
// Set on a reply that abortRequests() ended, so its caller is not told of a time-out.
const char *const abortedProperty = "tanviroAborted";

bool isHttpScheme(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QString tr(const char *text)
{
    return QCoreApplication::translate("APIError", text);
}

QUrl originOf(const QUrl &base)
{
    QUrl origin = base;
    origin.setPath(QString());
    origin.setQuery(QString());
    return origin.isValid() ? origin : base;
}

} // namespace

QUrl TanviroAPI::prodBase()
{
    static const QUrl url(QStringLiteral("https://api.tanviro.invalid/api/v1"));
    return url;
}

TanviroAPI::TanviroAPI(QUrl base, QNetworkAccessManager *session, std::chrono::milliseconds timeout)
    : m_base(std::move(base)), m_assetBase(originOf(m_base)), m_timeout(timeout)
{
    if (!session) {
        m_ownedSession = std::make_unique<QNetworkAccessManager>();
        session = m_ownedSession.get();
    }
    m_session = session;
}

TanviroAPI::~TanviroAPI()
{
    // The calls still waiting end while the client is whole.
    abortRequests();
}

template <typename Matches> void TanviroAPI::abortWhere(Matches matches)
{
    // Each abort resumes its caller at once, which may end other requests
    // too: the set is copied and every reply looked at again before its turn.
    QList<QPointer<QNetworkReply>> replies;
    for (auto it = m_inFlight.cbegin(); it != m_inFlight.cend(); ++it) {
        if (matches(it.value()))
            replies.append(it.key());
    }
    for (const QPointer<QNetworkReply> &reply : std::as_const(replies)) {
        if (!reply || !m_inFlight.contains(reply.data()))
            continue;
        reply->setProperty(abortedProperty, true);
        reply->abort();
    }
}

void TanviroAPI::abortRequests()
{
    abortWhere([](RequestGroup) { return true; });
}

void TanviroAPI::abortRequests(RequestGroup group)
{
    if (group != 0)
        abortWhere([group](RequestGroup of) { return of == group; });
}

std::optional<QUrl> TanviroAPI::imageURL(const std::optional<QString> &path) const
{
    if (!path || path->isEmpty())
        return std::nullopt;
    // Parsed leniently: a blank or a non-ASCII letter in a stored address is
    // escaped rather than refused.
    QUrl url;
    if (path->startsWith(QLatin1String("http"))) {
        url = QUrl(*path, QUrl::TolerantMode);
    } else {
        const QUrl reference(*path, QUrl::TolerantMode);
        if (!reference.isValid())
            return std::nullopt;
        url = m_assetBase.resolved(reference);
    }
    if (!url.isValid() || !isHttpScheme(url) || url.host().isEmpty())
        return std::nullopt;
    return url;
}

QUrl TanviroAPI::endpointUrl(const QString &path, const QueryItems &query) const
{
    return withQuery(encodedEndpointUrl(encodePathText(path)), query);
}

QUrl TanviroAPI::encodedEndpointUrl(const QString &encodedPath) const
{
    if (hasDotSegment(encodedPath)) {
        throw APIError::unsent(
            QCoreApplication::translate("APIError",
                                        "The request path \"%1\" has a \".\" or \"..\" part, which would "
                                        "reach another address; nothing was sent.")
                .arg(encodedPath));
    }
    return joinEncodedPath(m_base, encodedPath);
}

QCoro::Task<HttpReply> TanviroAPI::getReply(QString path, QueryItems query)
{
    ApiRequest request{endpointUrl(path, query), QByteArrayLiteral("GET"), std::nullopt};
    auto call = perform(std::move(request));
    HttpReply reply = co_await call;
    co_return reply;
}

QCoro::Task<HttpReply> TanviroAPI::postReply(QString path, nlohmann::json body)
{
    // Serialised before anything is sent: a body that cannot be written as
    // JSON (invalid UTF-8 in a text) throws the serialiser's own error here.
    QByteArray bytes = QByteArray::fromStdString(body.dump());
    ApiRequest request{endpointUrl(path), QByteArrayLiteral("POST"), std::move(bytes)};
    auto call = perform(std::move(request));
    HttpReply reply = co_await call;
    co_return reply;
}

QCoro::Task<HttpReply> TanviroAPI::perform(ApiRequest request)
{
    if (!m_session)
        throw APIError::unsent(tr("The network session is gone."));
    if (!request.url.isValid())
        throw APIError::unsent(tr("Invalid request URL."));

    // Read before the first wait: the group of the call that sends it.
    const RequestGroup group = m_sendingGroup;
    QUrl url = request.url;
    QByteArray method = request.method;
    std::optional<QByteArray> body = request.jsonBody;
    // Whether an attempt of the request has gone out: the network layer sends
    // it again by itself on a new connection when one closes before any
    // reply, and that resend may fail to connect after the first attempt
    // reached the service.
    auto sent = std::make_shared<bool>(false);

    for (int hop = 0;; ++hop) {
        QNetworkRequest networkRequest(url);
        networkRequest.setTransferTimeout(int(m_timeout.count()));
        // Redirects are followed below, where the token rule is applied to
        // every hop; Qt would copy the Authorization header to any origin.
        networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                    QNetworkRequest::ManualRedirectPolicy);
        networkRequest.setRawHeader(clientHeader, clientHeaderValue);
        // A token with a control character (a line break above all) could end the header early
        // and smuggle in another; such a token is never valid, so it is not sent at all.
        if (m_sessionToken && mayCarryToken(url, m_assetBase) && !hasControlCharacter(*m_sessionToken))
            networkRequest.setRawHeader(QByteArrayLiteral("Authorization"),
                                        QByteArrayLiteral("Bearer ") + m_sessionToken->toUtf8());
        if (body)
            networkRequest.setHeader(QNetworkRequest::ContentTypeHeader,
                                     QByteArrayLiteral("application/json"));

        std::unique_ptr<QNetworkReply, DeleteLater> reply(
            body ? m_session->sendCustomRequest(networkRequest, method, *body)
                 : m_session->sendCustomRequest(networkRequest, method, static_cast<QIODevice *>(nullptr)));
        // The body is taken as it arrives: a large one (a first pull of every
        // state) read at the end in one piece kept the GUI thread copying it.
        auto received = std::make_shared<QByteArray>();
        QNetworkReply *const receiving = reply.get();
        QObject::connect(receiving, &QIODevice::readyRead, receiving,
                         [received, receiving] { received->append(receiving->readAll()); });
        QObject::connect(receiving, &QNetworkReply::requestSent, receiving, [sent] { *sent = true; });
        m_inFlight.insert(receiving, group);
        auto finishing = replyFinished(reply.get());
        const bool finished = co_await finishing;
        m_inFlight.remove(receiving);
        if (!finished) {
            reply.release();
            throw APIError::transport(tr("The network session is gone."));
        }
        const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const QNetworkReply::NetworkError failure = reply->error();
        if (!statusAttribute.isValid() || isConnectionFailure(failure)) {
            // Ended by abort(): by abortRequests() or at the time limit.
            if (failure == QNetworkReply::OperationCanceledError)
                throw APIError::transport(reply->property(abortedProperty).toBool()
                                              ? tr("The request was cancelled.")
                                              : tr("The request timed out."));
            // After a redirect the service has seen the request.
            if (hop == 0 && !*sent && isUnreached(failure))
                throw APIError::unsent(reply->errorString());
            if (failure != QNetworkReply::NoError)
                throw APIError::transport(reply->errorString());
            throw APIError::transport(tr("Not an HTTP response"));
        }

        HttpReply result;
        result.status = statusAttribute.toInt();
        result.headers = reply->rawHeaderPairs();
        received->append(reply->readAll());
        result.body = std::move(*received);

        const QByteArray location = reply->rawHeader(QByteArrayLiteral("Location"));
        if (!isFollowedRedirect(result.status) || location.isEmpty())
            co_return result;
        if (hop >= maxRedirects)
            throw APIError::transport(tr("Too many redirects."));
        RedirectHop next = redirectHop(url, method, result.status, location);
        url = next.url;
        method = next.method;
        if (!next.keepsBody)
            body.reset();
    }
}

} // namespace tanviro
