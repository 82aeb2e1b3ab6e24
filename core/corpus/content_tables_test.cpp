// The five content tables: their rows, JSON columns, warnings and folded texts.
#include "corpus_test_support.h"

namespace tanviro::corpus::testing {
namespace {

TEST_F(CorpusTest, LoadsConversationsWithTheirTurnsAndWarnings)
{
    const Corpus c = opened(database());
    // A fatal assertion, because the lines below index the vector and would read out of bounds if
    // rows were lacking.
    ASSERT_EQ(c.conversations.size(), 3u);
    const ConversationDialogue &shop = c.conversations[0];
    ASSERT_EQ(shop.turns.size(), 2u);
    EXPECT_FALSE(shop.turns[0].reading);
    EXPECT_EQ(shop.turns[1].reading, "はい");
    EXPECT_EQ(shop.key_points, (std::vector<std::string>{"ください"}));
    // Two turns and no cultural tips: the folded text ends with two spaces.
    EXPECT_EQ(shop.folded, "o cua hang mua sam mua tao りんごを ください cho toi tao はい vang  ");

    EXPECT_TRUE(c.conversations[1].turns.empty());      // "[]": no warning
    EXPECT_TRUE(c.conversations[1].key_points.empty()); // not JSON: silently empty
    EXPECT_EQ(c.conversations[1].folded, "trong mua sam khong co  meo");
    EXPECT_TRUE(c.conversations[2].turns.empty()); // a turn without text_vi

    // Warnings in load order: reading passages, listening items, then conversations.
    ASSERT_EQ(c.load_warnings.size(), 3u) << ::testing::PrintToString(c.load_warnings);
    // Only the prefix is compared here, which leaves the decoder's wording free; the conversation
    // warning below is pinned in full, with its line and column.
    EXPECT_TRUE(c.load_warnings[0].starts_with("comprehension_reading[r2].questions_json hỏng: "));
    EXPECT_TRUE(c.load_warnings[1].starts_with("comprehension_listening[l2].options_json hỏng: "));
    EXPECT_EQ(c.load_warnings[2],
              "conversations[c3].turns_json hỏng: missing field `text_vi` at line 1 column 30");
}

// The text "null" is valid JSON but no list of turns, and the empty text is not JSON at all. Both
// must end as an empty list with one warning each, and the rows must stay.
TEST_F(CorpusTest, ANullOrEmptyTurnsCellWarnsOnce)
{
    const Corpus c = opened(database({"UPDATE conversations SET turns_json = 'null' WHERE id = 'c1';"
                                      "UPDATE conversations SET turns_json = '' WHERE id = 'c2';"}));
    EXPECT_TRUE(c.conversations[0].turns.empty());
    EXPECT_TRUE(c.conversations[1].turns.empty());
    // The three warnings of the unchanged data plus one each for c1 and c2. Reading and listening
    // take indices 0 and 1, then the conversations follow in row order: c1 at 2, c2 at 3 and c3 at
    // 4.
    ASSERT_EQ(c.load_warnings.size(), 5u);
    EXPECT_TRUE(c.load_warnings[2].starts_with("conversations[c1].turns_json hỏng: "));
    EXPECT_TRUE(c.load_warnings[3].starts_with("conversations[c2].turns_json hỏng: "));
}

TEST_F(CorpusTest, LoadsExamQuestionsAsStored)
{
    const Corpus c = opened(database());
    ASSERT_EQ(c.exam_questions.size(), 3u);
    const ExamQuestion &first = c.exam_questions[0];
    EXPECT_EQ(first.id, 1);
    // There are four options, so 7 cannot name one of them; the loader must hand it on unchanged.
    EXPECT_EQ(first.correct_answer, 7); // not validated
    EXPECT_EQ(first.key_ref, "k1");
    const ExamQuestion &reading = c.exam_questions[1];
    // Index 3 is the last option column, which checks that the four columns keep their order.
    EXPECT_EQ(reading.options[3], "せいと");
    EXPECT_EQ(reading.context_text, "bối cảnh riêng");
    EXPECT_EQ(reading.folded, "doc 学生 がくせい がっせい がくしょう せいと giai thich");
    // The context text is not searchable.
    EXPECT_EQ(reading.folded.find("canh"), std::string::npos);
}

// Covers both passage tables, each with one row that decodes and one whose JSON column is rejected
// as a whole.
TEST_F(CorpusTest, LoadsPassagesAndTheirQuestions)
{
    const Corpus c = opened(database());
    ASSERT_EQ(c.reading_passages.size(), 2u);
    const ReadingPassage &letter = c.reading_passages[0];
    ASSERT_EQ(letter.questions.size(), 2u);
    EXPECT_EQ(letter.questions[0].options, (std::vector<std::string>{"a", "b"}));
    // A question without a translation is still accepted, and the field stays unset.
    EXPECT_FALSE(letter.questions[0].question_vi);
    EXPECT_EQ(letter.questions[1].q_no, 2);
    EXPECT_EQ(letter.questions[1].explanation_vi, "vì");
    EXPECT_EQ(letter.folded, "thu 手紙 buc thu");
    EXPECT_TRUE(c.reading_passages[1].questions.empty()); // a negative answer index
    // The trailing space is the separator before the missing translation, an empty last piece.
    EXPECT_EQ(c.reading_passages[1].folded, "ghi chu メモ ");

    ASSERT_EQ(c.listening_passages.size(), 2u);
    EXPECT_EQ(c.listening_passages[0].options.size(), 3u);
    EXPECT_EQ(c.listening_passages[0].folded, "hieu nhiem vu 駅で o nha ga o ga");
    EXPECT_TRUE(c.listening_passages[1].options.empty()); // a number among the strings
    // The index survives although the options of the same row were dropped, so it points at
    // nothing in this record.
    EXPECT_EQ(c.listening_passages[1].answer_index, 9);
}

TEST_F(CorpusTest, LoadsSentencePatterns)
{
    // Adds two rows to the three of the base data: one with an empty text and one with an empty
    // array as core_vocab_ids. The columns not named in the insert are left to the optional
    // readers.
    const Corpus c =
        opened(database({"INSERT INTO sentence_patterns (id, level, category, pattern_name,"
                         " formula_structure, core_vocab_ids, sentence_ja, sentence_vi)"
                         " VALUES (8, 'N3', 'x', 'x', 'x', '', 'x', 'x'), (9, 'N3', 'x', 'x', 'x',"
                         " '[]', 'x', 'x');"}));
    ASSERT_EQ(c.sentence_patterns.size(), 5u);
    const SentencePattern &basic = c.sentence_patterns[0];
    // The ids keep the order of the stored array.
    EXPECT_EQ(basic.core_vocab_ids, (std::vector<std::int64_t>{3, 1, 2})); // unsorted
    // The cell holds an object of no particular meaning, which shows that the text is passed
    // through without decoding.
    EXPECT_EQ(basic.furigana, R"({"not":"decoded"})");
    EXPECT_EQ(basic.grammar_id, 11);
    EXPECT_EQ(basic.lesson_no, 1);
    EXPECT_EQ(basic.folded, "khang dinh n は n です 学生です la hoc sinh dung lich su");
    // Starts at 1 because row 0 is the one with a usable list; `i` is printed to tell which of the
    // four cases failed.
    for (std::size_t i = 1; i < 5; ++i) // a fraction, NULL, an empty text, an empty array
        EXPECT_TRUE(c.sentence_patterns[i].core_vocab_ids.empty()) << i;
    // The three are those of the reading, listening and conversation rows in the base data, so a
    // fourth would mean that a bad core_vocab_ids cell is no longer silent.
    EXPECT_TRUE(c.load_warnings.size() == 3u); // none of these warn
}

} // namespace
} // namespace tanviro::corpus::testing
