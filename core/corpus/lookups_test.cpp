// Lookups through the index maps and the example-sentence queries.
#include "corpus_test_support.h"

namespace tanviro::corpus::testing {
namespace {

TEST_F(CorpusTest, LooksRecordsUpByTheirKeys)
{
    // The added row gives the pattern a second entry, so the lookup by pattern finds two and
    // resolve has to choose between them.
    const Corpus c =
        opened(database({"INSERT INTO grammar (id, level, pattern) VALUES (1, 'N5', '〜てもいい');"}));
    EXPECT_EQ(c.vocab_for_id(3)->expression, "学生");
    EXPECT_EQ(c.vocab_for_id(99), nullptr);
    // The lookup yields positions in the vocabulary, not ids: the entry at index 1 is the one with
    // id 2 that resolve returns below.
    EXPECT_EQ(
        std::vector<std::size_t>(c.vocab_by_expression("見る").begin(), c.vocab_by_expression("見る").end()),
        (std::vector<std::size_t>{1, 3}));
    // A part of an expression is no key, so the first character of 見る finds nothing.
    EXPECT_TRUE(c.vocab_by_expression("見").empty());
    EXPECT_EQ(c.kanji_for("学")->level, "N5");
    EXPECT_EQ(c.kanji_index_of("議"), 3u);
    EXPECT_EQ(c.kanji_for("学 "), nullptr);
    EXPECT_EQ(c.grammar_by_pattern("〜てもいい").size(), 2u);

    EXPECT_EQ(c.patterns_for_level("N5").size(), 2u);
    EXPECT_TRUE(c.patterns_for_level("n5").empty());
    ASSERT_EQ(c.patterns_for_lesson("N5", 1).size(), 2u);
    EXPECT_TRUE(c.patterns_for_lesson("N4", 1).empty()); // pattern 7 has no lesson
    ASSERT_EQ(c.patterns_for_grammar_id(10).size(), 1u);
    EXPECT_EQ(c.patterns_for_grammar_id(10)[0]->id, 7);

    // Words: the entry with the reading, else the lowest index; grammar: the lowest index.
    EXPECT_EQ(c.resolve("vocab", "見る", "みる")->vocab()->id, 2);
    EXPECT_EQ(c.resolve("vocab", "見る", "x")->vocab()->id, 2);
    EXPECT_EQ(c.resolve("grammar", "〜てもいい", "")->grammar()->id, 1);
    EXPECT_EQ(c.resolve("kanji", "学", "")->kanji()->character, "学");
    // Wrong case, a leading space and an unknown kind each give no record, although the character
    // itself exists.
    for (const char *kind : {"Kanji", " kanji", "sentence"})
        EXPECT_FALSE(c.resolve(kind, "学", "")) << kind;
    EXPECT_FALSE(c.resolve("vocab", "猫", ""));
}

// Base of the query tests. Each test replaces the rows of the sentences table with its own, so the
// expected lists depend on nothing else in the database.
class SentencesTest : public CorpusTest
{
protected:
    // `values` is the SQL text of the rows, each in parentheses. The INSERT names no columns, so a
    // row must give all five: id, Japanese text, two translations and length.
    Corpus with_sentences(const std::string &values)
    {
        return opened(database({"DELETE FROM sentences; INSERT INTO sentences VALUES " + values + ";"}));
    }
    // Reduces a result to its ids in order. A failed query becomes a single "error: ..." entry, so
    // a comparison shows the message instead of reading a value that is not there.
    static std::vector<std::string> ids(const Result<std::vector<types::Sentence>> &sentences)
    {
        if (!sentences)
            return {"error: " + sentences.error().display()};
        std::vector<std::string> out;
        for (const auto &s : *sentences)
            out.push_back(s.id);
        return out;
    }
};

// The three rows with a real translation come first. `blank` has only spaces as its translation
// and ranks with the untranslated `plain`, ahead of it because 20 is shorter than 30.
TEST_F(SentencesTest, RanksTranslatedThenInsideTheWindowThenShorter)
{
    const Corpus c = with_sentences("('long', '本を読む" + std::string(60, 'x') +
                                    "', 'Đọc sách', NULL, 70),"
                                    "('short', '本を読んだ', ' vi ', 'read', 10),"
                                    "('plain', '本です', NULL, NULL, 30),"
                                    "('blank', '本だ', '   ', NULL, 20),"
                                    "('nolen', '本か', 'có', NULL, NULL)");
    const std::vector<std::string> expected{"short", "nolen", "long", "blank", "plain"};
    EXPECT_EQ(ids(c.sentences_with("本", 10)), expected);
    // The limit cuts the ranked list, not the table: `long` was inserted first, yet it is the one
    // left out.
    EXPECT_EQ(ids(c.sentences_with("本", 2)), (std::vector<std::string>{"short", "nolen"}));
    // With a window of 50 to 80, `long` at 70 lies inside and moves to the front. `nolen` has no
    // length and now comes before `short`, the reverse of the order above.
    EXPECT_EQ(ids(c.sentences_matching({"本", 10, 50, 80})),
              (std::vector<std::string>{"long", "nolen", "short", "blank", "plain"}));
    // The cached statement serves every call afresh.
    EXPECT_EQ(ids(c.sentences_with("読", 10)), (std::vector<std::string>{"short", "long"}));
}

// Each special character has a decoy row that an unescaped LIKE pattern would also match: 500円です
// for "50%", and axb for "_".
TEST_F(SentencesTest, MatchesTheFragmentLiterally)
{
    const Corpus c =
        with_sentences("('pct', '割引50%です', 'vi', NULL, 9), ('digits', '500円です', 'vi', NULL, 9),"
                       "('under', 'a_b', 'vi', NULL, 9), ('plainab', 'axb', 'vi', NULL, 9),"
                       "('slash', 'a\\b', 'vi', NULL, 9), ('space', 'この 本', 'vi', NULL, 9),"
                       "('nospace', 'この本', 'vi', NULL, 9)");
    EXPECT_EQ(ids(c.sentences_with("50%", 10)), (std::vector<std::string>{"pct"}));
    EXPECT_EQ(ids(c.sentences_with("_", 10)), (std::vector<std::string>{"under"}));
    // The fragment is a single backslash, which is the escape character itself and so must be
    // escaped in the pattern too.
    EXPECT_EQ(ids(c.sentences_with("\\", 10)), (std::vector<std::string>{"slash"}));
    // The leading space belongs to the fragment, so この本 without a space does not match.
    EXPECT_EQ(ids(c.sentences_with(" 本", 10)), (std::vector<std::string>{"space"}));
    EXPECT_EQ(ids(c.sentences_with("AXB", 10)), (std::vector<std::string>{"plainab"})); // ASCII ignores case
    // A blank fragment or a limit of zero is a success with an empty list, not an error.
    for (const auto &[fragment, limit] : {std::pair{"", 5}, {"   ", 5}, {"本", 0}})
        EXPECT_TRUE(c.sentences_with(fragment, limit)->empty());
}

TEST_F(SentencesTest, UnusableRowsFailOrAreSkipped)
{
    // The bytes e3 ff are no UTF-8: e3 opens a three-byte character and ff cannot occur in one.
    // The other odd rows have a NULL text, a number as id, a number as text and a NULL id.
    const Corpus c =
        with_sentences("('a', '本', 'vi', NULL, 9), ('b', NULL, 'vi', NULL, 9), (5, '本2', NULL, NULL, 9),"
                       "('c', CAST(x'e3ff' AS TEXT), NULL, NULL, 9), ('d', 42, NULL, NULL, 9),"
                       "(NULL, '本3', NULL, NULL, 9)");
    // One matching row with a NULL id fails the whole query, although the other matches are
    // readable.
    const auto failed = c.sentences_with("本", 10); // the row without an id
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().display(),
              "lỗi CSDL: column `id` of table `sentences`: found NULL, expected TEXT");

    // The walk over the Japanese texts does not depend on the id, so 本3 is seen here. The number
    // 42 arrives as text.
    std::vector<std::string> seen;
    ASSERT_TRUE(c.for_each_sentence_ja([&](std::string_view ja) { seen.emplace_back(ja); }));
    EXPECT_EQ(seen, (std::vector<std::string>{"本", "本2", "42", "本3"})); // NULL and bad bytes skipped

    // The corpus still opens without the table. Only the queries that need it fail.
    const Corpus none = opened(database({"DROP TABLE sentences;"}));
    EXPECT_FALSE(none.for_each_sentence_ja([](std::string_view) {}));
    EXPECT_FALSE(none.sentences_with("本", 3));
}

} // namespace
} // namespace tanviro::corpus::testing
