// Segmentation against a small vocabulary, and the inflected forms behind it.
#include "corpus/segment.h"
#include "corpus_test_support.h"
#include "text/text.h"

#include <map>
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
        // Both statics are made on the first call and shared by the tests. The fixture is declared
        // first so that it is destroyed after the corpus opened from its database.
        static tanviro::testing::SqlFixture files;
        static const Corpus c = opened(files.database("seg.sqlite", {testdata("segmentation.sql")}));
        return c;
    }
    // "surface kind [reading] [lemma]" per token, kind as W, D, S or O.
    static std::vector<std::string> described(std::string_view text)
    {
        std::vector<std::string> out;
        for (const Token &t : corpus().segment(text)) {
            // The letter is picked by the numeric value of the kind, so the string must keep the
            // order of TokenKind: Written 0, Derived 1, SingleKanji 2, Other 3.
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
    // The cases also cover what happens between matches. 毎 and 日 come out as two single kanji,
    // while 鳥, which the kanji table does not have, joins the と after it in one Other token.
    // Spaces, Latin letters, 。 and a lone を run together in the same way. パン shows no reading, as
    // a token leaves out one that is empty or equal to its surface.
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
    // 本, 本 and 食 take three bytes each, so the tokens start at 0, 3 and 6: start counts bytes, not
    // characters.
    const auto tokens = corpus().segment("本本食べた");
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[1].start, 3u);
    EXPECT_EQ(tokens[2].start, 6u);
    EXPECT_EQ(tokens[2].level, "N5");
    ASSERT_EQ(tokens[0].kanji.size(), 1u);
    EXPECT_EQ(corpus().kanji[tokens[0].kanji[0]].character, "本");
    EXPECT_EQ(corpus().vocab[tokens[2].vocab.front()].expression, "食べる");
    // 日 is known here as a kanji alone, so its token has no candidate entry and a caller must not
    // take vocab.front() from it.
    EXPECT_TRUE(corpus().segment("日")[0].vocab.empty());
}

TEST_F(SegmentTest, SurfacesJoinToAnyInput)
{
    // The pieces include \xFF, which begins no character, and the cut-off sequences \xE3 and
    // \xE3\x81, which stay incomplete because no piece starts with a continuation byte.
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

// Fixes how many forms each tag yields and also their order, because the checks further down read
// them by position: for a godan verb 0 is the polite form, 11 the negative and 30 the te form.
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
        // The tag is the bare v5 for all nine verbs, so the row has to come from the verb's last
        // kana. The size is asserted before the fixed positions are read.
        const auto forms = inflections_of(verb, reading, {"v5"});
        ASSERT_EQ(forms.size(), 42u) << verb;
        EXPECT_EQ(forms[11].first, negative);
        EXPECT_EQ(forms[0].first, polite);
        EXPECT_EQ(forms[30].first, te);
    }

    const auto godan = inflections_of("買う", "かう", {"v5u"});
    EXPECT_EQ(godan[11].first, "買わない");
    EXPECT_EQ(godan[30].first, "買って");
    // v5u-s keeps the う, giving 問うて where v5u gives 買って, and v5aru turns る into い before ます.
    EXPECT_EQ(inflections_of("問う", "とう", {"v5u-s"})[30].first, "問うて");
    EXPECT_EQ(inflections_of("下さる", "くださる", {"v5aru"})[0].first, "下さいます");
    const auto ichidan = inflections_of("食べる", "たべる", {"v1"});
    // The bare stem is the last ichidan form. It becomes a key like the other forms, which is how
    // 見 alone can lead to 見る in the sentence cases.
    EXPECT_EQ(ichidan.back(), (segment::Inflection{"食べ", "たべ"}));
}

// A vocabulary drawn from a few pieces, so that keys meet across entries, alternatives repeat,
// readings are empty, equal or different, and some keys are long and alike.
std::vector<Vocab> drawn_vocabulary(std::mt19937 &random)
{
    const char *pieces[] = {"食", "べ",   "る", "い", "く",   "む", "す", "う", "つ", "ぶ", "か", "た",
                            "し", "する", "あ", "な", "\xFF", "a",  " ",  "（", "々", "𠮷", "ー"};
    const char *tags[] = {"v1",    "v1-s", "v5k", "v5u",  "v5k-s",  "v5u-s", "v5aru",
                          "adj-i", "vs-s", "vs",  "vs-i", "adj-na", "n"};
    const auto word = [&] {
        std::string w;
        for (int k = static_cast<int>(random() % 5); k > 0; --k)
            w += pieces[random() % std::size(pieces)];
        return w;
    };
    std::vector<Vocab> vocab;
    for (int i = 0; i < 120; ++i) {
        Vocab v;
        const int alternatives = static_cast<int>(random() % 3);
        for (int a = 0; a <= alternatives; ++a)
            v.expression += (a > 0 ? (random() % 2 ? ";" : " ; ") : "") + word();
        if (random() % 6 == 0 && !vocab.empty())
            v.expression = vocab[random() % vocab.size()].expression;
        // These expressions share 300 leading bytes, so finding one among them means comparing
        // past a long common beginning, and max_len rises above 300.
        if (random() % 20 == 0)
            v.expression = std::string(300, 'x') + word() + "る";
        // Of the four outcomes one gives an empty reading, one the whole expression with its
        // separators, and two a word drawn separately. The tags below are drawn without regard to
        // the ending, so an entry may have a tag that yields no forms for it.
        const auto r = random() % 4;
        v.reading = r == 0 ? "" : r == 1 ? v.expression : word();
        for (int t = static_cast<int>(random() % 3); t > 0; --t)
            v.pos.push_back(tags[random() % std::size(tags)]);
        vocab.push_back(std::move(v));
    }
    return vocab;
}

TEST(Lexicon, AMoveTakesItsBlockAlongAndLeavesTheSourceEmpty)
{
    // Enough verbs for a block of some megabytes, which is mapped on its own.
    std::vector<Vocab> vocab(4000);
    // The 4000 kanji are distinct while the readings repeat every 80 entries, so a written or
    // inflected key belongs to one entry and a reading key to 50.
    for (std::size_t i = 0; i < vocab.size(); ++i) {
        vocab[i].expression = utf8_of(0x4E00 + static_cast<char32_t>(i)) + "る";
        vocab[i].reading = utf8_of(0x3042 + static_cast<char32_t>(i % 80)) + "る";
        vocab[i].pos = {"v1"};
    }
    segment::Lexicon built = segment::Lexicon::build(vocab);
    ASSERT_GT(built.memory_bytes(), std::size_t{2} << 20);
    const std::size_t keys = built.key_count();
    segment::Lexicon moved = std::move(built);
    // Reading a moved-from object is intended here: Lexicon promises an empty source, which must
    // answer a lookup with none and not reach into the block that has left.
    EXPECT_EQ(built.key_count(), 0U);
    EXPECT_FALSE(built.get(vocab[0].expression).has_value());
    ASSERT_EQ(moved.key_count(), keys);
    for (std::size_t i = 0; i < vocab.size(); i += 97) {
        // る takes three bytes in UTF-8, so this leaves the kanji alone; 一る gives the stem 一 and
        // the keys 一ない and 一ました.
        const std::string stem = vocab[i].expression.substr(0, vocab[i].expression.size() - 3);
        for (const std::string &key : {vocab[i].expression, stem + "ない", stem + "ました"}) {
            const auto found = moved.get(key);
            ASSERT_TRUE(found.has_value()) << key;
            EXPECT_EQ(found->front().vocab, i) << key;
        }
    }
    built = std::move(moved);
    EXPECT_EQ(built.key_count(), keys);
    EXPECT_EQ(moved.key_count(), 0U);
}

TEST(Lexicon, BuiltRunByRunIsTheLexiconOfTheWholeVocabulary)
{
    // Runs of any length, down to one entry, over entries that repeat an earlier run's expression.
    std::mt19937 random(31);
    for (int round = 0; round < 6; ++round) {
        std::vector<Vocab> vocab;
        for (int draw = 0; draw < 4; ++draw) {
            for (Vocab &v : drawn_vocabulary(random))
                vocab.push_back(std::move(v));
        }
        segment::Lexicon::Builder builder(round % 2 == 0 ? vocab.size() : 0);
        for (std::size_t first = 0; first < vocab.size();) {
            // Rounds 0 to 2 use runs of one to three entries, the later ones runs of up to 200.
            // The 1 in the sum keeps a run from being empty, which would leave first in place and
            // the loop without an end.
            const std::size_t last = std::min(vocab.size(), first + 1 + random() % (round < 3 ? 3 : 200));
            builder.add(vocab.data(), first, last);
            first = last;
        }
        EXPECT_TRUE(same_lexicon(builder.finish(), segment::Lexicon::build(vocab))) << "round " << round;
    }
}

TEST(Lexicon, HoldsWhatAPlainMapBuiltFormByFormHolds)
{
    using segment::FormKind;
    std::mt19937 random(2024);
    for (int round = 0; round < 20; ++round) {
        std::vector<Vocab> vocab = drawn_vocabulary(random);
        // Every other round without the byte that begins no character, so that every key begins
        // with a whole one and the keys are found from their first character alone.
        if (round % 2 == 1) {
            std::erase_if(vocab, [](const Vocab &v) {
                return v.expression.find('\xFF') != std::string::npos ||
                       v.reading.find('\xFF') != std::string::npos;
            });
        }
        const segment::Lexicon lexicon = segment::Lexicon::build(vocab);

        // The plain map: first-pass forms without a check, then inflected forms the entry lacks.
        std::map<std::string, std::vector<std::tuple<std::uint32_t, FormKind, std::string>>> plain;
        std::size_t max_len = 1;
        const auto add = [&](const std::string &key, std::uint32_t entry, FormKind kind, std::string text) {
            plain[key].emplace_back(entry, kind, std::move(text));
            std::size_t chars = 0;
            // Counts the bytes that are not continuation bytes (10xxxxxx): 食べ has six bytes and
            // counts as 2. A lone \xFF counts as one character, as it does in segmentation.
            for (const char c : key)
                chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
            max_len = std::max(max_len, chars);
        };
        for (std::uint32_t i = 0; i < vocab.size(); ++i) {
            if (vocab[i].expression.empty())
                continue;
            for (const std::string &alternative : segment::alternatives(vocab[i].expression))
                add(alternative, i, FormKind::Written, "");
            // Only a reading equal to the whole expression is dropped. With the expression "あ;い"
            // and the reading "あ", the key あ gets two forms of the same entry, a written one and a
            // reading one.
            if (!vocab[i].reading.empty() && vocab[i].reading != vocab[i].expression)
                add(vocab[i].reading, i, FormKind::Reading, vocab[i].reading);
        }
        // This needs a loop of its own, because under each key the written and reading forms of
        // all entries come before the first inflected form.
        for (std::uint32_t i = 0; i < vocab.size(); ++i) {
            for (auto &[surface, reading] : segment::inflections(vocab[i])) {
                // operator[] makes an empty list for a key not seen before. The add below fills it
                // unless the surface is empty, and the erase_if after the loop removes that
                // leftover.
                const auto &forms = plain[surface];
                if (!surface.empty() && std::none_of(forms.begin(), forms.end(),
                                                     [&](const auto &f) { return std::get<0>(f) == i; }))
                    add(surface, i, FormKind::Inflected, reading);
            }
        }
        std::erase_if(plain, [](const auto &entry) { return entry.second.empty(); });

        ASSERT_EQ(lexicon.key_count(), plain.size());
        EXPECT_EQ(lexicon.max_len, max_len);
        std::uint32_t number = 0;
        // std::map orders std::string keys by unsigned byte values, the same byte order the
        // lexicon keeps, so the n-th entry of the map must be key number n.
        for (const auto &[key, forms] : plain) {
            ASSERT_EQ(lexicon.key(number), key);
            const auto found = lexicon.get(key);
            ASSERT_TRUE(found.has_value()) << key;
            ASSERT_EQ(found->size(), forms.size()) << key;
            for (std::size_t f = 0; f < forms.size(); ++f) {
                const segment::Form &form = (*found)[f];
                EXPECT_EQ(std::tie(form.vocab, form.kind),
                          std::tie(std::get<0>(forms[f]), std::get<1>(forms[f])));
                EXPECT_EQ(lexicon.text_of(key, form), std::get<2>(forms[f])) << key;
            }
            ++number;
        }
        EXPECT_FALSE(lexicon.get("\xFE").has_value());

        // The longest key at every place of a text made of keys and pieces of them.
        std::string text;
        for (int k = 0; k < 30; ++k) {
            const std::string &key =
                std::next(plain.begin(), static_cast<long>(random() % plain.size()))->first;
            // Cutting at half the bytes can split a character, so the text also holds broken
            // sequences and beginnings of keys.
            text += random() % 3 == 0 ? key.substr(0, key.size() / 2) : key;
        }
        std::vector<std::size_t> boundaries;
        // A malformed byte is stepped over as one character, as Characters does for segment, since
        // longest_at finds only keys that end on a given boundary.
        for (std::size_t at = 0; at < text.size();
             at += std::max<std::size_t>(1, decode_utf8(text.substr(at)).length))
            boundaries.push_back(at);
        boundaries.push_back(text.size());
        for (std::size_t i = 0; i + 1 < boundaries.size(); ++i) {
            const std::size_t longest = std::min(boundaries.size() - 1 - i, max_len);
            std::size_t expected = 0;
            // The expected answer comes from trying each length from the longest down and stopping
            // at the first key found; max_len can bound the search because no key is longer.
            for (std::size_t length = longest; length >= 1 && expected == 0; --length) {
                if (plain.contains(text.substr(boundaries[i], boundaries[i + length] - boundaries[i])))
                    expected = length;
            }
            const auto hit = lexicon.longest_at(text, std::span(boundaries).subspan(i, longest + 1));
            ASSERT_EQ(hit.chars, expected) << text << " at " << boundaries[i];
            if (expected > 0) {
                EXPECT_EQ(lexicon.key(hit.key),
                          text.substr(boundaries[i], boundaries[i + expected] - boundaries[i]));
            }
        }
    }
}

} // namespace
} // namespace tanviro::corpus::testing
