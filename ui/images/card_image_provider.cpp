#include "images/card_image_provider.h"

#include "images/card_image_cache.h"

#include <QCoro/QCoroTask>

namespace tanviro {

namespace {

// One request's answer, filled on the cache's thread and read by the engine
// after finished().
class CardImageResponse : public QQuickImageResponse
{
public:
    void finish(const QImage &image)
    {
        m_image = image;
        Q_EMIT finished();
    }
    QQuickTextureFactory *textureFactory() const override
    {
        return QQuickTextureFactory::textureFactoryForImage(m_image);
    }
    QString errorString() const override
    {
        return m_image.isNull() ? QStringLiteral("no picture") : QString();
    }

private:
    QImage m_image;
};

// Answers `response` once the cache has the picture. The engine keeps the
// response until finished() is emitted, also when it cancels the request.
QCoro::Task<void> answerImageRequest(CardImageCache *cache, QUrl url, CardImageResponse *response)
{
    auto loading = cache->load(url);
    const QImage image = co_await loading;
    response->finish(image);
}

} // namespace

CardImageProvider::CardImageProvider(CardImageCache &cache) : m_cache(cache) {}

QQuickImageResponse *CardImageProvider::requestImageResponse(const QString &id, const QSize &)
{
    auto *response = new CardImageResponse;
    CardImageCache *cache = &m_cache;
    const QUrl url = addressOf(id);
    QMetaObject::invokeMethod(
        cache,
        [cache, url, response] {
            [[maybe_unused]] auto answering = answerImageRequest(cache, url, response);
        },
        Qt::QueuedConnection);
    return response;
}

QUrl CardImageProvider::addressOf(const QString &id)
{
    return QUrl::fromEncoded(QByteArray::fromBase64(id.toLatin1(), QByteArray::Base64UrlEncoding));
}

} // namespace tanviro
