#include "morphemes.h"
#include "reading_test_support.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <mecab.h>

// This program runs with MECABRC naming another dictionary folder as MeCab's
// default, as a system does once another dictionary is installed for another
// program: the readings are those of the IPA dictionary all the same, since
// the tagger opens it by its own place.

using namespace tanviro;

namespace {

QStringList dictionaryWarnings;

void keepDictionaryWarning(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg)
        dictionaryWarnings.append(message);
}

} // namespace

// What the rest stands on: here MeCab's own default is not the IPA dictionary
// (it opens another, or none).
TEST(IpaDictionaryTest, MeCabsDefaultIsAnotherDictionaryHere)
{
    ASSERT_TRUE(qEnvironmentVariableIsSet("MECABRC"));
    mecab_t *byDefault = mecab_new2("");
    if (!byDefault)
        return;
    const QString opened =
        QFileInfo(QString::fromUtf8(mecab_dictionary_info(byDefault)->filename)).canonicalPath();
    mecab_destroy(byDefault);
    EXPECT_NE(opened, QFileInfo(QString::fromUtf8(ipaDictionary)).canonicalFilePath());
}

// Rows of the readings' tables, one or two of each kind of rule: the words,
// the numbers and counters, the homographs, what the voice says and what
// Listen hands it.
TEST(IpaDictionaryTest, TheReadingsAreTheIpaDictionarysWhateverTheDefault)
{
    reading_test::expectReadAndSaid({
        {"日本の夏はとても暑いです", "にほん の なつ は とても あつい です"},
        {"体温は三十七度四分でした", "たいおん は さんじゅうななど よんぶ でし た"},
        {"会議の後、資料を片付けました", "かいぎ の あと 、 しりょう を かたづけ まし た"},
        {"銀行はあの角にあります", "ぎんこう は あの かど に あり ます"},
        {"ベランダの洗濯物が風で飛んだ", "べらんだ の せんたくもの が かぜ で とん だ"},
        {"駅で大勢に道を聞かれた", "えき で おおぜい に みち を きか れ た"},
        {"三時五分", "さんじ ごふん"},
    });
    reading_test::expectListenSays({
        {"会議が何時か教えてください", "何時", "なんじ"},
        {"大分暖かくなりましたね", "大分", "だいぶ"},
    });
}

// Where the IPA dictionary is missing, the log says so plainly and names the
// package; the text then has no words, as without MeCab.
TEST(IpaDictionaryTest, AMissingDictionaryIsSaidInTheLog)
{
    const QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    dictionaryWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepDictionaryWarning);
    const bool opened = opensDictionary(empty.path());
    qInstallMessageHandler(previous);
    EXPECT_FALSE(opened);
    ASSERT_EQ(dictionaryWarnings.size(), 1);
    EXPECT_TRUE(dictionaryWarnings[0].contains(empty.path())) << dictionaryWarnings[0].toStdString();
    EXPECT_TRUE(dictionaryWarnings[0].contains(QStringLiteral("mecab-ipadic-utf8")));
    EXPECT_TRUE(opensDictionary(QString::fromUtf8(ipaDictionary)));
}
