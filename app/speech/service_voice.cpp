#include "service_voice.h"

#include "api/network_failure.h"
#include "api/request_url.h"
#include "async/delete_later.h"
#include "async/owned_wait.h"
#include "async/reply_finished.h"
#include "platform/files/atomic_file.h"
#include "wav_audio.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFutureWatcher>
#include <QNetworkReply>
#include <QPointer>
#include <QPromise>
#include <charconv>
#include <cmath>
#include <memory>

namespace tanviro {
namespace {

// Qt's HTTP layer runs at most six requests per host at once and queues the
// rest with their time-out already running; we never hand it more.
constexpr int maxParallelRequests = 6;

QString rateText(float rate)
{
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, rate);
    QString text =
        error == std::errc() ? QString::fromLatin1(buffer, int(end - buffer)) : QStringLiteral("nan");
    if (std::isfinite(rate) && !text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

} // namespace

ServiceVoice::ServiceVoice(QUrl base, QString cacheDir, Clock &clock, std::chrono::milliseconds timeout,
                           QObject *parent)
    : QObject(parent), m_base(std::move(base)), m_cacheDir(std::move(cacheDir)), m_clock(clock),
      m_timeout(timeout)
{
    QDir().mkpath(m_cacheDir);
}

ServiceVoice::~ServiceVoice()
{
    // Before any member goes: the lookups under way end here, each yielding none.
    m_lifetime.end();
}

bool ServiceVoice::containsJapanese(const QString &text)
{
    for (const char32_t c : text.toUcs4()) {
        if ((c >= 0x3040 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FAF))
            return true;
    }
    return false;
}

QString ServiceVoice::cacheKey(const QString &text, float rate)
{
    const QString keyText = rateText(rate) + QStringLiteral("|nanami|") + text;
    return QString::fromLatin1(
        QCryptographicHash::hash(keyText.toUtf8(), QCryptographicHash::Sha256).toHex());
}

std::optional<QUrl> ServiceVoice::neuralURL(const QString &text, float rate) const
{
    if (!m_base.isValid() || m_base.isRelative())
        return std::nullopt;
    QueryItems items = {{QStringLiteral("text"), text},
                        {QStringLiteral("voice"), m_voiceName},
                        {QStringLiteral("fmt"), QStringLiteral("wav")}};
    const float percent = std::round((rate - 1.0f) * 100.0f);
    if (std::isfinite(percent) && percent != 0.0f) {
        const long long n = static_cast<long long>(percent);
        items.append({QStringLiteral("rate"),
                      (n > 0 ? QStringLiteral("+") : QString()) + QString::number(n) + QStringLiteral("%")});
    }
    return withQuery(joinEncodedPath(m_base, QStringLiteral("tts/synthesize")), items);
}

QCoro::Task<bool> ServiceVoice::takeRequestSlot()
{
    if (m_activeRequests < maxParallelRequests) {
        ++m_activeRequests;
        co_return true;
    }
    OwnedWait slot(this);
    slot.endWith(m_lifetime);
    m_waitingForSlot.push_back(&slot);
    co_return co_await slot;
}

void ServiceVoice::releaseRequestSlot()
{
    if (m_waitingForSlot.empty()) {
        --m_activeRequests;
        return;
    }
    // The slot goes straight to the oldest waiting lookup, resumed from the
    // event loop rather than from inside this one. (A wait that the voice's
    // end finishes first goes with the voice, and this call with it.)
    OwnedWait *const next = m_waitingForSlot.front();
    m_waitingForSlot.pop_front();
    QMetaObject::invokeMethod(
        this, [next] { next->finish(); }, Qt::QueuedConnection);
}

QString ServiceVoice::cacheFile(const QString &key) const
{
    return m_cacheDir + QLatin1Char('/') + key + QStringLiteral(".wav");
}

void ServiceVoice::prefetch(const QString &text, float rate)
{
    // The task runs to its end on its own; its result only fills the caches.
    [](QPointer<ServiceVoice> self, QString t, float r) -> QCoro::Task<void> {
        if (!self)
            co_return;
        auto looking = self->neuralAudio(std::move(t), r);
        co_await looking;
    }(this, text, rate);
}

QCoro::Task<std::optional<QByteArray>> ServiceVoice::neuralAudio(QString text, float rate)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    if (!containsJapanese(text))
        co_return std::nullopt;
    if (m_brokenUntil && m_clock.now() < *m_brokenUntil)
        co_return std::nullopt;
    const QString key = cacheKey(text, rate);
    if (const auto hit = m_memCache.constFind(key); hit != m_memCache.constEnd())
        co_return *hit;
    if (const auto running = m_inflight.constFind(key); running != m_inflight.constEnd()) {
        // The lookup under way answers this one too, unless the voice ends first.
        QFutureWatcher<Lookup> watcher;
        OwnedWait joined(&watcher);
        joined.finishOn(&watcher, &QFutureWatcherBase::finished);
        joined.endWith(m_lifetime);
        watcher.setFuture(*running);
        if (!co_await joined)
            co_return std::nullopt;
        co_return watcher.result().audio;
    }

    auto promise = std::make_shared<QPromise<Lookup>>();
    promise->start();
    m_inflight.insert(key, promise->future());
    auto looking = lookup(key, text, rate);
    const Lookup result = co_await looking;
    promise->addResult(result);
    promise->finish();
    if (!alive)
        co_return std::nullopt;
    m_inflight.remove(key);
    if (result.audio) {
        if (m_memCache.size() > memoryCacheLimit)
            m_memCache.clear();
        m_memCache.insert(key, *result.audio);
        m_brokenUntil.reset();
    } else if (!result.answered) {
        m_brokenUntil = m_clock.now().addSecs(cooldown.count());
    }
    co_return result.audio;
}

QCoro::Task<ServiceVoice::Lookup> ServiceVoice::lookup(QString key, QString text, float rate)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const QString path = cacheFile(key);
    QFile cached(path);
    if (cached.open(QIODevice::ReadOnly)) {
        QByteArray bytes = cached.readAll();
        cached.close();
        if (readWav(bytes))
            co_return Lookup{std::move(bytes), true};
        // Not audio (an older run kept a portal's page): fetch it again.
        QFile::remove(path);
    }
    const std::optional<QUrl> url = neuralURL(text, rate);
    if (!url)
        co_return Lookup{std::nullopt, false};

    auto taking = takeRequestSlot();
    if (!co_await taking)
        co_return Lookup{std::nullopt, false};
    auto downloading = download(*url);
    Lookup result = co_await downloading;
    if (!alive)
        co_return Lookup{std::nullopt, false};
    releaseRequestSlot();
    if (result.audio)
        writeFileAtomically(path, *result.audio); // a failed write only costs a later download
    co_return result;
}

QCoro::Task<ServiceVoice::Lookup> ServiceVoice::download(QUrl url)
{
    QNetworkRequest request(url);
    request.setRawHeader(QByteArrayLiteral("X-Tanviro-Client"), QByteArrayLiteral("tanviro-app"));
    std::unique_ptr<QNetworkReply, DeleteLater> reply(m_session.get(request));
    [[maybe_unused]] auto watching = abortWhenSilent(reply.get());
    auto finishing = replyFinished(reply.get(), m_lifetime);
    if (!co_await finishing) {
        reply.release();
        co_return Lookup{std::nullopt, false};
    }

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() || isTransportFailure(reply->error()))
        co_return Lookup{std::nullopt, false};
    QByteArray body = reply->readAll();
    // Only audio we can play is kept: a captive portal's page is no voice.
    if (status.toInt() != 200 || !readWav(body))
        co_return Lookup{std::nullopt, true};
    co_return Lookup{std::move(body), true};
}

QCoro::Task<void> ServiceVoice::abortWhenSilent(QNetworkReply *reply)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const QPointer<QNetworkReply> watched(reply);
    const auto received = std::make_shared<qint64>(0);
    connect(reply, &QNetworkReply::downloadProgress, reply,
            [received](qint64 bytes, qint64) { *received = bytes; });
    for (;;) {
        const qint64 before = *received;
        // Owned by the voice, not the reply: a reply let go stops its signals.
        auto sleeping = m_clock.sleep(m_timeout, this);
        co_await sleeping;
        if (!alive || !watched || watched->isFinished())
            co_return;
        if (*received == before) {
            watched->abort(); // finishes it: the download goes on from here
            co_return;
        }
    }
}

} // namespace tanviro
