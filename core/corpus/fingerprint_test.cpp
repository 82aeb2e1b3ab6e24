/*
 * Checks which changes to a database alter the corpus fingerprint and which do not. Each case runs
 * SQL on a fresh test database, opens it and compares the whole fingerprint, or separately the
 * counts before the dash and the hash after it.
 */
#include "corpus_test_support.h"

namespace tanviro::corpus::testing {
namespace {

class FingerprintTest : public CorpusTest
{
protected:
    static std::string fingerprint_of(const std::filesystem::path &db) { return opened(db).fingerprint(); }
    std::string with(const std::string &sql) { return fingerprint_of(database({sql})); }
    // Cuts at the first dash, so it needs sentence totals that were read: in "s-1c-1-" the first
    // dash belongs to a count.
    static std::string hash(const std::string &fingerprint)
    {
        return fingerprint.substr(fingerprint.find('-'));
    }
};

TEST_F(FingerprintTest, EmptyCorpusWithoutSentences)
{
    const auto db =
        files.database("empty.sqlite", {"CREATE TABLE vocab (id, expression, reading, furigana, levels,"
                                        " pos, gloss_en, gloss_vi, han_viet, common, gloss_vi_source);"
                                        "CREATE TABLE kanji (char, level, strokes, on_readings,"
                                        " kun_readings, meanings_vi, meanings_en, han_viet, radicals,"
                                        " grade, freq);"
                                        "CREATE TABLE grammar (id, level, pattern, romaji, meaning_en,"
                                        " explanation_vi, examples, lesson, source);"});
    // No records leave the sum at 0, and the absent sentence table leaves both totals at -1.
    EXPECT_EQ(fingerprint_of(db), "v0k0g0s-1c-1-0000000000000000");
}

TEST_F(FingerprintTest, CountsSentencesAndHashesTheDictionary)
{
    EXPECT_EQ(fingerprint_of(database()), "v4k4g3s2c6-7e05b3439c00bbe2");
    EXPECT_NE(with("DELETE FROM sentences;").find("g3s0c0-"), std::string::npos);
}

TEST_F(FingerprintTest, FollowsTheContentNotTheRowOrder)
{
    const std::string base = fingerprint_of(database());
    // Swaps ids 1 and 2 by way of negative values, 1 to -1 to 2 and 2 to -2 to 1, so the rows
    // trade places with their content unchanged.
    EXPECT_EQ(
        with("UPDATE vocab SET id = -id WHERE id IN (1, 2); UPDATE vocab SET id = 3 + id WHERE id < 0;"),
        base);
    EXPECT_EQ(with("UPDATE vocab SET common = 1 WHERE id = 4;"), base);      // 5 and 1 both count as "1"
    EXPECT_EQ(with("UPDATE vocab SET pos = 'x', mnemonic_vi = 'y';"), base); // fields outside the hash

    // An edited reading must change the hash but none of the counts.
    const std::string changed = with("UPDATE vocab SET reading = 'がくせえ' WHERE id = 3;");
    EXPECT_NE(hash(changed), hash(base));
    EXPECT_EQ(changed.substr(0, changed.find('-')), base.substr(0, base.find('-')));

    // No stroke count and a count of 0 differ.
    EXPECT_NE(with("UPDATE kanji SET strokes = NULL WHERE char = '議';"),
              with("UPDATE kanji SET strokes = 0 WHERE char = '議';"));
}

} // namespace
} // namespace tanviro::corpus::testing
