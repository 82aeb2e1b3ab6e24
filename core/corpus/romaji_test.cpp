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
        // ē as ええ, and also as えい as learners write it.
        {"tokē", "とけい"},
        {"tokē", "とけえ"},
        {"ēga", "えいが"},
        {"sensê", "せんせい"},
        {"KĒKI", "けえき"},
        {"te\u0304ki", "ていき"}, // a combining macron
        // Hepburn's loanword syllables, and っ before them by a doubled consonant.
        {"fakkusu", "ふぁっくす"},
        {"fitto", "ふぃっと"},
        {"feri", "ふぇり"},
        {"foto", "ふぉと"},
        {"cheen", "ちぇえん"},
        {"jetto", "じぇっと"},
        {"shefu", "しぇふ"},
        {"FORUDA", "ふぉるだ"},
        {"byuffe", "びゅっふぇ"},
        {"betche", "べっちぇ"},
        {"becche", "べっちぇ"},
        {"messhe", "めっしぇ"},
        {"bajje", "ばっじぇ"},
        // A final wa is わ, or the particle は.
        {"konnichiwa", "こんにちは"},
        {"konbanwa", "こんばんは"},
        {"konbanwa", "こんばんわ"},
        {"dewa", "では"},
        // zu and ji are ず and じ, and also づ and ぢ as Hepburn writes them.
        {"tsuzuku", "つづく"},
        {"kozutsumi", "こづつみ"},
        {"chikazuku", "ちかづく"},
        {"hanaji", "はなぢ"},
        {"chijimu", "ちぢむ"},
        {"zutto", "ずっと"},
        {"jikan", "じかん"},
        {"mizu", "みず"},
        {"jjizu", "っぢづ"},
        {"tsuzukō", "つづこう"},
        // Kunrei-shiki's zya, zyu and zyo, beside its si, tu, sya and tya.
        {"zyouzu", "じょうず"},
        {"zyugyou", "じゅぎょう"},
        {"zyanken", "じゃんけん"},
        {"ZYUUSYO", "じゅうしょ"},
        {"zzyo", "っじょ"},
    };
    for (const auto &[query, kana] : cases) {
        const std::optional<SearchKana> converted = search_romaji_to_hiragana(query);
        EXPECT_TRUE(converted && converted->spells(kana))
            << query << " as " << kana << ", not " << (converted ? converted->kana : "none");
    }
}

TEST(SearchRomaji, LeavesWhatIsNoRomaji)
{
    for (const char *query : {"", " ", "sensei ", "gaku sei", "'n", "ka'", "n''", "gakus", "va", "x", "3ji",
                              "がくせい", "café", "kakk", "\xff"}) {
        EXPECT_EQ(search_romaji_to_hiragana(query), std::nullopt) << query;
    }
    // A long o stands for お or う, never for anything else.
    EXPECT_FALSE(search_romaji_to_hiragana("gakkō")->spells("がっこん"));
    EXPECT_FALSE(search_romaji_to_hiragana("gakkō")->spells("がっこ"));
    // A long e stands for え or い, and a long o never for い.
    EXPECT_FALSE(search_romaji_to_hiragana("tokē")->spells("とけう"));
    EXPECT_FALSE(search_romaji_to_hiragana("kōen")->spells("こいえん"));
    // Only a final wa after another syllable may be は.
    EXPECT_FALSE(search_romaji_to_hiragana("warau")->spells("はらう"));
    EXPECT_FALSE(search_romaji_to_hiragana("wa")->spells("は"));
    EXPECT_FALSE(search_romaji_to_hiragana("wawa")->spells("はは"));
    // du and di keep their own kana; zu and ji stand for nothing else.
    EXPECT_FALSE(search_romaji_to_hiragana("du")->spells("ず"));
    EXPECT_FALSE(search_romaji_to_hiragana("di")->spells("じ"));
    EXPECT_FALSE(search_romaji_to_hiragana("zu")->spells("す"));
    EXPECT_FALSE(search_romaji_to_hiragana("ji")->spells("し"));
    EXPECT_FALSE(search_romaji_to_hiragana("ja")->spells("ぢゃ"));
}

TEST(SearchRomaji, FindsItsKanaInReadingsWrittenInEitherScript)
{
    const struct
    {
        const char *query;
        const char *reading;
        bool found;
    } cases[] = {
        {"terebi", "テレビ", true},
        {"koohii", "コーヒー", true},
        {"kōhī", "コーヒー", true},
        {"kouhii", "コーヒー", false}, // ー is the vowel before it, not う
        {"sei", "がくせい", true},
        {"gakkō", "だいがっこう", true},
        {"tōkyō", "トウキョウ", true},
        {"gakkō", "がっこん", false},
        {"ramen", "ラーメン", false},
        {"raamen", "ラーメン", true},
        // ē finds えい and ええ, and ー after an e kana.
        {"tokē", "とけい", true},
        {"ēga", "えいが", true},
        {"sensē", "せんせい", true},
        {"kēki", "ケーキ", true},
        {"onēsan", "おねえさん", true},
        {"tokē", "とけ", false},
        {"zyouzu", "じょうず", true},
        {"zyouzu", "ぢょうず", false},
        // Loanword syllables, in katakana readings; ティ and ディ stay out.
        {"fakkusu", "ファックス", true},
        {"fitto", "フィット", true},
        {"feri", "フェリー", true},
        {"foto", "フォト", true},
        {"cheen", "チェーン", true},
        {"jetto", "ジェット", true},
        {"shefu", "シェフ", true},
        {"tisshu", "ティッシュ", false},
        {"dizuni", "ディズニー", false},
        // A final wa also finds the particle は that ends a reading, and only there.
        {"konnichiwa", "こんにちは", true},
        {"konbanwa", "こんばんは", true},
        {"dewa", "では", true},
        {"nichiwa", "こんにちは", true},
        {"konbanwa", "こんばんわ", true},
        {"warau", "はらう", false},
        {"niwa", "にはく", false},
        {"niwa", "にわとり", true},
        {"dewa", "ではない", false},
        {"wa", "はは", false},
        // zu and ji find づ and ぢ too, in either script, and ず and じ as before.
        {"tsuzuku", "つづく", true},
        {"kozutsumi", "こづつみ", true},
        {"chikazuku", "チカヅク", true},
        {"hanaji", "はなぢ", true},
        {"zutto", "ずっと", true},
        {"jikan", "じかん", true},
        {"mizu", "みず", true},
        {"zu", "つづく", true},
        {"tsuduku", "つづく", true},
        {"tsusuku", "つづく", false},
    };
    for (const auto &c : cases) {
        const std::optional<SearchKana> kana = search_romaji_to_hiragana(c.query);
        EXPECT_EQ(kana && kana->found_in(search_reading_form(c.reading)), c.found)
            << c.query << " in " << c.reading;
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
