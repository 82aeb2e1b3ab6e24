#include "api/testing/fake_service.h"
#include "images/card_image_cache.h"
#include "images/card_image_provider.h"

#include <QBuffer>
#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>
#include <QHttpServer>
#include <QImage>
#include <QMap>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace tanviro;

namespace {

QByteArray pngOf(QColor colour, int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A loopback server of pictures that counts the requests per name: red.png
// and blue.png are 16×16 pictures, missing.png a 404, text.png a 200 whose
// body is no image.
struct PictureServer
{
    PictureServer()
    {
        server.route(QStringLiteral("/<arg>"), [this](const QString &name) {
            ++hits[name];
            if (name == QLatin1String("red.png"))
                return QHttpServerResponse("image/png", pngOf(Qt::red, 16));
            if (name == QLatin1String("blue.png"))
                return QHttpServerResponse("image/png", pngOf(Qt::blue, 16));
            if (name == QLatin1String("text.png"))
                return QHttpServerResponse("image/png", QByteArray("not a picture"));
            return QHttpServerResponse("not found", QHttpServerResponse::StatusCode::NotFound);
        });
        port = server.listen(QHostAddress::LocalHost);
    }
    QUrl url(const QString &name) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/%2").arg(port).arg(name));
    }

    QHttpServer server;
    quint16 port = 0;
    QMap<QString, int> hits;
};

QImage loadNow(CardImageCache &cache, const QUrl &url)
{
    return QCoro::waitFor(cache.load(url));
}

} // namespace

TEST(CardImageCache, TwoPrefetchesAndALoadMakeOneRequest)
{
    PictureServer pictures;
    ASSERT_NE(pictures.port, 0);
    CardImageCache cache;
    const QUrl red = pictures.url(QStringLiteral("red.png"));

    cache.prefetch(red);
    cache.prefetch(red);
    const QImage image = loadNow(cache, red);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(16, 16));
    EXPECT_EQ(image.pixelColor(3, 3), QColor(Qt::red));
    EXPECT_EQ(pictures.hits.value(QStringLiteral("red.png")), 1);

    // Kept: neither a later load nor a prefetch asks again.
    EXPECT_FALSE(cache.cached(red).isNull());
    cache.prefetch(red);
    EXPECT_FALSE(loadNow(cache, red).isNull());
    EXPECT_EQ(pictures.hits.value(QStringLiteral("red.png")), 1);
}

TEST(CardImageCache, FailedRepliesKeepNothingAndAreFetchedAgain)
{
    PictureServer pictures;
    ASSERT_NE(pictures.port, 0);
    CardImageCache cache;
    for (const QString &name : {QStringLiteral("missing.png"), QStringLiteral("text.png")}) {
        const QUrl url = pictures.url(name);
        EXPECT_TRUE(loadNow(cache, url).isNull()) << name.toStdString();
        EXPECT_TRUE(cache.cached(url).isNull()) << name.toStdString();
        cache.prefetch(url);
        EXPECT_TRUE(loadNow(cache, url).isNull()) << name.toStdString();
        // The prefetch and the load after it share the second fetch.
        EXPECT_EQ(pictures.hits.value(name), 2) << name.toStdString();
    }
    // No address, or one that is not on the web, is never fetched.
    EXPECT_TRUE(loadNow(cache, QUrl()).isNull());
    EXPECT_TRUE(loadNow(cache, QUrl(QStringLiteral("file:///etc/hostname"))).isNull());
}

TEST(CardImageCache, KeepsNoMoreThanItsCapacity)
{
    PictureServer pictures;
    ASSERT_NE(pictures.port, 0);
    // Room for one 16×16 picture (1 KB decoded), not two.
    CardImageCache cache(1500);
    const QUrl red = pictures.url(QStringLiteral("red.png"));
    const QUrl blue = pictures.url(QStringLiteral("blue.png"));
    EXPECT_FALSE(loadNow(cache, red).isNull());
    EXPECT_FALSE(loadNow(cache, blue).isNull());
    EXPECT_TRUE(cache.cached(red).isNull());
    EXPECT_FALSE(cache.cached(blue).isNull());

    // A picture larger than the whole capacity is not decoded at all.
    CardImageCache tiny(512);
    EXPECT_TRUE(loadNow(tiny, red).isNull());
}

TEST(CardImageCache, ProviderAnswersWithTheCachedPicture)
{
    PictureServer pictures;
    ASSERT_NE(pictures.port, 0);
    CardImageCache cache;
    CardImageProvider provider(cache);
    const QUrl red = pictures.url(QStringLiteral("red.png"));
    const QUrl source = CardImageCache::source(red);
    EXPECT_EQ(source.scheme(), QStringLiteral("image"));
    EXPECT_TRUE(CardImageCache::source(QUrl()).isEmpty());

    struct Case
    {
        QString name;
        bool picture;
    };
    for (const Case &c :
         {Case{QStringLiteral("red.png"), true}, Case{QStringLiteral("missing.png"), false}}) {
        const QString id = CardImageCache::source(pictures.url(c.name)).path().mid(1);
        EXPECT_EQ(CardImageProvider::addressOf(id), pictures.url(c.name));
        std::unique_ptr<QQuickImageResponse> response(provider.requestImageResponse(id, QSize()));
        auto finishing = qCoro(response.get(), &QQuickImageResponse::finished, std::chrono::seconds(20));
        ASSERT_TRUE(QCoro::waitFor(finishing).has_value()) << c.name.toStdString();
        // (A texture needs a scene graph, which this test has not.)
        EXPECT_EQ(response->errorString().isEmpty(), c.picture) << c.name.toStdString();
        EXPECT_EQ(cache.cached(pictures.url(c.name)).isNull(), !c.picture) << c.name.toStdString();
    }
    EXPECT_EQ(pictures.hits.value(QStringLiteral("red.png")), 1);
}

// Two pictures still on their way when the windows and then the engine go,
// and the cache after them, as in the application: the engine's image reader
// is left holding no answer (a sanitized run reports one it keeps as a leak),
// and the pictures that come afterwards are kept, answering nobody.
TEST(CardImageCache, PicturesStillComingWhenTheEngineGoesLeaveNoAnswerBehind)
{
    tanviro::testing::FakeService service;
    tanviro::testing::CannedReply held;
    held.body = pngOf(Qt::red, 16);
    held.headers = {{"Content-Type", "image/png"}};
    held.hold = true;
    service.answer("GET", "/red.png", held);
    service.answer("GET", "/blue.png", held);
    const QUrl red = service.url(QStringLiteral("/red.png"));
    const QUrl blue = service.url(QStringLiteral("/blue.png"));

    CardImageCache cache;
    {
        QQmlEngine engine;
        cache.install(engine);
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nItem {\n  Image { source: \"" +
                              CardImageCache::source(red).toEncoded() + "\" }\n  Image { source: \"" +
                              CardImageCache::source(blue).toEncoded() + "\" }\n}\n",
                          QUrl());
        std::unique_ptr<QObject> root(component.create());
        ASSERT_TRUE(root) << component.errorString().toStdString();
        ASSERT_TRUE(service.waitForHeld(2));
        root.reset();
    }

    service.releaseAll();
    QTest::qWait(300);
    EXPECT_FALSE(cache.cached(red).isNull());
    EXPECT_FALSE(cache.cached(blue).isNull());
}
