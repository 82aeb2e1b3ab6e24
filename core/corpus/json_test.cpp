// The strict JSON reader and the record rules every JSON text of the corpus follows.
#include "corpus/json_record.h"
#include "corpus/json_value.h"

#include <gtest/gtest.h>

#include <array>

namespace tanviro::corpus::json {
namespace {

// The four fields differ in their rules: name and hits are required, only rate may be null, and
// tags may be left out but not be null.
constexpr std::array<Field, 4> kFields = {{
    {"name", Type::String, true, false},
    {"rate", Type::Number, false, true},
    {"hits", Type::Integer, true, false},
    {"tags", Type::StringList, false, false},
}};
// Three values reach up to hits, the last required field, so decode can dereference its entry in
// the array form too.
constexpr Shape kShape{kFields, 3};

// The defaulted comparison also tells an absent rate from one of 0.
struct Decoded
{
    std::optional<std::string> name;
    std::optional<double> rate;
    std::optional<std::int64_t> hits;
    std::vector<std::string> tags;
    bool operator==(const Decoded &) const = default;
};

// The record, or the failure's message.
std::variant<Decoded, std::string> decode(std::string_view text)
{
    const ParseResult parsed = parse(text);
    // Faults of the parser and of the record rules leave by the same string, so the tests need not
    // know which stage refused a text.
    if (!parsed.document)
        return parsed.failure.message;
    Failure failure;
    const auto f = read_record(*parsed.document, parsed.document->root, kShape, failure);
    if (!f)
        return failure.message;
    Decoded d;
    d.name = (*f)[0]->string;
    // A Number field also accepts integer tokens, whose value lies in another member: 2 is read
    // from integer and becomes 2.0, 0.5 is read from number.
    if ((*f)[1])
        d.rate =
            (*f)[1]->kind == Value::Kind::Integer ? static_cast<double>((*f)[1]->integer) : (*f)[1]->number;
    d.hits = (*f)[2]->integer;
    if ((*f)[3])
        d.tags = strings_of(*(*f)[3]);
    return d;
}

std::string failure_of(std::string_view text)
{
    const auto result = decode(text);
    return std::holds_alternative<std::string>(result) ? std::get<std::string>(result) : "<decoded>";
}

TEST(JsonRecord, ObjectInAnyKeyOrderAndArrayFormGiveTheSameRecord)
{
    // The second text repeats "k" inside the skipped "other" and still decodes, as only the
    // record's own keys are checked for repeats.
    const Decoded expected{"x", 0.5, 7, {"a", "b"}};
    for (const char *text : {
             R"({"name":"x","rate":0.5,"hits":7,"tags":["a","b"]})",
             R"({"tags":["a","b"],"hits":7,"other":{"deep":[1,{"k":1,"k":2}]},"rate":0.5,"name":"x"})",
             R"(  ["x", 0.5, 7, ["a","b"]]  )",
         }) {
        const auto result = decode(text);
        // The message after the assertion is evaluated only when it fails; std::get would throw if
        // the result held a record.
        ASSERT_TRUE(std::holds_alternative<Decoded>(result)) << text << ": " << std::get<std::string>(result);
        EXPECT_EQ(std::get<Decoded>(result), expected) << text;
    }
    // Optional members may be absent or null; the array form may leave out trailing ones.
    EXPECT_EQ(std::get<Decoded>(decode(R"({"name":"x","hits":1,"rate":null})")), (Decoded{"x", {}, 1, {}}));
    // Null keeps the place of rate so that hits stays third; tags, the last, is simply left out.
    EXPECT_EQ(std::get<Decoded>(decode(R"(["x",null,1])")), (Decoded{"x", {}, 1, {}}));
    EXPECT_EQ(std::get<Decoded>(decode(R"(["x",2,1])")), (Decoded{"x", 2.0, 1, {}}));
}

TEST(JsonRecord, RefusesWhatTheRulesRefuse)
{
    // 20.0 and 2e1 are whole numbers but floating-point tokens, which an Integer field refuses. A
    // repeated key is refused even when the shape does not know it, as with "skip". The two-value
    // array fails on its length before any value is checked.
    const std::pair<const char *, const char *> cases[] = {
        {R"({"name":"x","hits":1,"name":"y"})", "duplicate field `name`"},
        {R"({"name":"x","hits":1,"skip":1,"skip":2})", "duplicate field `skip`"},
        {R"({"name":"x"})", "missing field `hits`"},
        {R"({"name":null,"hits":1})", "invalid type: found null, expected a string"},
        {R"({"name":"x","hits":1,"tags":null})", "invalid type: found null, expected an array of strings"},
        {R"({"name":"x","hits":1,"tags":["a",2]})", "invalid type: found an integer, expected a string"},
        {R"({"name":"x","hits":20.0})", "invalid type: found a floating-point number"},
        {R"({"name":"x","hits":2e1})", "invalid type: found a floating-point number"},
        {R"({"name":"x","hits":9223372036854775808})", "above the signed 64-bit range"},
        {R"(["x",null])", "invalid length 2, expected 3 to 4 values"},
        {R"(["x",null,1,[],5])", "invalid length 5, expected 3 to 4 values"},
        {R"("x")", "invalid type: found a string, expected an object or an array"},
        {"\xEF\xBB\xBF{\"name\":\"x\",\"hits\":1}", "byte-order mark"},
        {R"({"name":"x","hits":1} x)", "syntax error"},
        {R"({"name":"x","hits":1}{})", "syntax error"},
        {"", "syntax error"},
        {"{\"name\":\"\xFF\",\"hits\":1}", "syntax error"},
    };
    // Looks for a part of the message, because the position follows it.
    for (const auto &[text, message] : cases)
        EXPECT_NE(failure_of(text).find(message), std::string::npos) << text << " gave " << failure_of(text);
    // The largest integer still counts.
    EXPECT_EQ(std::get<Decoded>(decode(R"({"name":"x","hits":9223372036854775807})")).hits, INT64_MAX);
    // The lower end, -2^63, must pass as well.
    EXPECT_EQ(std::get<Decoded>(decode(R"({"name":"x","hits":-9223372036854775808})")).hits, INT64_MIN);
}

TEST(JsonRecord, FailuresEndWithTheirLineAndColumn)
{
    // Column 8 is the closing quote of the repeated key, and in the next check column 5 is the
    // bracket after 2.5. The position thus marks where reading of the token had got to, not where
    // it began.
    EXPECT_EQ(failure_of("{\n  \"name\": \"ä\",\n  \"hits\": 1,\n  \"name\": \"y\"\n}"),
              "duplicate field `name` at line 4 column 8");
    EXPECT_EQ(failure_of("[\"x\", 1,\n 2.5]"),
              "invalid type: found a floating-point number, expected a signed "
              "64-bit integer at line 2 column 5");
    // The texts fail for different reasons, among them syntax, a byte-order mark and nesting, and
    // each message must still carry a position.
    for (const char *text :
         {"", "{", "[1,]", "{} {}", "\xEF\xBB\xBF[]", "[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]"})
        EXPECT_NE(failure_of(text).find(" at line "), std::string::npos) << text;
    // Columns count from 1, also for a fault before a line's first character.
    for (const auto &[text, position] : {std::pair{"", " at line 1 column 1"},
                                         {"{\n", " at line 2 column 1"},
                                         {"[1,\n", " at line 2 column 1"}})
        EXPECT_TRUE(failure_of(text).ends_with(position)) << failure_of(text);
    // The parser stops inside a character; the message still is valid UTF-8.
    EXPECT_EQ(failure_of("ä"),
              "syntax error while parsing value - invalid literal; last read: '\xEF\xBF\xBD' at "
              "line 1 column 1");
}

// A parser that recurses once per bracket would need 100000 frames for this text; the depth limit
// has to turn it into an ordinary failure.
TEST(JsonParse, RefusesHostileNestingInsteadOfExhaustingTheStack)
{
    const std::string deep(100000, '[');
    const ParseResult parsed = parse(deep);
    EXPECT_FALSE(parsed.document);
    // Checks the reason as well, since the unclosed brackets alone would make the text a syntax
    // error.
    EXPECT_NE(parsed.failure.message.find("nesting too deep"), std::string::npos);
}

} // namespace
} // namespace tanviro::corpus::json
