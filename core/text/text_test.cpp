/*
 * Tests UTF-8 decoding, validation, the FNV-1a hash and the level ranks. Decoding is checked in
 * two ways: a table of chosen sequences with known results, and a sweep of two- and three-byte
 * inputs against ICU. Validation is then compared with a plain loop over decode_utf8, so it relies
 * on the decoding tests before it. The hash and rank tests compare with fixed values.
 */
#include "text/text.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include <unicode/utf8.h>

namespace tanviro {
namespace {

TEST(Utf8, DecodesWellFormedSequencesAndRefusesTheRest)
{
    // The length is what decides a refusal: U+0000 decodes to code point 0 with length 1, while
    // refused input has length 0. The view over "\0" is given its size because a plain literal
    // would end at the zero byte and be empty.
    const struct
    {
        std::string_view bytes;
        char32_t code_point;
        std::size_t length;
    } cases[] = {
        {"a", U'a', 1},
        {"\xC3\xA9x", U'é', 2},
        {"\xE6\x97\xA5\xE6\x9C\xAC", U'日', 3},
        {"\xF0\x9F\x98\x80", U'😀', 4},
        {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
        {std::string_view("\0", 1), 0, 1},
        {"", 0, 0},
        {"\xC0\xAF", 0, 0},         // overlong
        {"\xE0\x80\xAF", 0, 0},     // overlong, three bytes
        {"\xED\xA0\x80", 0, 0},     // surrogate
        {"\xF4\x90\x80\x80", 0, 0}, // beyond U+10FFFF
        {"\x80", 0, 0},             // lone continuation
        {"\xE6\x97", 0, 0},         // cut short
        {"\xE6\x97"
         "a",
         0, 0},
    };
    for (const auto &c : cases) {
        const Utf8Char decoded = decode_utf8(c.bytes);
        EXPECT_EQ(decoded.length, c.length) << testing::PrintToString(std::string(c.bytes));
        if (c.length != 0) {
            EXPECT_EQ(decoded.code_point, c.code_point);
            // Encoding the result must give back the same bytes, which also tests append_utf8.
            EXPECT_EQ(utf8_of(decoded.code_point), c.bytes.substr(0, c.length));
        }
    }
}

TEST(Utf8, DecodesEveryTwoAndThreeByteSequenceAsIcuDoes)
{
    // Every lead byte from C0 to EF with every pair of following bytes that could continue it,
    // and a few that could not, against ICU's own reading.
    const unsigned char others[] = {0x00, 0x41, 0x7F, 0xC0, 0xE6, 0xFF};
    // The six bytes above plus the 64 continuation bytes make 70 values for each following
    // position.
    std::vector<unsigned char> seconds(others, std::end(others));
    for (unsigned b = 0x80; b <= 0xBF; ++b)
        seconds.push_back(static_cast<unsigned char>(b));
    std::size_t differences = 0;
    for (unsigned lead = 0xC0; lead <= 0xEF; ++lead) {
        for (const unsigned char second : seconds) {
            for (const unsigned char third : seconds) {
                const char bytes[] = {static_cast<char>(lead), static_cast<char>(second),
                                      static_cast<char>(third)};
                // Size 2 cuts three-byte forms short, so a decoder that read past the view's end
                // would differ from ICU here. Size 3 leaves a spare byte after two-byte forms,
                // which must not count in their length.
                for (const std::size_t size : {std::size_t{2}, std::size_t{3}}) {
                    std::int32_t at = 0;
                    UChar32 expected = 0;
                    U8_NEXT(bytes, at, static_cast<std::int32_t>(size), expected);
                    const Utf8Char decoded = decode_utf8(std::string_view(bytes, size));
                    const bool same = expected < 0
                                          ? decoded.length == 0
                                          : decoded.length == static_cast<std::size_t>(at) &&
                                                decoded.code_point == static_cast<char32_t>(expected);
                    // The first five differences are printed, but the count goes on, so a broken
                    // decoder does not flood the output and the final check still shows the full
                    // number.
                    if (!same && ++differences <= 5)
                        ADD_FAILURE() << testing::PrintToString(std::string(bytes, size));
                }
            }
        }
    }
    EXPECT_EQ(differences, 0u);
}

TEST(Utf8, ATextIsValidWhenEveryCharacterDecodes)
{
    // Texts of runs of ASCII (long enough to be read eight bytes at a time), well-formed characters
    // and ill-formed pieces, in any order, against a reading one character at a time.
    // The edges of the two- and three-byte forms among them.
    const std::string_view well_formed[] = {"abcdefghijklmnopq", "a",
                                            "\xC3\xA9",          "\xE6\x97\xA5",
                                            "\xF0\x9F\x98\x80",  "\xE0\xA0\x80",
                                            "\xED\x9F\xBF",      "\xEF\xBF\xBF",
                                            "\xC2\x80"};
    const std::string_view ill_formed[] = {"\xE6\x97",         "\xC0\xAF",     "\xED\xA0\x80", "\x80",
                                           "\xF4\x90\x80\x80", "\xE0\x9F\xBF", "\xC1\xBF",     "\xC3",
                                           "\xEE\x80"};
    // A fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 random(5);
    for (int round = 0; round < 4000; ++round) {
        std::string text;
        // Even rounds are well-formed throughout; odd ones mix in ill-formed pieces.
        for (int k = static_cast<int>(random() % 8); k > 0; --k) {
            // Ill-formed pieces may join into a valid character: C3 followed by 80 is U+00C0. The
            // expected answer is therefore worked out from the finished text and not from the
            // pieces chosen. Up to seven pieces are joined; with none the text is empty and valid.
            if (round % 2 == 1 && random() % 2 == 0)
                text += ill_formed[random() % std::size(ill_formed)];
            else
                text += well_formed[random() % std::size(well_formed)];
        }
        bool valid = true;
        for (std::size_t at = 0; at < text.size() && valid;) {
            const std::size_t length = decode_utf8(std::string_view(text).substr(at)).length;
            // Length 0 leaves `at` in place, and the loop ends through `valid` instead of running
            // forever.
            valid = length > 0;
            at += length;
        }
        EXPECT_EQ(is_valid_utf8(text), valid) << testing::PrintToString(text);
    }
}

TEST(Fnv1a64, MatchesPublishedValuesAndContinuesAnEarlierHash)
{
    // No bytes leave the hash at its starting value, the offset basis.
    EXPECT_EQ(fnv1a64(""), 0xcbf29ce484222325ULL);
    EXPECT_EQ(fnv1a64("a"), 0xaf63dc4c8601ec8cULL);
    EXPECT_EQ(fnv1a64("foobar"), 0x85944171f73967e8ULL);
    // Hashing in two parts must equal hashing the joined text, which holds because the hash is the
    // only state carried from byte to byte.
    EXPECT_EQ(fnv1a64("bar", fnv1a64("foo")), fnv1a64("foobar"));
}

TEST(LevelRank, OrdersTheFiveLevelsAndPutsEverythingElseLast)
{
    EXPECT_EQ(level_rank("N5"), 0);
    EXPECT_EQ(level_rank("N3"), 2);
    EXPECT_EQ(level_rank("N1"), 4);
    // Near misses: an unknown number, lower case, an empty text and a leading space, none of which
    // is trimmed or folded into a level.
    for (const char *other : {"N6", "n1", "", " N5"})
        EXPECT_EQ(level_rank(other), 255) << other;
}

} // namespace
} // namespace tanviro
