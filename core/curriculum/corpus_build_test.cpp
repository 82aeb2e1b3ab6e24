/*
 * Runs the path from a content database on disk to a finished course: fixture scripts fill a
 * SQLite file, the corpus is opened from it, frequencies are counted and a course is built. The
 * first test follows the corpus stamp through input, frequency table and course, and the second
 * checks the error when the sentences are gone.
 */
#include "curriculum/from_corpus.h"

#include "corpus/corpus.h"
#include "sql_fixture.h"

#include <gtest/gtest.h>

namespace tanviro::curriculum {
namespace {

std::string corpus_script(const char *name)
{
    return testing::SqlFixture::script(std::string(TANVIRO_CORPUS_TESTDATA) + "/" + name);
}

// Throws on failure because gtest's ASSERT macros need a function that returns void. The exception
// fails the calling test with the corpus error as its text.
corpus::Corpus open_corpus(const std::filesystem::path &db)
{
    auto opened = corpus::Corpus::open_with(corpus::CorpusPaths{db, {}, {}, {}, {}});
    if (!opened) {
        throw std::runtime_error(opened.error().display());
    }
    return std::move(*opened);
}

TEST(CorpusBuild, SnapshotFrequencyAndBuildOnAContentDatabase)
{
    const testing::SqlFixture files;
    // Besides the fixture's two sentences: a NULL one and one whose bytes are not UTF-8 (it
    // holds 学生 but must count nothing).
    const auto db =
        files.database("content.sqlite", {corpus_script("dictionary.sql"), corpus_script("content.sql"),
                                          "INSERT INTO sentences VALUES ('s3', NULL, NULL, NULL, 0),"
                                          " ('s4', CAST(X'E5ADA6E7949FFF' AS TEXT), NULL, NULL, 2);"});
    const corpus::Corpus corpus = open_corpus(db);

    const CourseInput input = CourseInput::from_corpus(corpus);
    ASSERT_EQ(input.vocab.size(), corpus.vocab.size());
    ASSERT_EQ(input.kanji.size(), corpus.kanji.size());
    ASSERT_EQ(input.grammar.size(), corpus.grammar.size());
    // The stamp taken straight from the corpus must equal the one computed from the converted
    // input, or a frequency table could not be matched to its course.
    EXPECT_EQ(freq::corpus_stamp_of(corpus), input.corpus_stamp());

    const auto table = freq::compute_sent_freq(corpus);
    ASSERT_TRUE(table) << table.error().message();
    EXPECT_EQ(table->corpus_stamp, input.corpus_stamp());
    // The count would be 2 if the row with the stray FF byte were included.
    EXPECT_EQ(table->get("学生"), 1u);
    EXPECT_EQ(table->get("見る"), 1u);
    // Words that occur in no sentence need an entry too, so the test looks for the key and not for
    // a positive count.
    for (const auto &entry : corpus.vocab) {
        EXPECT_TRUE(table->counts.contains(entry.expression)) << entry.expression;
    }

    // Two lessons keep the course small; plan fields not set here keep their defaults.
    build::BuildContext context;
    context.level = "N5";
    context.plan.lesson_count = 2;
    context.freq = *table;
    const auto built = build::build_course_from_corpus(corpus, context);
    ASSERT_TRUE(built) << built.error().message();
    EXPECT_EQ(built->corpus_stamp, input.corpus_stamp());
    // Matching stamps alone would also hold for a course with no items.
    EXPECT_GT(built->total_items(), 0u);
}

TEST(CorpusBuild, AMissingSentenceTableIsACorpusError)
{
    const testing::SqlFixture files;
    const auto db = files.database("content.sqlite", {corpus_script("dictionary.sql"),
                                                      corpus_script("content.sql"), "DROP TABLE sentences;"});
    // Opening must still succeed without the table, as open_corpus would throw otherwise. The
    // error is expected from the frequency count.
    const corpus::Corpus corpus = open_corpus(db);
    const auto table = freq::compute_sent_freq(corpus);
    // ASSERT stops the test here, because error() may not be read from a result that holds a
    // value.
    ASSERT_FALSE(table);
    EXPECT_EQ(table.error().kind, BuildError::Kind::Corpus);
    // Just the prefix is compared, which leaves the detail after it free to vary.
    EXPECT_TRUE(table.error().message().starts_with("lỗi đọc kho: ")) << table.error().message();
}

} // namespace
} // namespace tanviro::curriculum
