/*
 * Checks wholeArrayElements on whole, cut and damaged arrays, with one table for the elements
 * recovered and one for the count before the first fault.
 */
#include "coding/json_salvage.h"

#include <gtest/gtest.h>

namespace tanviro {
namespace {

TEST(WholeArrayElements, KeepsTheWholeElementsBeforeAndAfterEachFault)
{
    const struct
    {
        const char *text;
        // Compared as a string with dump(), so it has to be compact JSON, without spaces between
        // tokens.
        const char *elements; // "none": not an array
    } cases[] = {
        {R"([1,"two",{"three":[3]}])", R"([1,"two",{"three":[3]}])"},
        {R"([{"a":1},{"b":[1,2]},{"c":)", R"([{"a":1},{"b":[1,2]}])"},
        {R"([{"a":{"b":1}},{"a":{"b":)", R"([{"a":{"b":1}}])"},
        {R"([{"a":1},{"b":2}garbage{"c":3}])", R"([{"a":1},{"b":2},{"c":3}])"},
        {"[{\"id\":\"A\"},{\"id\":\"B\xff\"},{\"id\":\"C\"}]", R"([{"id":"A"},{"id":"C"}])"},
        {"[{\"a\":1},\x01{\"b\":2},\x02,{\"c\":3},{\"d\":\xfe}]", R"([{"a":1},{"b":2},{"c":3}])"},
        {R"([{"a":1,{"b":2},{"c":)", R"([{"b":2}])"},
        {R"([{"a":1}}{"b":2}])", R"([{"a":1},{"b":2}])"},
        // An object nested in a broken record comes out as an element of its own.
        {"[{\"a\":\xff,\"n\":{\"x\":1}},{\"c\":3}]", R"([{"x":1},{"c":3}])"},
        {"[{\"a\":1}]trailing{\"b\":2}", R"([{"a":1}])"},
        {"[{{{{{{{{", "[]"},
        {R"(["text", "te)", R"(["text"])"},
        {"[1,2,", "[1,2]"},
        {"[", "[]"},
        {"[]", "[]"},
        {R"({"a":1})", "none"},
        {"", "none"},
        {"\x00\x00\x00", "none"},
    };
    // In the row [{"a":1,{"b":2},{"c": the fault shows at the second brace, where a key is due.
    // The open first element is dropped, reading resumes at that same brace, and {"b":2} is kept;
    // the last object is cut short and lost.
    for (const auto &c : cases) {
        const auto elements = wholeArrayElements(QByteArray(c.text));
        EXPECT_EQ(elements ? elements->dump() : std::string("none"), c.elements) << c.text;
    }
}

// How many elements come before the first fault: whether the array's first
// element is whole.
TEST(WholeArrayElements, TellsHowManyElementsComeBeforeTheFirstFault)
{
    // The 1e400 row is well-formed text, but the number is too large for a double, so the parser
    // reports a fault inside the first element and the count is 0.
    const struct
    {
        const char *text;
        std::size_t leading;
    } cases[] = {
        {R"([{"a":1},{"b":2},{"c":3}])", 3},
        {R"([{"a":1},{"b":2}garbage{"c":3}])", 2},
        {R"([{"a":1,{"b":2},{"c":3}])", 0},
        {"[{\"a\":\"\xff\"},{\"b\":2}]", 0},
        {R"([{"a":1e400},{"b":2}])", 0},
        {"[", 0},
        {"[]", 0},
    };
    for (const auto &c : cases) {
        // No row expects 99, so a call that leaves the count unset fails the comparison.
        std::size_t leading = 99;
        ASSERT_TRUE(wholeArrayElements(QByteArray(c.text), &leading)) << c.text;
        EXPECT_EQ(leading, c.leading) << c.text;
    }
}

} // namespace
} // namespace tanviro
