#include "images/card_image_provider.h"

#include "images/card_image_cache.h"

#include <QCoro/QCoroTask>
#include <QRecursiveMutex>

#include <memory>

namespace tanviro {

namespace {

class CardImageResponse;

// One request's answer, shared by its response, which the engine holds on its
// reader thread until finished() and then deletes, and the cache's side,
// which answers on the cache's thread, possibly after that.
struct Answer
{
    // Recursive: the engine may read the answer from inside finished().
    QRecursiveMutex mutex;
    CardImageResponse *response = nullptr; // none once the engine has deleted it
    bool given = false;
    QImage image;
};

// A request's response. It is finished once: by the cache's picture, or when
// the engine cancels it (an Image gone, the engine ending), with none. The
// engine deletes a response only once it is finished, and an engine that has
// ended takes no later finish, so a response it lets go does not wait for the
// fetch.
class CardImageResponse : public QQuickImageResponse
{
public:
    explicit CardImageResponse(std::shared_ptr<Answer> answer) : m_answer(std::move(answer))
    {
        m_answer->response = this;
    }
    ~CardImageResponse() override
    {
        QMutexLocker lock(&m_answer->mutex);
        m_answer->response = nullptr;
    }

    // Finishes the response with `image` unless it is finished already or
    // the engine has let it go. Any thread.
    static void give(Answer &answer, const QImage &image)
    {
        QMutexLocker lock(&answer.mutex);
        if (answer.given || !answer.response)
            return;
        answer.given = true;
        answer.image = image;
        // Under the lock: the engine cannot delete the response meanwhile.
        Q_EMIT answer.response->finished();
    }

    void cancel() override
    {
        QMutexLocker lock(&m_answer->mutex);
        m_answer->given = true;
        // Also when the cache answered already: the engine cancels only a
        // response it has not seen finish, and lets it go only once it does.
        Q_EMIT finished();
    }
    QQuickTextureFactory *textureFactory() const override
    {
        QMutexLocker lock(&m_answer->mutex);
        return QQuickTextureFactory::textureFactoryForImage(m_answer->image);
    }
    QString errorString() const override
    {
        QMutexLocker lock(&m_answer->mutex);
        return m_answer->image.isNull() ? QStringLiteral("no picture") : QString();
    }

private:
    std::shared_ptr<Answer> m_answer;
};

// Answers a request once the cache has the picture.
QCoro::Task<void> answerImageRequest(CardImageCache *cache, QUrl url, std::shared_ptr<Answer> answer)
{
    auto loading = cache->load(url);
    const QImage image = co_await loading;
    CardImageResponse::give(*answer, image);
}

} // namespace

CardImageProvider::CardImageProvider(CardImageCache &cache) : m_cache(cache) {}

QQuickImageResponse *CardImageProvider::requestImageResponse(const QString &id, const QSize &)
{
    auto answer = std::make_shared<Answer>();
    auto *response = new CardImageResponse(answer);
    CardImageCache *cache = &m_cache;
    const QUrl url = addressOf(id);
    QMetaObject::invokeMethod(
        cache,
        [cache, url, answer] { [[maybe_unused]] auto answering = answerImageRequest(cache, url, answer); },
        Qt::QueuedConnection);
    return response;
}

QUrl CardImageProvider::addressOf(const QString &id)
{
    return QUrl::fromEncoded(QByteArray::fromBase64(id.toLatin1(), QByteArray::Base64UrlEncoding));
}

} // namespace tanviro
