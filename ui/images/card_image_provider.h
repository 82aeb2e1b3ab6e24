#pragma once

#include <QQuickAsyncImageProvider>

namespace tanviro {

class CardImageCache;

// The QML side of the card image cache: an Image whose source is
// CardImageCache::source(url) gets the picture the cache keeps or fetches.
// The engine calls it from its image threads; each request is handed to the
// cache's thread and answered there. A failed fetch answers with an error, so
// the Image shows nothing; so does a request the engine cancels (an Image
// gone, the engine ending), at once, so that the engine can let it go before
// it ends. The cache must outlive the engine.
class CardImageProvider : public QQuickAsyncImageProvider
{
public:
    explicit CardImageProvider(CardImageCache &cache);

    QQuickImageResponse *requestImageResponse(const QString &id, const QSize &requestedSize) override;

    // The picture's address an image id stands for (empty when it stands for none).
    static QUrl addressOf(const QString &id);

private:
    CardImageCache &m_cache;
};

} // namespace tanviro
