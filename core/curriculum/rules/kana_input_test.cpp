/*
 * Pins down the kana helpers and the row helpers of RuleInput with literal inputs and expected
 * results. The tables show the edge cases the rules depend on: blank or repeated entries,
 * bracketed text, missing kanji, missing ranks. The last test separates the fields that move the
 * corpus revision from those that don't.
 */
#include "config/config.h"
#include "curriculum/rules/input.h"
#include "curriculum/rules/kana.h"
#include "curriculum/rules/rules_test_support.h"

#include <gtest/gtest.h>

namespace tanviro::curriculum::rules {
namespace {

using namespace testing;
using Strings = std::vector<std::string>;

TEST(Kana, ToHiragana)
{
    EXPECT_EQ(kana::to_hiragana("コーヒー"), "こーひー");
    EXPECT_EQ(kana::to_hiragana("ヴ"), "ゔ");
    // ヷ has no hiragana partner at the 0x60 offset and ・ is no letter, so both pass through, while
    // ァ and ヶ are the two ends of the folded range.
    EXPECT_EQ(kana::to_hiragana("ヷ・ァヶ"), "ヷ・ぁゖ");
    EXPECT_EQ(kana::to_hiragana("abc 日本"), "abc 日本");
}

TEST(Kana, EndsEruIru)
{
    for (const char *yes : {"たべる", "みる", "かえる", "はしる", "タベル", "ミル", "カエル", "ハシル"}) {
        EXPECT_TRUE(kana::ends_eru_iru(yes)) << yes;
    }
    // A lone る has no kana before it to test, and an empty reading has no last kana, so both must
    // return false without indexing.
    for (const char *no : {"わかる", "のる", "る", ""}) {
        EXPECT_FALSE(kana::ends_eru_iru(no)) << no;
    }
}

TEST(Kana, CompoundVariants)
{
    EXPECT_EQ(kana::compound_variants("いち", "はい"),
              (Strings{"いちはい", "いちばい", "いっはい", "いっぱい"}));
    EXPECT_EQ(kana::compound_variants("さん", "ほん"), (Strings{"さんほん", "さんぼん", "さんぽん"}));
    // がっ already ends in っ, which is not among the endings that geminate, so only the voiced join
    // is added.
    EXPECT_EQ(kana::compound_variants("がっ", "こう"), (Strings{"がっこう", "がっごう"}));
    // With an empty tail there is nothing to voice, yet the geminated stem is still listed.
    EXPECT_EQ(kana::compound_variants("がく", ""), (Strings{"がく", "がっ"}));
    EXPECT_EQ(kana::compound_variants("さん", ""), (Strings{"さん"}));
    EXPECT_EQ(kana::compound_variants("", "か"), (Strings{"か", "が"}));
    EXPECT_EQ(kana::compound_variants("イチ", "ハイ"), kana::compound_variants("いち", "はい"));
}

TEST(RuleInputHelpers, ComponentGlyphs)
{
    // A leading glyph is taken with or without a gloss after it, and 氵 is kept once although three
    // entries give it. Latin entries yield nothing, and neither does the entry that starts with a
    // space.
    const auto row = with_radicals(kanji("海"), {"氵", "氵 (water)", "Water", "毎 every", "氵", "x", " 木"});
    EXPECT_EQ(row.component_glyphs(), (Strings{"氵", "毎"}));
}

TEST(RuleInputHelpers, CanonicalHanViet)
{
    // The blank first entry is passed over, then the next one is trimmed and lower-cased.
    EXPECT_EQ(kanji("海", {}, {"  ", " Hải "}).canonical_han_viet(), "hải");
    EXPECT_EQ(kanji("海", {}, {"ĐẠI"}).canonical_han_viet(), "đại");
    EXPECT_EQ(kanji("海").canonical_han_viet(), std::nullopt);
    // The ideographic space U+3000 counts as blank too, so a list of blanks gives no value, the
    // same as an empty list.
    EXPECT_EQ(kanji("海", {}, {"", "\u3000"}).canonical_han_viet(), std::nullopt);
}

TEST(RuleInputHelpers, HeadFormAndOkurigana)
{
    struct Case
    {
        const char *expression;
        const char *head;
        std::optional<std::size_t> okurigana;
    };
    // Each row gives the expression, its head form and the kana count after the last kanji. A head
    // without kanji has no count at all, which differs from 0 for 学生. Bracketed parts go, nested
    // ones included, and a stray closing bracket is dropped while the text around it is joined.
    const Case cases[] = {
        {"食べる", "食べる", 2},    {"見る", "見る", 1},
        {"学生", "学生", 0},        {"たべる", "たべる", std::nullopt},
        {"", "", std::nullopt},     {"(お)茶、お茶", "茶", 0},
        {"〜 方（かた）", "方", 0}, {"~がる", "がる", std::nullopt},
        {"((x)y)書く", "書く", 1},  {"話す)の", "話すの", 2},
        {"、 / 行く・", "行く", 1},
    };
    for (const auto &[expression, head, okurigana] : cases) {
        const auto row = vocab(expression, "");
        EXPECT_EQ(row.head_form(), head) << expression;
        EXPECT_EQ(row.okurigana_len(), okurigana) << expression;
    }
}

TEST(RuleInputHelpers, MemberOrders)
{
    auto a = kanji("乙", {}, {}, 12);
    auto b = kanji("甲");
    auto c = kanji("丙", {}, {}, 3);
    auto odd = kanji("丁", {}, {}, 1);
    // The odd level sorts last although its rank of 1 beats the others, so level is compared
    // before frequency.
    odd.level = "N0";
    EXPECT_TRUE(kanji_member_less(c, a));
    EXPECT_TRUE(kanji_member_less(a, b));
    EXPECT_TRUE(kanji_member_less(b, odd));

    const auto easy = vocab("長い言葉", "x", {}, false, "N5");
    const auto hard = vocab("本", "x", {}, true, "N4");
    const auto common = vocab("長い言葉", "x", {}, true, "N5");
    // The N5 word goes first although the N4 word is both common and shorter: level decides before
    // either.
    EXPECT_TRUE(vocab_member_less(easy, hard));
    EXPECT_TRUE(vocab_member_less(common, easy));
    // 本 has the higher code point but is shorter, so length is compared before text.
    EXPECT_TRUE(vocab_member_less(vocab("本", "x"), vocab("山々", "x")));
    EXPECT_TRUE(vocab_member_less(vocab("あ", "x"), vocab("い", "x")));
}

TEST(RuleInputHelpers, CorpusRevCoversOnlyStampedFields)
{
    RuleInput input;
    input.kanji = {with_radicals(kanji("海", {"カイ"}, {"hải"}), {"氵 (water)"}),
                   kanji("山", {"サン"}, {"sơn"})};
    input.vocab = {vocab("海", "うみ", {"n"}), vocab("山", "やま", {"n"})};
    const auto rev = input.corpus_rev();
    EXPECT_EQ(rev.size(), 16u);
    EXPECT_EQ(RuleInput{}.corpus_rev(), fnv1a64_hex(""));

    // Swapping rows must not move the stamp, so it can't depend on load order.
    RuleInput reversed = input;
    std::swap(reversed.kanji[0], reversed.kanji[1]);
    std::swap(reversed.vocab[0], reversed.vocab[1]);
    EXPECT_EQ(reversed.corpus_rev(), rev);

    // Edits a fresh copy each time, so one change can't hide or cause the effect of another.
    auto changed = [&](auto edit) {
        RuleInput copy = input;
        edit(copy);
        return copy.corpus_rev() != rev;
    };
    EXPECT_TRUE(changed([](RuleInput &in) { in.kanji[0].on_readings[0] = "ウミ"; }));
    EXPECT_TRUE(changed([](RuleInput &in) { in.kanji[0].han_viet[0] = "hai"; }));
    EXPECT_TRUE(changed([](RuleInput &in) { in.kanji[1].radicals = {"山"}; }));
    EXPECT_TRUE(changed([](RuleInput &in) { in.vocab[0].pos = {"n", "adj"}; }));
    // This row had no component glyph before and "Mountain" yields none either, so the stamp
    // holds. It follows the derived glyphs, not the raw radical text, while 山 two lines up does
    // change it.
    EXPECT_FALSE(changed([](RuleInput &in) { in.kanji[1].radicals = {"Mountain"}; }));
    EXPECT_FALSE(changed([](RuleInput &in) { in.kanji[0].meanings_en = {"sea"}; }));
    EXPECT_FALSE(changed([](RuleInput &in) { in.kanji[0].level = "N1"; }));
    EXPECT_FALSE(changed([](RuleInput &in) { in.kanji[0].freq = 7; }));
    EXPECT_FALSE(changed([](RuleInput &in) { in.vocab[0].common = false; }));
}

} // namespace
} // namespace tanviro::curriculum::rules
