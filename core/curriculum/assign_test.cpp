/*
 * Pins the exact results of the curriculum builder's functions that spread an ordered list of
 * items over lessons, using inputs small enough to work by hand. The cases run from picking evenly
 * spaced positions, through sharing items among target lessons by budget, by seed or in two
 * passes, to renumbering a lesson's items and wording the coverage note. Lesson numbers start at 1
 * but per_lesson is indexed from 0, so lesson 3 is the third inner list.
 */
#include "curriculum/build.h"

#include <gtest/gtest.h>

namespace tanviro::curriculum::build {
namespace {

using P = Positions;

TEST(Assignment, StrideAndDealPickEvenlySpacedPositions)
{
    // Pick i is i * 10 / 4 rounded down: 0, 2.5, 5 and 7.5 give 0, 2, 5 and 7.
    EXPECT_EQ(stride(10, 4), (P{0, 2, 5, 7}));
    EXPECT_EQ(stride(3, 5), (P{0, 1, 2}));
    EXPECT_EQ(stride(0, 4), P{});
    EXPECT_EQ(stride(5, 0), P{});
    EXPECT_EQ(stride(155, 9), (P{0, 17, 34, 51, 68, 86, 103, 120, 137}));
    // The four strided picks 0, 2, 5, 7 are dealt in turn, so the first lesson gets 0 and 5.
    EXPECT_EQ(deal(10, 2, 2), (std::vector<P>{{0, 5}, {2, 7}}));
    EXPECT_EQ(deal(10, 0, 2), std::vector<P>{});
    EXPECT_EQ(deal(3, 2, 5), (std::vector<P>{{0, 2}, {1}}));
    // A huge request is capped by the list rather than overflowing.
    EXPECT_EQ(deal(4, 3, UINT64_MAX), (std::vector<P>{{0, 3}, {1}, {2}}));
}

TEST(Assignment, BudgetDealsFrontFirstOverTheTargetsInTheirOrder)
{
    const P order = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    const std::int64_t targets[] = {3, 1, 2};
    const Assignment a = assign_budget(order, targets, 4);
    // Ten items over three targets make shares of 4, 3 and 3; lesson 3 is listed first, so it
    // takes the extra item and the front of the order.
    EXPECT_EQ(a.per_lesson, (std::vector<P>{{4, 5, 6}, {7, 8, 9}, {0, 1, 2, 3}, {}}));
    EXPECT_EQ(a.seeded, 0u);
    EXPECT_EQ(a.unseeded, 10u);

    const std::int64_t four[] = {1, 2, 3, 4};
    EXPECT_EQ(assign_budget(P{7, 8}, four, 4).per_lesson, (std::vector<P>{{7}, {8}, {}, {}}));
    const Assignment none = assign_budget(order, {}, 2);
    EXPECT_EQ(none.per_lesson, (std::vector<P>{{}, {}}));
    EXPECT_EQ(none.unseeded, 10u);
}

TEST(Assignment, SeededFillsSeedsThenTheThinnestLessons)
{
    // Items 0–2 seeded in lesson 1, 3–6 unseeded, 7 seeded outside the targets.
    const std::vector<std::optional<std::int64_t>> seeds = {1, 1, 1, {}, {}, {}, {}, 9};
    const P order = {0, 1, 2, 3, 4, 5, 6, 7};
    const std::int64_t targets[] = {1, 2, 3};
    const Assignment a = assign_seeded(order, seeds, targets, 3);
    // After the seeds, the counts are 3, 0, 0. Items 3 to 7 each go to the thinnest lesson, ties
    // to the earlier target: lessons 2, 3, 2, 3, 2.
    EXPECT_EQ(a.per_lesson, (std::vector<P>{{0, 1, 2}, {3, 5, 7}, {4, 6}}));
    EXPECT_EQ(a.empty_seed_lessons, (std::vector<std::int64_t>{2, 3}));
    EXPECT_EQ(a.seeded, 3u);
    EXPECT_EQ(a.unseeded, 5u);

    const Assignment nowhere = assign_seeded(order, seeds, {}, 3);
    EXPECT_EQ(nowhere.unseeded, 8u);
    EXPECT_EQ(nowhere.seeded, 0u);
}

TEST(Assignment, TwoPassSplitsTheBudgetAndReordersTheRemainder)
{
    const P order = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // The second chain orders positions backwards.
    std::vector<keys::SortKeyRow> second(10);
    for (std::int64_t i = 0; i < 10; ++i) {
        second[static_cast<std::size_t>(i)] = {keys::Cell::Int(-i)};
    }
    const std::int64_t targets[] = {1, 2, 3, 4};
    const Assignment a = assign_two_pass(order, second, targets, 3, 4);
    // Shares are 3, 3, 2, 2. Lessons below 3 take 0 to 5 in the first order; the negated keys then
    // sort the remainder as 9, 8, 7, 6.
    EXPECT_EQ(a.per_lesson, (std::vector<P>{{0, 1, 2}, {3, 4, 5}, {9, 8}, {7, 6}}));
    EXPECT_EQ(a.unseeded, 10u);
    // All targets below the split: the plain budget.
    EXPECT_EQ(assign_two_pass(order, second, targets, 9, 4).per_lesson,
              assign_budget(order, targets, 4).per_lesson);
}

TEST(Assignment, RenumberDropsRepeatsAndSetsSlotsAndRole)
{
    const auto item = [](std::string key, std::uint32_t slot) {
        LessonItem it;
        it.item = ItemRef{ItemType::vocab, std::move(key), "r"};
        it.slot = slot;
        return it;
    };
    // Input order decides the new slots, not the old slot values: C had 0 yet ends last.
    const auto out = renumber({item("A", 7), item("B", 3), item("A", 1), item("C", 0)}, Role::spiral);
    ASSERT_EQ(out.size(), 3u);
    for (std::uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(out[i].slot, i);
        EXPECT_EQ(out[i].role, Role::spiral);
        EXPECT_EQ(out[i].item.item_key, std::string(1, static_cast<char>('A' + i)));
    }
    BuildReport report;
    EXPECT_EQ(coverage_note(report), "Mọi mục trong khoá đều có nghĩa tiếng Việt.");
    report.display_tier_hv_en = 12;
    EXPECT_EQ(coverage_note(report),
              "12 mục chưa có nghĩa tiếng Việt đầy đủ và hiện ở hạng Hán-Việt + tiếng Anh.");
}

} // namespace
} // namespace tanviro::curriculum::build
