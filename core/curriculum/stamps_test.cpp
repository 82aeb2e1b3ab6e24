/*
 * Pins the exact texts behind the stamps and digests of a course build, and the rules that a built
 * course has to keep. The first test covers the corpus stamp and the content texts, the second the
 * digest of a course, the third check_invariants; placed and lesson build the small courses for
 * the last two. Most expected hashes are computed from a spelled-out input, so a changed separator
 * or field order shows up as a mismatch.
 */
#include "curriculum/build.h"

#include "config/config.h"

#include <gtest/gtest.h>

namespace tanviro::curriculum::build {
namespace {

TEST(Stamps, CorpusStampFromCountsOnly)
{
    CourseInput input;
    input.vocab.resize(3);
    input.vocab[0].level = input.vocab[1].level = "N5";
    input.vocab[2].level = "N4";
    input.kanji.resize(1);
    input.kanji[0].level = "N5";
    // The hashed text holds three totals, then the counts per level in sorted order: N4 comes
    // before N5 although the N5 entries were added first. The literal hash also pins the hash
    // function itself.
    EXPECT_EQ(fnv1a64_hex("3|1|0|v:N4=1;v:N5=2;k:N5=1;"), "d5922ddc3224f536");
    EXPECT_EQ(input.corpus_stamp(), "d5922ddc3224f536");
    EXPECT_EQ(CourseInput{}.corpus_stamp(), fnv1a64_hex("0|0|0|"));

    CourseInput edited = input; // texts change, counts do not
    edited.vocab[0].expression = "changed";
    EXPECT_EQ(edited.corpus_stamp(), input.corpus_stamp());
    // The total stays 3, but the count moves from N4 to N5, so the stamp has to change.
    edited.vocab[2].level = "N5";
    EXPECT_NE(edited.corpus_stamp(), input.corpus_stamp());
    // An empty level is counted under its own empty name, which sorts before N5.
    edited.vocab[2].level = "";
    EXPECT_EQ(edited.corpus_stamp(), fnv1a64_hex("3|1|0|v:=1;v:N5=2;k:N5=1;"));

    // Fields are joined by 1F and the entries of a list by 1E. An empty or absent field keeps its
    // separator, so three empty fields give two separators and later fields cannot shift.
    EXPECT_EQ(vocab_content({}, {}, std::nullopt), "\x1f\x1f");
    EXPECT_EQ(kanji_content({}, {}, {}, {}, {}), "\x1f\x1f\x1f\x1f");
    // The literal is split because a hex escape takes in all hex digits that follow, so the 0
    // would become part of it.
    EXPECT_EQ(grammar_content("m", "", 0), "m\x1f\x1f"
                                           "0");
    EXPECT_EQ(vocab_content({"a", "b"}, {"c"}, std::string("d")), "a\x1e"
                                                                  "b\x1f"
                                                                  "c\x1f"
                                                                  "d");
    EXPECT_EQ(hash_content(ItemType::kanji, "日", "", "x"), fnv1a64_hex("kanji\x1f日\x1f\x1fx"));
}

// The content hash is the same for every item, so differences between courses come from the other
// fields.
LessonItem placed(ItemType type, std::string key, std::uint32_t slot, Role role = Role::new_item,
                  std::string disambiguator = "")
{
    LessonItem item;
    item.item = ItemRef{type, std::move(key), std::move(disambiguator)};
    item.slot = slot;
    item.role = role;
    item.content_hash = "h";
    return item;
}

// Numbers and slots are taken as given, which lets the invariant cases build broken courses.
Lesson lesson(std::int64_t no, LessonKind kind, std::vector<LessonItem> items)
{
    Lesson l;
    l.lesson_no = no;
    l.kind = kind;
    l.items = std::move(items);
    return l;
}

TEST(Stamps, DigestCoversPlacementOnly)
{
    BuiltCourse course;
    // A course without lessons feeds no bytes to the hash, which leaves the FNV-1a starting value.
    EXPECT_EQ(digest(course), "cbf29ce484222325");
    course.lessons = {
        lesson(1, LessonKind::study, {placed(ItemType::vocab, "a", 0), placed(ItemType::kanji, "b", 1)})};
    const std::string base = digest(course);
    // Each item adds its lesson number, type, key, slot, tier and role, closed by 1E. placed sets
    // no tier, so the A is the default.
    EXPECT_EQ(base, fnv1a64_hex("1\x1fvocab\x1f"
                                "a\x1f"
                                "0\x1f"
                                "A\x1fnew\x1e"
                                "1\x1fkanji\x1f"
                                "b\x1f"
                                "1\x1f"
                                "A\x1fnew\x1e"));

    // Content hash, disambiguator and title stay out of the digest, so editing texts does not
    // count as moving items.
    BuiltCourse other = course;
    other.lessons[0].items[0].content_hash = "changed";
    other.lessons[0].items[0].item.disambiguator = "r";
    other.lessons[0].title_vi = "t";
    EXPECT_EQ(digest(other), base);
    other.lessons[0].items[1].tier = Tier::B;
    EXPECT_NE(digest(other), base);
    other = course;
    // The slots are renumbered after the swap, so the lesson stays well formed and only the order
    // of the items differs.
    std::swap(other.lessons[0].items[0], other.lessons[0].items[1]);
    other.lessons[0].items[0].slot = 0;
    other.lessons[0].items[1].slot = 1;
    EXPECT_NE(digest(other), base);
}

TEST(Stamps, InvariantsReportTheFirstViolation)
{
    const auto v = ItemType::vocab;
    const auto k = ItemType::kanji;
    struct Case
    {
        std::vector<Lesson> lessons;
        std::array<std::uint64_t, 3> pools;
        std::string fault; // empty: passes
    };
    // Pools are the expected numbers of new vocab, kanji and grammar items. A repeat as spiral in
    // a later lesson passes and is not counted, but the same item twice in one lesson fails even
    // as spiral. Different disambiguators make two items of one key.
    const Case cases[] = {
        {{}, {0, 0, 0}, ""},
        {{}, {0, 0, 1}, "pool ngữ pháp có 1 mục nhưng khoá học đặt 0"},
        {{lesson(2, LessonKind::study, {})}, {0, 0, 0}, "lesson_no không liên tục tại vị trí 0: 2"},
        {{lesson(1, LessonKind::study, {placed(v, "a", 0), placed(v, "b", 2)})},
         {2, 0, 0},
         "bài 1 có slot 2 ở vị trí 1"},
        {{lesson(1, LessonKind::study, {placed(k, "日", 0), placed(k, "日", 1, Role::spiral)})},
         {0, 1, 0},
         "bài 1 chứa kanji `日` hai lần"},
        {{lesson(1, LessonKind::study, {placed(v, "a", 0)}),
          lesson(2, LessonKind::review, {placed(v, "a", 0, Role::spiral)})},
         {1, 0, 0},
         ""},
        {{lesson(1, LessonKind::study, {placed(v, "a", 0)}), lesson(2, LessonKind::study, {}),
          lesson(3, LessonKind::study, {}), lesson(4, LessonKind::study, {placed(v, "a", 0)})},
         {1, 0, 0},
         "vocab `a` xuất hiện mới ở cả bài 1 lẫn bài 4"},
        {{lesson(1, LessonKind::study,
                 {placed(v, "a", 0, Role::new_item, "x"), placed(v, "a", 1, Role::new_item, "y")})},
         {2, 0, 0},
         ""},
        {{lesson(1, LessonKind::final_review, {placed(v, "a", 0)})},
         {1, 0, 0},
         "bài ôn 1 chứa item role=new"},
        {{lesson(1, LessonKind::study, {placed(v, "a", 0), placed(k, "b", 1)})},
         {1, 2, 0},
         "pool kanji có 2 mục nhưng khoá học đặt 1"},
    };
    for (const Case &c : cases) {
        BuiltCourse course;
        course.lessons = c.lessons;
        const auto fault = check_invariants(course, c.pools[0], c.pools[1], c.pools[2]);
        EXPECT_EQ(fault ? fault->message() : "",
                  c.fault.empty() ? "" : "bất biến của bộ dựng bị vi phạm: " + c.fault);
    }
}

} // namespace
} // namespace tanviro::curriculum::build
