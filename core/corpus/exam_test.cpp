/*
 * Checks exam selection, seeded drawing and task counts on small databases built for each case.
 * The fixture replaces the exam table's rows, opens a corpus on the result and turns returned
 * question pointers into ids, so that an expectation states both which questions came back and in
 * what order. Ids follow the order of the given rows, starting at 1.
 */
#include "corpus_test_support.h"

namespace tanviro::corpus::testing {
namespace {

class ExamTest : public CorpusTest
{
protected:
    // A corpus whose exam table holds `rows` as (level, task) in id order.
    Corpus with_questions(const std::vector<std::pair<std::string, std::string>> &rows)
    {
        // The stock rows go first, so only `rows` remain and row i gets id i + 1. The texts are
        // pasted into the SQL as they are, so they must not contain a single quote.
        std::string sql = "DELETE FROM exam_questions;";
        for (std::size_t i = 0; i < rows.size(); ++i)
            sql += "INSERT INTO exam_questions VALUES (" + std::to_string(i + 1) + ", '" + rows[i].first +
                   "', '" + rows[i].second + "', 't', NULL, 'q', 'a', 'b', 'c', 'd', 1, 'e', NULL);";
        return opened(database({sql}));
    }
    static std::vector<std::int64_t> ids(const Corpus::ExamRefs &refs)
    {
        std::vector<std::int64_t> out;
        for (const ExamQuestion *q : refs)
            out.push_back(q->id);
        return out;
    }
};

TEST_F(ExamTest, DrawsTheSameQuestionsForTheSameSeed)
{
    struct Case
    {
        std::uint64_t seed;
        std::size_t pool;
        std::size_t count;
        // Zero-based positions within the N3 pool, in the order drawn.
        std::vector<std::int64_t> positions;
    };
    // These pin the exact sequence for a seed. With seed 0 and a pool of 5, a count of 3 gives the
    // first three positions of the count of 5. A count of 10 from a pool of 3 gives just those 3,
    // and an empty pool or a count of 0 gives none.
    const Case cases[] = {
        {0, 5, 3, {0, 4, 2}},
        {0, 5, 5, {0, 4, 2, 1, 3}},
        {1, 5, 5, {4, 0, 1, 2, 3}},
        {0, 2, 2, {1, 0}},
        {42, 10, 4, {3, 2, 1, 0}},
        {0, 1, 3, {0}},
        {7, 3, 10, {0, 1, 2}},
        {5, 0, 3, {}},
        {5, 4, 0, {}},
    };
    // The surrounding N5 and N1 rows shift ids away from pool positions, so drawing from the whole
    // table would show. Positions {0, 4, 2} become ids {2, 6, 4}.
    for (const Case &c : cases) {
        // Pool of `pool` N3 questions between questions of other levels.
        std::vector<std::pair<std::string, std::string>> rows{{"N5", "x"}};
        for (std::size_t i = 0; i < c.pool; ++i)
            rows.push_back({"N3", "x"});
        rows.push_back({"N1", "x"});
        const Corpus corpus = with_questions(rows);
        std::vector<std::int64_t> expected;
        for (const std::int64_t p : c.positions)
            expected.push_back(p + 2); // ids start at 1, after the N5 question
        EXPECT_EQ(ids(corpus.generate_mock_exam("N3", c.seed, c.count, std::nullopt)), expected)
            << "seed " << c.seed << " pool " << c.pool << " count " << c.count;
    }
}

TEST_F(ExamTest, SelectsByLevelAndTask)
{
    const Corpus c = with_questions({{"N5", "a"}, {"N4", "b"}, {"N5", "b"}, {"N5", "a"}});
    EXPECT_EQ(ids(c.exam_questions_for(std::nullopt, std::nullopt)), (std::vector<std::int64_t>{1, 2, 3, 4}));
    EXPECT_EQ(ids(c.exam_questions_for("N5", std::nullopt)), (std::vector<std::int64_t>{1, 3, 4}));
    EXPECT_EQ(ids(c.exam_questions_for(std::nullopt, "b")), (std::vector<std::int64_t>{2, 3}));
    EXPECT_EQ(ids(c.exam_questions_for("N5", "a")), (std::vector<std::int64_t>{1, 4}));
    EXPECT_TRUE(c.exam_questions_for("N4", "a").empty());
    // Levels match by exact text, so a lower-case "n5" finds nothing.
    EXPECT_TRUE(c.exam_questions_for("n5", std::nullopt).empty());
    // Just the size is checked: task "a" has ids 1, 3 rows apart from 4, and both must be drawn.
    EXPECT_EQ(ids(c.generate_mock_exam(std::nullopt, 9, 2, "a")).size(), 2u);

    // Asking for fewer questions with the same seed must give the start of the longer exam, not a
    // different draw.
    const auto longer = ids(c.generate_mock_exam(std::nullopt, 99, 4, std::nullopt));
    const auto shorter = ids(c.generate_mock_exam(std::nullopt, 99, 2, std::nullopt));
    EXPECT_EQ(shorter, std::vector<std::int64_t>(longer.begin(), longer.begin() + 2));
}

TEST_F(ExamTest, SummarisesTasksLargestFirstAndTiesByTask)
{
    std::vector<std::pair<std::string, std::string>> rows;
    // Three tasks tie at 5 and are inserted out of text order, so the tie rule decides their
    // places: the empty task sorts first, then "b-tie", then "small".
    for (const auto &[task, count] : {std::pair{"mid", 12}, {"big", 30}, {"small", 5}, {"b-tie", 5}, {"", 5}})
        for (int i = 0; i < count; ++i)
            rows.push_back({"N5", task});
    // A question of another level, which must not appear in the N5 summary.
    rows.push_back({"N4", "other"});
    const Corpus c = with_questions(rows);
    const std::vector<std::pair<std::string_view, std::size_t>> expected{
        {"big", 30}, {"mid", 12}, {"", 5}, {"b-tie", 5}, {"small", 5}};
    EXPECT_EQ(c.exam_task_summary("N5"), expected);
    EXPECT_TRUE(c.exam_task_summary("n5").empty());
    EXPECT_TRUE(c.exam_task_summary("N1").empty());
}

} // namespace
} // namespace tanviro::corpus::testing
