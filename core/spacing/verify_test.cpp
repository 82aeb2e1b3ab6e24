/*
 * Checks the spacing verification on short hand-made logs, comparing the whole list of violations
 * and so their order too. The logs share one calendar day, which lets the daily count build up
 * across a log. One log is run three times, without waivers and with each waiver code, to show
 * which violations a waiver removes.
 */
#include "spacing/verify.h"

#include <gtest/gtest.h>

#include <vector>

namespace tanviro::spacing {
namespace {

LoggedEncounter shown(const char *key, std::int64_t seq, int hour, int minute, Mode mode = Mode::nhac_lai)
{
    LoggedEncounter e;
    e.item_key = key;
    e.day_key = "2026-03-01";
    e.seq = seq;
    e.shown_at = *UtcDateTime::from_civil(2026, 3, 1, hour, minute);
    e.mode = mode;
    return e;
}

const ItemRef A{"a", ItemType::vocab};

TEST(Verify, FewerThanTwoEncountersOrDistinctItemsGiveNothing)
{
    const std::vector<LoggedEncounter> one = {shown("a", 1, 10, 0)};
    EXPECT_TRUE(verify::violations(one, SpacingRules{}, {}).empty());
    const std::vector<LoggedEncounter> two = {shown("a", 1, 10, 0), shown("b", 2, 10, 0)};
    EXPECT_TRUE(verify::violations(two, SpacingRules{}, {}).empty());
}

TEST(Verify, GapsWaiversAndCaps)
{
    // Default rules: floors 1 item / 3 min, gaps 20 min / 6 items, recall cap 2.
    const std::vector<LoggedEncounter> log = {
        shown("a", 5, 10, 0), shown("a", 5, 10, 30), // equal ordinals: hard floor only
        shown("a", 8, 10, 40),                       // 10 min and 3 items since
        shown("a", 20, 12, 0, Mode::ghep_cau),       // fine; third showing of the day, context cap 4
    };
    // The third showing is 10 minutes and 3 items after the second, and count 3 exceeds the cap of
    // 2, so it alone gives three entries. The last, 80 minutes and 12 items later, gives none: its
    // count of 4 does not exceed the context cap.
    const std::vector<Violation> all = {
        {A, Violation::HardFloor{5, 5}},
        {A, Violation::MinGapMinutes{10, 20}},
        {A, Violation::MinGapItems{3, 6}},
        {A, Violation::DailyCap{3, 2}},
    };
    EXPECT_EQ(verify::violations(log, SpacingRules{}, {}), all);

    // Code 9 matches no waiver and is ignored; code 1 takes out just the item distance.
    const std::vector<std::uint8_t> item_gap = {9, 1};
    EXPECT_EQ(verify::violations(log, SpacingRules{}, item_gap),
              (std::vector<Violation>{all[0], all[1], all[3]}));
    const std::vector<std::uint8_t> all_gaps = {2};
    EXPECT_EQ(verify::violations(log, SpacingRules{}, all_gaps), (std::vector<Violation>{all[0], all[3]}));
}

} // namespace
} // namespace tanviro::spacing
