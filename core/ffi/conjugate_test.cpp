/*
 * Checks the envelopes of tanviro_conjugate for bad arguments, for a verb and for a word that is
 * no verb. Refusals are compared as whole texts, which also fixes which message wins when two
 * arguments are wrong.
 */
#include "c_answer_test_support.h"

#include <gtest/gtest.h>

namespace tanviro::testing {
namespace {

TEST(Conjugate, AbsentExpressionOrReadingComesBeforeTheTagCheck)
{
    const std::string null_message = failure("expression/reading null");
    EXPECT_EQ(take(tanviro_conjugate(nullptr, "かく", "[]")), null_message);
    // Both the reading and the tags are bad here; the reading's message has to win.
    EXPECT_EQ(take(tanviro_conjugate("書く", nullptr, "not json")), null_message);
    // These are the first two bytes of a three-byte UTF-8 character, so a cut text counts as
    // absent.
    EXPECT_EQ(take(tanviro_conjugate("書く", "\xE3\x81", "[]")), null_message);
}

TEST(Conjugate, TagListMustBeOneArrayOfStrings)
{
    const std::string invalid = failure("invalid pos_json");
    // The cast gives the braced list a single element type; a bare nullptr beside string literals
    // would not compile.
    for (const char *pos :
         {static_cast<const char *>(nullptr), "", "\"v1\"", "[\"v1\"]x", "[\"v1\",3]", "[\"\xff\"]"})
        EXPECT_EQ(take(tanviro_conjugate("食べる", "たべる", pos)), invalid) << (pos ? pos : "NULL");
}

TEST(Conjugate, VerbAnswersGroupAndFormsInKeyOrder)
{
    const std::string answer = take(tanviro_conjugate("書く", "かく", R"(["v5k","vt"])"));
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // answer has this prefix.
    EXPECT_EQ(answer.rfind(R"({"success":true,"data":{"group":"godan","forms":[)"
                           R"({"name":"masu","expression":"書きます","reading":"かきます"},)",
                           0),
              0u)
        << answer;
    EXPECT_TRUE(
        answer.ends_with(R"({"name":"imperative","expression":"書け","reading":"かけ"}]},"error":null})"))
        << answer;
    EXPECT_EQ(nlohmann::json::parse(answer)["data"]["forms"].size(), 15u);
}

TEST(Conjugate, NonVerbIsSuccessWithNullData)
{
    EXPECT_EQ(take(tanviro_conjugate("本", "ほん", R"(["n"])")),
              R"({"success":true,"data":null,"error":null})");
}

} // namespace
} // namespace tanviro::testing
