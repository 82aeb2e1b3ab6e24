/*
 * Ties Qt's HTTP server to the route table. The constructor opens the database, builds the context
 * on it, loads the content and registers the routes; start() then listens and binds the guarded
 * server. Each request is copied into an HttpRequest, dispatched, and its HttpAnswer written back
 * through a responder. The context depends on the database, so it is created after it and released
 * before it.
 */
#include "local_service.h"

#include "routes/routes.h"
#include "service_context.h"
#include "store/service_db.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpServer>
#include <QTcpSocket>

#include <cstdio>

namespace tanviro::service {

namespace {

QByteArray methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Put:
        return "PUT";
    case QHttpServerRequest::Method::Delete:
        return "DELETE";
    case QHttpServerRequest::Method::Patch:
        return "PATCH";
    case QHttpServerRequest::Method::Head:
        return "HEAD";
    case QHttpServerRequest::Method::Options:
        return "OPTIONS";
    default:
        return "OTHER";
    }
}

// The path as it came on the wire, split at '/' and decoded segment by
// segment, so an escaped '/' stays inside its segment.
QStringList decodedSegments(const QUrl &url)
{
    QString raw = url.path(QUrl::FullyEncoded);
    // Patterns are stored without a leading slash, so it goes here too: "/api/v1/health" gives
    // "api", "v1", "health". A trailing slash would leave an empty last segment, which counts when
    // matching.
    if (raw.startsWith(QLatin1Char('/')))
        raw.remove(0, 1);
    QStringList segments;
    for (const QString &segment : raw.split(QLatin1Char('/')))
        segments.append(QUrl::fromPercentEncoding(segment.toUtf8()));
    return segments;
}

void toStderr(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    std::fflush(stderr);
}

} // namespace

LocalService::LocalService(const LocalServiceOptions &options, const Clock &clock,
                           std::function<void(const QString &)> notice, QObject *parent)
    : QAbstractHttpServer(parent), m_limits(options.connections),
      m_db(std::make_unique<ServiceDb>(options.dbPath))
{
    m_context = std::make_unique<ServiceContext>(*m_db, clock, options.strokesDir,
                                                 notice ? std::move(notice) : toStderr, options.examSeeds);
    // A throw from here leaves the constructor; the members already built are then destroyed in
    // reverse order of declaration, the context before the database.
    m_context->loadContent(options.contentDir);

    m_routes.add(
        "GET", api("health"),
        [](HttpRequest &) {
            return HttpAnswer::json(nlohmann::json{{"status", "ok"}});
        },
        RouteRules{.clientHeader = false});
    // Speech is not served here: the application falls back to its own voice.
    for (const char *method : {"GET", "POST"}) {
        // The thrown failure becomes a 404 JSON answer in dispatch. With clientHeader off, a
        // request without the client header gets that 404 too, not a 400.
        m_routes.add(
            method, api("tts/synthesize"),
            [](HttpRequest &) -> HttpAnswer {
                throw HttpFailure{404, "speech_not_available"};
            },
            RouteRules{.clientHeader = false});
    }
    // The order of these calls is the order in which dispatch tries the routes.
    addAccountRoutes(m_routes, *m_context);
    addContentRoutes(m_routes, *m_context);
    addStudyExtraRoutes(m_routes, *m_context);
    addProgressRoutes(m_routes, *m_context);
    addSocialRoutes(m_routes, *m_context);
    addStrokeRoutes(m_routes, *m_context);
    addAssetRoutes(m_routes, *m_context, options.contentDir);
}

LocalService::~LocalService()
{
    // Stop taking connections before the database closes.
    for (QTcpServer *server : servers())
        server->close();
    // The handlers in m_routes outlive the context, but they run only through dispatch, which
    // nothing here calls.
    m_context.reset();
    m_db.reset();
}

quint16 LocalService::start(quint16 port)
{
    auto *server = new GuardedTcpServer(m_limits, this);
    // A burst of connections waits in the system's queue instead of having
    // its first attempts dropped (and retried a second later).
    server->setListenBacklogSize(1024);
    // The backlog size has to be set before listen() to take effect. On failure the server is not
    // bound yet, so it is deleted here, and 0 tells the caller that nothing is listening.
    if (!server->listen(QHostAddress::LocalHost, port)) {
        delete server;
        return 0;
    }
    bind(server);
    // Read back from the server because port 0 lets the system choose; origin() and baseUrl()
    // build on this value and show port 0 until start() succeeds.
    m_port = server->serverPort();
    return m_port;
}

QUrl LocalService::origin() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port));
}

QUrl LocalService::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1").arg(m_port));
}

HttpAnswer LocalService::answer(const QHttpServerRequest &request)
{
    // Measures the body actually received, not the announced length. A body of exactly the limit
    // passes: 16777216 bytes by default.
    if (request.body().size() > m_limits.maxBodyBytes)
        return HttpAnswer::error(413, "body_too_large");
    HttpRequest exchange;
    exchange.method = methodName(request.method());
    exchange.segments = decodedSegments(request.url());
    exchange.query = request.query();
    exchange.headers = request.headers();
    exchange.body = request.body();
    // Catches what dispatch does not translate. The exception's text goes to stderr only; the
    // client sees just "internal_error".
    try {
        return m_routes.dispatch(exchange);
    } catch (const std::exception &error) {
        toStderr(QStringLiteral("request failed: %1").arg(QString::fromUtf8(error.what())));
        return HttpAnswer::error(500, "internal_error");
    }
}

bool LocalService::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    const HttpAnswer reply = answer(request);
    QHttpServerResponder responder = makeResponder(request, socket);
    responder.write(reply.body, reply.contentType,
                    static_cast<QHttpServerResponder::StatusCode>(reply.status));
    // True tells Qt the request is handled, whatever its status, so it does not go on to
    // missingHandler.
    return true;
}

void LocalService::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    // Not reached (every request is handled above); answered like an unknown path.
    const HttpAnswer reply = HttpAnswer::error(404, "not_found");
    makeResponder(request, socket)
        .write(reply.body, reply.contentType, QHttpServerResponder::StatusCode::NotFound);
}

} // namespace tanviro::service
