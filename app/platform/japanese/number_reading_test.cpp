#include "number_reading.h"

#include <gtest/gtest.h>

using namespace tanviro;

namespace {

// The hiragana reading of each word MeCab and the number rule find in `text`,
// "-" for a word without one, joined by spaces.
QString wordReadings(const QString &text)
{
    QStringList readings;
    for (const Morpheme &word : readMorphemes(text).value_or(QList<Morpheme>()))
        readings.append(word.reading ? hiragana(*word.reading) : QStringLiteral("-"));
    return readings.join(QLatin1Char(' '));
}

// Each text read as its row says (wordReadings).
void expectReadings(std::initializer_list<std::pair<const char *, const char *>> rows)
{
    for (const auto &[text, reading] : rows)
        EXPECT_EQ(wordReadings(QString::fromUtf8(text)), QString::fromUtf8(reading)) << text;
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
        {"歩いて十分です", "あるい て じゅうぶん です"},
        {"一つ", "ひとつ"},
        {"一二三", "いち に さん"},
        {"100000円", "- えん"},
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

TEST(NumberReadingTest, TenMinutesWhereTheTextSaysSo)
{
    expectReadings({
        {"十分後", "じゅっぷん ご"},
        {"十分前", "じゅっぷん まえ"},
        {"十分おき", "じゅっぷん おき"},
        {"十分ぐらい", "じゅっぷん ぐらい"},
        {"十分くらい", "じゅっぷん くらい"},
        {"十分ほど", "じゅっぷん ほど"},
        {"十分間", "じゅっぷんかん"},
        {"三時十分", "さんじ じゅっぷん"},
        // Enough, elsewhere.
        {"もう十分です", "もう じゅうぶん です"},
        {"十分に", "じゅうぶん に"},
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
