#include "images/card_image_cache.h"

#include "async/reply_finished.h"
#include "images/card_image_provider.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QQmlEngine>

namespace tanviro {

namespace {

const QString cardImageProviderId = QStringLiteral("cardimages");

bool isFetchable(const QUrl &url)
{
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

// The picture of a finished reply: only a 2xx reply whose body decodes as an
// image of at most `capacity` decoded bytes.
QImage pictureOf(QNetworkReply &reply, qsizetype capacity)
{
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (reply.error() != QNetworkReply::NoError || !status.isValid() || status.toInt() < 200 ||
        status.toInt() > 299)
        return {};
    QByteArray body = reply.readAll();
    QBuffer buffer(&body);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() * 4 > capacity)
        return {};
    return reader.read();
}

} // namespace

// One fetch: its reply, and its picture once settled. The loads that joined
// it hold it until they have read the picture (they resume from a queued
// call on the reply), so the reply goes only with the last of them.
struct CardImageCache::Fetch
{
    QPointer<QNetworkReply> reply;
    QImage image;

    ~Fetch()
    {
        if (reply)
            reply->deleteLater();
    }
};

CardImageCache::CardImageCache(qsizetype capacity, QObject *parent) : QObject(parent)
{
    m_images.setMaxCost(capacity);
}

CardImageCache::~CardImageCache()
{
    // Before any member goes: the loads under way end here, with no picture.
    m_lifetime.end();
}

QUrl CardImageCache::source(const QUrl &url)
{
    if (url.isEmpty())
        return {};
    return QUrl(QStringLiteral("image://%1/%2")
                    .arg(cardImageProviderId,
                         QString::fromLatin1(url.toEncoded().toBase64(QByteArray::Base64UrlEncoding))));
}

void CardImageCache::install(QQmlEngine &engine)
{
    engine.addImageProvider(cardImageProviderId, new CardImageProvider(*this));
}

void CardImageCache::prefetch(const QUrl &url)
{
    if (!isFetchable(url) || m_images.contains(url) || m_fetching.contains(url))
        return;
    fetch(url);
}

QCoro::Task<QImage> CardImageCache::load(QUrl url)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    if (const QImage *kept = m_images.object(url))
        co_return *kept;
    if (!isFetchable(url))
        co_return QImage();
    std::shared_ptr<Fetch> coming = m_fetching.value(url);
    if (!coming)
        coming = fetch(url);
    // settle() runs on the reply's signal itself; this resumes after it.
    if (coming->reply) {
        auto finishing = replyFinished(coming->reply.data(), m_lifetime);
        co_await finishing;
        if (!alive)
            co_return QImage();
    }
    co_return coming->image;
}

QImage CardImageCache::cached(const QUrl &url) const
{
    const QImage *kept = m_images.object(url);
    return kept ? *kept : QImage();
}

std::shared_ptr<CardImageCache::Fetch> CardImageCache::fetch(const QUrl &url)
{
    auto coming = std::make_shared<Fetch>();
    coming->reply = m_network.get(QNetworkRequest(url));
    m_fetching.insert(url, coming);
    QNetworkReply *reply = coming->reply;
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > downloadLimit || total > downloadLimit)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, url, fetch = std::weak_ptr<Fetch>(coming)] {
        if (const std::shared_ptr<Fetch> settled = fetch.lock())
            settle(url, settled);
    });
    return coming;
}

void CardImageCache::settle(const QUrl &url, const std::shared_ptr<Fetch> &fetch)
{
    fetch->image = pictureOf(*fetch->reply, m_images.maxCost());
    if (!fetch->image.isNull())
        m_images.insert(url, new QImage(fetch->image), fetch->image.sizeInBytes());
    m_fetching.remove(url);
}

} // namespace tanviro
