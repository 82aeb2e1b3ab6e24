#include "number_reading.h"

#include "platform/voice/kana_reading.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

// Table tests of the readings of Japanese text through the real MeCab: what
// the annotation shows (each word's reading in hiragana) and what the voice
// says.

using namespace tanviro;

namespace {

// The hiragana reading of each word MeCab and the rules find in `text`, "-"
// for a word without one, joined by spaces.
QString wordReadings(const QString &text)
{
    QStringList readings;
    for (const Morpheme &word : readMorphemes(text).value_or(QList<Morpheme>()))
        readings.append(word.reading ? hiragana(*word.reading) : QStringLiteral("-"));
    return readings.join(QLatin1Char(' '));
}

// The kana the local voice reads `text` as, joined.
QString spokenKana(const QString &text)
{
    QString kana;
    for (const KanaToken &token : readKana(text))
        kana += token.kana;
    return kana;
}

// Each text read as its row says (wordReadings); where either of two readings
// is right, the row gives both apart by "|".
void expectReadings(std::initializer_list<std::pair<const char *, const char *>> rows)
{
    for (const auto &[text, reading] : rows) {
        const QString read = wordReadings(QString::fromUtf8(text));
        const QStringList right = QString::fromUtf8(reading).split(QLatin1Char('|'));
        EXPECT_TRUE(right.contains(read)) << text << ": " << read.toStdString() << ", not " << reading;
    }
}

// Each text said as its row says (spokenKana).
void expectSpoken(std::initializer_list<std::pair<const char *, const char *>> rows)
{
    for (const auto &[text, kana] : rows)
        EXPECT_EQ(spokenKana(QString::fromUtf8(text)), QString::fromUtf8(kana)) << text;
}

// Each text read as its row says (wordReadings), and said so by the voice: the
// row's readings one after another, the particles は and へ sounding わ and え.
void expectReadAndSaid(std::initializer_list<std::pair<const char *, const char *>> rows)
{
    expectReadings(rows);
    for (const auto &[text, reading] : rows) {
        QStringList sounds = QString::fromUtf8(reading).split(QLatin1Char(' '));
        for (QString &sound : sounds) {
            if (sound == u"は" || sound == u"へ")
                sound = sound == u"は" ? QStringLiteral("わ") : QStringLiteral("え");
        }
        const QString said = spokenKana(QString::fromUtf8(text));
        EXPECT_TRUE(soundsAlike(said, sounds.join(QString())))
            << text << ": the voice says " << said.toStdString();
    }
}

} // namespace

TEST(NumberReadingTest, NumbersWithCountersAreReadAsOneWordWithTheirSoundChanges)
{
    const struct
    {
        const char *text;
        const char *reading;
    } cases[] = {
        {"二人", "ふたり"},
        {"一人", "ひとり"},
        {"四人", "よにん"},
        {"三日", "みっか"},
        {"二十日", "はつか"},
        {"九時", "くじ"},
        {"四時", "よじ"},
        {"七時", "しちじ"},
        {"八分", "はっぷん"},
        {"六本", "ろっぽん"},
        {"三百円", "さんびゃくえん"},
        {"二十歳", "はたち"},
        {"九月", "くがつ"},
        {"10分", "じゅっぷん"},
        {"１０分", "じゅっぷん"},
        // 一日 is the first of a month right after one, a day elsewhere.
        {"四月一日", "しがつ ついたち"},
        {"4月1日", "しがつ ついたち"},
        {"来月一日に", "らいげつ ついたち に"},
        {"一日", "いちにち"},
        {"一日で", "いちにち で"},
        // A number without a counter is one word read as the number.
        {"二十五", "にじゅうご"},
        {"25", "にじゅうご"},
        {"八百", "はっぴゃく"},
        {"三千", "さんぜん"},
        {"一万", "いちまん"},
        {"99,999", "きゅうまんきゅうせんきゅうひゃくきゅうじゅうきゅう"},
        // What MeCab reads whole stays as it reads it, and what is no number is left alone.
        {"一つ", "ひとつ"},
        {"一二三", "いち に さん"},
        {"０", "ぜろ"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(wordReadings(QString::fromUtf8(c.text)), QString::fromUtf8(c.reading)) << c.text;
}

TEST(NumberReadingTest, EveryCounterTakesItsSoundChanges)
{
    const struct
    {
        const char *counter;
        std::vector<std::pair<const char *, const char *>> rows;
    } counters[] = {
        {"人",
         {{"十一人", "じゅういちにん"}, {"3人", "さんにん"}, {"七人", "しちにん"}, {"14人", "じゅうよにん"}}},
        {"日",
         {{"四日", "よっか"},
          {"８日", "ようか"},
          {"十日", "とおか"},
          {"11日", "じゅういちにち"},
          {"十四日", "じゅうよっか"},
          {"十七日", "じゅうしちにち"},
          {"二十四日", "にじゅうよっか"}}},
        {"日間", {{"三日間", "みっかかん"}, {"一日間", "いちにちかん"}}},
        {"時", {{"十時", "じゅうじ"}, {"19時", "じゅうくじ"}}},
        {"時間", {{"二時間", "にじかん"}, {"4時間", "よじかん"}}},
        {"分",
         {{"一分", "いっぷん"},
          {"三分", "さんぷん"},
          {"四分", "よんぷん"},
          {"五分", "ごふん"},
          {"二十分", "にじゅっぷん"},
          {"百分", "ひゃっぷん"}}},
        {"分間", {{"十五分間", "じゅうごふんかん"}, {"6分間", "ろっぷんかん"}}},
        {"本",
         {{"一本", "いっぽん"},
          {"三本", "さんぼん"},
          {"八本", "はっぽん"},
          {"九本", "きゅうほん"},
          {"十本", "じゅっぽん"},
          {"三百本", "さんびゃっぽん"},
          {"3000本", "さんぜんぼん"}}},
        {"匹", {{"一匹", "いっぴき"}, {"三匹", "さんびき"}, {"六匹", "ろっぴき"}, {"百匹", "ひゃっぴき"}}},
        {"杯", {{"一杯", "いっぱい"}, {"三杯", "さんばい"}, {"四杯", "よんはい"}, {"十杯", "じゅっぱい"}}},
        {"回", {{"一回", "いっかい"}, {"三回", "さんかい"}, {"六回", "ろっかい"}, {"10回", "じゅっかい"}}},
        {"個", {{"一個", "いっこ"}, {"六個", "ろっこ"}, {"八個", "はっこ"}, {"二十個", "にじゅっこ"}}},
        {"歳",
         {{"一歳", "いっさい"},
          {"八歳", "はっさい"},
          {"二十一歳", "にじゅういっさい"},
          {"100歳", "ひゃくさい"}}},
        {"月", {{"4月", "しがつ"}, {"7月", "しちがつ"}, {"9月", "くがつ"}, {"10月", "じゅうがつ"}}},
        {"年",
         {{"四年", "よねん"}, {"2024年", "にせんにじゅうよねん"}, {"二〇二四年", "にせんにじゅうよねん"}}},
        {"円",
         {{"四円", "よえん"},
          {"六百円", "ろっぴゃくえん"},
          {"八千円", "はっせんえん"},
          {"12,000円", "いちまんにせんえん"},
          {"３万５千円", "さんまんごせんえん"}}},
        {"階", {{"一階", "いっかい"}, {"三階", "さんがい"}, {"八階", "はっかい"}}},
        {"週間",
         {{"一週間", "いっしゅうかん"}, {"六週間", "ろくしゅうかん"}, {"十週間", "じゅっしゅうかん"}}},
        {"つ", {{"3つ", "みっつ"}, {"9つ", "ここのつ"}}},
        {"枚", {{"三枚", "さんまい"}, {"四枚", "よんまい"}}},
        {"冊", {{"一冊", "いっさつ"}, {"六冊", "ろくさつ"}, {"十冊", "じゅっさつ"}}},
        {"台", {{"二台", "にだい"}, {"4台", "よんだい"}}},
        {"か月",
         {{"1か月", "いっかげつ"},
          {"6ヶ月", "ろっかげつ"},
          {"8ヵ月", "はっかげつ"},
          {"10カ月", "じゅっかげつ"},
          {"3ケ月", "さんかげつ"},
          {"3か月間", "さんかげつ かん"}}},
        {"泊",
         {{"一泊", "いっぱく"},
          {"三泊", "さんぱく"},
          {"四泊", "よんはく"},
          {"六泊", "ろっぱく"},
          {"八泊", "はっぱく"},
          {"十泊", "じゅっぱく"}}},
        {"点", {{"一点", "いってん"}, {"八点", "はってん"}, {"十点", "じゅってん"}, {"100点", "ひゃくてん"}}},
        {"軒",
         {{"一軒", "いっけん"},
          {"三軒", "さんげん"},
          {"六軒", "ろっけん"},
          {"八軒", "はっけん"},
          {"十軒", "じゅっけん"}}},
        // 八頭 alone is a name MeCab reads whole.
        {"頭",
         {{"一頭", "いっとう"}, {"十頭", "じゅっとう"}, {"牛が八頭います", "うし が はっとう い ます"}}},
        {"件", {{"一件", "いっけん"}, {"六件", "ろっけん"}, {"八件", "はっけん"}, {"十件", "じゅっけん"}}},
        {"通", {{"一通", "いっつう"}, {"八通", "はっつう"}, {"十通", "じゅっつう"}}},
        {"着", {{"一着", "いっちゃく"}, {"八着", "はっちゃく"}, {"十着", "じゅっちゃく"}}},
        {"足", {{"一足", "いっそく"}, {"三足", "さんぞく"}, {"八足", "はっそく"}, {"十足", "じゅっそく"}}},
        {"曲",
         {{"一曲", "いっきょく"}, {"六曲", "ろっきょく"}, {"八曲", "はっきょく"}, {"十曲", "じゅっきょく"}}},
        {"課",
         {{"一課", "いっか"},
          {"六課", "ろっか"},
          {"八課", "はっか"},
          {"十課", "じゅっか"},
          {"第1課", "だい いっか"}}},
        {"才", {{"3才", "さんさい"}, {"8才", "はっさい"}, {"20才", "はたち"}}},
        {"千",
         {{"一千", "いっせん"},
          {"一千円", "いっせんえん"},
          {"千円", "せんえん"},
          {"一万一千", "いちまんいっせん"}}},
        {"丁目",
         {{"一丁目", "いっちょうめ"},
          {"1丁目", "いっちょうめ"},
          {"二丁目", "にちょうめ"},
          {"三丁目", "さんちょうめ"},
          {"四丁目", "よんちょうめ"},
          {"六丁目", "ろくちょうめ"},
          {"七丁目", "ななちょうめ"},
          {"八丁目", "はっちょうめ"},
          {"十丁目", "じゅっちょうめ"},
          {"何丁目ですか", "なんちょうめ です か"},
          {"家は一丁目にあります", "いえ は いっちょうめ に あり ます"}}},
        {"歩",
         {{"一歩", "いっぽ"},
          {"二歩", "にほ"},
          {"三歩", "さんぽ"},
          {"四歩", "よんほ"},
          {"五歩", "ごほ"},
          {"六歩", "ろっぽ"},
          {"七歩", "ななほ"},
          {"八歩", "はっぽ"},
          {"九歩", "きゅうほ"},
          {"十歩", "じゅっぽ"},
          {"百歩", "ひゃっぽ"},
          {"千歩", "せんぽ"},
          {"一万歩", "いちまんぽ"},
          {"1歩", "いっぽ"},
          {"8歩", "はっぽ"}}},
        {"晩", {{"一晩", "ひとばん"}, {"二晩", "ふたばん"}, {"三晩", "さんばん"}}},
        // Native ひと after 一, ふた after 二 where it is the usual reading, and
        // the Sino-Japanese numbers from 三 on.
        {"口", {{"一口食べました", "ひとくち たべ まし た"}, {"二口", "ふたくち"}, {"三口", "さんくち"}}},
        {"切れ",
         {{"ピザを一切れ食べました", "ぴざ を ひときれ たべ まし た"},
          {"二切れ", "ふたきれ"},
          {"三切れ", "さんきれ"}}},
        {"袋",
         {{"りんごを一袋買いました", "りんご を ひとふくろ かい まし た"},
          {"二袋", "ふたふくろ"},
          {"1袋", "ひとふくろ"},
          {"三袋", "さんふくろ"}}},
        {"部屋",
         {{"一部屋に二人で泊まります", "ひとへや に ふたり で とまり ます"},
          {"二部屋", "ふたへや"},
          {"三部屋", "さんへや"}}},
        // ...and に after 二 where both are common.
        {"箱", {{"一箱", "ひとはこ"}, {"二箱", "にはこ"}, {"三箱", "さんはこ"}}},
        {"皿", {{"一皿", "ひとさら"}, {"二皿", "にさら"}, {"三皿", "さんさら"}}},
        {"駅", {{"一駅歩きました", "ひとえき あるき まし た"}, {"二駅", "にえき"}, {"三駅", "さんえき"}}},
        {"粒",
         {{"薬を一粒飲みました", "くすり を ひとつぶ のみ まし た"},
          {"米一粒", "こめ ひとつぶ"},
          {"二粒", "ふたつぶ"},
          {"三粒", "さんつぶ"}}},
        {"束",
         {{"花を一束買いました", "はな を ひとたば かい まし た"},
          {"二束", "ふたたば"},
          {"三束", "さんたば"}}},
        {"房",
         {{"ぶどうを一房もらいました", "ぶどう を ひとふさ もらい まし た"},
          {"二房", "ふたふさ"},
          {"三房", "さんふさ"}}},
        // 一目 and 一足 that MeCab reads whole stay as it reads them.
        {"一目",
         {{"一目見て", "ひとめ み て"},
          {"一足先に", "ひとあし さき に"},
          {"靴下を一足もらいました", "くつした を いっそく もらい まし た"}}},
        // 一切 without れ is "at all".
        {"一切", {{"お金は一切ありません", "おかね は いっさい あり ませ ん"}}},
        // A counter the rule does not know keeps its own reading after the number's.
        {"羽", {{"五羽", "ごわ"}, {"三羽", "さんわ"}}},
    };
    for (const auto &counter : counters) {
        for (const auto &[text, reading] : counter.rows)
            EXPECT_EQ(wordReadings(QString::fromUtf8(text)), QString::fromUtf8(reading)) << counter.counter;
    }
}

// The joined word covers the number and its counter, stands as its own
// dictionary form and keeps the words around it in place.
TEST(NumberReadingTest, TheJoinedWordSpansTheNumberAndItsCounter)
{
    const QString text = QStringLiteral("駅まで 12,000円です");
    const QList<Morpheme> words = readMorphemes(text).value_or(QList<Morpheme>());
    ASSERT_EQ(words.size(), 4);
    const Morpheme &price = words[2];
    EXPECT_EQ(text.mid(price.location, price.length), QStringLiteral("12,000円"));
    EXPECT_EQ(price.dictionaryForm, QStringLiteral("12,000円"));
    EXPECT_EQ(price.reading, QStringLiteral("イチマンニセンエン"));
    EXPECT_EQ(price.partOfSpeech, QStringLiteral("名詞,数"));
    EXPECT_EQ(words[3].location, price.location + price.length);
    EXPECT_EQ(words[3].partOfSpeech, QStringLiteral("助動詞"));
    // Pronounced as MeCab spells pronunciations, long vowels as ー.
    EXPECT_EQ(readMorphemes(QStringLiteral("十四日")).value_or(QList<Morpheme>()).value(0).pronunciation,
              QStringLiteral("ジューヨッカ"));
}

// A counter MeCab joins with the word after it reads as the counter alone
// does, then the rest.
TEST(NumberReadingTest, ACounterJoinedWithWhatFollowsKeepsItsOwnReading)
{
    expectReadings({
        {"4時半", "よじはん"},
        {"9時半", "くじはん"},
        {"7時半", "しちじはん"},
        {"10時半", "じゅうじはん"},
        {"4年生", "よねんせい"},
        {"四年生", "よねんせい"},
        {"2人組", "ふたりぐみ"},
        {"3歳児", "さんさいじ"},
    });
}

TEST(NumberReadingTest, HowManyReadsNanAndTheCounterAsAfterThree)
{
    expectReadings({
        {"何本", "なんぼん"},
        {"何杯", "なんばい"},
        {"何匹", "なんびき"},
        {"何階", "なんがい"},
        {"何軒", "なんげん"},
        {"何足", "なんぞく"},
        {"何泊", "なんぱく"},
        {"何分", "なんぷん"},
        {"何百", "なんびゃく"},
        {"何千", "なんぜん"},
        {"何万", "なんまん"},
        {"何回", "なんかい"},
        {"何時", "なんじ"},
        {"何月", "なんがつ"},
        {"何人", "なんにん"},
        {"何歳", "なんさい"},
        {"何年", "なんねん"},
        {"何か月", "なんかげつ"},
        {"何曜日", "なんようび"},
        {"何時間", "なんじかん"},
        {"何年生", "なんねんせい"},
        // What follows reads as after a number.
        {"何百人", "なんびゃくにん"},
        {"何千円", "なんぜんえん"},
        {"何万円", "なんまんえん"},
        {"何百本", "なんびゃっぽん"},
        {"何歩", "なんぽ"},
        {"何億", "なんおく"},
        {"何万人", "なんまんにん"},
        // Where 三 and the counter make a word of their own, the counter's own reading.
        {"何日", "なんにち"},
        {"何日間", "なんにちかん"},
        {"何月何日ですか", "なんがつ なんにち です か"},
        {"今何時ですか", "いま なんじ です か"},
        {"何分かかりますか", "なんぷん かかり ます か"},
        {"何時までに", "なんじ まで に"},
        // 何時 before か or までも, 何時も, and 何 before anything else stay.
        {"何時か", "いつ か"},
        {"何時までも", "いつ まで も"},
        {"何時も", "いつも"},
        {"何色", "なにいろ"},
        {"何色が好き", "なにいろ が すき"},
        {"何も", "なに も"},
        {"何か", "なに か"},
        {"何を", "なに を"},
        {"何番", "なん ばん"}, // a counter the rule does not know
    });
}

// A word split from one MeCab read whole spans its text and is pronounced as
// MeCab spells pronunciations.
TEST(NumberReadingTest, ASplitWordSpansItsTextAndIsPronounced)
{
    const QString text = QStringLiteral("今何時ですか");
    const QList<Morpheme> words = readMorphemes(text).value_or(QList<Morpheme>());
    ASSERT_EQ(words.size(), 4);
    EXPECT_EQ(text.mid(words[1].location, words[1].length), QStringLiteral("何時"));
    EXPECT_EQ(words[1].dictionaryForm, QStringLiteral("何時"));
    EXPECT_EQ(words[1].pronunciation, QStringLiteral("ナンジ"));
    EXPECT_EQ(words[2].location, words[1].location + words[1].length);
    EXPECT_EQ(readMorphemes(QStringLiteral("十分後")).value_or(QList<Morpheme>()).value(0).pronunciation,
              QStringLiteral("ジュップン"));
}

// Digits before 万 and 億 count as that place; what follows goes on as a
// number, and a counter keeps its sound change after it.
TEST(NumberReadingTest, DigitsBeforeManAndOkuCountThatPlace)
{
    expectReadings({
        {"50万円", "ごじゅうまんえん"},
        {"300万人", "さんびゃくまんにん"},
        {"1200万", "せんにひゃくまん|いっせんにひゃくまん"},
        {"1000万円", "いっせんまんえん|せんまんえん"},
        {"3億円", "さんおくえん"},
        {"10万5000円", "じゅうまんごせんえん"},
        {"10万本", "じゅうまんぼん"},
        {"1万歩", "いちまんぽ"},
        {"100000円", "じゅうまんえん"},
        {"1,000,000円", "ひゃくまんえん"},
        {"五十万円", "ごじゅうまんえん"},
        {"一千万", "いっせんまん"},
        {"一億円", "いちおくえん"},
        {"2億5000万人", "におくごせんまんにん"},
        {"9999億9999万9999",
         "きゅうせんきゅうひゃくきゅうじゅうきゅうおくきゅうせんきゅうひゃくきゅうじゅうきゅうまん"
         "きゅうせんきゅうひゃくきゅうじゅうきゅう"},
        // Past 億, and 0, figures read digit by digit; 兆 stays MeCab's word.
        {"1234567890123円", "いちにさんよんごろくななはちきゅうぜろいちにさんえん"},
        {"0", "ぜろ"},
        {"0時", "ぜろじ"},
        {"1兆円", "いち ちょう えん"},
        // A run that makes no number is read piece by piece.
        {"1,2", "いち - に"},
    });
}

// A decimal reads its whole part as before 点, then てん and each figure.
TEST(NumberReadingTest, DecimalsReadWithTen)
{
    expectReadings({
        {"1.5", "いってんご"},
        {"0.5", "れいてんご"},
        {"36.5", "さんじゅうろくてんご"},
        {"8.5", "はってんご"},
        {"10.5", "じゅってんご"},
        {"100.25", "ひゃくてんにご"},
        {"1.05", "いってんぜろご"},
        {"1,000.5", "せんてんご"},
        {"36.5度", "さんじゅうろくてんごど"},
        {"1.5倍", "いってんごばい"},
        {"2.5時間", "にてんごじかん"},
        // Points in a row write no decimal (a date, a version).
        {"2024.4.1", "にせんにじゅうよん - よん - いち"},
    });
}

// Full-width digits, commas and points read as their ASCII forms do.
TEST(NumberReadingTest, FullWidthFiguresReadAsAsciiFiguresDo)
{
    for (const char *text : {"20万円", "10分", "3時20分の約束", "1.5", "0.5", "12,000円", "2、3日", "4月1日",
                             "1万歩", "2分の1", "100歳", "3人", "1234567890123", "0"}) {
        QString wide = QString::fromUtf8(text);
        for (QChar &c : wide) {
            if ((c >= u'0' && c <= u'9') || c == u',' || c == u'.')
                c = QChar(char16_t(c.unicode() - u'!' + u'！'));
        }
        EXPECT_EQ(wordReadings(wide), wordReadings(QString::fromUtf8(text))) << text;
    }
}

// 一日 after a month word, with or without の, is its first day; before a word
// that counts it, a day.
TEST(NumberReadingTest, OneDayAfterAMonthIsItsFirst)
{
    expectReadings({
        {"今月の1日", "こんげつ の ついたち"},
        {"先月の一日", "せんげつ の ついたち"},
        {"今月1日", "こんげつ ついたち"},
        {"毎月1日", "まいつき ついたち"},
        {"翌月1日", "よくげつ ついたち"},
        {"十二月一日", "じゅうにがつ ついたち"},
        {"一月一日", "いちがつ ついたち"},
        {"4月1日", "しがつ ついたち"},
        {"先月の1日あたり", "せんげつ の いちにち あたり"},
        {"今月の1日目", "こんげつ の いちにち め"},
        {"来月一日おき", "らいげつ いちにち おき"},
        {"先月の1日間", "せんげつ の いちにちかん"},
        {"3か月の1日", "さんかげつ の いちにち"},
    });
}

// Two one-digit numbers in a row before a counter are a rough count.
TEST(NumberReadingTest, TwoNumbersInARowAreARoughCount)
{
    expectReadings({
        {"2、3日", "にさんにち"},
        {"二、三日", "にさんにち"},
        {"二三日", "にさんにち"},
        {"3、4人", "さんよにん"},
        {"2・3回", "にさんかい"},
        {"1、2本", "いちにほん"},
        // Numbers that are no such pair, and つ, each on its own.
        {"2、4日", "に 、 よっか"},
        {"2、3つ", "に 、 みっつ"},
        {"5月2、3日", "ごがつ に 、 みっか"},
        {"一二三", "いち に さん"},
    });
}

// 何 reads なん before the copula and the particles that make it so, and なに
// elsewhere.
TEST(ContextReadingTest, WhatReadsNanBeforeTheCopulaAndItsParticles)
{
    expectReadings({
        {"趣味は何ですか", "しゅみ は なん です か"},
        {"これは何ですか", "これ は なん です か"},
        {"何でしょう", "なん でしょ う"},
        {"何だろう", "なん だろ う"},
        {"何だった", "なん だっ た"},
        {"何のために", "なん の ため に"},
        {"この魚は何という魚", "この さかな は なん という さかな"},
        {"何と言いましたか", "なん と いい まし た か"},
        {"何て", "なん て"},
        {"何でも", "なん で も"},
        {"何でもない", "なん で も ない"},
        {"何でもありません", "なん でも あり ませ ん"},
        // なに before か, が, を, も, に, へ, より and まで.
        {"何か", "なに か"},
        {"何が", "なに が"},
        {"何を", "なに を"},
        {"何も", "なに も"},
        {"何に", "なに に"},
        {"何へ", "なに へ"},
        {"何より", "なにより"},
        {"何まで", "なに まで"},
        // Either reading is right.
        {"何で", "なんで|なに で"},
        {"何って", "なに って|なん って"},
        // What and what.
        {"何と何を買いましたか", "なに と なに を かい まし た か"},
        {"何と何が", "なに と なに が"},
        {"何と何の", "なに と なに の"},
        {"何と何と何", "なに と なに と なに"},
        // Words MeCab reads なん whole stay.
        {"何だか", "なんだか"},
        {"何とか", "なんとか"},
        {"何と書きますか", "なんと かき ます か"},
        {"何と何人も来た", "なんと なんにん も き た"},
    });
}

// Minutes before の are minutes; 分の before a number is a fraction.
TEST(ContextReadingTest, MinutesBeforeNoAreMinutes)
{
    expectReadings({
        {"3時20分の約束", "さんじ にじゅっぷん の やくそく"},
        {"7時15分の電車", "しちじ じゅうごふん の でんしゃ"},
        {"2分の遅刻", "にふん の ちこく"},
        {"10分の休憩", "じゅっぷん の きゅうけい"},
        {"何分の遅れ", "なんぷん の おくれ"},
        {"2分の1", "にぶんの いち"},
        {"3分の2", "さんぶんの に"},
        {"百分の一", "ひゃくぶんの いち"},
        {"十分の一", "じゅうぶんの いち"},
        {"何分の一", "なん ぶんの いち"},
    });
}

// 十分 counts minutes where the words around it say so, and is "enough"
// elsewhere.
TEST(ContextReadingTest, TenMinutesWhereTheTextSaysSo)
{
    expectReadings({
        // Before and after.
        {"十分後", "じゅっぷん ご"},
        {"十分前", "じゅっぷん まえ"},
        // Limit.
        {"十分しか", "じゅっぷん しか"},
        {"十分だけ", "じゅっぷん だけ"},
        {"十分まで", "じゅっぷん まで"},
        {"十分以内", "じゅっぷん いない"},
        {"十分以下", "じゅっぷん いか"},
        {"十分未満", "じゅっぷん みまん"},
        // Frequency.
        {"十分おき", "じゅっぷん おき"},
        {"十分置き", "じゅっぷん おき"},
        {"十分ごと", "じゅっぷん ごと"},
        {"十分毎", "じゅっぷん ごと"},
        {"十分ずつ", "じゅっぷん ずつ"},
        // Approximation.
        {"十分ぐらい", "じゅっぷん ぐらい"},
        {"十分くらい", "じゅっぷん くらい"},
        {"十分ほど", "じゅっぷん ほど"},
        {"十分程", "じゅっぷん ほど"},
        {"十分程度", "じゅっぷん ていど"},
        {"十分ばかり", "じゅっぷん ばかり"},
        {"十分足らず", "じゅっぷん たらず"},
        {"十分弱", "じゅっぷん じゃく"},
        {"十分強", "じゅっぷん きょう"},
        {"十分余り", "じゅっぷん あまり"},
        {"十分あまり", "じゅっぷん あまり"},
        // Range.
        {"十分前後", "じゅっぷん ぜんご"},
        {"十分から", "じゅっぷん から"},
        // Delay.
        {"十分遅れ", "じゅっぷん おくれ"},
        {"電車が十分遅れた", "でんしゃ が じゅっぷん おくれ た"},
        {"十分遅刻", "じゅっぷん ちこく"},
        // After a verb of moving in its て-form.
        {"走って十分", "はしっ て じゅっぷん"},
        {"歩いて十分です", "あるい て じゅっぷん です"},
        {"走って十分です", "はしっ て じゅっぷん です"},
        {"泳いで十分", "およい で じゅっぷん"},
        {"十分間", "じゅっぷんかん"},
        {"三時十分", "さんじ じゅっぷん"},
        {"自転車で十分ぐらい", "じてんしゃ で じゅっぷん ぐらい"},
        // A little over ten minutes.
        {"十分ちょっと", "じゅっぷん ちょっと"},
        {"駅まで十分ちょっとです", "えき まで じゅっぷん ちょっと です"},
        {"十分ちょいかかる", "じゅっぷん ちょい かかる"},
        // Enough.
        {"十分に", "じゅうぶん に"},
        {"十分な", "じゅうぶん な"},
        {"十分だ", "じゅうぶん だ"},
        {"歩いて十分だ", "あるい て じゅうぶん だ"},
        {"十分です", "じゅうぶん です"},
        {"もう十分です", "もう じゅうぶん です"},
        {"もう十分", "もう じゅうぶん"},
        {"これで十分", "これ で じゅうぶん"},
        {"それで十分", "それで じゅうぶん"},
        {"バスで十分です", "ばす で じゅうぶん です"},
        {"十分以上", "じゅうぶん いじょう|じゅっぷん いじょう"},
        {"十分強い", "じゅうぶん つよい"},
        {"十分休んだ", "じゅうぶん やすん だ"},
    });
}

// 二分 and 九分, which MeCab may read as a halving and as nine tenths, count
// minutes in a time phrase, as does ちょうど十分 before a word of the time
// something takes; elsewhere they keep MeCab's readings.
TEST(ContextReadingTest, TwoAndNineMinutesAndExactlyTenMinutes)
{
    expectReadings({
        {"テストは二分で終わりました", "てすと は にふん で おわり まし た"},
        {"コーヒーは九分で冷めました", "こーひー は きゅうふん で さめ まし た"},
        {"九分後にまた電話します", "きゅうふん ご に また でんわ し ます"},
        {"二分後", "にふん ご"},
        {"九分前", "きゅうふん まえ"},
        {"九分ぐらい", "きゅうふん ぐらい"},
        {"九分おきに", "きゅうふん おき に"},
        {"九分遅れ", "きゅうふん おくれ"},
        {"二分かかります", "にふん かかり ます"},
        {"九分かかりました", "きゅうふん かかり まし た"},
        {"九分間", "きゅうふんかん"},
        {"2分で", "にふん で"},
        {"歩いて九分かかります", "あるい て きゅうふん かかり ます"},
        // Before も, は and a verb of moving.
        {"雨の中で九分もバスを待ちました", "あめ の なか で きゅうふん も ばす を まち まし た"},
        {"家から学校まで九分は歩きます", "いえ から がっこう まで きゅうふん は あるき ます"},
        {"公園まで二分歩きます", "こうえん まで にふん あるき ます"},
        {"駅まで九分走りました", "えき まで きゅうふん はしり まし た"},
        {"二分も待った", "にふん も まっ た"},
        {"九分乗ると着きます", "きゅうふん のる と つき ます"},
        // Nine tenths, a halving and a half.
        {"仕事は九分通り終わりました", "しごと は くぶ どおり おわり まし た"},
        {"二分する", "にぶん する"},
        {"意見を二分した", "いけん を にぶん し た"},
        {"二分の一", "にぶんの いち"},
        {"九分九厘", "くぶくりん"},
        {"二分化", "に ぶんか"},
        // Exactly ten minutes; exactly enough.
        {"ちょうど十分待ちました", "ちょうど じゅっぷん まち まし た"},
        {"丁度十分かかった", "ちょうど じゅっぷん かかっ た"},
        {"ちょうど十分で着いた", "ちょうど じゅっぷん で つい た"},
        {"これでちょうど十分です", "これ で ちょうど じゅうぶん です"},
        {"ちょうど十分な量です", "ちょうど じゅうぶん な りょう です"},
        {"十分待ちました", "じゅうぶん まち まし た"},
        {"ちょうど十分でバスが来ました", "ちょうど じゅっぷん で ばす が き まし た"},
        {"ちょうど十分で、駅に着きました", "ちょうど じゅっぷん で 、 えき に つき まし た"},
        // Just enough, said of an amount.
        {"皿の数はちょうど十分で、一枚も余りませんでした",
         "さら の かず は ちょうど じゅうぶん で 、 いちまい も あまり ませ ん でし た"},
        {"お金はちょうど十分でした", "おかね は ちょうど じゅうぶん でし た"},
        {"材料がちょうど十分で助かりました", "ざいりょう が ちょうど じゅうぶん で たすかり まし た"},
        {"バスはちょうど十分で来ました", "ばす は ちょうど じゅっぷん で き まし た"},
    });
}

// 中 after one day, night, year or week spans it whole, except before に;
// after other numbers and words it reads ちゅう.
TEST(ContextReadingTest, ThroughoutAfterOneDayNightYearOrWeek)
{
    expectReadings({
        {"一晩中", "ひとばん じゅう"},
        {"一週間中", "いっしゅうかん じゅう"},
        {"一日中", "いちにち じゅう"},
        {"1日中", "いちにち じゅう"},
        {"1年中", "いちねん じゅう"},
        {"一年中", "いちねんじゅう"},
        {"2、3日中に", "にさんにち ちゅう に"},
        {"三日中に", "みっか ちゅう に"},
        {"一日中に", "いちにち ちゅう に"},
        {"一月中", "いちがつ ちゅう"},
        {"一月中に", "いちがつ ちゅう に"},
        {"午前中", "ごぜん ちゅう"},
        {"授業中", "じゅぎょう ちゅう"},
        {"箱の中", "はこ の なか"},
    });
}

// 日中 is the daytime, にっちゅう, before every particle; after a number 日 and 中
// keep the number rule's readings.
TEST(ContextReadingTest, NicchuuIsTheDaytime)
{
    expectReadings({
        {"日中は暑いです", "にっちゅう は あつい です"},
        {"日中の気温", "にっちゅう の きおん"},
        {"日中に", "にっちゅう に"},
        {"日中でも寒い", "にっちゅう で も さむい"},
        {"日中、公園を歩きます", "にっちゅう 、 こうえん を あるき ます"},
        {"平日の日中は", "へいじつ の にっちゅう は"},
        {"夏の日中は暑い", "なつ の にっちゅう は あつい"},
        {"日中", "にっちゅう"},
        // After a number, or a word that points.
        {"一日中", "いちにち じゅう"},
        {"1日中", "いちにち じゅう"},
        {"一日中に", "いちにち ちゅう に"},
        {"三日中に", "みっか ちゅう に"},
        {"数日中に", "すう にち ちゅう に"},
        {"何日中", "なんにち ちゅう"},
        {"その日中に", "その ひ ちゅう に"},
    });
}

// 中 after a noun of a place, a group or the body means "throughout" (じゅう);
// after an activity or a span of time it stays ちゅう, and の中 なか. 夜中 is
// よなか wherever it stands.
TEST(ContextReadingTest, ThroughoutAfterAPlaceAGroupOrTheBody)
{
    expectReadings({
        {"国中", "くにじゅう"},
        {"国中で", "くにじゅう で"},
        {"国中が喜んだ", "くに じゅう が よろこん だ"},
        {"日本中で", "にっぽん じゅう で|にほん じゅう で"},
        {"部屋中を掃除した", "へや じゅう を そうじ し た"},
        {"学校中で話題になった", "がっこう じゅう で わだい に なっ た"},
        {"会社中に広まった", "かいしゃ じゅう に ひろまっ た"},
        {"教室中", "きょうしつ じゅう"},
        {"店中を探した", "みせ じゅう を さがし た"},
        {"クラス中の人", "くらす じゅう の ひと"},
        {"体中が痛い", "からだ じゅう が いたい"},
        {"顔中", "かお じゅう"},
        {"世界中の人", "せかいじゅう の ひと"},
        {"家中", "いえじゅう"},
        // A noun and 中 that MeCab reads as one word read as the noun does.
        {"子供が家中をかけ回っています", "こども が いえじゅう を かけ まわっ て い ます"},
        {"家中が", "いえじゅう が"},
        {"家中の", "いえじゅう の"},
        {"家中で", "いえじゅう で"},
        {"近所中に聞こえる声で歌いました", "きんじょ じゅう に きこえる こえ で うたい まし た"},
        {"親戚中が集まった", "しんせき じゅう が あつまっ た"},
        {"庭中に花が咲いた", "にわ じゅう に はな が さい た"},
        {"台所中を掃除した", "だいどころ じゅう を そうじ し た"},
        {"夏中", "なつ じゅう"},
        {"夏中泳いだ", "なつ じゅう およい だ"},
        {"冬中", "ふゆ じゅう"},
        // After an activity or a span of time, ちゅう; の中 なか.
        {"授業中", "じゅぎょう ちゅう"},
        {"会議中です", "かいぎ ちゅう です"},
        {"食事中", "しょくじ ちゅう"},
        {"電話中", "でんわ ちゅう"},
        {"営業中", "えいぎょう ちゅう"},
        {"工事中", "こうじ ちゅう"},
        {"午前中", "ごぜん ちゅう"},
        {"今週中に", "こんしゅう ちゅう に"},
        {"今週中", "こんしゅう ちゅう"},
        {"部屋の中", "へや の なか"},
        {"学校の中で", "がっこう の なか で"},
        {"庭の中で遊びます", "にわ の なか で あそび ます"},
        {"何度かけても話し中でした", "なん ど かけ て も はなし ちゅう でし た"},
        {"話し中です", "はなし ちゅう です"},
        {"話し中", "はなし ちゅう"},
        {"お話し中", "おはなし ちゅう"},
        // Both readings are common, or 中 may be "inside": MeCab's stands.
        {"町中", "まちなか"},
        {"街中", "まち ちゅう"},
        {"会場中", "かいじょう ちゅう"},
        {"病院中", "びょういん ちゅう"},
        {"駅中", "えき ちゅう"},
        {"村中", "むらなか"},
        // 夜中.
        {"夜中", "よなか"},
        {"夜中に目が覚めた", "よなか に め が さめ た"},
        {"夜中の二時", "よなか の にじ"},
        {"昨日の夜中まで", "きのう の よなか まで"},
        {"真夜中に", "まよなか に"},
    });
}

// 方 is a person after あの and どの (かた) and after a word for people (がた);
// elsewhere it keeps MeCab's reading: ほう after この, その and の, かた in a way
// of doing and after a name (山田様方, "care of").
TEST(ContextReadingTest, HouIsAPersonAfterAnoDonoAndWordsForPeople)
{
    expectReadings({
        {"あの方は山田先生です", "あの かた は やまだ せんせい です"},
        {"あの方", "あの かた"},
        {"あの方に聞いてください", "あの かた に きい て ください"},
        {"どの方が山田さんですか", "どの かた が やまだ さん です か"},
        {"どの方", "どのかた"},
        {"先生方", "せんせい がた"},
        {"先生方がいらっしゃいました", "せんせい がた が いらっしゃい まし た"},
        {"皆様方", "みなさま がた"},
        {"あなた方", "あなた がた"},
        {"先輩方", "せんぱい がた"},
        {"お客様方", "おきゃくさま がた"},
        {"お父さん方も来てください", "おとうさん がた も き て ください"},
        {"お母さん方に手紙を書きました", "おかあさん がた に てがみ を かき まし た"},
        {"奥さん方", "おくさん がた"},
        {"お父様方", "お とうさま がた"},
        {"お母様方", "おかあさま がた"},
        {"おじいさん方に席をゆずりましょう", "おじいさん がた に せき を ゆずり ましょ う"},
        {"おばあさん方", "おばあさん がた"},
        {"お客さん方", "おきゃく さん がた"},
        {"お祖父さん方", "おじいさん がた"},
        {"おじいさま方", "お じい さま がた"},
        {"おばあさま方", "おば あさま がた"},
        // ほう.
        {"この方がいい", "この ほう が いい"},
        {"その方が安い", "その ほう が やすい"},
        {"右の方", "みぎ の ほう"},
        {"駅の方へ", "えき の ほう へ"},
        {"私の方から", "わたし の ほう から"},
        {"あの方法", "あの ほうほう"},
        // かた.
        {"読み方", "よみかた"},
        {"行き方", "いきかた"},
        {"食べ方", "たべ かた"},
        {"作り方", "つくりかた"},
        {"おじいさんの作り方", "おじいさん の つくりかた"},
        {"山田様方", "やまだ さま かた"},
    });
}

// 上 and 下 after 一番 are the top and the bottom, and 北の方 a direction, as
// 南の方 is; words of their own (上手, 下手, 方角) keep their readings.
TEST(ContextReadingTest, PlacesAfterIchibanAndTheNorth)
{
    expectReadings({
        {"本棚の一番上に", "ほんだな の いちばん うえ に"},
        {"一番下の弟", "いちばん した の おとうと"},
        {"いちばん上の兄", "いちばん うえ の あに"},
        {"ビルの一番上まで登った", "びる の いちばん うえ まで のぼっ た"},
        {"クラスで一番下です", "くらす で いちばん した です"},
        {"駅の北の方に公園があります", "えき の きた の ほう に こうえん が あり ます"},
        {"北の方", "きた の ほう"},
        // Kept.
        {"机の上", "つくえ の うえ"},
        {"一番上手", "いちばん じょうず"},
        {"一番下手", "いちばん へた"},
        {"南の方に", "みなみ の ほう に"},
        {"東の方", "ひがし の ほう"},
        {"北の方角", "きた の ほうがく"},
        {"この方が田中さんです", "この ほう が たなか さん です"},
    });
}

// Words MeCab reads in the reading of another meaning read as their sentence
// says; where it says nothing, MeCab's reading stands.
TEST(ContextReadingTest, HomographsReadAsTheirSentenceSays)
{
    expectReadings({
        // 辛い of food and taste; つらい elsewhere.
        {"このラーメンは辛いですね", "この らーめん は からい です ね"},
        {"このカレーは辛くて食べられません", "この かれー は からく て たべ られ ませ ん"},
        {"辛い料理が好きです", "からい りょうり が すき です"},
        {"スープがとても辛かった", "すーぷ が とても からかっ た"},
        {"このカレー、辛い！", "この かれー 、 からい ！"},
        {"辛そうなカレー", "から そう な かれー"},
        {"カレーを食べた。別れるのは辛い。", "かれー を たべ た 。 わかれる の は つらい 。"},
        {"友達と別れるのは辛いです", "ともだち と わかれる の は つらい です"},
        {"仕事が辛い", "しごと が つらい"},
        {"辛いものはあまり食べません", "からい もの は あまり たべ ませ ん"},
        {"辛い物が苦手です", "からい もの が にがて です"},
        {"辛いのが好きです", "からい の が すき です"},
        {"毎日の練習は辛いです", "まいにち の れんしゅう は つらい です"},
        {"別れるのは辛いことです", "わかれる の は つらい こと です"},
        {"辛いものです", "つらい もの です"},
        // 大勢 of people; たいせい of a trend.
        {"駅の前に大勢の人がいます", "えき の まえ に おおぜい の ひと が い ます"},
        {"人が大勢いました", "ひと が おおぜい い まし た"},
        {"大勢で行きました", "おおぜい で いき まし た"},
        {"大勢が決まった", "たいせい が きまっ た"},
        {"大勢に影響はない", "たいせい に えいきょう は ない"},
        {"バスに子供が大勢乗っています", "ばす に こども が おおぜい のっ て い ます"},
        {"人が大勢来ました", "ひと が おおぜい き まし た"},
        {"毎年観光客が大勢訪れる", "まいとし かんこう きゃく が おおぜい おとずれる"},
        {"大勢が決まる", "たいせい が きまる"},
        // 角 where one turns.
        {"その角を右に曲がってください", "その かど を みぎ に まがっ て ください"},
        {"角を曲がる", "かど を まがる"},
        {"次の角を左へ", "つぎ の かど を ひだり へ"},
        {"この角は九十度です。右に曲がる", "この かく は きゅうじゅうど です 。 みぎ に まがる"},
        // 市場 where one buys; しじょう in economic words.
        {"市場で野菜を買います", "いちば で やさい を かい ます"},
        {"朝の市場で魚を買いました", "あさ の いちば で さかな を かい まし た"},
        {"株式市場", "かぶしき しじょう"},
        {"株式市場で株を買う", "かぶしき しじょう で かぶ を かう"},
        {"市場が大きくなった", "しじょう が おおきく なっ た"},
        // 空く of a vehicle, a road, a shop or the stomach; あく of a seat, a room or time.
        {"夜のバスは空いていました", "よる の ばす は すい て い まし た"},
        {"お腹が空きました", "おなか が すき まし た"},
        {"道が空いている", "みち が すい て いる"},
        {"空いている電車に乗りたい", "すい て いる でんしゃ に のり たい"},
        {"この店はいつも空いています", "この みせ は いつも すい て い ます"},
        {"日曜日の朝の食堂は空いています", "にちようび の あさ の しょくどう は すい て い ます"},
        {"映画館は空いていた", "えいが かん は すい て い た"},
        {"平日のプールは空いています", "へいじつ の ぷーる は すい て い ます"},
        {"このレストランはいつも空いている", "この れすとらん は いつも すい て いる"},
        {"図書館の席は空いていますか", "としょかん の せき は あい て い ます か"},
        {"この席は空いていますか", "この せき は あい て い ます か"},
        {"バスの席が空いている", "ばす の せき が あい て いる"},
        {"部屋が空いています", "へや が あい て い ます"},
        {"時間が空いたら", "じかん が あい たら"},
    });
}

// The voice says what the annotation reads.
TEST(ContextReadingTest, TheVoiceSaysTheReadings)
{
    expectSpoken({
        {"趣味は何ですか", "シュミワナンデスカ"},
        {"何と何を", "ナニトナニヲ"},
        {"3時20分の約束", "サンジニジュップンノヤクソク"},
        {"50万円", "ゴジューマンエン"},
        {"２０万円", "ニジューマンエン"},
        {"1.5", "イッテンゴ"},
        {"0.5", "レイテンゴ"},
        {"十分しか", "ジュップンシカ"},
        {"走って十分", "ハシッテジュップン"},
        {"もう十分", "モージューブン"},
        {"一晩中", "ヒトバンジュー"},
        {"一月中", "イチガツチュー"},
        {"一歩", "イッポ"},
        {"今月の1日", "コンゲツノツイタチ"},
        {"部屋中", "ヘヤジュー"},
        {"国中", "クニジュー"},
        {"夜中に", "ヨナカニ"},
        {"あの方", "アノカタ"},
        {"先生方", "センセイガタ"},
        {"十分ちょっと", "ジュップンチョット"},
        {"家中を", "イエジューヲ"},
        {"九分後", "キューフンゴ"},
        {"二分で", "ニフンデ"},
        {"ちょうど十分待った", "チョードジュップンマッタ"},
        {"一切れ", "ヒトキレ"},
        {"二袋", "フタフクロ"},
        {"近所中", "キンジョジュー"},
        {"お父さん方", "オトーサンガタ"},
        {"おじいさん方に", "オジーサンガタニ"},
        {"お客さん方", "オキャクサンガタ"},
        {"本棚の一番上に", "ホンダナノイチバンウエニ"},
        {"一番下の弟", "イチバンシタノオトート"},
        {"北の方に", "キタノホーニ"},
        {"日中は", "ニッチューワ"},
        {"九分も待った", "キューフンモマッタ"},
        {"二分歩きます", "ニフンアルキマス"},
        {"数はちょうど十分で", "カズワチョードジューブンデ"},
        {"話し中でした", "ハナシチューデシタ"},
        {"辛いカレー", "カライカレー"},
        {"大勢の人", "オーゼイノヒト"},
        {"角を曲がる", "カドヲマガル"},
        {"市場で買う", "イチバデカウ"},
        {"お腹が空いた", "オナカガスイタ"},
        {"辛いものは食べません", "カライモノワタベマセン"},
        {"子供が大勢乗っています", "コドモガオーゼイノッテイマス"},
        {"食堂は空いています", "ショクドーワスイテイマス"},
    });
}

// 降り with rain or snow as its subject is 降る (ふり); after what one leaves, or
// of frost, it stays 降りる (おり).
TEST(ContextReadingTest, RainAndSnowFallWhereOneGetsOff)
{
    expectReadAndSaid({
        {"午後から雪が降りますから、早く帰りましょう",
         "ごご から ゆき が ふり ます から 、 はやく かえり ましょ う"},
        {"今にも雨が降りそうだ", "いまにも あめ が ふり そう だ"},
        {"夕方から大雨が降りました", "ゆうがた から おおあめ が ふり まし た"},
        {"昨日の夜、雨は降りませんでした", "きのう の よる 、 あめ は ふり ませ ん でし た"},
        {"みぞれが降りました", "みぞ れ が ふり まし た"},
        {"初雪が降りました", "はつゆき が ふり まし た"},
        {"大雪も降りました", "おおゆき も ふり まし た"},
        {"朝から雪がたくさん降りました", "あさ から ゆき が たくさん ふり まし た"},
        {"雨が一日中降りました", "あめ が いちにち じゅう ふり まし た"},
        // Getting off, frost, and a verb of the rain's own before the one of getting off.
        {"次の駅で電車を降りてください", "つぎ の えき で でんしゃ を おり て ください"},
        {"タクシーから降りたとき", "たくしー から おり た とき"},
        {"雨の中、急いでバスから降りた", "あめ の なか 、 いそい で ばす から おり た"},
        {"今朝は畑に霜が降りました", "けさ は はたけ に しも が おり まし た"},
        {"雨が降る中、バスから降りた", "あめ が ふる なか 、 ばす から おり た"},
        {"雨が降っているのに、駅で降りた", "あめ が ふっ て いる のに 、 えき で おり た"},
        {"雨が降って", "あめ が ふっ て"},
        {"雨が降り始めた", "あめ が ふり はじめ た"},
    });
    // MeCab gives 雹 no reading; its surface is enough.
    expectReadings({{"雹が降りました", "- が ふり まし た"}});
}

// 間 between two things or during a time is あいだ, and この間 このあいだ; 下
// before the copula is the place under, as before に; MeCab's 木の下 is 木, の
// and 下. Words of their own keep their readings.
TEST(ContextReadingTest, BetweenDuringAndUnder)
{
    expectReadAndSaid({
        {"郵便局とパン屋の間に小さい公園があります",
         "ゆうびん きょく と ぱん や の あいだ に ちいさい こうえん が あり ます"},
        {"冬休みの間、祖母の家に泊まりました", "ふゆやすみ の あいだ 、 そぼ の いえ に とまり まし た"},
        {"少しの間、待ってください", "すこし の あいだ 、 まっ て ください"},
        {"この間はありがとう", "このあいだ は ありがとう"},
        {"間に合う", "まにあう"},
        {"いつの間にか", "いつのまにか"},
        {"居間", "いま"},
        {"茶の間に", "ちゃのま に"},
        {"一週間", "いっしゅうかん"},
        // 下.
        {"犬はテーブルの下です", "いぬ は てーぶる の した です"},
        {"めがねはその雑誌の下ですよ", "めがね は その ざっし の した です よ"},
        {"鉛筆はその下です", "えんぴつ は その した です"},
        {"机の下でした", "つくえ の した でし た"},
        {"机の下に", "つくえ の した に"},
        // 木の下.
        {"公園の大きな木の下でお弁当を食べました",
         "こうえん の おおきな き の した で お べんとう を たべ まし た"},
        {"木の上", "き の うえ"},
    });
}

// 弾く of an instrument is ひく, 被る of what one wears かぶる, and 空 that is
// empty から; another object, or the sky, keeps MeCab's reading.
TEST(ContextReadingTest, PlayingWearingAndEmpty)
{
    expectReadAndSaid({
        {"日曜日に妹とギターを弾きました", "にちようび に いもうと と ぎたー を ひき まし た"},
        {"ピアノは毎週土曜日に弾きます", "ぴあの は まいしゅう どようび に ひき ます"},
        {"この曲を弾きます", "この きょく を ひき ます"},
        {"この傘は雨をよく弾きます", "この かさ は あめ を よく はじき ます"},
        {"ギターを弾く", "ぎたー を ひく"},
        // 被る.
        {"寒いから毛糸の帽子を被りなさい", "さむい から けいと の ぼうし を かぶり なさい"},
        {"ヘルメットを被っています", "へるめっと を かぶっ て い ます"},
        {"帽子は被らない", "ぼうし は かぶら ない"},
        {"大きな損害を被りました", "おおきな そんがい を こうむり まし た"},
        // 空.
        {"このコップは空です", "この こっぷ は から です"},
        {"冷蔵庫の中がもう空になりました", "れいぞうこ の なか が もう から に なり まし た"},
        {"箱の中は空でした", "はこ の なか は から でし た"},
        {"空の瓶", "から の びん"},
        {"空の箱を捨てる", "から の はこ を すてる"},
        {"空のペットボトル", "から の ぺっとぼとる"},
        {"今日は空が高くてきれいです", "きょう は そら が たかく て きれい です"},
        {"鳥が空を飛んでいます", "とり が そら を とん で い ます"},
        {"これは今朝撮った空です", "これ は けさ とっ た そら です"},
        {"空の色", "そら の いろ"},
        {"空の中を飛ぶ", "そら の なか を とぶ"},
        {"空に虹が出た", "そら に にじ が で た"},
        {"空き缶", "あきかん"},
        {"空っぽ", "からっぽ"},
        {"空港", "くうこう"},
        {"空気", "くうき"},
    });
}

// Words the tables name: compounds MeCab reads in pieces, a word it knows
// without a reading, 預ける in modern kana and その後 before で.
TEST(ContextReadingTest, WordsTheTablesName)
{
    expectReadAndSaid({
        {"風邪薬を飲みました", "かぜぐすり を のみ まし た"},
        {"年末に大掃除をしました", "ねんまつ に おおそうじ を し まし た"},
        {"このシャツを試着してもいいですか", "この しゃつ を しちゃく し て も いい です か"},
        {"試着室", "しちゃく しつ"},
        {"頭痛薬", "ずつう やく"},
        {"胃腸薬", "いちょう やく"},
        {"ホテルのフロントに荷物を預けました", "ほてる の ふろんと に にもつ を あずけ まし た"},
        {"荷物を預かります", "にもつ を あずかり ます"},
        {"宿題をして、その後でゲームをしました", "しゅくだい を し て 、 そのあと で げーむ を し まし た"},
        {"その後、雨が降りました", "そのご 、 あめ が ふり まし た"},
    });
    // A word the tables name stands as its own dictionary form.
    const QList<Morpheme> words = readMorphemes(QStringLiteral("試着")).value_or(QList<Morpheme>());
    ASSERT_EQ(words.size(), 1);
    EXPECT_EQ(words[0].dictionaryForm, QStringLiteral("試着"));
    EXPECT_EQ(
        readMorphemes(QStringLiteral("雪が降りました")).value_or(QList<Morpheme>()).value(2).dictionaryForm,
        QStringLiteral("降る"));
}

// 十 before ページ, キロ and センチ takes じゅっ; a portion is 人前 read にん; 玉
// counts with ひと and ふた.
TEST(NumberReadingTest, TenBeforeUnitsPortionsAndBalls)
{
    expectReadAndSaid({
        {"教科書を十ページ読んでください", "きょうかしょ を じゅっぺーじ よん で ください"},
        {"この道を10キロ走りました", "この みち を じゅっきろ はしり まし た"},
        {"背が十センチ伸びました", "せ が じゅっせんち のび まし た"},
        {"二十ページ", "にじゅっぺーじ"},
        {"十キロメートル", "じゅっきろめーとる"},
        {"一ページ", "いちぺーじ"},
        {"十メートル", "じゅうめーとる"},
        {"十グラム", "じゅうぐらむ"},
        // 人前.
        {"カレーを二人前作りました", "かれー を ににんまえ つくり まし た"},
        {"一人前", "いちにんまえ"},
        {"三人前", "さんにんまえ"},
        {"二人分", "ふたり ぶん"},
        {"二人で", "ふたり で"},
        // 玉.
        {"白菜を一玉", "はくさい を ひとたま"},
        {"うどんを二玉", "うどん を ふたたま"},
        {"毛糸を二玉", "けいと を ふたたま"},
        {"三玉", "さんたま"},
        {"十円玉", "じゅうえん だま"},
    });
}

// Minutes and people one step beyond the words that said so before: 九分 and
// 二分 before 半, か and a word of early or late, 十分 after another time and か,
// ちょうど十分 before a verb of moving or of time passing; ちょうど十分 said of food
// where the sentence speaks of quantity is just enough; 大勢 before 働く and
// 参加 counts people; 空く said of the sea is すく.
TEST(ContextReadingTest, MinutesPeopleAndTheSeaOneStepFurther)
{
    expectReadAndSaid({
        {"ゆで卵は九分半ゆでてください", "ゆで たまご は きゅうふん はん ゆで て ください"},
        {"今朝は二分早く起きた", "けさ は にふん はやく おき た"},
        {"二分遅く着いた", "にふん おそく つい た"},
        {"駅までは九分か十分かかります", "えき まで は きゅうふん か じゅっぷん かかり ます"},
        {"五分か十分", "ごふん か じゅっぷん"},
        {"二分の一", "にぶんの いち"},
        {"半分か十分か", "はんぶん か じゅうぶん か"},
        {"これで十分か", "これ で じゅうぶん か"},
        // ちょうど十分.
        {"パンはちょうど十分で、残りませんでした",
         "ぱん は ちょうど じゅうぶん で 、 のこり ませ ん でし た"},
        {"パンはちょうど十分で足りました", "ぱん は ちょうど じゅうぶん で たり まし た"},
        {"パンはちょうど十分で焼けました", "ぱん は ちょうど じゅっぷん で やけ まし た"},
        {"家から図書館までちょうど十分歩いた", "いえ から としょかん まで ちょうど じゅっぷん あるい た"},
        {"電話してからちょうど十分経ちます", "でんわ し て から ちょうど じゅっぷん たち ます"},
        {"電話してからちょうど十分たちます", "でんわ し て から ちょうど じゅっぷん たち ます"},
        // 大勢 and 空く.
        {"あの店では学生が大勢働いている", "あの みせ で は がくせい が おおぜい はたらい て いる"},
        {"お祭りに町の人が大勢参加しました", "お まつり に まち の ひと が おおぜい さんか し まし た"},
        {"選挙の大勢", "せんきょ の たいせい"},
        {"平日の朝は海が空いています", "へいじつ の あさ は うみ が すい て い ます"},
        {"このいす、空いていますか", "この いす 、 あい て い ます か"},
    });
}

// Listen hands the voice a word the chip reads in its sentence so that the
// voice says the chip's reading, also where the word alone reads otherwise
// (降り alone is おり) or MeCab knows no reading of it (試着).
TEST(ContextReadingTest, ListenSaysTheWordAsTheChipReadsIt)
{
    const struct
    {
        const char *text;
        const char *word;
        const char *reading;
    } cases[] = {
        {"雨が降りました", "降り", "ふり"},
        {"公園と駅の間に", "間", "あいだ"},
        {"犬は机の下です", "下", "した"},
        {"ギターを弾きました", "弾き", "ひき"},
        {"このコップは空です", "空", "から"},
        {"帽子を被りなさい", "被り", "かぶり"},
        {"風邪薬を飲みました", "風邪薬", "かぜぐすり"},
        {"このシャツを試着してもいいですか", "試着", "しちゃく"},
        {"カレーを二人前作りました", "二人前", "ににんまえ"},
        {"荷物を預けました", "預け", "あずけ"},
        {"その後でゲームをしました", "その後", "そのあと"},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QString word = QString::fromUtf8(c.word);
        const std::optional<QString> reading = readingInText(text, text.indexOf(word), word.size());
        EXPECT_EQ(reading, QString::fromUtf8(c.reading)) << c.text << ": the chip";
        const QString said = spokenKana(sayableAs(word, reading.value_or(QString())));
        EXPECT_TRUE(soundsAlike(said, QString::fromUtf8(c.reading))) << c.text << ": " << said.toStdString();
    }
}
