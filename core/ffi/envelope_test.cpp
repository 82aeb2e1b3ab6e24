/*
 * Tests the path from JSON writer to C text: string escaping, number notation, comma placement,
 * envelope layout, the malloc'd copy and the handling of exceptions. Writer tests go through a
 * helper that returns the bare JSON of one callback, without an envelope. Expected values are
 * exact texts, since callers compare answers byte for byte.
 */
#include "envelope.h"

#include "payloads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace tanviro::ffi {
namespace {

// Gives every callback a fresh writer, so no comma or key state carries over between checks.
std::string written(const std::function<void(JsonWriter &)> &write)
{
    JsonWriter writer;
    write(writer);
    return writer.take();
}

TEST(Envelope, SuccessAndFailureHaveAllThreeKeysInOrder)
{
    // The payload callback writes exactly one value; the three keys around it come from ok itself.
    EXPECT_EQ(FfiResponse::ok([](JsonWriter &w) { w.string("Database initialized successfully"); }).json(),
              R"({"success":true,"data":"Database initialized successfully","error":null})");
    EXPECT_EQ(FfiResponse::err("Rating must be between 1 and 4").json(),
              R"({"success":false,"data":null,"error":"Rating must be between 1 and 4"})");
    EXPECT_EQ(FfiResponse::ok_null().json(), R"({"success":true,"data":null,"error":null})");
    EXPECT_EQ(FfiResponse::ok([](JsonWriter &w) { w.boolean(false); }).json(),
              R"({"success":true,"data":false,"error":null})");
}

TEST(Envelope, TextsEscapeOnlyQuoteBackslashAndControls)
{
    struct Case
    {
        std::string input;
        std::string json;
    };
    // The NUL case passes its length of 5, since a plain literal would end at the NUL. Byte 0x7f
    // and the slash stay as they are. A cut character costs one U+FFFD per byte, so the two bytes
    // E6 97 give two of them.
    const Case cases[] = {
        {"say \"hi\"", R"("say \"hi\"")"},
        {"a\\b", R"("a\\b")"},
        {"line\nbreak", R"("line\nbreak")"},
        {"\b\t\f\r", R"("\b\t\f\r")"},
        {std::string("nul\0x", 5), R"("nul\u0000x")"},
        {"\x01\x1f", R"("\u0001\u001f")"},
        {"a/b\x7f", "\"a/b\x7f\""},
        {"Tiếng Việt 日本語 \U0001F600", "\"Tiếng Việt 日本語 \U0001F600\""},
        {"bad \xff byte", "\"bad \xEF\xBF\xBD byte\""},
        {"cut \xE6\x97", "\"cut \xEF\xBF\xBD\xEF\xBF\xBD\""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(written([&](JsonWriter &w) { w.string(c.input); }), c.json) << c.json;
}

TEST(Envelope, FloatsAreTheShortestTextOfTheirWidth)
{
    // Written through float64, the same value would show the extra digits of its binary form.
    EXPECT_EQ(written([](JsonWriter &w) { w.float32(2.3065f); }), "2.3065");
    EXPECT_EQ(written([](JsonWriter &w) { w.float32(0.212f); }), "0.212");
    // Whole numbers get no decimal point, and zeros fill up to it.
    EXPECT_EQ(written([](JsonWriter &w) { w.float32(10.0f); }), "10");
    EXPECT_EQ(written([](JsonWriter &w) { w.float32(0.0f); }), "0");
    EXPECT_EQ(written([](JsonWriter &w) { w.float64(1700000000.0); }), "1700000000");
    EXPECT_EQ(written([](JsonWriter &w) { w.float64(0.1); }), "0.1");
    // Four places behind the point still print as a plain decimal; 1.5e-7 below is past the limit
    // of 1e-6 and turns scientific.
    EXPECT_EQ(written([](JsonWriter &w) { w.float64(-0.000125); }), "-0.000125");
    EXPECT_EQ(written([](JsonWriter &w) { w.float64(1.5e-7); }), "1.5e-7");
    // The first power of ten written scientifically; the next check, with 21 digits before the
    // point, is still plain.
    EXPECT_EQ(written([](JsonWriter &w) { w.float64(1e21); }), "1e+21");
    EXPECT_EQ(written([](JsonWriter &w) { w.float64(123456789012345680000.0); }), "123456789012345680000");
    EXPECT_EQ(written([](JsonWriter &w) { w.float32(3.4028235e38f); }), "3.4028235e+38");
    // The sign of negative zero is kept, so it reads back as negative zero.
    EXPECT_EQ(written([](JsonWriter &w) { w.float32(-0.0f); }), "-0");
    EXPECT_EQ(written([](JsonWriter &w) { w.float32(std::numeric_limits<float>::quiet_NaN()); }), "null");
    EXPECT_EQ(written([](JsonWriter &w) { w.float32(-std::numeric_limits<float>::infinity()); }), "null");
    EXPECT_EQ(written([](JsonWriter &w) { w.float64(std::numeric_limits<double>::infinity()); }), "null");

    // Every text reads back as the same value of its width.
    for (float value :
         {1.0f / 3.0f, 1e-7f, 3.4028235e38f, 1.17549435e-38f, 1e-45f, 8.2956f, -5.5f, 16777217.0f}) {
        // The values include the smallest normal and smallest subnormal float and the largest
        // finite one. 16777217 does not fit a float and is rounded to 16777216 before it is
        // written.
        const std::string text = written([&](JsonWriter &w) { w.float32(value); });
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
    }
    // 9007199254740993 is 2^53 + 1 and already rounds to a neighbour as a double; 1e-6 * 0.99
    // falls just under the limit for plain decimals.
    for (double value : {1.0 / 3.0, 5e-324, 1.7976931348623157e308, 9007199254740993.0, -1e-6, 1e-6 * 0.99}) {
        const std::string text = written([&](JsonWriter &w) { w.float64(value); });
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
    }
}

TEST(Envelope, IntegersAndNestedContainersAreCompact)
{
    EXPECT_EQ(written([](JsonWriter &w) {
                  w.begin_array();
                  w.integer(-3);
                  // The largest 64-bit value, which a signed conversion would turn into -1.
                  w.unsigned_integer(18446744073709551615ull);
                  w.begin_object();
                  w.key("k");
                  // An empty array as a key's value: the following key must still get its comma,
                  // and the array none.
                  w.begin_array();
                  w.end_array();
                  w.key("n");
                  w.null();
                  w.end_object();
                  w.end_array();
              }),
              R"([-3,18446744073709551615,{"k":[],"n":null}])");
}

TEST(Envelope, FsrsNextStateKeysInOrder)
{
    const NextState state{2.3065f, 2.1181f, 2, 1};
    EXPECT_EQ(written([&](JsonWriter &w) { write_fsrs_next_state(w, state); }),
              R"({"stability":2.3065,"difficulty":2.1181,"interval_days":2,"fsrs_state":1})");
}

TEST(Envelope, CTextIsACopyAndEmptyWhenItHoldsNul)
{
    char *text = string_to_c_char("{\"a\":1}");
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "{\"a\":1}");
    // The text comes from malloc, so plain free releases it.
    std::free(text);

    // The explicit length keeps the bytes behind the NUL in the view.
    char *with_nul = string_to_c_char(std::string_view("ab\0cd", 5));
    ASSERT_NE(with_nul, nullptr);
    EXPECT_STREQ(with_nul, "");
    std::free(with_nul);
}

TEST(Envelope, RespondTurnsExceptionsIntoErrorEnvelopes)
{
    // The return type is spelled out because a body that only throws would be deduced as void. The
    // quotation marks in the message check that fault texts are escaped too.
    char *text = respond([]() -> FfiResponse { throw std::runtime_error("broken \"invariant\""); });
    EXPECT_STREQ(text, R"({"success":false,"data":null,"error":"Internal error: broken \"invariant\""})");
    std::free(text);

    // An int is not a std::exception, so this takes the catch-all branch, which has no text to
    // add.
    char *unknown = respond([]() -> FfiResponse { throw 42; });
    EXPECT_STREQ(unknown, R"({"success":false,"data":null,"error":"Internal error"})");
    std::free(unknown);
}

} // namespace
} // namespace tanviro::ffi
