// Segmentation against a small vocabulary, and the inflected forms behind it.
#include "corpus/segment.h"
#include "corpus_test_support.h"

#include <random>
#include <tuple>

namespace tanviro::corpus::testing {
namespace {

using segment::Token;
using segment::TokenKind;

class SegmentTest : public CorpusTest
{
protected:
    static const Corpus &corpus()
    {
        static tanviro::testing::SqlFixture files;
        static const Corpus c = opened(files.database("seg.sqlite", {testdata("segmentation.sql")}));
        return c;
    }
    // "surface kind [reading] [lemma]" per token, kind as W, D, S or O.
    static std::vector<std::string> described(std::string_view text)
    {
        std::vector<std::string> out;
        for (const Token &t : corpus().segment(text)) {
            std::string d = t.surface + " " + "WDSO"[static_cast<int>(t.kind)];
            if (t.reading)
                d += " " + *t.reading;
            if (t.lemma)
                d += " " + *t.lemma;
            out.push_back(d);
        }
        return out;
    }
};

TEST_F(SegmentTest, SplitsSentencesIntoDictionaryTokens)
{
    using Strings = std::vector<std::string>;
    const std::pair<const char *, Strings> cases[] = {
        {"私は毎朝パンを食べました。",
         {"私 W わたし", "は O", "毎朝 W まいあさ", "パン W", "を O", "食べました D たべました 食べる",
          "。 O"}},
        {"友達と映画を見に行きました。",
         {"友達 W ともだち", "と O", "映画 W えいが", "を O", "見 D み 見る", "に O",
          "行きました D いきました 行く", "。 O"}},
        {"毎日本を読みます。", {"毎 S", "日 S", "本 W ほん", "を O", "読みます D よみます 読む", "。 O"}},
        {"食べる", {"食べる W たべる"}},
        {"書いて書かない書ける書こう書きます",
         {"書いて D かいて 書く", "書かない D かかない 書く", "書ける D かける 書く", "書こう D かこう 書く",
          "書きます D かきます 書く"}},
        {"行って", {"行って D いって 行く"}},
        {"ねこ", {"ねこ O"}},          // a two-kana reading alone is refused
        {"めがね", {"めがね D 眼鏡"}}, // three kana, an N5 word
        {"しゃしん", {"しゃしん O"}},  // an N4 word
        {"すしや", {"すしや O"}},      // the longest key decides; すし is not tried
        {"すしだ", {"すし W", "だ O"}},
        {"鳥と日", {"鳥と O", "日 S"}},
        {"abc を 1。を", {"abc を 1。を O"}},
        {"", {}},
    };
    for (const auto &[text, tokens] : cases)
        EXPECT_EQ(described(text), tokens) << text;
}

TEST_F(SegmentTest, TokensCarryTheirEntriesKanjiAndLevel)
{
    const auto tokens = corpus().segment("本本食べた");
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[1].start, 3u);
    EXPECT_EQ(tokens[2].start, 6u);
    EXPECT_EQ(tokens[2].level, "N5");
    ASSERT_EQ(tokens[0].kanji.size(), 1u);
    EXPECT_EQ(corpus().kanji[tokens[0].kanji[0]].character, "本");
    EXPECT_EQ(corpus().vocab[tokens[2].vocab.front()].expression, "食べる");
    EXPECT_TRUE(corpus().segment("日")[0].vocab.empty());
}

TEST_F(SegmentTest, SurfacesJoinToAnyInput)
{
    const std::string pieces[] = {"あ", "い", "を", "食",   "べ",   "る", "パ",      "ン",
                                  "a",  "1",  "。", "\xFF", "\xE3", "々", "本",      "私",
                                  "は", "見", "ま", "し",   "た",   " ",  "\xE3\x81"};
    std::mt19937 random(1812);
    for (int round = 0; round < 500; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 24);
        for (int k = 0; k < length; ++k)
            text += pieces[random() % std::size(pieces)];
        std::string joined;
        for (const Token &t : corpus().segment(text)) {
            ASSERT_EQ(t.start, joined.size()) << text;
            ASSERT_FALSE(t.surface.empty()) << text;
            joined += t.surface;
        }
        ASSERT_EQ(joined, text);
    }
}

TEST(Inflections, EndingCountsPerTag)
{
    using segment::inflections_of;
    EXPECT_EQ(inflections_of("食べる", "たべる", {"v1"}).size(), 41u);
    EXPECT_EQ(inflections_of("読む", "よむ", {"vt", "v5m", "v5k"}).size(), 42u); // only the first v5 tag
    EXPECT_EQ(inflections_of("高い", "たかい", {"adj-i"}).size(), 14u);
    EXPECT_EQ(inflections_of("勉強", "べんきょう", {"vs"}).size(), 14u);
    EXPECT_EQ(inflections_of("静か", "しずか", {"adj-na"}).size(), 8u);
    // Every rule that applies adds its forms.
    EXPECT_EQ(inflections_of("勉強する", "べんきょうする", {"v1", "vs"}).size(), 55u);
    EXPECT_TRUE(inflections_of("する", "する", {"vs"}).empty());           // an empty stem
    EXPECT_TRUE(inflections_of("勉強する", "べんきょう", {"vs"}).empty()); // only one ends with する
    EXPECT_TRUE(inflections_of("読ぽ", "よぽ", {"v5m"}).empty());

    // One verb per godan row: the negative (a-row), the polite (i-row) and the te form.
    const std::tuple<const char *, const char *, const char *, const char *, const char *> rows[] = {
        {"買う", "かう", "買わない", "買います", "買って"},
        {"書く", "かく", "書かない", "書きます", "書いて"},
        {"泳ぐ", "およぐ", "泳がない", "泳ぎます", "泳いで"},
        {"話す", "はなす", "話さない", "話します", "話して"},
        {"待つ", "まつ", "待たない", "待ちます", "待って"},
        {"死ぬ", "しぬ", "死なない", "死にます", "死んで"},
        {"遊ぶ", "あそぶ", "遊ばない", "遊びます", "遊んで"},
        {"読む", "よむ", "読まない", "読みます", "読んで"},
        {"帰る", "かえる", "帰らない", "帰ります", "帰って"},
    };
    for (const auto &[verb, reading, negative, polite, te] : rows) {
        const auto forms = inflections_of(verb, reading, {"v5"});
        ASSERT_EQ(forms.size(), 42u) << verb;
        EXPECT_EQ(forms[11].first, negative);
        EXPECT_EQ(forms[0].first, polite);
        EXPECT_EQ(forms[30].first, te);
    }

    const auto godan = inflections_of("買う", "かう", {"v5u"});
    EXPECT_EQ(godan[11].first, "買わない");
    EXPECT_EQ(godan[30].first, "買って");
    EXPECT_EQ(inflections_of("問う", "とう", {"v5u-s"})[30].first, "問うて");
    EXPECT_EQ(inflections_of("下さる", "くださる", {"v5aru"})[0].first, "下さいます");
    const auto ichidan = inflections_of("食べる", "たべる", {"v1"});
    EXPECT_EQ(ichidan.back(), (segment::Inflection{"食べ", "たべ"}));
}

} // namespace
} // namespace tanviro::corpus::testing
