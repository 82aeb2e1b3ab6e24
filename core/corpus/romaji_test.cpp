#include "corpus/romaji.h"

#include <gtest/gtest.h>

namespace tanviro::corpus::text {
namespace {

TEST(SearchRomaji, ConvertsRomajiAsLearnersTypeIt)
{
    const std::pair<const char *, const char *> cases[] = {
        // Hepburn as the corpus's rule reads it.
        {"gakusei", "がくせい"},
        {"kitte", "きって"},
        {"GAKKOU", "がっこう"},
        {"shinbun", "しんぶん"},
        {"kinyou", "きにょう"},
        // ん written n' anywhere, or nn before a consonant or at the end.
        {"ten'in", "てんいん"},
        {"kin'youbi", "きんようび"},
        {"ten'ki", "てんき"},
        {"ten’in", "てんいん"}, // a typographic apostrophe
        {"hon'", "ほん"},
        {"onngaku", "おんがく"},
        {"honn", "ほん"},
        // nn before a vowel or y: ん and the な row, as Hepburn writes it.
        {"onna", "おんな"},
        {"konnichiwa", "こんにちわ"},
        {"konnyaku", "こんにゃく"},
        // m before b, p or m.
        {"shimbun", "しんぶん"},
        {"tempura", "てんぷら"},
        {"sampo", "さんぽ"},
        {"amma", "あんま"},
        // tch.
        {"matcha", "まっちゃ"},
        {"kotchi", "こっち"},
        // Long vowels with a macron or a circumflex, in either case; ō also as おう.
        {"gakkō", "がっこう"},
        {"gakkō", "がっこお"},
        {"byōin", "びょういん"},
        {"tōkyō", "とうきょう"},
        {"tōkyō", "とおきょう"},
        {"ōkii", "おおきい"},
        {"onēsan", "おねえさん"},
        {"kōhī", "こおひい"},
        {"obāsan", "おばあさん"},
        {"kūki", "くうき"},
        {"ojîsan", "おじいさん"},
        {"gakkô", "がっこう"},
        {"GAKKŌ", "がっこう"},
        {"TŌKYŌ", "とうきょう"},
        {"ĀĒĪŪ", "ああええいいうう"},
        {"gakko\u0304", "がっこう"}, // a combining macron
    };
    for (const auto &[query, kana] : cases) {
        const std::optional<SearchKana> converted = search_romaji_to_hiragana(query);
        ASSERT_TRUE(converted) << query;
        EXPECT_TRUE(converted->spells(kana)) << query << " as " << kana << ", not " << converted->kana;
    }
}

TEST(SearchRomaji, LeavesWhatIsNoRomaji)
{
    for (const char *query : {"", " ", "sensei ", "gaku sei", "'n", "ka'", "n''", "gakus", "fa", "x", "3ji",
                              "がくせい", "café", "kakk", "\xff"}) {
        EXPECT_EQ(search_romaji_to_hiragana(query), std::nullopt) << query;
    }
    // A long o stands for お or う, never for anything else.
    EXPECT_FALSE(search_romaji_to_hiragana("gakkō")->spells("がっこん"));
    EXPECT_FALSE(search_romaji_to_hiragana("gakkō")->spells("がっこ"));
}

TEST(SearchRomaji, FindsItsKanaInReadingsWrittenInEitherScript)
{
    const struct
    {
        const char *query;
        const char *reading;
        bool found;
    } cases[] = {
        {"terebi", "テレビ", true},    {"koohii", "コーヒー", true},    {"kōhī", "コーヒー", true},
        {"kouhii", "コーヒー", false}, // ー is the vowel before it, not う
        {"sei", "がくせい", true},     {"gakkō", "だいがっこう", true}, {"tōkyō", "トウキョウ", true},
        {"gakkō", "がっこん", false},  {"ramen", "ラーメン", false},    {"raamen", "ラーメン", true},
    };
    for (const auto &c : cases) {
        const std::optional<SearchKana> kana = search_romaji_to_hiragana(c.query);
        ASSERT_TRUE(kana) << c.query;
        EXPECT_EQ(kana->found_in(search_reading_form(c.reading)), c.found) << c.query << " in " << c.reading;
    }
}

TEST(SearchRomaji, AReadingsSearchFormFoldsKatakanaAndTheLongVowelMark)
{
    const std::pair<const char *, const char *> cases[] = {
        {"コーヒー", "こおひい"},
        {"パーティー", "ぱあてぃい"},
        {"えーびーしー", "ええびいしい"},
        {"ヴァイオリン", "ゔぁいおりん"},
        {"ー", "ー"},
        {"ンー", "んー"},
        {"先生", "先生"},
        {"ABC", "ABC"},
        {"a\xffー", "a\xffー"},
    };
    for (const auto &[reading, form] : cases)
        EXPECT_EQ(search_reading_form(reading), form) << reading;
}

} // namespace
} // namespace tanviro::corpus::text
