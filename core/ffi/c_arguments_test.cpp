/*
 * Checks how the C interface reads its text arguments, using literal inputs and no vault: which
 * pointers count as absent, which byte sequences pass as UTF-8, and which JSON texts pass as a
 * list of tags.
 */
#include "c_arguments.h"
#include "pos_tags_json.h"

#include "text/text.h"

#include <gtest/gtest.h>

namespace tanviro::ffi {
namespace {

TEST(TextArguments, NullAndInvalidUtf8AreAbsentAndEmptyIsPresent)
{
    EXPECT_FALSE(text_argument(nullptr));
    // ASSERT stops the test here, because the lines below dereference the optional.
    ASSERT_TRUE(text_argument(""));
    EXPECT_EQ(*text_argument(""), "");
    EXPECT_EQ(*text_argument("食べる"), "食べる");
    // One bad byte makes the whole text absent; the valid "abc" before it is not kept.
    EXPECT_FALSE(text_argument("abc\xff"));
}

TEST(TextArguments, Utf8ValidityFollowsTheStandard)
{
    struct Case
    {
        const char *bytes;
        bool valid;
    };
    // The interrupted case is split into two literals because "a" is a hex digit, and "\x97a"
    // would be read as one escape.
    const Case cases[] = {
        {"plain ascii", true},
        {"\xC3\xA9", true},          // é
        {"\xE2\x80\x94", true},      // em dash
        {"\xF0\x9F\x98\x80", true},  // emoji
        {"\xF4\x8F\xBF\xBF", true},  // U+10FFFF
        {"\xEF\xBB\xBF", true},      // byte order mark is a character
        {"\xC0\xAF", false},         // overlong solidus
        {"\xE0\x80\xAF", false},     // overlong, three bytes
        {"\xF0\x80\x80\xAF", false}, // overlong, four bytes
        {"\xED\xA0\x80", false},     // surrogate U+D800
        {"\xF4\x90\x80\x80", false}, // beyond U+10FFFF
        {"\xF5\x80\x80\x80", false}, // lead byte never used
        {"\x80", false},             // lone continuation
        {"\xE6\x97", false},         // cut short
        {"\xE6\x97"
         "a",
         false}, // interrupted
        {"\xFE\xFF", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(is_valid_utf8(c.bytes), c.valid) << c.bytes;
}

TEST(PosTagsJson, OnlyAFlatArrayOfStrings)
{
    ASSERT_TRUE(parse_pos_tags_json(R"(["v1","vt"])"));
    EXPECT_EQ(*parse_pos_tags_json(R"( [ "v5k" , "v\u0074" ] )"), (std::vector<std::string>{"v5k", "vt"}));
    EXPECT_EQ(*parse_pos_tags_json("[]"), std::vector<std::string>{});
    // Text after the closing bracket, a trailing comma, a nested array and a leading byte order
    // mark are each refused.
    for (const char *refused :
         {"", "null", R"("v1")", R"(["v1",1])", R"(["v1"]x)", R"(["v1"],)", R"([["v1"]])", R"({"a":"v1"})",
          R"(["v1",])", "[null]", "\xEF\xBB\xBF[]", "[] []"})
        EXPECT_FALSE(parse_pos_tags_json(refused)) << refused;
}

} // namespace
} // namespace tanviro::ffi
