/*
 * Tests how a course is put together: the order of study and review lessons, study titles and
 * tiers, the contents of reviews, and the candidates taken from the level below. Small helpers
 * build plans and items whose keys encode their origin, so an expected key such as "s2-3" shows
 * which lesson and index a selection reached. The review tests depend on exact rounding and stride
 * positions; changing a helper's item count changes the expected keys.
 */
#include "curriculum/build.h"
#include "curriculum/build_test_support.h"

#include <gtest/gtest.h>

namespace tanviro::curriculum::build {
namespace {

using namespace curriculum::testing;

LevelCurriculum plan_of(std::int64_t lessons, std::int64_t every, bool final, std::int64_t bridges)
{
    LevelCurriculum plan;
    plan.lesson_count = lessons;
    plan.review_every = every;
    plan.final_review = final;
    plan.bridge_lessons = bridges;
    return plan;
}

// "S3/1" is study lesson 3 in block 1, "R/1" a review of block 1, "F/6" the final review.
std::string shape(const std::vector<Slot> &slots)
{
    std::string text;
    std::int64_t expected_no = 1;
    for (const Slot &slot : slots) {
        // Also checks that lesson numbers run from 1 without gaps, so a caller passing part of a
        // sequence must start at its beginning.
        EXPECT_EQ(slot.lesson_no, expected_no++);
        // Only study slots have their study_no dereferenced, as it is optional.
        text += slot.kind == LessonKind::study    ? "S" + std::to_string(*slot.study_no)
                : slot.kind == LessonKind::review ? "R"
                                                  : "F";
        text += "/" + std::to_string(slot.block_no) + " ";
    }
    return text;
}

TEST(LessonSequence, BridgesStudiesBlockReviewsAndFinal)
{
    const auto n5 = lesson_sequence(plan_of(25, 5, true, 0));
    // 25 studies in blocks of 5 give 5 block reviews, and the final review makes 31. The final
    // review takes the block number after the last one, 6.
    ASSERT_EQ(n5.size(), 31u);
    EXPECT_EQ(shape({n5.begin(), n5.begin() + 7}), "S1/1 S2/1 S3/1 S4/1 S5/1 R/1 S6/2 ");
    EXPECT_EQ(n5[29].kind, LessonKind::review);
    EXPECT_EQ(n5[29].block_no, 5);
    EXPECT_EQ(n5[30].kind, LessonKind::final_review);
    EXPECT_EQ(n5[30].block_no, 6);

    const auto n3 = lesson_sequence(plan_of(40, 5, false, 2));
    // 2 bridge lessons, 40 studies and 8 block reviews make 50. Bridge lessons have kind review
    // and sit in block 0, ahead of the first study.
    ASSERT_EQ(n3.size(), 50u);
    EXPECT_EQ(shape({n3.begin(), n3.begin() + 8}), "R/0 R/0 S1/1 S2/1 S3/1 S4/1 S5/1 R/1 ");
    EXPECT_EQ(n3.back().kind, LessonKind::review);
    EXPECT_EQ(n3.back().block_no, 8);

    // Only a full block earns a review: studies 21 to 23 run straight into the final review. With
    // 3 studies and a block length of 9, no review appears at all.
    const std::string short_block = shape(lesson_sequence(plan_of(23, 5, true, 0)));
    EXPECT_TRUE(short_block.ends_with("S20/4 R/4 S21/5 S22/5 S23/5 F/6 ")) << short_block;
    EXPECT_EQ(shape(lesson_sequence(plan_of(3, 9, false, 0))), "S1/1 S2/1 S3/1 ");
}

LessonItem item_of(ItemType type, std::string key, Tier tier = Tier::A)
{
    LessonItem item;
    item.item = ItemRef{type, std::move(key), ""};
    item.tier = tier;
    return item;
}

TEST(StudyLessons, TitlesCountItemsByKindAndKanjiTiersFollowPosition)
{
    std::vector<LessonItem> items;
    for (int i = 0; i < 31; ++i) {
        items.push_back(item_of(ItemType::vocab, "v" + std::to_string(i)));
    }
    for (int i = 0; i < 3; ++i) {
        // With limits 2 and 1, positions 0 and 1 get tier A and position 2 gets B. Limits of zero
        // leave even position 0 in C.
        items.push_back(item_of(ItemType::kanji, "k" + std::to_string(i), kanji_tier(i, 2, 1)));
    }
    for (int i = 0; i < 7; ++i) {
        items.push_back(item_of(ItemType::grammar, "g" + std::to_string(i)));
    }
    EXPECT_EQ(study_title(1, items), "Bài 1 · 31 từ · 3 Hán tự · 7 ngữ pháp");
    EXPECT_EQ(items[31].tier, Tier::A);
    EXPECT_EQ(items[32].tier, Tier::A);
    EXPECT_EQ(items[33].tier, Tier::B);
    EXPECT_EQ(kanji_tier(0, 0, 0), Tier::C);
    // Kinds with no items are left out of the title, so an empty lesson shows just its number.
    EXPECT_EQ(study_title(4, {item_of(ItemType::kanji, "a"), item_of(ItemType::kanji, "b")}),
              "Bài 4 · 2 Hán tự");
    EXPECT_EQ(study_title(4, {}), "Bài 4");

    StudyItems study;
    study[4] = {item_of(ItemType::kanji, "a")};
    // The items are looked up by study number 4, not by lesson number 9; the two differ as soon as
    // a review comes earlier in the course.
    const Lesson lesson = study_lesson(Slot{4, 9, 1, LessonKind::study}, study);
    EXPECT_EQ(lesson.study_no, 4);
    EXPECT_EQ(lesson.lesson_no, 9);
    EXPECT_EQ(lesson.items.size(), 1u);
}

// Study lessons 1 … lessons with `per` items each, keys "s{lesson}-{index}".
StudyItems study_items(std::int64_t lessons, int per)
{
    StudyItems study;
    for (std::int64_t s = 1; s <= lessons; ++s) {
        for (int i = 0; i < per; ++i) {
            LessonItem item = item_of(ItemType::vocab, "s" + std::to_string(s) + "-" + std::to_string(i));
            item.slot = static_cast<std::uint32_t>(i);
            study[s].push_back(item);
        }
    }
    return study;
}

std::vector<LessonItem> candidates(std::size_t n)
{
    std::vector<LessonItem> items;
    for (std::size_t i = 0; i < n; ++i) {
        items.push_back(item_of(ItemType::vocab, "c" + std::to_string(i)));
        items.back().role = Role::bridge;
    }
    return items;
}

TEST(ReviewLessons, BlockReviewsMixOwnSpiralAndBridgeShares)
{
    const StudyItems study = study_items(25, 31);
    ReviewPlan plan{5, 25, 0.30, 0.0};

    // Block 1 has nothing earlier to repeat, so its own items fill all 31 places. They still carry
    // the role spiral, and slots are numbered afresh from 0.
    const auto first = block_review_items(1, true, study, {}, plan);
    ASSERT_EQ(first.size(), 31u);
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].role, Role::spiral);
        EXPECT_EQ(first[i].slot, i);
    }

    plan.bridge_ratio = 0.20;
    // A share of 0.20 of 31 gives 6 bridge places, leaving indexes 0 to 24 for own items. Striding
    // over 500 candidates puts the second pick at 500 / 6, rounded down to 83.
    const auto bridged = block_review_items(1, true, study, candidates(500), plan);
    ASSERT_EQ(bridged.size(), 31u);
    EXPECT_EQ(bridged[24].role, Role::spiral);
    EXPECT_EQ(bridged[25].role, Role::bridge);
    EXPECT_EQ(bridged[25].item.item_key, "c0");
    EXPECT_EQ(bridged[26].item.item_key, "c83");

    // With the flag false no bridge share is taken, despite the ratio and the candidates. The
    // spiral share is 0.30 of 31, so 9 places, leaving 22 own. Own position 147 is 4 × 31 + 23,
    // which is index 23 of lesson 10. The 9 spiral picks stride over the 155 items of block 1: 0,
    // 17, 34.
    const auto second = block_review_items(2, false, study, candidates(500), plan);
    ASSERT_EQ(second.size(), 31u);
    EXPECT_EQ(second[21].item.item_key, "s10-23"); // own: 147, the last of stride(155, 22)
    EXPECT_EQ(second[22].item.item_key, "s1-0");
    EXPECT_EQ(second[23].item.item_key, "s1-17");
    EXPECT_EQ(second[24].item.item_key, "s2-3"); // earlier position 34

    // A full spiral share leaves block 2 no own items, yet block 1 still fills up from its own
    // because it has no earlier block.
    plan.spiral_ratio = 1.0;
    plan.bridge_ratio = 0.0;
    const auto all_spiral = block_review_items(2, false, study, {}, plan);
    ASSERT_EQ(all_spiral.size(), 31u);
    EXPECT_EQ(all_spiral[0].item.item_key, "s1-0");
    EXPECT_EQ(block_review_items(1, true, study, {}, plan).size(), 31u);

    // A bridge candidate that repeats an own item is dropped at the end.
    plan = ReviewPlan{5, 25, 0.30, 0.20};
    auto repeats = candidates(1);
    // The own stride starts at s1-0, the very item repeated here. The dropped place is not
    // refilled, so 30 remain of 31.
    repeats[0].item = study.at(1)[0].item;
    EXPECT_EQ(block_review_items(1, true, study, repeats, plan).size(), 30u);
}

TEST(ReviewLessons, AveragesRoundHalvesUpAndTheFinalReviewStrides)
{
    StudyItems study;
    // Only the lengths matter for the average, so repeated keys do no harm. 31 and 30 average
    // 30.5, which rounds up to 31.
    study[1] = std::vector<LessonItem>(31, item_of(ItemType::vocab, "x"));
    study[2] = std::vector<LessonItem>(30, item_of(ItemType::vocab, "y"));
    const std::int64_t two[] = {1, 2};
    EXPECT_EQ(lesson_average(study, two), 31u);
    study[2].pop_back();
    study[1].push_back(item_of(ItemType::vocab, "z"));
    study[1].push_back(item_of(ItemType::vocab, "z"));
    study[3] = std::vector<LessonItem>(29, item_of(ItemType::vocab, "w"));
    const std::int64_t three[] = {1, 2, 3}; // 33 + 29 + 29 = 91 → 30.33
    EXPECT_EQ(lesson_average(study, three), 30u);
    EXPECT_EQ(lesson_average(study, {}), 0u);

    // 25 lessons of 40 items make 1000, and the average of 40 sets the size. The stride is
    // therefore 25: position 50 is index 10 of lesson 2.
    const auto final = final_review_items(study_items(25, 40), 25);
    ASSERT_EQ(final.size(), 40u);
    EXPECT_EQ(final[0].item.item_key, "s1-0");
    EXPECT_EQ(final[1].item.item_key, "s1-25");
    EXPECT_EQ(final[2].item.item_key, "s2-10");
    EXPECT_EQ(final[39].role, Role::spiral);
}

TEST(BridgeCandidates, FromThePreviousCourseOrFromTheRowsBelow)
{
    EXPECT_EQ(prev_level_name("N4"), "N5");
    EXPECT_EQ(prev_level_name("N1"), "N2");
    EXPECT_EQ(prev_level_name("N5"), std::nullopt);
    EXPECT_EQ(prev_level_name("n4"), std::nullopt);

    CourseInput input;
    // 雨 appears twice with the same reading and must come out once; 空 belongs to N4 and must not
    // appear among candidates drawn from N5.
    input.vocab = {word(1, "雨", "あめ"), word(2, "山", "やま"), word(3, "川", "かわ"), word(4, "雨", "あめ"),
                   word(5, "空", "そら", "N4")};
    input.kanji = {kanji("雨", "N5", 30), kanji("山", "N5"), kanji("川", "N5", 10)};
    input.grammar = {grammar(1, "〜は", "wa", "N5", 1, "minna_n5"),
                     grammar(2, "〜を", "wo", "N5", {}, "hand_authored_a"),
                     grammar(3, "〜が", "ga", "N5", {}, "abcde")};
    FreqTable freq;
    freq.counts = {{"山", 4}, {"川", 4}, {"雨", 1}};

    // N5 has no level below it, so there is nothing to bridge from.
    EXPECT_TRUE(bridge_candidates(input, "N5", freq, nullptr).empty());
    std::vector<std::string> keys;
    const auto items = bridge_candidates(input, "N4", freq, nullptr);
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].slot, i);
        EXPECT_EQ(items[i].role, Role::bridge);
        keys.push_back(items[i].item.item_key);
    }
    // Vocabulary comes first by falling count, with 山 ahead of 川 at the tie of 4. Kanji follow by
    // rising number, with the one lacking a number last, then grammar. Slots run on across all
    // three types.
    EXPECT_EQ(keys, (std::vector<std::string>{"山", "川", "雨", "川", "雨", "山", "〜を", "〜は", "〜が"}));
    EXPECT_FALSE(items[3].corpus_id.has_value());
    EXPECT_EQ(items[6].corpus_id, 2);

    BuiltCourse prev;
    prev.level = "N5";
    Lesson study;
    study.kind = LessonKind::study;
    // Only "a" qualifies: "b" is spiral in its study lesson and "c" sits in a review. The chosen
    // item keeps its slot 3 and its role, unlike candidates made from rows.
    study.items = {item_of(ItemType::vocab, "a"), item_of(ItemType::vocab, "b")};
    study.items[1].role = Role::spiral;
    study.items[0].slot = 3;
    Lesson review;
    review.kind = LessonKind::review;
    review.items = {item_of(ItemType::vocab, "c")};
    prev.lessons = {study, review};
    const auto from_course = bridge_candidates(input, "N4", freq, &prev);
    ASSERT_EQ(from_course.size(), 1u);
    EXPECT_EQ(from_course[0].slot, 3u);
    EXPECT_EQ(from_course[0].role, Role::new_item);
    // N3 is not the level directly below N4, so the given course is ignored and the 9 row
    // candidates return.
    prev.level = "N3";
    EXPECT_EQ(bridge_candidates(input, "N4", freq, &prev).size(), 9u);
}

} // namespace
} // namespace tanviro::curriculum::build
