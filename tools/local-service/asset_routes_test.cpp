// The picture assets at the service's origin: stroke-order diagrams made from
// the stroke packages' medians, and the word pictures of the content folder.
// Neither needs the client header, and no name reaches outside its folder.

#include "testing/service_fixture.h"

#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

namespace tanviro::service::testing {
namespace {

// Small stroke files of our own: four strokes of 日 with medians, a file
// without medians, and strokes that only the general package has.
constexpr char sunStrokes[] = R"({"strokes":["M 1 1","M 2 2","M 3 3","M 4 4"],
  "medians":[[[300,700],[300,100]],[[300,700],[700,700],[700,100]],[[320,420],[680,420]],[[320,120],[680,120]]]})";
constexpr char outlinesOnly[] = R"({"strokes":["M 1 1"]})";
constexpr char generalStrokes[] = R"({"strokes":["M 1 1"],"medians":[[[100,500],[900,500]]]})";

class AssetRoutesTest : public ServiceFixture
{
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        writeStrokes("hanzi-writer-data-jp", "日", sunStrokes);
        writeStrokes("hanzi-writer-data-jp", "一", outlinesOnly);
        writeStrokes("hanzi-writer-data", "一", generalStrokes);
        writeStrokes("hanzi-writer-data", "二", generalStrokes);
    }

    void writeStrokes(const char *package, const char *ch, const char *json)
    {
        const QString path = folder.filePath(
            QStringLiteral("strokes/%1/%2.json").arg(QString::fromLatin1(package), QString::fromUtf8(ch)));
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json);
    }

    // GET without the client header; `name` is escaped as one path segment.
    RawReply getAsset(const char *folderPath, const QString &name)
    {
        return send("GET", QByteArray(folderPath) + QUrl::toPercentEncoding(name), {}, {}, false);
    }

    static QStringList pathData(const QByteArray &svg)
    {
        static const QRegularExpression path(QStringLiteral(R"re(<path d="([^"]*)" fill="none")re"));
        QStringList found;
        for (const QRegularExpressionMatch &match : path.globalMatch(QString::fromUtf8(svg)))
            found.append(match.captured(1));
        return found;
    }
};

TEST_F(AssetRoutesTest, StrokeDiagramDrawsEachMedianAsAnUnfilledPathInWritingOrder)
{
    const RawReply sun = getAsset("/assets/kanji/", QStringLiteral("日.svg"));
    ASSERT_EQ(sun.status, 200) << sun.body.toStdString();
    EXPECT_TRUE(sun.body.contains(R"(viewBox="0 0 1024 1024")"));
    EXPECT_TRUE(sun.body.contains(R"(stroke-linecap="round")"));
    // y turned into 900 − y: the first stroke runs down from (300, 200) to (300, 800).
    EXPECT_EQ(pathData(sun.body),
              (QStringList{QStringLiteral("M300 200 L300 800"), QStringLiteral("M300 200 L700 200 L700 800"),
                           QStringLiteral("M320 480 L680 480"), QStringLiteral("M320 780 L680 780")}));

    // The general package serves what the Japanese one lacks or has without medians.
    for (const QString &ch : {QStringLiteral("一"), QStringLiteral("二")}) {
        const RawReply general = getAsset("/assets/kanji/", ch + QStringLiteral(".svg"));
        ASSERT_EQ(general.status, 200) << ch.toStdString();
        EXPECT_EQ(pathData(general.body), QStringList{QStringLiteral("M100 400 L900 400")});
    }
}

TEST_F(AssetRoutesTest, StrokeDiagramNamesOtherThanOneKnownCharacterAre404)
{
    const char *const names[] = {
        "a.svg",
        "a",      // in neither package
        "..%2Fx", // not a diagram name, and no way out of the folder
        "%2E%2E%2Fhanzi-writer-data-jp%2F日.svg",
        "日本.svg", // two characters
        "日.json",
        "日",
        ".svg",
        "%2F.svg",
    };
    for (const char *name : names) {
        const RawReply reply = send(
            "GET", QByteArray("/assets/kanji/") + QUrl::toPercentEncoding(QUrl::fromPercentEncoding(name)),
            {}, {}, false);
        EXPECT_EQ(reply.status, 404) << name;
        EXPECT_EQ(reply.error(), "not_found") << name;
    }
}

TEST_F(AssetRoutesTest, WordPicturesAreThePngFilesOfTheContentFolder)
{
    for (const char *name : {"taberu.png", "yomu.png", "sakura.png"}) {
        const RawReply picture = getAsset("/assets/vocab_illustrations/", QString::fromLatin1(name));
        ASSERT_EQ(picture.status, 200) << name;
        EXPECT_TRUE(picture.body.startsWith("\x89PNG\r\n\x1a\n")) << name;
        EXPECT_FALSE(QImage::fromData(picture.body, "PNG").isNull()) << name;
    }
    for (const char *name :
         {"missing.png", "..%2Fvocab.json", "..%2Fvocab_illustrations%2Fyomu.png", ".png"}) {
        const RawReply reply = send("GET", QByteArray("/assets/vocab_illustrations/") + name, {}, {}, false);
        EXPECT_EQ(reply.status, 404) << name;
    }
}

} // namespace
} // namespace tanviro::service::testing
