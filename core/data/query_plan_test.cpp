// Every statement that looks a card up by type and key, and every due query, must be answered
// through an index: a scan of user_saved_items grows with the whole vault.
#include "data/vault.h"
#include "data/vault_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tanviro {
namespace {

using testing::at;
using testing::exec;
using testing::memory_vault;
using testing::rows;
using testing::StatementLog;

// The parameter says whether ANALYZE has run. SQLite's planner may choose other indexes once it
// has statistics, so each test has to hold in both conditions.
class QueryPlans : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        // Makes 2000 cards whose type follows i % 3, so k3 and k6 are vocab and k4 is kanji, as
        // the lookups below expect. Card i is due i hours after 2025-01-01, which puts card 744
        // exactly on 2025-02-01 00:00:00 and leaves most cards due later.
        exec(m_vault,
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
             "INSERT INTO user_saved_items (item_type, item_key, term_display, level, next_review) "
             "SELECT CASE i % 3 WHEN 0 THEN 'vocab' WHEN 1 THEN 'kanji' ELSE 'grammar' END, 'k' || i, "
             "'t' || i, 'N' || (1 + i % 5), datetime('2025-01-01', '+' || i || ' hours') FROM n");
        // Puts the cards with even ids into course c1. An even id modulo 40 is even, so the
        // lessons used are 0, 2, 4 and so on up to 38.
        exec(m_vault,
             "INSERT INTO curriculum_lesson_item (course_id, lesson_no, item_type, item_key, slot, "
             "content_hash) SELECT 'c1', id % 40, item_type, item_key, id, 'h' FROM user_saved_items "
             "WHERE id % 2 = 0");
        exec(m_vault, "INSERT INTO user_course_enrollment (course_id) VALUES ('c1')");
        // Has to come after the inserts, so that the statistics describe the filled tables.
        if (GetParam()) {
            exec(m_vault, "ANALYZE");
        }
    }

    // The query-plan lines of every statement `operation` runs.
    std::vector<std::string> plans_of(const std::function<void()> &operation)
    {
        std::vector<std::string> statements;
        {
            // The inner scope ends the log before the EXPLAIN statements run, which keeps them out
            // of the recorded list.
            StatementLog log(m_vault);
            operation();
            statements = log.statements();
        }
        // With no recorded statements the loops below would check nothing and the test would pass
        // without proof.
        EXPECT_FALSE(statements.empty());
        std::vector<std::string> lines;
        for (const auto &sql : statements) {
            // The last column of EXPLAIN QUERY PLAN holds the readable step, such as a SEARCH or a
            // SCAN; the statement is appended to identify a failure.
            for (const auto &row : rows(m_vault, "EXPLAIN QUERY PLAN " + sql)) {
                lines.push_back(row.back() + "    <- " + sql);
            }
        }
        return lines;
    }

    // Runs the operation for real, so any change it makes stays in the vault for the rest of the
    // test.
    void expect_no_card_table_scan(const std::function<void()> &operation)
    {
        for (const auto &line : plans_of(operation)) {
            // rfind with position 0 tests only the start of the line. "SCAN user_saved_items USING
            // INDEX ..." begins the same way, so walking a whole index fails as well; a SEARCH
            // passes.
            EXPECT_NE(line.rfind("SCAN user_saved_items", 0), 0U) << line;
            // SQLite prints a table's alias in the plan, so a statement that calls the table usi
            // needs its own test.
            EXPECT_NE(line.rfind("SCAN usi", 0), 0U) << line;
        }
    }

    Vault m_vault = memory_vault();
    Fsrs m_fsrs = Fsrs::with_defaults();
};

TEST_P(QueryPlans, LookupsAndDeletesByTypeAndKeyUseTheUniqueIndex)
{
    expect_no_card_table_scan([&] { ASSERT_TRUE(m_vault.find_by_key("vocab", "k3").ok()); });
    expect_no_card_table_scan([&] { ASSERT_TRUE(m_vault.delete_item("vocab", "k6").ok()); });
    const auto lines = plans_of([&] { ASSERT_TRUE(m_vault.find_by_key("kanji", "k4").ok()); });
    ASSERT_FALSE(lines.empty());
    // sqlite_autoindex names are given by SQLite to the indexes behind UNIQUE and PRIMARY KEY
    // constraints. Requiring all three columns rules out a search that narrows by user alone.
    EXPECT_NE(lines[0].find("USING INDEX sqlite_autoindex_user_saved_items_1 (user_id=? AND item_type=? AND "
                            "item_key=?)"),
              std::string::npos)
        << lines[0];
}

TEST_P(QueryPlans, TheReadingRefreshFindsEachCardThroughAnIndex)
{
    // One entry carries a reading and the other none, and both keys exist among the seeded cards.
    const std::vector<HanVietEntry> entries = {{"vocab", "k3", std::string("HV")},
                                               {"kanji", "k4", std::nullopt}};
    expect_no_card_table_scan([&] { ASSERT_TRUE(m_vault.refresh_saved_han_viet(entries, "stamp").ok()); });
}

TEST_P(QueryPlans, ReviewsAndSyncedStatesAddressTheRowById)
{
    // The three calls use the different ids 10, 11 and 12, so none works on a row changed by an
    // earlier one.
    expect_no_card_table_scan(
        [&] { ASSERT_TRUE(m_vault.record_review(10, 3, m_fsrs, at("2026-01-01")).ok()); });
    expect_no_card_table_scan(
        [&] { ASSERT_TRUE(m_vault.record_review_fuzzed(11, 3, m_fsrs, at("2026-01-01"), true, 10).ok()); });
    SyncedState state;
    state.updated_at = at("2030-01-01");
    expect_no_card_table_scan([&] { ASSERT_TRUE(m_vault.apply_synced_state(12, state).ok()); });
}

TEST_P(QueryPlans, DueQueriesAndSummariesUseAnIndex)
{
    const auto now = at("2025-02-01 00:00:00");
    expect_no_card_table_scan([&] { ASSERT_TRUE(m_vault.due_items(now, {}).ok()); });
    // Limit, type and level together give the planner more ways to answer, and none of them may
    // fall back to a scan.
    ItemFilter limited;
    limited.limit = 50;
    limited.item_type = "vocab";
    limited.level = "N3";
    expect_no_card_table_scan([&] { ASSERT_TRUE(m_vault.due_items(now, limited).ok()); });
    // Without the due limit there is no time range to search by, yet the cards must still be
    // reached through an index.
    ItemFilter every;
    every.include_not_due = true;
    expect_no_card_table_scan([&] { ASSERT_TRUE(m_vault.due_items(now, every).ok()); });
    expect_no_card_table_scan([&] {
        ASSERT_TRUE(m_vault.due_items(now, ItemFilter::for_scope(ItemScope::LessonRange{"c1", 1, 9})).ok());
    });
    expect_no_card_table_scan([&] { ASSERT_TRUE(m_vault.due_summary(now).ok()); });
    expect_no_card_table_scan([&] { ASSERT_TRUE(m_vault.all_items({}).ok()); });

    const auto lines = plans_of([&] { ASSERT_TRUE(m_vault.due_items(now, {}).ok()); });
    ASSERT_FALSE(lines.empty());
    // Both columns must appear: the user as an equality and the due time as a range, so that cards
    // due later are not visited.
    EXPECT_NE(lines[0].find("USING INDEX usi_due (user_id=? AND next_review<?)"), std::string::npos)
        << lines[0];
}

// Runs each test twice and names the runs Fresh and Analyzed.
INSTANTIATE_TEST_SUITE_P(WithAndWithoutStatistics, QueryPlans, ::testing::Values(false, true),
                         [](const auto &test_param) { return test_param.param ? "Analyzed" : "Fresh"; });

} // namespace
} // namespace tanviro
