/*
 * Checks the clamping of the limits, the text parsing, the cascade of pick rules and the reason
 * texts. The rule cases share one baseline that ends as Eligible, and each case alters just what
 * its rule needs, so a different verdict can be traced to that change. Expected verdicts include
 * their numbers, which also pins the arithmetic of the remaining waits.
 */
#include "spacing/pick.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace tanviro::spacing {
namespace {

// Keeps the times on one fixed day, so the minutes between two of them follow from the clock
// values alone.
UtcDateTime at(int hour, int minute, int second = 0)
{
    return *UtcDateTime::from_civil(2026, 3, 1, hour, minute, second);
}

TEST(SpacingRules, ClampedAppliesEveryBound)
{
    // The values are positional and follow the field order of SpacingRules, so reordering those
    // fields silently changes what is tested. The tenth, the sibling gap, may stay 0, and the
    // eleventh, the retry delay, rises to 5.
    SpacingRules zero{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(zero.clamped(), (SpacingRules{1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 5, 1}));

    constexpr auto big_u = std::numeric_limits<std::uint64_t>::max();
    constexpr auto big_i = std::numeric_limits<std::int64_t>::max();
    constexpr auto big_32 = std::numeric_limits<std::uint32_t>::max();
    SpacingRules huge{big_u, big_u, big_i, big_i, big_u, big_i, big_32, big_32, big_32, big_u, big_i, big_i};
    // Floors and minimum gaps have no upper bound and keep their maxima; the other eight fields
    // drop to their ceilings.
    EXPECT_EQ(huge.clamped(), (SpacingRules{20, big_u, big_i, big_i, big_u, 168, 20, 30, 50, 50, 180, 120}));

    SpacingRules rules;
    rules.min_gap_minutes = 2;
    rules.hard_floor_minutes = 10;
    // The gap of 2 is lifted to the floor of 10, since a gap may not be smaller than its floor.
    EXPECT_EQ(rules.clamped().min_gap_minutes, 10);
    rules.hard_floor_minutes = -1;
    rules.retry_delay_minutes = 1;
    EXPECT_EQ(rules.clamped().hard_floor_minutes, 1);
    // With the floor raised from -1 to 1, the gap of 2 is already large enough and stays.
    EXPECT_EQ(rules.clamped().min_gap_minutes, 2);
    EXPECT_EQ(rules.clamped().retry_delay_minutes, 5);
}

TEST(SpacingTexts, OutcomeParsingFallsBackToShown)
{
    EXPECT_EQ(parse_outcome("sai"), Outcome::sai);
    // Matching is case-sensitive. An unknown outcome becomes hien, while an unknown surface, as
    // below, gives no value.
    EXPECT_EQ(parse_outcome("SAI"), Outcome::hien);
    EXPECT_EQ(parse_outcome(""), Outcome::hien);
    EXPECT_EQ(parse_surface("review"), Surface::review);
    EXPECT_EQ(parse_surface("Review"), std::nullopt);
    EXPECT_EQ(parse_mode("on_tap"), Mode::on_tap);
    // Truncation goes toward zero, so -1.5 minutes gives -1 and not -2.
    EXPECT_EQ(minutes_between(at(10, 0, 0), at(9, 58, 30)), -1); // -90 s
    EXPECT_EQ(minutes_between(at(10, 0, 0), at(10, 1, 59)), 1);  // 119 s
}

// Rules: floors 1 item / 3 minutes, window 24 h, caps 2 recall, 3 after a miss, 4 context.
// The item was last shown at 10:00 with ordinal 100; the pick asks at ordinal 110.
struct PickCase
{
    const char *name;
    // A plain function pointer is enough because the lambdas capture nothing; they edit the
    // fixtures passed to them.
    void (*change)(PickContext &, Exposure &, std::vector<std::int64_t> &);
    Verdict expected;
};

TEST(PickVerdict, EachRuleInItsOrder)
{
    // Cases changing a single value work from 60 minutes and 10 showings since the last one. A
    // 75-minute gap leaves 15 to wait, a 14-item gap leaves 4, and a pick at ordinal 100 has
    // distance 0. A clock at 9:58:30 is 90 seconds before the last showing, which gives -1 minute.
    const PickCase cases[] = {
        {"eligible", [](PickContext &, Exposure &, std::vector<std::int64_t> &) {}, {Verdict::Eligible{}}},
        {"never timed, ordinal 0",
         [](PickContext &, Exposure &e, std::vector<std::int64_t> &) {
             e.last_shown_at.reset();
             // Both the time and the ordinal must be missing for Fresh; a nonzero ordinal alone
             // counts as history.
             e.last_shown_seq = 0;
         },
         {Verdict::Fresh{}}},
        {"under the floor in items",
         [](PickContext &c, Exposure &, std::vector<std::int64_t> &) { c.seq = 100; },
         {Verdict::UnderHardFloor{0, 60}}},
        {"clock set back",
         [](PickContext &c, Exposure &, std::vector<std::int64_t> &) { c.now = at(9, 58, 30); },
         {Verdict::UnderHardFloor{10, -1}}},
        {"held by another surface",
         [](PickContext &, Exposure &e, std::vector<std::int64_t> &) {
             // Thirty seconds remain, which would truncate to 0 but is reported as 1 minute.
             e.hold_until = at(11, 0, 30);
             e.hold_surface = Surface::review;
             e.hold_session = "s1";
         },
         {Verdict::Held{Surface::review, 1}}},
        {"own surface's hold",
         [](PickContext &, Exposure &e, std::vector<std::int64_t> &) {
             e.hold_until = at(12, 0);
             // The pick comes from the same surface, and a hold blocks just the others.
             e.hold_surface = Surface::lesson;
             e.hold_session = "s1";
         },
         {Verdict::Eligible{}}},
        {"other session's hold",
         [](PickContext &, Exposure &e, std::vector<std::int64_t> &) {
             e.hold_until = at(12, 0);
             e.hold_surface = Surface::review;
             // The hold is still running for another surface, but the pick belongs to session s1,
             // so it does not apply.
             e.hold_session = "s2";
         },
         {Verdict::Eligible{}}},
        {"hold ending now",
         [](PickContext &, Exposure &e, std::vector<std::int64_t> &) {
             // The end must lie strictly after now, so a hold ending at 11:00 no longer blocks a
             // pick at 11:00.
             e.hold_until = at(11, 0);
             e.hold_surface = Surface::review;
             e.hold_session = "s1";
         },
         {Verdict::Eligible{}}},
        {"wait minutes",
         [](PickContext &c, Exposure &, std::vector<std::int64_t> &) { c.min_gap_minutes = 75; },
         {Verdict::WaitMinutes{15}}},
        {"wait items",
         [](PickContext &c, Exposure &, std::vector<std::int64_t> &) { c.min_gap_items = 14; },
         {Verdict::WaitItems{4}}},
        {"items beyond the window",
         [](PickContext &c, Exposure &, std::vector<std::int64_t> &) {
             c.min_gap_items = 14;
             // 1441 minutes have passed, one more than the 24-hour window of 1440, so the 4
             // missing items no longer matter.
             c.now = *UtcDateTime::from_civil(2026, 3, 2, 10, 1);
         },
         {Verdict::Eligible{}}},
        {"untimed with an ordinal lies outside the window",
         [](PickContext &c, Exposure &e, std::vector<std::int64_t> &) {
             e.last_shown_at.reset();
             c.min_gap_items = 14;
             // Even this gap is met, because a missing time counts as the largest possible number
             // of minutes.
             c.min_gap_minutes = 1'000'000;
         },
         {Verdict::Eligible{}}},
        {"recall cap",
         [](PickContext &, Exposure &e, std::vector<std::int64_t> &) { e.recall_today = 2; },
         {Verdict::DailyCap{2, 2}}},
        {"recall cap after a miss",
         [](PickContext &, Exposure &e, std::vector<std::int64_t> &) {
             e.recall_today = 2;
             // The miss raises the cap from 2 to 3, so a count of 2 still passes.
             e.last_outcome = Outcome::sai;
         },
         {Verdict::Eligible{}}},
        {"context cap",
         [](PickContext &c, Exposure &e, std::vector<std::int64_t> &) {
             // This is not a recall mode, so context_today is compared with the context cap of 4.
             c.mode = Mode::ghep_cau;
             e.context_today = 4;
         },
         {Verdict::DailyCap{4, 4}}},
        {"another day's counts",
         [](PickContext &, Exposure &e, std::vector<std::int64_t> &) {
             e.recall_today = 9;
             // Nine would exceed the cap, but the count belongs to a different day from the
             // pick's.
             e.day_key = "2026-02-28";
         },
         {Verdict::Eligible{}}},
        {"same-day repeat gaps",
         [](PickContext &c, Exposure &e, std::vector<std::int64_t> &) {
             // The count must reach the cap first; the three exact gap values then turn the
             // refusal into a repeat.
             e.recall_today = 2;
             c.min_gap_minutes = 3;
             c.min_gap_items = 1;
             c.sibling_gap_items = 0;
         },
         {Verdict::SameDayRepeat{}}},
        {"sibling too close",
         [](PickContext &, Exposure &, std::vector<std::int64_t> &s) {
             // Distances are 20, 3 and 1 against a gap of 5. Ordinal 107 is the first too close
             // and leaves 5 - 3 = 2; 109 would have left 4.
             s = {90, 107, 109};
         },
         {Verdict::SiblingTooClose{2}}},
        {"sibling ahead counts as distance 0",
         [](PickContext &, Exposure &, std::vector<std::int64_t> &s) { s = {200}; },
         {Verdict::SiblingTooClose{5}}},
    };
    for (const PickCase &c : cases) {
        // The numbers after the session are the ordinal 110, a gap of 5 items, a gap of 20 minutes
        // and a sibling gap of 5. The fixtures are rebuilt for each case, so no change leaks into
        // the next.
        PickContext context{"2026-03-01", "s1", 110, 5, 20, 5, at(11, 0), Surface::lesson, Mode::nhac_lai};
        Exposure exposure;
        exposure.day_key = "2026-03-01";
        exposure.last_shown_seq = 100;
        exposure.last_shown_at = at(10, 0);
        exposure.recall_today = 1;
        exposure.context_today = 1;
        std::vector<std::int64_t> siblings;
        c.change(context, exposure, siblings);
        EXPECT_EQ(pick::verdict(SpacingRules{}, context, exposure, siblings), c.expected) << c.name;
    }
    const PickContext context{"d", "s", 1, 0, 0, 0, at(0, 0), Surface::lesson, Mode::gioi_thieu};
    // Without a ledger entry the verdict is Fresh before a gap or cap is looked at.
    EXPECT_EQ(pick::verdict(SpacingRules{}, context, std::nullopt, {}), Verdict{Verdict::Fresh{}});
}

TEST(PickVerdict, ReasonTexts)
{
    const std::pair<Verdict, const char *> cases[] = {
        {{Verdict::Fresh{}}, "Mục mới tinh, chưa từng hiện."},
        {{Verdict::Eligible{}}, "Đủ điều kiện xuất hiện và chấm điểm."},
        {{Verdict::SameDayRepeat{}}, "Lượt nhắc lại trong ngày — không tính vào lịch ôn FSRS."},
        {{Verdict::UnderHardFloor{0, -2}}, "Vừa mới xuất hiện (0 mục / -2 phút trước, dưới sàn cứng)."},
        {{Verdict::WaitMinutes{15}}, "Chưa đủ thời gian giãn cách (còn 15 phút nữa)."},
        {{Verdict::WaitItems{4}}, "Chưa đủ số mục xen giữa (còn thiếu 4 mục)."},
        {{Verdict::DailyCap{2, 2}}, "Đã đạt trần tối đa trong ngày (2/2 lượt)."},
        {{Verdict::Held{Surface::passive_due, 1}}, "Đang được giữ bởi Thẻ nổi · Đến hạn (còn 1 phút)."},
        {{Verdict::SiblingTooClose{3}}, "Từ anh em vừa xuất hiện (cần cách thêm 3 mục)."},
    };
    int code = 0;
    for (const auto &[verdict, text] : cases) {
        EXPECT_EQ(verdict.reason_vi(), text);
        // The table must list the verdicts in the variant's order, because the expected code is
        // simply the row's position.
        EXPECT_EQ(verdict.code(), code++);
    }
}

} // namespace
} // namespace tanviro::spacing
