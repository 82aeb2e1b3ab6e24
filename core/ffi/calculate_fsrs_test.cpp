/*
 * Calls tanviro_calculate_fsrs through its C signature and checks the returned envelope, either as
 * exact text or as parsed JSON. Exact text pins key order and float notation; parsing is used
 * where only single fields matter. Each call's result goes straight into take or take_json, so no
 * test handles the returned pointer itself.
 */
#include "c_answer_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tanviro::testing {
namespace {

TEST(CalculateFsrs, GradeOutsideOneToFourIsRefusedWhateverTheOtherArguments)
{
    // 0 and 5 sit just outside the range, and 255 is the largest value a uint8_t can carry.
    for (unsigned grade : {0u, 5u, 255u})
        EXPECT_EQ(take(tanviro_calculate_fsrs(static_cast<uint8_t>(grade), 1, 3.0f, 5.0f, 2.0f)),
                  R"({"success":false,"data":null,"error":"Rating must be between 1 and 4"})");
}

TEST(CalculateFsrs, FirstReviewIgnoresTheGivenMemoryAndWritesShortestFloats)
{
    // With has_memory 0, the 99 and 9 given as memory must leave no trace in the answer.
    EXPECT_EQ(
        take(tanviro_calculate_fsrs(3, 0, 99.0f, 9.0f, 40.0f)),
        R"({"success":true,"data":{"stability":2.3065,"difficulty":2.118104,"interval_days":2,"fsrs_state":1},"error":null})");
}

TEST(CalculateFsrs, AnyNonZeroHasMemoryCountsAndGradeOneIsStateTwo)
{
    const std::string with_one = take(tanviro_calculate_fsrs(3, 1, 2.3065f, 2.1181f, 2.0f));
    // Whole envelopes are compared, so 7 must act exactly like 1 in every field.
    EXPECT_EQ(take(tanviro_calculate_fsrs(3, 7, 2.3065f, 2.1181f, 2.0f)), with_one);
    const auto reviewed = nlohmann::json::parse(with_one);
    EXPECT_EQ(reviewed["data"]["interval_days"], 11);

    for (uint8_t grade = 1; grade <= 4; ++grade) {
        const auto answer = take_json(tanviro_calculate_fsrs(grade, 1, 2.3065f, 2.1181f, 2.0f));
        EXPECT_EQ(answer["data"]["fsrs_state"], grade == 1 ? 2 : 1);
    }
}

TEST(CalculateFsrs, NonFiniteInputsStillAnswerWellFormedEnvelopes)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The same value goes into stability, difficulty and elapsed days at once.
    for (float value : {nan, inf, -inf, 0.0f, -1.0f}) {
        for (uint8_t grade = 1; grade <= 4; ++grade) {
            const auto answer = take_json(tanviro_calculate_fsrs(grade, 1, value, value, value));
            // A failed envelope has null data, on which the lookups below would throw, so the test
            // stops here first.
            ASSERT_TRUE(answer["success"].get<bool>()) << answer.dump();
            // A non-finite float would be written as null: both must come out as numbers, and
            // the stability above 0.
            const auto &data = answer["data"];
            EXPECT_TRUE(data["difficulty"].is_number()) << answer.dump();
            ASSERT_TRUE(data["stability"].is_number()) << answer.dump();
            EXPECT_GT(data["stability"].get<double>(), 0.0) << answer.dump();
        }
    }
}

} // namespace
} // namespace tanviro::testing
