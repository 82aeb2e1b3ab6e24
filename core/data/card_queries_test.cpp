/*
 * Checks the card listings and the due summary against an in-memory vault, both by the cards they
 * return and by the SQL they run. The first test looks at filter_clause alone; the others save
 * cards, set their due times and place them in lessons or rule groups through direct SQL, then
 * query. StatementLog records the statements run after it is made, so the tests create it once the
 * data is in place.
 */
#include "data/vault.h"
#include "data/vault_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tanviro {
namespace {

using testing::at;
using testing::exec;
using testing::memory_vault;
using testing::save_card;
using testing::StatementLog;

// Written out word for word rather than taken from the statements under test, so that a slip in
// them (such as losing the two blanks before the third equals sign) is caught.
const std::string L = "SELECT 1 FROM curriculum_lesson_item cli WHERE cli.user_id = user_saved_items.user_id "
                      "AND cli.item_type = user_saved_items.item_type AND cli.item_key  = "
                      "user_saved_items.item_key";
// Has the same form as the lesson text above, but for the table of rule items; both leave the
// bracket open so that a case can add its own conditions.
const std::string R = "SELECT 1 FROM curriculum_rule_item cri WHERE cri.user_id = user_saved_items.user_id "
                      "AND cri.item_type = user_saved_items.item_type AND cri.item_key  = "
                      "user_saved_items.item_key";
// The user is ?1 here, so the conditions that follow start at ?2.
const std::string SELECT_CARDS =
    "SELECT id, item_type, item_key, term_display, reading, han_viet, meaning_vi, level, note, "
    "source_sentence, stability, difficulty, fsrs_state, lapses, repetition_count, next_review, last_review, "
    "origin_course_id, origin_lesson_no FROM user_saved_items WHERE user_id = ?1";

// The counters are the last parameter number in use before and after rendering, so their
// difference is the number of values the clause binds.
struct Rendered
{
    ItemFilter filter;
    int counter_before;
    std::string sql;
    std::vector<SqlValue> params;
    int counter_after;
};

// Arguments left out stay empty and add no condition, so a case names only what it tests.
ItemFilter with(ItemScope scope, std::optional<std::string> type = std::nullopt,
                std::optional<std::string> level = std::nullopt, std::vector<std::string> levels = {})
{
    ItemFilter filter = ItemFilter::for_scope(std::move(scope));
    filter.item_type = std::move(type);
    filter.level = std::move(level);
    filter.levels = std::move(levels);
    return filter;
}

TEST(FilterClause, RendersEachConditionWithTheNextParameterNumbers)
{
    // With the counter at 2, type kanji, level N4 and levels N4 and N3 take ?3, ?4, ?5 and ?6, and
    // the counter ends at 6. The values come in the same order as the numbers, and N4 is bound
    // twice because the two level conditions are separate. A filter without conditions gives empty
    // text and leaves the counter alone.
    const Rendered cases[] = {
        {with(ItemScope::All{}), 1, "", {}, 1},
        {with(ItemScope::All{}, "kanji", "N4", {"N4", "N3"}),
         2,
         " AND item_type = ?3 AND level = ?4 AND level IN (?5,?6)",
         {"kanji", "N4", "N4", "N3"},
         6},
        {with(ItemScope::Course{"c1"}), 1, " AND EXISTS (" + L + " AND cli.course_id = ?2)", {"c1"}, 2},
        {with(ItemScope::Lesson{"c1", 3}),
         2,
         " AND EXISTS (" + L + " AND cli.course_id = ?3 AND cli.lesson_no = ?4)",
         {"c1", std::int64_t{3}},
         4},
        {with(ItemScope::LessonRange{"c1", 2, 5}, "vocab"),
         1,
         " AND item_type = ?2 AND EXISTS (" + L +
             " AND cli.course_id = ?3 AND cli.lesson_no BETWEEN ?4 AND ?5)",
         {"vocab", "c1", std::int64_t{2}, std::int64_t{5}},
         5},
        {with(ItemScope::RuleGroup{"hv:an"}),
         2,
         " AND EXISTS (" + R + " AND cri.group_key = ?3)",
         {"hv:an"},
         3},
        {with(ItemScope::RuleBatch{"hv:an", 1}),
         2,
         " AND EXISTS (" + R + " AND cri.group_key = ?3 AND cri.batch_index = ?4)",
         {"hv:an", std::int64_t{1}},
         4},
    };
    for (const auto &c : cases) {
        // filter_clause changes the counter it is given, so each case works on a copy.
        int counter = c.counter_before;
        const FilterClause clause = filter_clause(c.filter, counter);
        EXPECT_EQ(clause.sql, c.sql);
        EXPECT_EQ(clause.params, c.params) << c.sql;
        EXPECT_EQ(counter, c.counter_after) << c.sql;
    }
}

// GoogleTest builds a new fixture for each test, so each one starts with its own vault and no
// cards from another.
class CardQueries : public ::testing::Test
{
protected:
    // The card is saved through the vault, then its due time is overwritten by SQL so that the
    // test controls it exactly. The values are pasted into the statement as they are, so they must
    // not contain a single quote.
    std::int64_t card(const std::string &type, const std::string &key, const std::string &level,
                      const std::string &next_review)
    {
        const std::int64_t id = save_card(m_vault, type, key, level);
        exec(m_vault, "UPDATE user_saved_items SET next_review = '" + next_review +
                          "' WHERE id = " + std::to_string(id));
        return id;
    }

    // The role defaults to new because the lesson counts of the summary look only at new
    // placements; a test passes another role to show that it is left out.
    void place(const std::string &course, std::int64_t lesson, const std::string &type,
               const std::string &key, const std::string &role = "new")
    {
        exec(m_vault,
             "INSERT INTO curriculum_lesson_item (course_id, lesson_no, item_type, item_key, slot, role, "
             "content_hash) VALUES ('" +
                 course + "', " + std::to_string(lesson) + ", '" + type + "', '" + key + "', 1, '" + role +
                 "', 'h')");
    }

    static std::vector<std::int64_t> ids(const Result<std::vector<VaultItem>> &items)
    {
        std::vector<std::int64_t> result;
        // An ASSERT cannot be used in a function that returns a value, so a failed query is
        // recorded here and an empty list returned. A test that expects no cards therefore still
        // fails when the query itself failed.
        EXPECT_TRUE(items.ok()) << items.error().message();
        if (items.ok()) {
            for (const auto &item : *items) {
                result.push_back(item.id);
            }
        }
        return result;
    }

    Vault m_vault = memory_vault();
};

TEST_F(CardQueries, DueCardsComeEarliestFirstWithTiesByIdAndOnlyUpToNow)
{
    // The latest of the three due cards is saved first and so has the lowest id, which shows that
    // the due time decides before the id does. The other two share a time and fall back to the
    // order of their ids.
    const auto late = card("vocab", "late", "N5", "2025-03-01 10:00:00");
    const auto tie_a = card("vocab", "a", "N5", "2025-03-01 08:00:00");
    const auto tie_b = card("kanji", "b", "N5", "2025-03-01 08:00:00");
    const auto future = card("vocab", "future", "N5", "2025-03-02 00:00:00");
    const auto now = at("2025-03-01 12:00:00");

    EXPECT_EQ(ids(m_vault.due_items(now, {})), (std::vector<std::int64_t>{tie_a, tie_b, late}));
    ItemFilter one;
    one.limit = 1;
    EXPECT_EQ(ids(m_vault.due_items(now, one)), (std::vector<std::int64_t>{tie_a}));
    // Including cards that are not due adds the one of the next day, at the end, since the order
    // by due time stays the same.
    ItemFilter every;
    every.include_not_due = true;
    EXPECT_EQ(ids(m_vault.due_items(now, every)), (std::vector<std::int64_t>{tie_a, tie_b, late, future}));
    // One second before the earliest due time nothing is due.
    EXPECT_TRUE(ids(m_vault.due_items(at("2025-03-01 07:59:59"), {})).empty());
    // Due exactly now counts as due.
    EXPECT_EQ(ids(m_vault.due_items(at("2025-03-01 08:00:00"), {})),
              (std::vector<std::int64_t>{tie_a, tie_b}));
}

TEST_F(CardQueries, TypeLevelAndLevelsFiltersRenderTheirConditionsAndCombineWithAnd)
{
    // Each of the other cards misses on one point: k3 has the wrong level, v4 the wrong type, and
    // k4-later is not due yet. k3 would pass the list of levels, so its absence shows that level
    // and levels must both hold.
    card("kanji", "k3", "N3", "2025-01-01 00:00:00");
    const auto k4 = card("kanji", "k4", "N4", "2025-01-01 00:00:00");
    card("vocab", "v4", "N4", "2025-01-01 00:00:00");
    card("kanji", "k4-later", "N4", "2099-01-01 00:00:00");

    StatementLog log(m_vault);
    auto due =
        m_vault.due_items(at("2025-06-01 00:00:00"), with(ItemScope::All{}, "kanji", "N4", {"N4", "N3"}));
    EXPECT_EQ(ids(due), (std::vector<std::int64_t>{k4}));
    // The whole listing has to be one statement; here ?2 is the current time, so the filter's
    // numbers start at ?3.
    ASSERT_EQ(log.statements().size(), 1U);
    EXPECT_EQ(log.statements()[0],
              SELECT_CARDS + " AND next_review <= ?2 AND item_type = ?3 AND level = ?4 AND level IN "
                             "(?5,?6) ORDER BY next_review ASC, id ASC");
}

TEST_F(CardQueries, AllItemsListNewestFirstAndALessonRangeWithLimitNumbersItsParameters)
{
    const auto a = card("vocab", "a", "N5", "2099-01-01 00:00:00");
    const auto b = card("vocab", "b", "N5", "2099-01-01 00:00:00");
    const auto c = card("vocab", "c", "N5", "2099-01-01 00:00:00");
    // The creation times are set by hand so that the order does not depend on how fast the cards
    // were saved. The first card gets the newest date, and the other two share one, so the higher
    // id comes first: a, c, b.
    exec(m_vault, "UPDATE user_saved_items SET created_at = '2025-01-01 00:00:00'");
    exec(m_vault,
         "UPDATE user_saved_items SET created_at = '2025-02-01 00:00:00' WHERE id = " + std::to_string(a));
    EXPECT_EQ(ids(m_vault.all_items({})), (std::vector<std::int64_t>{a, c, b}));

    // Only the first card matches lessons 1 to 5 of c1: the second is in lesson 6, and the third
    // is in lesson 3 of another course.
    place("c1", 2, "vocab", "a");
    place("c1", 6, "vocab", "b");
    place("c2", 3, "vocab", "c");
    ItemFilter range = ItemFilter::for_scope(ItemScope::LessonRange{"c1", 1, 5});
    // The limit is larger than the result, so it cuts nothing; it is there to show that its
    // number, ?5, comes after those of the range.
    range.limit = 10;
    StatementLog log(m_vault);
    EXPECT_EQ(ids(m_vault.all_items(range)), (std::vector<std::int64_t>{a}));
    ASSERT_EQ(log.statements().size(), 1U);
    EXPECT_EQ(
        log.statements()[0],
        SELECT_CARDS + " AND EXISTS (" + L +
            " AND cli.course_id = ?2 AND cli.lesson_no BETWEEN ?3 AND ?4) ORDER BY created_at DESC, id DESC "
            "LIMIT ?5");
}

TEST_F(CardQueries, ScopesRestrictToCourseLessonAndRuleMembers)
{
    const auto a = card("vocab", "a", "N5", "2025-01-01 00:00:00");
    const auto b = card("vocab", "b", "N5", "2025-01-02 00:00:00");
    card("vocab", "c", "N5", "2025-01-03 00:00:00");
    place("c1", 1, "vocab", "a");
    place("c1", 2, "vocab", "b");
    place("c2", 1, "kanji", "a"); // another type with the same key is not the card
    // Both cards belong to the group but to different batches, so the group returns both and batch
    // 1 only the second.
    exec(m_vault,
         "INSERT INTO curriculum_rule_item (group_key, item_type, item_key, slot, batch_index) VALUES "
         "('g', 'vocab', 'a', 1, 0), ('g', 'vocab', 'b', 2, 1)");
    const auto now = at("2025-06-01 00:00:00");
    EXPECT_EQ(ids(m_vault.due_items(now, ItemFilter::for_scope(ItemScope::Course{"c1"}))),
              (std::vector<std::int64_t>{a, b}));
    EXPECT_EQ(ids(m_vault.due_items(now, ItemFilter::for_scope(ItemScope::Lesson{"c1", 2}))),
              (std::vector<std::int64_t>{b}));
    // The only item of c2 is a kanji, so the vocab card with the same key must not match.
    EXPECT_TRUE(ids(m_vault.due_items(now, ItemFilter::for_scope(ItemScope::Course{"c2"}))).empty());
    EXPECT_EQ(ids(m_vault.due_items(now, ItemFilter::for_scope(ItemScope::RuleGroup{"g"}))),
              (std::vector<std::int64_t>{a, b}));
    EXPECT_EQ(ids(m_vault.due_items(now, ItemFilter::for_scope(ItemScope::RuleBatch{"g", 1}))),
              (std::vector<std::int64_t>{b}));
}

TEST_F(CardQueries, DueSummaryWithoutEnrolmentCountsByTypeAndLevelAndNoLessons)
{
    card("vocab", "a", "N5", "2025-01-01 00:00:00");
    card("vocab", "b", "N4", "2025-01-01 00:00:00");
    card("kanji", "c", "N5", "2025-01-01 00:00:00");
    // This card is due far in the future, so grammar appears in no count and N5 has 2 cards, not
    // 3.
    card("grammar", "d", "N5", "2099-01-01 00:00:00");
    auto summary = m_vault.due_summary(at("2025-06-01 00:00:00"));
    ASSERT_TRUE(summary.ok()) << summary.error().message();
    EXPECT_EQ(summary->total, 3);
    EXPECT_EQ(summary->by_item_type,
              (std::vector<std::pair<std::string, std::int64_t>>{{"kanji", 1}, {"vocab", 2}}));
    EXPECT_EQ(summary->by_level, (std::vector<std::pair<std::string, std::int64_t>>{{"N4", 1}, {"N5", 2}}));
    // Without an enrolment there is no course to count lessons for, which gives an empty list and
    // no error.
    EXPECT_TRUE(summary->by_lesson.empty());
}

TEST_F(CardQueries, DueSummaryCountsLessonsOnlyWhereTheCardIsNewAndFollowsTheActiveEnrolment)
{
    card("vocab", "a", "N5", "2025-01-01 00:00:00");
    card("vocab", "b", "N5", "2025-01-01 00:00:00");
    card("vocab", "later", "N5", "2099-01-01 00:00:00");
    // The first card is new in lesson 3 and returns as spiral in lesson 7, so it counts for lesson
    // 3 only. Lesson 7 counts the second card, and lesson 8 is missing because its card is not
    // due.
    place("c1", 3, "vocab", "a");
    place("c1", 7, "vocab", "a", "spiral");
    place("c1", 7, "vocab", "b");
    place("c1", 8, "vocab", "later");
    place("c2", 1, "vocab", "b");
    exec(m_vault,
         "INSERT INTO user_course_enrollment (course_id, enrolled_at) VALUES ('c1', '2025-01-01 00:00:00')");
    const auto now = at("2025-06-01 00:00:00");

    // The enrolment is in c1, so the second card's place in c2 adds no lesson 1.
    auto all = m_vault.due_summary(now);
    ASSERT_TRUE(all.ok()) << all.error().message();
    EXPECT_EQ(all->by_lesson, (std::vector<std::pair<std::int64_t, std::int64_t>>{{3, 1}, {7, 1}}));

    auto lesson = m_vault.due_summary_scoped(now, ItemScope::Lesson{"c1", 7});
    ASSERT_TRUE(lesson.ok());
    EXPECT_EQ(lesson->total, 2); // both are items of lesson 7, whatever their role
    EXPECT_EQ(lesson->by_lesson, (std::vector<std::pair<std::int64_t, std::int64_t>>{{7, 1}}));

    // A named course is used even though the active enrolment is in another one.
    auto other = m_vault.due_summary_scoped(now, ItemScope::Course{"c2"});
    ASSERT_TRUE(other.ok());
    EXPECT_EQ(other->total, 1);
    EXPECT_EQ(other->by_lesson, (std::vector<std::pair<std::int64_t, std::int64_t>>{{1, 1}}));
}

TEST_F(CardQueries, ARuleBatchSummaryCountsItsDueMembersAndNeverQueriesLessons)
{
    // Batch 2 has a due card and one that is not due yet, and the other due card is in batch 0, so
    // the total is 1.
    card("vocab", "a", "N5", "2025-01-01 00:00:00");
    card("vocab", "b", "N5", "2025-01-01 00:00:00");
    card("vocab", "c", "N5", "2099-01-01 00:00:00");
    // The due card has a lesson and there is an enrolment, so lesson counts would be possible;
    // they stay empty because of the scope, not for lack of data.
    place("c1", 1, "vocab", "a");
    exec(m_vault, "INSERT INTO user_course_enrollment (course_id) VALUES ('c1')");
    exec(m_vault,
         "INSERT INTO curriculum_rule_item (group_key, item_type, item_key, slot, batch_index) VALUES "
         "('g', 'vocab', 'a', 1, 2), ('g', 'vocab', 'c', 2, 2), ('g', 'vocab', 'b', 3, 0)");
    StatementLog log(m_vault);
    auto summary = m_vault.due_summary_scoped(at("2025-06-01 00:00:00"), ItemScope::RuleBatch{"g", 2});
    ASSERT_TRUE(summary.ok());
    EXPECT_EQ(summary->total, 1);
    EXPECT_TRUE(summary->by_lesson.empty());
    // The three statements are the total, the counts by type and the counts by level.
    EXPECT_EQ(log.statements().size(), 3U);
    // Neither the lesson table's alias nor the enrolment table may appear, so the scope has to be
    // decided before either is queried.
    for (const auto &sql : log.statements()) {
        EXPECT_EQ(sql.find("cli."), std::string::npos) << sql;
        EXPECT_EQ(sql.find("user_course_enrollment"), std::string::npos) << sql;
    }
}

TEST_F(CardQueries, AnUnreadableRowFailsTheWholeQuery)
{
    card("vocab", "a", "N5", "2025-01-01 00:00:00");
    card("vocab", "b", "N5", "2025-01-01 00:00:00");
    // Only one of the two cards gets a last review that is no date. The query must report a data
    // error and not return the readable card alone, which would hide the damaged one.
    exec(m_vault, "UPDATE user_saved_items SET last_review = 'yesterday' WHERE item_key = 'b'");
    auto due = m_vault.due_items(at("2025-06-01 00:00:00"), {});
    ASSERT_FALSE(due.ok());
    EXPECT_TRUE(due.error().is_data_error());
}

} // namespace
} // namespace tanviro
