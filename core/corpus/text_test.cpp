#include "corpus/text.h"
#include "text/text.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tanviro::corpus::text {
namespace {

TEST(RomajiToHiragana, ConvertsByLongestMatch)
{
    const std::pair<const char *, std::optional<std::string>> cases[] = {
        {"", std::nullopt},
        {"Kana", std::nullopt},
        {"ka na", std::nullopt},
        {"kitte", "きって"},
        {"issho", "いっしょ"},
        {"shinbun", "しんぶん"},
        {"konnichiwa", "こんにちわ"},
        {"onna", "おんな"},
        {"nn", "んん"},
        {"kinyou", "きにょう"},
        {"tu", "つ"},
        {"tsu", "つ"},
        {"chotto", "ちょっと"},
        {"wi", "うぃ"},
        {"fa", std::nullopt},
        {"xa", std::nullopt},
        {"matcha", std::nullopt},
        {"kakk", std::nullopt},
    };
    for (const auto &[romaji, kana] : cases)
        EXPECT_EQ(romaji_to_hiragana(romaji), kana) << romaji;
}

TEST(FoldVi, LowerCasesAndStripsVietnameseDiacritics)
{
    const std::pair<const char *, const char *> cases[] = {
        {"Đường Hồ Chí Minh", "duong ho chi minh"},
        {"TIẾNG VIỆT", "tieng viet"},
        {"Ä", "ä"},                               // not a Vietnamese letter: lower-cased only
        {"日本語のテキスト", "日本語のテキスト"}, // passes through
        {"İ", "i\xCC\x87"},                       // full, locale-independent mapping: i + U+0307
        {"u\xCC\x83", "u\xCC\x83"},               // a decomposed ũ keeps its combining tilde
        {"ƠỚỢ ưừ Ỹ", "ooo uu y"},
        {"ABC xyz", "abc xyz"},
        // Letters that grow from two bytes to three, beyond the text's own length.
        {"ȺȺȺȺȺȺȺȺȺȺȺȺ", "ⱥⱥⱥⱥⱥⱥⱥⱥⱥⱥⱥⱥ"},
        {"ȺȾȺȾȺȾ ABCDEFGHIJ ȺȾ", "ⱥⱦⱥⱦⱥⱦ abcdefghij ⱥⱦ"},
    };
    for (const auto &[input, folded] : cases)
        EXPECT_EQ(fold_vi(input), folded) << input;
}

TEST(FoldVi, EachCharacterFoldsAsTheWholeTextFoldWouldFoldIt)
{
    // A text led by U+0130 is lower-cased whole by ICU; without it, a character at a time. Both
    // must agree on every other character up to U+2FFFF, one per line.
    std::string lines;
    for (char32_t c = 0; c < 0x30000; ++c) {
        if ((c >= 0xD800 && c <= 0xDFFF) || c == 0x130 || c == 0x3A3 || c == '\n')
            continue;
        tanviro::append_utf8(lines, c);
        lines += '\n';
    }
    const std::string by_character = fold_vi(lines);
    const std::string whole = fold_vi("\xC4\xB0" + lines); // U+0130 folds to i and U+0307
    ASSERT_EQ(whole.substr(0, 3), "i\xCC\x87");
    std::istringstream a(by_character);
    std::istringstream b(whole.substr(3));
    std::string left;
    std::string right;
    std::size_t differences = 0;
    while (std::getline(a, left) && std::getline(b, right)) {
        if (left != right && ++differences <= 5)
            ADD_FAILURE() << left << " folds alone, " << right << " in a whole text";
    }
    EXPECT_EQ(differences, 0u);
    EXPECT_FALSE(std::getline(b, right));
}

TEST(FoldVi, PassesBytesThatAreNotUtf8ThroughUnchanged)
{
    // Wherever the bad byte is, also after letters already lower-cased or beside a letter that
    // asks for the whole text at once.
    for (const std::string bad : {"Đ\xFF\xC3", "ABC\xFF", "\xFFİ", "Σ\xE6\x97", "日本\xE6\x97"})
        EXPECT_EQ(fold_vi(bad), bad) << bad;
}

TEST(JsonStrings, ReadsArraysStringsAndSplitText)
{
    using List = std::vector<std::string>;
    const std::pair<std::optional<std::string>, List> cases[] = {
        {std::nullopt, {}},
        {"   ", {}},
        {R"(["a", "", " b "])", {"a", "", " b "}},
        {"[ \"a\" ,\n\"b\" ]", {"a", "b"}},
        {R"(["N\u0035", "a\"b"])", {"N5", "a\"b"}}, // escapes, through the full reader
        {R"(["a", 1])", {R"(["a", 1])"}},
        {R"(["z"])", {"z"}}, // nothing left over from the list cut short before
        {"a ## b ## ## c", {"a", "b", "c"}},
        {R"("   ")", {}},
        {R"(" x " )", {"x"}},
        {"  plain text  ", {"plain text"}},
        {R"(["a","a","b"] tail)", {R"(["a","a","b"] tail)"}},
        {"\xEF\xBB\xBF[\"a\"]", {"\xEF\xBB\xBF[\"a\"]"}}, // a byte-order mark makes it no JSON
    };
    for (const auto &[value, list] : cases)
        EXPECT_EQ(json_strings(value), list) << value.value_or("<none>");
}

TEST(HanvietBracketArtefact, RecognisesOnlyWholeBracketedLists)
{
    const std::pair<const char *, bool> cases[] = {
        {R"(["học"])", true},
        {R"(["a", "b"]   ["c"])", true},
        {"\u3000[ \"a,]b[\" ]\u00A0", true},
        {R"(["a"]x)", false},
        {"[]", false},
        {R"(["a",])", false},
        {R"(["a)", false},
        {"học", false},
        {"", false},
        {"   ", false},
    };
    for (const auto &[input, expected] : cases)
        EXPECT_EQ(is_hanviet_bracket_artefact(input), expected) << input;
}

} // namespace
} // namespace tanviro::corpus::text
