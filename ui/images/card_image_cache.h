#pragma once

#include "async/lifetime.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <memory>

class QNetworkReply;
class QQmlEngine;

namespace tanviro {

// Card pictures, fetched once per address and kept in memory for every screen
// that shows them (the passive panel, rapid review, the passive settings
// preview). A picture is kept only when its reply is 2xx and its body decodes
// as an image; a failed fetch keeps nothing, so the next request fetches again.
// Kept pictures are bounded by the decoded bytes given at construction (the
// least recently used go first), and a reply larger than downloadLimit is
// dropped. Only http and https addresses are fetched.
//
// QML loads a picture through the cache's image provider: install() adds it to
// an engine, and source() turns a picture's address into the provider's
// address for an Image. Destroying the cache ends its fetches under way first:
// their loads yield a null image. GUI thread only (the provider hands its
// requests over to this thread).
class CardImageCache : public QObject
{
    Q_OBJECT

public:
    static constexpr qsizetype defaultCapacity = 64 * 1024 * 1024;
    static constexpr qint64 downloadLimit = 16 * 1024 * 1024;

    // `capacity`: the decoded bytes kept at most.
    explicit CardImageCache(qsizetype capacity = defaultCapacity, QObject *parent = nullptr);
    ~CardImageCache() override;

    // The address an Image loads `url` from through the provider; empty for
    // an empty `url`.
    static QUrl source(const QUrl &url);
    // Adds the provider to `engine`; the cache must outlive the engine.
    void install(QQmlEngine &engine);

    // Starts fetching `url` unless its picture is kept or already coming.
    void prefetch(const QUrl &url);
    // The picture at `url`: the kept one, else that of the fetch under way or
    // of a new one; a null image when the fetch failed.
    QCoro::Task<QImage> load(QUrl url);
    // The kept picture at `url` (a null image when none is kept).
    QImage cached(const QUrl &url) const;

private:
    struct Fetch;
    std::shared_ptr<Fetch> fetch(const QUrl &url);
    void settle(const QUrl &url, const std::shared_ptr<Fetch> &fetch);

    QNetworkAccessManager m_network;
    QCache<QUrl, QImage> m_images;
    QHash<QUrl, std::shared_ptr<Fetch>> m_fetching;
    Lifetime m_lifetime;
};

} // namespace tanviro
