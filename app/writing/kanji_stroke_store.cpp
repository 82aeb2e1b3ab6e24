/*
 * Fetches a character's stroke data over HTTP and remembers definite answers. A call to strokes
 * looks in the cache, then fetch asks the packages in turn and download sorts each reply into
 * data, not found or unreachable; the first data ends the search. After each wait the code checks
 * its lifetime guard before it touches a member, because the store may have been destroyed
 * meanwhile.
 */
#include "kanji_stroke_store.h"

#include "api/network_failure.h"
#include "api/request_url.h"
#include "async/delete_later.h"
#include "async/reply_finished.h"
#include "pronunciation/graphemes.h"
#include "stroke_file.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <memory>

namespace tanviro {
namespace {

// The two packages in the order they are asked: Japanese glyphs first.
const char *const packagePaths[] = {"npm/hanzi-writer-data-jp@0/", "npm/hanzi-writer-data@2.0/"};

// Path, query and user details are left behind. Without a port in the URL, port() gives -1, and
// setPort(-1) leaves it unset.
QUrl originOf(const QUrl &url)
{
    QUrl origin;
    origin.setScheme(url.scheme());
    origin.setHost(url.host());
    origin.setPort(url.port());
    return origin;
}

} // namespace

KanjiStrokeStore::KanjiStrokeStore(QUrl origin, std::chrono::milliseconds timeout, QObject *parent)
    : QObject(parent), m_origin(originOf(origin)), m_timeout(timeout)
{}

KanjiStrokeStore::~KanjiStrokeStore()
{
    // Before any member goes: the downloads under way end here.
    m_lifetime.end();
}

QUrl KanjiStrokeStore::defaultOrigin()
{
    const QUrl configured(qEnvironmentVariable("TANVIRO_STROKES_BASE"), QUrl::StrictMode);
    const QString scheme = configured.scheme();
    if (configured.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
        !configured.host().isEmpty())
        return originOf(configured);
    return QUrl(QStringLiteral("https://cdn.jsdelivr.net"));
}

QCoro::Task<KanjiStrokeData> KanjiStrokeStore::strokes(QString ch)
{
    // One character, escaped as one path component: "学校" or "../x" never
    // reach the network.
    if (graphemeCount(ch) != 1)
        throw KanjiStrokeError();
    if (const auto cached = m_cache.constFind(ch); cached != m_cache.constEnd()) {
        // The cached value can itself be empty: a remembered "not found", which throws without a
        // request.
        if (*cached)
            co_return **cached;
        throw KanjiStrokeError();
    }
    const Lifetime::Guard alive = m_lifetime.guard();
    auto fetching = fetch(ch);
    Fetched fetched = co_await fetching;
    if (!alive)
        throw KanjiStrokeError();
    switch (fetched.outcome) {
    case Outcome::data:
        m_cache.insert(ch, fetched.data);
        co_return fetched.data;
    case Outcome::notFound:
        m_cache.insert(ch, std::nullopt);
        break;
    case Outcome::unreachable:
        break;
    }
    throw KanjiStrokeError();
}

QCoro::Task<KanjiStrokeStore::Fetched> KanjiStrokeStore::fetch(QString ch)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const QString file = encodePathComponent(ch) + QStringLiteral(".json");
    bool transient = false;
    for (const char *package : packagePaths) {
        const QUrl url = joinEncodedPath(m_origin, QLatin1String(package) + file);
        if (!url.isValid())
            continue;
        auto downloading = download(url);
        Fetched fetched = co_await downloading;
        if (!alive)
            co_return Fetched{Outcome::unreachable, {}};
        if (fetched.outcome == Outcome::data)
            co_return fetched;
        // A 503 from the first package and a 404 from the second give unreachable, so the next
        // call asks both again; two 404s give notFound, which strokes caches.
        transient = transient || fetched.outcome == Outcome::unreachable;
    }
    // "Not found" is kept only when every source answered so.
    co_return Fetched{transient ? Outcome::unreachable : Outcome::notFound, {}};
}

QCoro::Task<KanjiStrokeStore::Fetched> KanjiStrokeStore::download(QUrl url)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(int(m_timeout.count()));
    std::unique_ptr<QNetworkReply, DeleteLater> reply(m_session.get(request));
    // A file larger than any real one is not read to its end.
    bool oversized = false;
    QNetworkReply *raw = reply.get();
    // The reply is also the connection's context, so the lambda cannot outlive it; the flag lives
    // in this coroutine's frame.
    connect(raw, &QNetworkReply::downloadProgress, raw, [raw, &oversized](qint64 received, qint64) {
        if (received > qint64(strokes::max_stroke_file_bytes) && !oversized) {
            oversized = true;
            raw->abort();
        }
    });
    auto finishing = replyFinished(raw, m_lifetime);
    // False means the store is ending. The reply is a child of m_session and goes with it, so the
    // pointer lets go of it.
    if (!co_await finishing) {
        reply.release();
        co_return Fetched{Outcome::unreachable, {}};
    }

    // Decided before the error is looked at, because abort() leaves an error on the reply too.
    if (oversized)
        co_return Fetched{Outcome::notFound, {}};
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // No status means no HTTP answer came, as after a refused connection or a time-out.
    if (!status.isValid() || isTransportFailure(reply->error()))
        co_return Fetched{Outcome::unreachable, {}};
    if (status.toInt() >= 500)
        co_return Fetched{Outcome::unreachable, {}};
    if (status.toInt() != 200)
        co_return Fetched{Outcome::notFound, {}};
    auto parsed = KanjiStrokeData::parse(reply->readAll());
    // An unusable body counts as a definite answer, so the next package is asked.
    if (!parsed)
        co_return Fetched{Outcome::notFound, {}};
    co_return Fetched{Outcome::data, std::move(*parsed)};
}

} // namespace tanviro
