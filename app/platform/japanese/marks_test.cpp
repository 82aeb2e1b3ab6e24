#include "everyday_text.h"
#include "everyday_text_places.h"
#include "marks.h"
#include "reading_test_support.h"

#include <gtest/gtest.h>

// Half-width and ASCII marks, as learners type them and paste them: MeCab is
// handed their full-width forms, and a word of marks alone is a mark to every
// rule, so a sentence reads as it reads with full-width marks.

using namespace tanviro;
using namespace tanviro::reading_test;

// Each ASCII or half-width mark becomes its full-width form in its place; a
// mark inside a number or a word of Latin letters stays, but a plus that sums
// two numbers.
TEST(MarkReadingTest, MeCabIsHandedTheFullWidthForms)
{
    const std::pair<const char *, const char *> rows[] = {
        {"行った?", "行った？"},
        {"母に｢行ってきます!｣と言った｡", "母に「行ってきます！」と言った。"},
        {"(笑)､またね～", "（笑）、またね～"},
        {"行ってくる~", "行ってくる～"},
        {"2.5キロ、3,000円、10:30、Wi-Fi!", "2.5キロ、3,000円、10:30、Wi-Fi！"},
        {"割引は50%です", "割引は50％です"},
        {".5と3.", "．5と3．"},
        {"1+1=2", "1＋1=2"},
    };
    for (const auto &[typed, handed] : rows)
        EXPECT_EQ(withFullWidthMarks(QString::fromUtf8(typed)), QString::fromUtf8(handed)) << typed;

    // A variation selector MeCab cuts off the mark it varies (☀ + U+FE0F) is a mark too.
    for (const char *marks : {"！", "～", "♪♪", "♡", "…", "☆", "😊", "👍🏻", "❤️", "!」", "\uFE0F"})
        EXPECT_TRUE(isMarksOnly(QString::fromUtf8(marks))) << marks;
    for (const char *word : {"", "ー", "々", "〇", "笑", "w", "♪あ", "5%"})
        EXPECT_FALSE(isMarksOnly(QString::fromUtf8(word))) << word;
}

// 行った before a half-width ! or ?, ～ or ♪ is gone to, as before ！ or ？;
// the introductions read as they do with full-width marks; numbers keep
// their own marks. Each mark reads as written.
TEST(MarkReadingTest, SentencesWithHalfWidthMarksReadAsWithFullWidthOnes)
{
    expectReadAndSaid({
        {"週末は海に行った?", "しゅうまつ は うみ に いっ た ?"},
        {"もう郵便局に行ってきた?", "もう ゆうびん きょく に いっ て き た ?"},
        {"兄はバスで空港へ行った!!", "あに は ばす で くうこう へ いっ た ! !"},
        {"昨日、新しいパン屋に行ってみた(笑)", "きのう 、 あたらしい ぱん や に いっ て み た ( わら )"},
        {"母に「行ってきます!」と言って家を出た", "はは に 「 いっ て き ます ! 」 と いっ て いえ を で た"},
        {"あちらの方は営業の中村さんです!", "あちら の かた は えいぎょう の なかむら さん です !"},
        {"毎朝2.5キロ歩いています!", "まいあさ にてんごきろ あるい て い ます !"},
        {"会費は3,000円です!", "かいひ は さんぜんえん です !"},
        {"割引は50%です!", "わりびき は ごじゅっぱーせんと です !"},
    });
    // Marks MeCab does not know at all: a mark to every rule all the same.
    expectReadings({
        {"来週、ライブに行ってくる♪", "らいしゅう 、 らいぶ に いっ て くる -"},
        {"明日、海に行ってくる～", "あした 、 うみ に いっ て くる -"},
        {"明日、海に行ってくる~", "あした 、 うみ に いっ て くる -"},
        {"週末、友だちと海に行った♡", "しゅうまつ 、 ともだち と うみ に いっ た -"},
        {"昨日、動物園に行ったよ😊", "きのう 、 どうぶつ えん に いっ た よ -"},
    });
    expectListenSays({
        {"週末は海に行った?", "行っ", "いっ"},
        {"来週、ライブに行ってくる♪", "行っ", "いっ"},
        {"明日、海に行ってくる～", "行っ", "いっ"},
        {"母に「行ってきます!」と言って家を出た", "行っ", "いっ"},
        {"あちらの方は営業の中村さんです!", "方", "かた"},
    });
}

// A half-width or ASCII mark shows no reading of its own: it keeps itself, as
// written, as its reading and root, as its full-width form does (！ reads ！),
// and the voice says nothing for it; a symbol whose full-width form is a word
// reads as that word, its root as written, and is said so.
TEST(MarkReadingTest, AMarkReadsAsWritten)
{
    struct Row
    {
        const char *text;
        const char *mark;
        const char *reading;
    };
    const Row rows[] = {
        {"本当?うれしい!", "?", "?"},
        {"本当?うれしい!", "!", "!"},
        {"本当？うれしい！", "！", "！"},
        {"昨日、パン屋に行ってみた(笑)", "(", "("},
        {"昨日、パン屋に行ってみた(笑)", ")", ")"},
        {"東京/大阪", "/", "/"},
        {"営業時間:午前十時から", ":", ":"},
        {"｢行ってきます｣｡", "｢", "｢"},
        {"｢行ってきます｣｡", "｣", "｣"},
        {"｢行ってきます｣｡", "｡", "｡"},
        {"コーヒー･紅茶", "･", "･"},
        {"税込+送料", "+", "たす"},
        {"1+1は2です", "+", "たす"},
        {"$5です", "$", "どる"},
        {"メール@会社", "@", "あっと"},
    };
    for (const Row &row : rows) {
        const QString text = QString::fromUtf8(row.text);
        const QString mark = QString::fromUtf8(row.mark);
        const QList<Morpheme> words = readMorphemes(text).value_or(QList<Morpheme>());
        const auto word = std::find_if(words.cbegin(), words.cend(), [&](const Morpheme &w) {
            return w.location == text.indexOf(mark) && w.length == mark.size();
        });
        ASSERT_NE(word, words.cend()) << row.text << ": no word " << row.mark;
        EXPECT_EQ(readingsOf({*word}), QString::fromUtf8(row.reading)) << row.text << ": " << row.mark;
        EXPECT_EQ(word->dictionaryForm, mark) << row.text << ": the root of " << row.mark;
        expectListenSays({row.text, row.mark, row.reading});
    }
    expectReadAndSaid({
        {"本当?うれしい!", "ほんとう ? うれしい !"},
        {"税込+送料", "ぜいこみ たす そうりょう"},
        {"1+1は2です", "いち たす いち は に です"},
    });
}

// Every sentence of the everyday text, read again with its marks in their
// half-width or ASCII forms, gives every word that is no mark the same place
// and the same reading.
TEST(MarkReadingTest, TheEverydayTextReadsTheSameWithHalfWidthMarks)
{
    const QList<EverydayFile> files = everydayText(QString::fromUtf8(everydayTextFolder));
    ASSERT_FALSE(files.isEmpty()) << "no everyday text in " << everydayTextFolder;
    for (const EverydayFile &file : files) {
        for (const QString &sentence : file.sentences) {
            const QString typed = withHalfWidthMarks(sentence);
            const QList<Morpheme> full = readMorphemes(sentence).value_or(QList<Morpheme>());
            const QList<Morpheme> half = readMorphemes(typed).value_or(QList<Morpheme>());
            QStringList differences;
            for (const Morpheme &word : full) {
                const QString surface = sentence.mid(word.location, word.length);
                if (isMarksOnly(surface))
                    continue;
                const auto same = std::find_if(half.cbegin(), half.cend(), [&](const Morpheme &other) {
                    return other.location == word.location && other.length == word.length;
                });
                const QString reading = readingsOf({word});
                if (same == half.cend())
                    differences.append(surface + QStringLiteral(" is cut otherwise"));
                else if (readingsOf({*same}) != reading)
                    differences.append(surface + u' ' + reading + QStringLiteral(" reads ") +
                                       readingsOf({*same}));
            }
            EXPECT_TRUE(differences.isEmpty())
                << file.name.toStdString() << ": " << typed.toStdString() << ": "
                << differences.join(QStringLiteral("; ")).toStdString();
        }
    }
}
