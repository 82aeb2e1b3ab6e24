#include "coding/json_salvage.h"

#include <gtest/gtest.h>

namespace tanviro {
namespace {

TEST(LeadingArrayElements, KeepsTheWholeElementsBeforeAFault)
{
    const struct
    {
        const char *text;
        const char *elements; // "none": not an array
    } cases[] = {
        {R"([1,"two",{"three":[3]}])", R"([1,"two",{"three":[3]}])"},
        {R"([{"a":1},{"b":[1,2]},{"c":)", R"([{"a":1},{"b":[1,2]}])"},
        {R"([{"a":{"b":1}},{"a":{"b":)", R"([{"a":{"b":1}}])"},
        {R"([{"a":1},{"b":2}garbage{"c":3}])", R"([{"a":1},{"b":2}])"},
        {R"(["text", "te)", R"(["text"])"},
        {"[1,2,", "[1,2]"},
        {"[", "[]"},
        {"[]", "[]"},
        {R"({"a":1})", "none"},
        {"", "none"},
        {"\x00\x00\x00", "none"},
    };
    for (const auto &c : cases) {
        const auto elements = leadingArrayElements(QByteArray(c.text));
        EXPECT_EQ(elements ? elements->dump() : std::string("none"), c.elements) << c.text;
    }
}

} // namespace
} // namespace tanviro
