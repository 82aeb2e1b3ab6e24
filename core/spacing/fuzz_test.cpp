/*
 * Pins the interval fuzz from two sides. Fixed keys and seeds check exact hashes and results,
 * while loops over many seeds check the limits that must hold whatever the hash gives. The last
 * two tests drive the result into the lower and the upper clamp.
 */
#include "spacing/fuzz.h"
#include "text/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tanviro::fuzz {
namespace {

TEST(FuzzedInterval, ShortIntervalsAndZeroSpreadStayUnchanged)
{
    for (unsigned percent : {0U, 1U, 10U, 100U, 255U}) {
        // Nine days is just under the threshold, so even 255 percent has no effect.
        EXPECT_EQ(fuzzed_interval(9, "abc", 0, static_cast<std::uint8_t>(percent)), 9U) << percent;
    }
    EXPECT_EQ(fuzzed_interval(10, "abc", 0, 9), 10U); // spread 10 * 9 / 100 = 0
    EXPECT_EQ(fuzzed_interval(500, "abc", 7, 0), 500U);
}

TEST(FuzzedInterval, HundredDaysForKeyAbcSeedZeroTenPercentGivesNinetyEight)
{
    // spread 10; the hash leaves 8 when divided by 21.
    const std::string key = "abc";
    const auto *bytes = reinterpret_cast<const unsigned char *>(key.data());
    EXPECT_EQ(hash64_2({bytes, key.size()}, 0) % 21, 8U);
    EXPECT_EQ(fuzzed_interval(100, "abc", 0, 10), 98U);
}

TEST(FuzzedInterval, HashIsFnv1aOverTheKeyThenTheSeedInLittleEndianOrder)
{
    // An array rather than a literal, so no terminating zero byte is hashed. The seed's lowest
    // byte is 0x01, hence the ascending bytes in the expected text.
    const unsigned char key[] = {'k', 'a', 'n'};
    EXPECT_EQ(hash64_2(key, 0x0807060504030201ULL), fnv1a64("kan\x01\x02\x03\x04\x05\x06\x07\x08"));
}

TEST(FuzzedInterval, StaysWithinTheSpreadIsDeterministicAndNeverZero)
{
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        const std::string key = "vocab-" + std::to_string(seed * 7919);
        // The spread is 40 * 25 / 100 = 10, which gives the bounds 30 and 50.
        const std::uint32_t fuzzed = fuzzed_interval(40, key, seed, 25);
        EXPECT_GE(fuzzed, 30U);
        EXPECT_LE(fuzzed, 50U);
        EXPECT_EQ(fuzzed, fuzzed_interval(40, key, seed, 25));
    }
}

TEST(FuzzedInterval, FullSpreadCanReachOneDayButNeverZero)
{
    bool reached_one = false;
    for (std::uint64_t seed = 0; seed < 500; ++seed) {
        const std::uint32_t fuzzed = fuzzed_interval(10, "kanji", seed, 100); // spread 10: 0 .. 20
        EXPECT_GE(fuzzed, 1U);
        EXPECT_LE(fuzzed, 20U);
        // Raw results 0 and 1 both end as 1, and one hit among the seeds is enough.
        reached_one = reached_one || fuzzed == 1;
    }
    EXPECT_TRUE(reached_one);
}

TEST(FuzzedInterval, HugeIntervalsWithLargePercentSaturateInsteadOfWrapping)
{
    const std::uint32_t huge = 4'000'000'000U;
    bool reached_top = false;
    for (std::uint64_t seed = 0; seed < 50; ++seed) {
        // The spread is 10,200,000,000, so raw results run from -6,200,000,000 to 14,200,000,000
        // and both clamps come into play.
        const std::uint32_t fuzzed = fuzzed_interval(huge, "k", seed, 255);
        EXPECT_GE(fuzzed, 1U);
        reached_top = reached_top || fuzzed == UINT32_MAX;
    }
    EXPECT_TRUE(reached_top);
}

} // namespace
} // namespace tanviro::fuzz
