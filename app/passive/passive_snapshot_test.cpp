/*
 * Runs PassiveSnapshot on real files in a temporary folder, new for each fixture, and checks
 * results through read() or the raw bytes. The image test adds an HTTP server on the loopback
 * address. Server, network manager and coroutine share the test's thread and take turns while
 * QCoro::waitFor() runs its event loop, so the hit counts need no lock.
 */
#include "passive/passive_snapshot.h"
#include "passive/testing/log_capture.h"

#include "api/testing/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QHttpServer>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tanviro;

namespace {

const QDateTime kSnapshotNow = QDateTime::fromSecsSinceEpoch(1'750'000'000, Qt::UTC);

Card card(const QString &id, std::optional<QString> imagePath = std::nullopt)
{
    Card c;
    c.itemKey = QStringLiteral("vocab:") + id;
    c.expression = id;
    c.imagePath = std::move(imagePath);
    c.memory = MemoryState::fresh(kSnapshotNow);
    return c;
}

QList<Card> cards(int count)
{
    QList<Card> list;
    for (int i = 0; i < count; ++i)
        list.append(card(QString::number(i)));
    return list;
}

// Gives the expressions, which card() sets to the bare id, not the item keys.
QStringList keys(const QList<Card> &list)
{
    QStringList out;
    for (const Card &c : list)
        out.append(c.expression);
    return out;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct SnapshotFixture
{
    QTemporaryDir dir;
    // The path needs the folder and the snapshot needs the path, so the member order must stay;
    // the folder is deleted with the fixture.
    QString path = dir.filePath(QStringLiteral("passive_snapshot.json"));
    PassiveSnapshot snapshot{path};
};

} // namespace

TEST(PassiveSnapshot, WriteLimitsAndReadsBackWithReferenceDates)
{
    SnapshotFixture f;
    // Written in full, since a bare "testing" would be ambiguous with GoogleTest's namespace of
    // that name.
    tanviro::testing::LogCapture log;
    f.snapshot.write(cards(70), 64);
    EXPECT_EQ(f.snapshot.read(), cards(64));
    EXPECT_EQ(log.lines, QStringList{"debug: snapshot: wrote 64 cards"});
    // Dates count from 2001-01-01 UTC, as a plain coder writes them.
    const auto stored = nlohmann::json::parse(fileBytes(f.path).toStdString());
    // 978,307,200 s lie between the starts of 1970 and 2001, so the stored due date is
    // 771,692,800.
    EXPECT_EQ(stored[0]["memory"]["due"].get<double>(), 1'750'000'000.0 - 978'307'200.0);

    f.snapshot.write(cards(3), 0);
    EXPECT_EQ(fileBytes(f.path), QByteArray("[]"));

    PassiveSnapshot nowhere{QString()};
    nowhere.write(cards(1), 1);
    EXPECT_EQ(log.lines.last(), QStringLiteral("critical: snapshot: app group container unavailable"));
    EXPECT_TRUE(nowhere.read().isEmpty());
}

TEST(PassiveSnapshot, UnreadableFilesReadEmpty)
{
    // "{}" is JSON but no array, "[1]" is an array whose item is no card, and the last is not JSON
    // at all.
    for (const QByteArray &content : {QByteArray("{}"), QByteArray("[1]"), QByteArray("not json")}) {
        SnapshotFixture f;
        QFile file(f.path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        EXPECT_TRUE(f.snapshot.read().isEmpty()) << content.constData();
    }
    SnapshotFixture missing;
    EXPECT_TRUE(missing.snapshot.read().isEmpty());
}

TEST(PassiveSnapshot, MoveToBack)
{
    SnapshotFixture f;
    f.snapshot.write(cards(3), 64);
    // Rewritten by hand, so an untouched file is told apart from a rewrite.
    const QByteArray handWritten = fileBytes(f.path) + "\n";
    QFile file(f.path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(handWritten);
    file.close();

    f.snapshot.moveToBack(QStringLiteral("vocab:zz"));
    EXPECT_EQ(fileBytes(f.path), handWritten);

    f.snapshot.moveToBack(QStringLiteral("vocab:0"));
    EXPECT_EQ(keys(f.snapshot.read()), (QStringList{"1", "2", "0"}));
    f.snapshot.moveToBack(QStringLiteral("vocab:0"));
    EXPECT_EQ(keys(f.snapshot.read()), (QStringList{"1", "2", "0"}));

    f.snapshot.write(cards(70), 70);
    // Cards 1 to 69 come first, then 0; the cut to 64 keeps 1 to 64 and drops the card just moved.
    f.snapshot.moveToBack(QStringLiteral("vocab:0"));
    const QList<Card> after = f.snapshot.read();
    ASSERT_EQ(after.size(), 64);
    EXPECT_EQ(after.first().expression, QStringLiteral("1"));
    EXPECT_EQ(after.last().expression, QStringLiteral("64"));
}

TEST(PassiveSnapshot, ImageNamesStayInsideTheFolder)
{
    SnapshotFixture f;
    const QString images = f.dir.filePath(QStringLiteral("images"));
    // In the path a.png\..\x only "/" would split, so all of it is the last component; the
    // extension starts after its last dot and is "\x", encoded as "%5Cx". For the key ".." only
    // the first dot is encoded, which is enough to stop it naming the parent folder.
    const struct
    {
        const char *key;
        const char *path;
        const char *name; // nullptr: no image file
    } cases[] = {
        {"vocab:123", "/assets/vocab_illustrations/taberu.png", "vocab-123.png"},
        {"vocab:123", "/assets/taberu", "vocab-123"},
        {"vocab:123", "/assets.v2/taberu", "vocab-123"},
        {"vocab:123", "/img/a.b/c.", "vocab-123"},
        {"vocab:123", "", nullptr},
        {"vocab:../../x", "a.png", "vocab-..%2F..%2Fx.png"},
        {"../x", "a.jpg", "%2E.%2Fx.jpg"},
        {"..", "", nullptr},
        {"..", "noext", "%2E."},
        {".", "noext", "%2E"},
        {"kanji:a\\b%c\n", "a.png\\..\\x", "kanji-a%5Cb%25c%0A.%5Cx"},
        {"", "noext", nullptr},
    };
    for (const auto &c : cases) {
        Card item;
        item.itemKey = QString::fromUtf8(c.key);
        item.imagePath = QString::fromUtf8(c.path);
        const auto path = f.snapshot.imageFilePath(item);
        // No file name comes of an empty image path, whatever the key, nor of an empty key without
        // an extension.
        if (!c.name) {
            EXPECT_FALSE(path.has_value()) << c.key << " " << c.path;
            continue;
        }
        ASSERT_TRUE(path.has_value()) << c.key;
        EXPECT_EQ(*path, images + QLatin1Char('/') + QString::fromUtf8(c.name)) << c.key;
    }
    EXPECT_FALSE(f.snapshot.imageFilePath(card(QStringLiteral("1"))).has_value());
}

TEST(PassiveSnapshot, CacheImagesKeepsOnlySuccessfulDownloads)
{
    QHttpServer server;
    QMap<QString, int> hits;
    // The pattern matches a single path segment, which is why the resolver below keeps only the
    // last part of the image path. Counting the requests shows later whether a file was fetched
    // again.
    server.route(QStringLiteral("/<arg>"), [&hits](const QString &name) {
        ++hits[name];
        if (name == QLatin1String("a.png") || name == QLatin1String("d.png"))
            return QHttpServerResponse("image/png", name.toUtf8() + "-bytes");
        if (name == QLatin1String("missing.png"))
            return QHttpServerResponse("not found", QHttpServerResponse::StatusCode::NotFound);
        return QHttpServerResponse("boom", QHttpServerResponse::StatusCode::InternalServerError);
    });
    const quint16 port = server.listen(QHostAddress::LocalHost);
    ASSERT_NE(port, 0);

    SnapshotFixture f;
    const QString images = f.dir.filePath(QStringLiteral("images"));
    QDir().mkpath(images);
    QFile stray(images + QStringLiteral("/stray.txt"));
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.close();

    // The good d comes after two failures, so the loop must go on past them; e has no image at
    // all.
    const QList<Card> deck{card(QStringLiteral("a"), QStringLiteral("/img/a.png")),
                           card(QStringLiteral("b"), QStringLiteral("/img/missing.png")),
                           card(QStringLiteral("c"), QStringLiteral("/img/broken.png")),
                           card(QStringLiteral("d"), QStringLiteral("/img/d.png")),
                           card(QStringLiteral("e"))};
    // The path is used unchecked, as cacheImages() skips a card without an image path before it
    // calls the resolver.
    const auto resolve = [port](const std::optional<QString> &path) -> std::optional<QUrl> {
        return QUrl(
            QStringLiteral("http://127.0.0.1:%1/%2").arg(port).arg(path->section(QLatin1Char('/'), -1)));
    };
    QNetworkAccessManager network;
    QCoro::waitFor(f.snapshot.cacheImages(deck, resolve, 10, network));
    EXPECT_EQ(QDir(images).entryList(QDir::Files), (QStringList{"vocab-a.png", "vocab-d.png"}));
    EXPECT_EQ(fileBytes(images + QStringLiteral("/vocab-a.png")), QByteArray("a.png-bytes"));

    // The second run finds vocab-a.png on disk and does not ask for it, so its count stays 1; the
    // 404 left no file, so missing.png is asked for again and reaches 2.
    QCoro::waitFor(f.snapshot.cacheImages(deck, resolve, 10, network));
    EXPECT_EQ(hits.value(QStringLiteral("a.png")), 1);
    EXPECT_EQ(hits.value(QStringLiteral("missing.png")), 2);

    // With a limit of 1 only card a is wanted, so d's image is deleted though d is still in the
    // deck.
    QCoro::waitFor(f.snapshot.cacheImages(deck, resolve, 1, network));
    EXPECT_EQ(QDir(images).entryList(QDir::Files), QStringList{"vocab-a.png"});
}
