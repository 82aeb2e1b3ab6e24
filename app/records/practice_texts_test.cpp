/*
 * Tests decoding and encoding of the exam and practice-text records. Minimal valid JSON samples
 * sit at the top, mostly with the optional keys left out, and the tests derive broken or altered
 * variants from them with with() and without(). One test covers which inputs decode and where an
 * error is reported, one the change from a 1-based answer to a 0-based position, and one what is
 * written back.
 */
#include "records/exam.h"
#include "records/practice_texts.h"

#include "coding/decode_test_support.h"

#include <gtest/gtest.h>

#include <limits>

namespace tanviro {
namespace {

using namespace tanviro::testing;

// The correct_answer of an exam question counts from 1, so 1 means the first option, whereas
// answer_index in the practice texts below counts from 0.
const Json examQuestion = Json::parse(R"({
  "id": 11, "level": "N3", "task": "kanji_reading", "task_label": "Đọc kanji", "question_title": "問題1",
  "question": "学生", "options": ["がくせい", "がっせい", "がくしょう", "かくせい"], "correct_answer": 1,
  "explanation_vi": "..."
})");

const Json comprehension =
    Json::parse(R"({"q_no": 1, "question_ja": "何？", "options": ["A", "B"], "answer_index": 0})");

// The questions key is present though empty because it is required; dropping it is one of the
// failing cases below.
const Json passage = Json::parse(R"({
  "id": "r1", "level": "N4", "genre": "letter", "topic": "family", "passage_ja": "…", "questions": []
})");

const Json listening = Json::parse(R"({
  "id": "l1", "level": "N5", "type_name": "課題理解", "situation_vi": "…", "script_ja": "…", "script_vi": "…",
  "options": ["1", "2"], "answer_index": 0, "explanation_vi": "…"
})");

const Json turn = Json::parse(R"({"speaker": "A", "text_ja": "こんにちは", "text_vi": "Xin chào"})");

const Json conversation = Json::parse(R"({
  "id": "c1", "level": "N5", "category_name": "Chào hỏi", "title": "Gặp nhau", "situation_vi": "…",
  "turns": [], "key_points_vi": []
})");

TEST(ExamAndPracticeRecords, DecodeFollowsTheRequiredAndOptionalRules)
{
    // A case with a fourth value must fail with that error path; one without it must decode. A
    // missing key is reported at the object that lacks it, hence <top> or questions[0], while a
    // value of the wrong type is reported at the field itself, as in count or [1].correct_answer.
    runDecodeCases({
        {"task summary", decoderOf<ExamTaskSummaryDTO>(),
         Json{{"task", "t"}, {"task_label", "T"}, {"count", 3}}},
        {"task summary with fractional count", decoderOf<ExamTaskSummaryDTO>(),
         Json{{"task", "t"}, {"task_label", "T"}, {"count", 3.5}}, "count"},
        {"exam question without context and key", decoderOf<ExamQuestionDTO>(), examQuestion},
        {"exam question without options", decoderOf<ExamQuestionDTO>(), without(examQuestion, "options"),
         "<top>"},
        {"exam list with one bad question", decoderOf<std::vector<ExamQuestionDTO>>(),
         Json::array({examQuestion, with(examQuestion, "correct_answer", "1")}), "[1].correct_answer"},
        {"passage with no questions", decoderOf<ReadingPassageDTO>(), passage},
        {"passage without questions", decoderOf<ReadingPassageDTO>(), without(passage, "questions"), "<top>"},
        {"passage with a broken question", decoderOf<ReadingPassageDTO>(),
         with(passage, "questions", Json::array({without(comprehension, "answer_index")})), "questions[0]"},
        {"listening exercise", decoderOf<ListeningPassageDTO>(), listening},
        {"listening exercise without explanation", decoderOf<ListeningPassageDTO>(),
         without(listening, "explanation_vi"), "<top>"},
        {"turn without reading", decoderOf<DialogueTurnDTO>(), turn},
        {"conversation list with a turn lacking text_vi", decoderOf<std::vector<ConversationDTO>>(),
         Json::array({with(conversation, "turns", Json::array({turn, without(turn, "text_vi")}))}),
         "[0].turns[1]"},
        {"conversation without cultural tips", decoderOf<ConversationDTO>(), conversation},
        {"conversation without key points", decoderOf<ConversationDTO>(),
         without(conversation, "key_points_vi"), "<top>"},
    });
}

// The position is the answer less one, so 1 gives 0 and 4 gives 3. An answer of 0 gives -1, which
// is no valid option, so callers must check the range before indexing.
TEST(ExamAndPracticeRecords, CorrectIndexCountsFromZero)
{
    EXPECT_EQ(ExamQuestionDTO::fromJson(examQuestion).correctIndex(), 0);
    EXPECT_EQ(ExamQuestionDTO::fromJson(with(examQuestion, "correct_answer", 4)).correctIndex(), 3);
    EXPECT_EQ(ExamQuestionDTO::fromJson(with(examQuestion, "correct_answer", 0)).correctIndex(), -1);
    // The lowest 64-bit answer must not overflow into a valid position.
    const qint64 lowest = std::numeric_limits<qint64>::min();
    // Subtracting one from the lowest value would leave the 64-bit range, so it has to come back
    // unchanged and still negative.
    EXPECT_EQ(ExamQuestionDTO::fromJson(with(examQuestion, "correct_answer", lowest)).correctIndex(), lowest);
}

TEST(ExamAndPracticeRecords, OptionalKeysAreLeftOutAndRoundTripsAreEqual)
{
    const ExamQuestionDTO question = ExamQuestionDTO::fromJson(examQuestion);
    EXPECT_FALSE(question.toJson().contains("context_text"));
    EXPECT_FALSE(question.toJson().contains("key_ref"));
    // Going through dump() and parse() tests the text form as well as the JSON tree.
    EXPECT_EQ(ExamQuestionDTO::fromJson(Json::parse(question.toJson().dump())), question);

    const auto encoded = ComprehensionQuestionDTO::fromJson(comprehension).toJson();
    // This pins both the key order, which follows the field table, and the absence of the unset
    // question_vi and explanation_vi.
    EXPECT_EQ(keysOf(encoded), (std::vector<std::string>{"q_no", "question_ja", "options", "answer_index"}));

    const ReadingPassageDTO a =
        ReadingPassageDTO::fromJson(with(passage, "questions", Json::array({comprehension})));
    ReadingPassageDTO b = ReadingPassageDTO::fromJson(Json::parse(a.toJson().dump()));
    EXPECT_EQ(a, b);
    // Changing one option deep inside a question shows that passage equality compares the nested
    // questions too.
    b.questions[0].options[1] = "C";
    EXPECT_NE(a, b);
}

} // namespace
} // namespace tanviro
