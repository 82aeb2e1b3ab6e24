/*
 * Checks the state parser from outside, through parse_synced_state_json alone. Two tests compare
 * the values read from the object and the array form, two run lists of texts that must be accepted
 * or refused, and the last feeds very deep nesting. The lists check only whether a state came
 * back, so a wrong value in an accepted text would go unnoticed there.
 */
#include "synced_state_json.h"

#include <gtest/gtest.h>

namespace tanviro::ffi {
namespace {

TEST(SyncedStateJson, ObjectWithIntegersAsNumbersAndNoLastReview)
{
    // Stability and the times are written without a fraction, so they take the integer path and
    // must still arrive as doubles.
    const auto state = parse_synced_state_json(
        R"({"stability":3,"difficulty":5.5,"fsrs_state":1,"reps":2,"lapses":0,"due_unix":1700000000,"updated_unix":1700000000})");
    // ASSERT leaves the test on failure, so the lines below never dereference an empty optional.
    ASSERT_TRUE(state);
    EXPECT_EQ(state->stability, 3.0);
    EXPECT_EQ(state->difficulty, 5.5);
    EXPECT_EQ(state->fsrs_state, 1);
    EXPECT_EQ(state->reps, 2);
    EXPECT_EQ(state->lapses, 0);
    EXPECT_EQ(state->due_unix, 1700000000.0);
    EXPECT_FALSE(state->last_review_unix);
    EXPECT_EQ(state->updated_unix, 1700000000.0);
}

TEST(SyncedStateJson, ArrayFormInTableOrder)
{
    // The three times differ, so a value stored one position off would show. The fraction .5 is
    // exact in binary, which lets the comparison below use plain equality.
    const auto state = parse_synced_state_json("[3,5.5,1,2,0,1700000000,1699990000.5,1700000001]");
    ASSERT_TRUE(state);
    EXPECT_EQ(state->stability, 3.0);
    EXPECT_EQ(state->lapses, 0);
    ASSERT_TRUE(state->last_review_unix);
    EXPECT_EQ(*state->last_review_unix, 1699990000.5);
    EXPECT_EQ(state->updated_unix, 1700000001.0);
}

TEST(SyncedStateJson, AcceptedTexts)
{
    // The last entry sits on the limits: reps is the largest signed 64-bit value, lapses the
    // smallest, and due_unix is 2^64, which fits no 64-bit integer but is allowed as a double. The
    // nested "a" and "a2" show that skipped content is not checked against the fields.
    const char *accepted[] = {
        "[3,5.5,1,2,0,1700000000,null,1700000000]",
        " \n\t[3,5.5,1,2,0,1700000000,null,1700000000]\r\n ",
        // Keys in any order, last review null, unknown keys skipped with nested values.
        R"({"updated_unix":1,"due_unix":2,"lapses":3,"reps":4,"fsrs_state":2,"difficulty":6,"stability":7,)"
        R"("last_review_unix":null,"item_key":"x","extra":{"a":[1,{"b":null}],"a2":"dup inside is fine"}})",
        R"({"stability":1e2,"difficulty":-0.5E-1,"fsrs_state":-1,"reps":9223372036854775807,)"
        R"("lapses":-9223372036854775808,"due_unix":18446744073709551616,"updated_unix":0})",
    };
    // The text is streamed into the message because one loop covers every case and the line number
    // alone would not tell which failed.
    for (const char *text : accepted)
        EXPECT_TRUE(parse_synced_state_json(text)) << text;
}

TEST(SyncedStateJson, RefusedTexts)
{
    // Most object entries are an otherwise acceptable state with one defect, so a refusal points
    // at that defect. When adding one, keep the rest valid, or it may be refused for another
    // reason.
    const char *refused[] = {
        "",
        "null",
        "3",
        R"("text")",
        // An integer field written with a fraction or exponent.
        R"({"stability":3,"difficulty":5.5,"fsrs_state":1,"reps":2.0,"lapses":0,"due_unix":1,"updated_unix":1})",
        R"({"stability":3,"difficulty":5.5,"fsrs_state":1e0,"reps":2,"lapses":0,"due_unix":1,"updated_unix":1})",
        // Integer beyond the signed 64-bit range.
        R"({"stability":3,"difficulty":5.5,"fsrs_state":1,"reps":9223372036854775808,"lapses":0,"due_unix":1,"updated_unix":1})",
        // A required key missing.
        R"({"stability":3,"difficulty":5.5,"fsrs_state":1,"reps":2,"lapses":0,"due_unix":1700000000})",
        // Trailing comma, trailing text, comments.
        R"({"stability":3,"difficulty":5.5,"fsrs_state":1,"reps":2,"lapses":0,"due_unix":1,"updated_unix":1,})",
        R"({"stability":3,"difficulty":5.5,"fsrs_state":1,"reps":2,"lapses":0,"due_unix":1,"updated_unix":1} x)",
        R"({"stability":3,"difficulty":5.5,"fsrs_state":1,"reps":2,"lapses":0,"due_unix":1,"updated_unix":1}/**/)",
        // A key given twice, known or not.
        R"({"stability":3,"stability":4,"difficulty":5.5,"fsrs_state":1,"reps":2,"lapses":0,"due_unix":1,"updated_unix":1})",
        R"({"x":1,"x":2,"stability":3,"difficulty":5.5,"fsrs_state":1,"reps":2,"lapses":0,"due_unix":1,"updated_unix":1})",
        // Wrong JSON types.
        R"({"stability":"3","difficulty":5.5,"fsrs_state":1,"reps":2,"lapses":0,"due_unix":1,"updated_unix":1})",
        R"({"stability":3,"difficulty":true,"fsrs_state":1,"reps":2,"lapses":0,"due_unix":1,"updated_unix":1})",
        R"({"stability":null,"difficulty":5.5,"fsrs_state":1,"reps":2,"lapses":0,"due_unix":1,"updated_unix":1})",
        R"({"stability":[3],"difficulty":5.5,"fsrs_state":1,"reps":2,"lapses":0,"due_unix":1,"updated_unix":1})",
        // A number that no 64-bit float holds.
        R"({"stability":1e400,"difficulty":5.5,"fsrs_state":1,"reps":2,"lapses":0,"due_unix":1,"updated_unix":1})",
        // Arrays of the wrong length or with a null outside the seventh place.
        "[3,5.5,1,2,0,1700000000,1700000000]",
        "[3,5.5,1,2,0,1700000000,null,1700000000,1]",
        "[3,5.5,1,2,0,null,null,1700000000]",
        "[3,5.5,1,2,0,1700000000,[],1700000000]",
        "[]",
        "{}",
        "\xEF\xBB\xBF[3,5.5,1,2,0,1700000000,null,1700000000]",
        "[3,5.5,1,2,0,1700000000,null,1700000000",
        "[3,5.5,1,2,0,1700000000,null,1700000000][]",
    };
    // Every entry must give an empty optional; a syntax error is also expected to come back that
    // way, not as an exception.
    for (const char *text : refused)
        EXPECT_FALSE(parse_synced_state_json(text)) << text;
}

TEST(SyncedStateJson, DeepNestingUnderAnUnknownKeyIsSkippedWithoutRecursion)
{
    // 100000 opening and as many closing brackets drive the skip depth up to 100000 and back to 0.
    // The known fields come after them, so the test also shows that normal reading resumes once
    // the skipped value is closed.
    std::string deep(100000, '[');
    deep += std::string(100000, ']');
    const std::string text =
        R"({"deep":)" + deep +
        R"(,"stability":3,"difficulty":5.5,"fsrs_state":1,"reps":2,"lapses":0,"due_unix":1,"updated_unix":1})";
    EXPECT_TRUE(parse_synced_state_json(text));
}

} // namespace
} // namespace tanviro::ffi
