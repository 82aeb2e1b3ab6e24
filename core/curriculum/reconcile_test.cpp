/*
 * Exercises reconcile() on small hand-built courses. The helpers build placements, lessons and
 * courses with predictable keys, hashes and slots, so that whole courses can be compared for
 * equality. The tests cover the policy texts, the refresh of existing items, the three difference
 * lists, the placing of fresh items and the map of new items. Lesson numbers start at 1 while the
 * lessons vector is indexed from 0, so lessons[3] is lesson 4.
 */
#include "curriculum/build.h"
#include "curriculum/reconcile.h"

#include <gtest/gtest.h>

namespace tanviro::curriculum::reconcile {
namespace {

// The whole ItemRef and the default hash derive from key, so two calls with the same key give
// equal ItemRefs; item("a") has the hash "h-a".
LessonItem item(const std::string &key, Role role = Role::new_item, const std::string &hash = "")
{
    LessonItem placed;
    placed.item = {ItemType::vocab, key, key + "-r"};
    placed.content_hash = hash.empty() ? "h-" + key : hash;
    placed.role = role;
    return placed;
}

Lesson lesson(std::int64_t no, LessonKind kind, std::vector<LessonItem> items)
{
    Lesson l;
    l.lesson_no = no;
    l.kind = kind;
    // Slots follow the position in the vector. Items a test inserts later are not renumbered.
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i].slot = static_cast<std::uint32_t>(i);
    }
    l.items = std::move(items);
    return l;
}

std::vector<LessonItem> many(const std::string &prefix, int count)
{
    std::vector<LessonItem> items;
    for (int i = 0; i < count; ++i) {
        items.push_back(item(prefix + std::to_string(i)));
    }
    return items;
}

BuiltCourse course(std::vector<Lesson> lessons, const std::string &stamp = "stamp-1")
{
    BuiltCourse c;
    c.course_id = "N5";
    c.corpus_stamp = stamp;
    c.config_hash = "cfg-" + stamp;
    c.lessons = std::move(lessons);
    // Taken after the lessons are moved in; computed earlier it would describe an empty course.
    c.build_digest = build::digest(c);
    return c;
}

TEST(Reconcile, PolicyTexts)
{
    for (const auto policy : {OnCorpusChange::freeze, OnCorpusChange::append_only, OnCorpusChange::rebuild}) {
        const auto parsed = on_corpus_change_from_str(text_of(policy));
        ASSERT_TRUE(parsed);
        EXPECT_EQ(*parsed, policy);
    }
    // Matching is exact: another case, a leading space or an empty text fails, and the error hands
    // back the rejected text.
    for (const char *bad : {"Freeze", "Append_only", "Rebuild", "", " freeze"}) {
        const auto parsed = on_corpus_change_from_str(bad);
        EXPECT_FALSE(parsed);
        EXPECT_EQ(parsed.error(), (ParseEnumError{bad, "on_corpus_change"}));
    }
}

TEST(Reconcile, IdenticalCoursesKeepEveryHashIncludingBridgeItems)
{
    // b and c are not new in either course, so they appear in none of the lists and get their hash
    // from their bridge placement in the rebuild.
    const auto installed =
        course({lesson(1, LessonKind::study, {item("b", Role::bridge), item("a")}),
                lesson(2, LessonKind::review, {item("a", Role::spiral), item("c", Role::bridge)})});
    auto rebuilt = installed;
    rebuilt.corpus_stamp = "stamp-2";
    rebuilt.config_hash = "cfg-2";
    rebuilt.lessons[0].items[0].content_hash = "h-b-new";

    const auto outcome = reconcile(installed, rebuilt, OnCorpusChange::append_only);
    EXPECT_TRUE(outcome.moved.empty());
    EXPECT_TRUE(outcome.removed.empty());
    EXPECT_TRUE(outcome.added.empty());
    for (const auto &l : outcome.course.lessons) {
        for (const auto &placed : l.items) {
            EXPECT_NE(placed.content_hash, "MISSING") << placed.item.item_key;
        }
    }
    EXPECT_EQ(outcome.course.lessons[0].items[0].content_hash, "h-b-new");
    EXPECT_EQ(outcome.course.corpus_stamp, "stamp-2");
    EXPECT_EQ(outcome.course.config_hash, "cfg-2");
    // The hash of b, the corpus stamp and the config hash all changed, yet the digest is expected
    // to equal the old one, so it must not depend on these three.
    EXPECT_EQ(outcome.course.build_digest, installed.build_digest);

    // An item the rebuild holds nowhere is the only one marked.
    auto shrunk = rebuilt;
    // Removes c from the review lesson. The a beside it is a spiral copy and takes its hash from
    // the new placement in lesson 1.
    shrunk.lessons[1].items.pop_back();
    const auto marked = reconcile(installed, shrunk, OnCorpusChange::append_only);
    EXPECT_EQ(marked.course.lessons[1].items[1].content_hash, "MISSING");
    EXPECT_EQ(marked.course.lessons[1].items[0].content_hash, "h-a");
}

TEST(Reconcile, MovedRemovedAndAddedUnderEveryPolicy)
{
    auto changed = item("word");
    // The same key with another disambiguator is a different ItemRef, so one word is reported as
    // removed and the other as added.
    changed.item.disambiguator = "other-reading";
    const auto installed =
        course({lesson(1, LessonKind::study, {item("keep")}), lesson(2, LessonKind::study, {}),
                lesson(3, LessonKind::study, {item("mover"), item("word")}),
                lesson(4, LessonKind::review, {}), lesson(5, LessonKind::study, {})});
    const auto rebuilt =
        course({lesson(1, LessonKind::study, {item("keep")}), lesson(2, LessonKind::study, {changed}),
                lesson(3, LessonKind::study, {}), lesson(4, LessonKind::review, {}),
                lesson(5, LessonKind::study, {item("mover")})},
               "stamp-2");
    for (const auto policy : {OnCorpusChange::freeze, OnCorpusChange::append_only, OnCorpusChange::rebuild}) {
        const auto outcome = reconcile(installed, rebuilt, policy);
        EXPECT_EQ(outcome.policy, policy);
        EXPECT_EQ(outcome.moved, (std::vector<MovedItem>{{item("mover").item, 3, 5}}));
        EXPECT_EQ(outcome.removed, std::vector<ItemRef>{item("word").item});
        EXPECT_EQ(outcome.added, std::vector<ItemRef>{changed.item});
    }
    EXPECT_EQ(reconcile(installed, rebuilt, OnCorpusChange::freeze).course, installed);
    EXPECT_EQ(reconcile(installed, rebuilt, OnCorpusChange::rebuild).course, rebuilt);

    // Four study lessons hold 3 items, so the threshold is 3 / 4 + 3 = 3. The fresh word goes to
    // lesson 5, which is empty, and lesson 3 keeps its 2 items.
    const auto merged = reconcile(installed, rebuilt, OnCorpusChange::append_only).course;
    ASSERT_EQ(merged.lessons[2].items.size(), 2u);
    EXPECT_EQ(merged.lessons[2].items[0].item, item("mover").item); // stays in lesson 3
    EXPECT_EQ(merged.lessons[2].items[1].content_hash, "MISSING");  // the old reading
    EXPECT_EQ(merged.build_digest, build::digest(merged));
}

TEST(Reconcile, FreshItemsFillTheLatestStudyLessonsWithRoom)
{
    // Study lessons hold 10, 10 and 4 items, so the threshold is 24 / 3 + 3 = 11. new0 to new6
    // fill lesson 4 up to 11, new7 goes to lesson 2 and new8 to lesson 1. Then none has room, so
    // new9 and new10 go to lesson 4, which ends at 13.
    const auto installed =
        course({lesson(1, LessonKind::study, many("a", 10)), lesson(2, LessonKind::study, many("b", 10)),
                lesson(3, LessonKind::review, {}), lesson(4, LessonKind::study, many("c", 4)),
                lesson(5, LessonKind::final_review, {})});
    auto rebuilt = installed;
    auto fresh = many("new", 11);
    fresh[0].tier = Tier::C;
    fresh[0].display_tier = DisplayTier::hv_en;
    fresh[0].corpus_id = 77;
    rebuilt.lessons[0].items.insert(rebuilt.lessons[0].items.end(), fresh.begin(), fresh.begin() + 9);
    rebuilt.lessons[3].items.insert(rebuilt.lessons[3].items.end(), fresh.begin() + 9, fresh.end());

    const auto merged = reconcile(installed, rebuilt, OnCorpusChange::append_only).course;
    EXPECT_EQ(merged.lessons[0].items.size(), 11u);
    EXPECT_EQ(merged.lessons[1].items.size(), 11u);
    EXPECT_EQ(merged.lessons[3].items.size(), 13u);
    EXPECT_TRUE(merged.lessons[2].items.empty());
    EXPECT_TRUE(merged.lessons[4].items.empty());

    const auto &third = merged.lessons[3].items;
    for (std::uint32_t i = 0; i < third.size(); ++i) {
        EXPECT_EQ(third[i].slot, i);
    }
    EXPECT_EQ(third[4].item.item_key, "new0");
    EXPECT_EQ(third[4].tier, Tier::C);
    EXPECT_EQ(third[4].display_tier, DisplayTier::hv_en);
    EXPECT_EQ(third[4].corpus_id, 77);
    EXPECT_EQ(merged.lessons[1].items[10].item.item_key, "new7");
    EXPECT_EQ(merged.lessons[0].items[10].item.item_key, "new8");
    EXPECT_EQ(third[11].item.item_key, "new9");
    EXPECT_EQ(third[12].item.item_key, "new10");
}

TEST(Reconcile, NewItemsMapsStudyLessonsOnly)
{
    // a is new in lessons 1 and 3, and the later one counts. s is skipped for its role and r
    // because its lesson is a review.
    const auto c =
        course({lesson(1, LessonKind::study, {item("a"), item("s", Role::spiral)}),
                lesson(2, LessonKind::review, {item("r")}), lesson(3, LessonKind::study, {item("a")})});
    const auto map = new_items(c);
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(map.at(item("a").item), 3);
    EXPECT_EQ(build::digest(BuiltCourse{}), "cbf29ce484222325");
}

} // namespace
} // namespace tanviro::curriculum::reconcile
