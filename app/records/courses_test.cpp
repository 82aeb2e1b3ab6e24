/*
 * Checks how course and lesson records decode from JSON, encode back to it and turn into
 * dictionary records. The constants at the top are small objects that decode as they stand; the
 * tests derive their inputs from them by setting or dropping a key, so a case shows just what it
 * changes. One table covers which keys are required and where a failure is reported, and the later
 * tests look at decoded values and encoded keys.
 */
#include "records/courses.h"

#include "coding/decode_test_support.h"

#include <gtest/gtest.h>

namespace tanviro {
namespace {

using namespace tanviro::testing;

// The example texts are empty but present: both keys are required, and dropping ex_vi makes the
// word fail to decode. The optional keys, such as the mnemonic, are left out.
const Json vocabItem = Json::parse(R"({
  "id": "101", "expr": "先生", "reading": "せんせい", "hv": "TIÊN SINH", "meaning": "giáo viên",
  "ex_ja": "", "ex_vi": ""
})");

const Json kanjiItem = Json::parse(R"({
  "ch": "先", "hv": "TIÊN", "on": "セン", "kun": "さき", "strokes": 6, "radical": "儿", "meaning": "trước",
  "mnemonic": ""
})");

const Json grammarItem = Json::parse(R"({
  "id": "g1", "pattern": "〜てください", "meaning": "hãy ...", "usage": "…", "formula": "V-て + ください",
  "examples": []
})");

// The four lists must be present even when empty, while the reading text is optional and so is
// missing here.
const Json workspace = Json::parse(R"({
  "course_id": "n5-1", "lesson_no": 1, "title": "Bài 1", "description_vi": "…", "is_review_block": false,
  "vocab": [], "kanji": [], "grammar": [], "quiz": []
})");

const Json pattern = Json::parse(R"({
  "id": 5, "level": "N5", "category": "c", "pattern_name": "p", "formula_structure": "f", "sentence_ja": "…",
  "sentence_vi": "…"
})");

TEST(CourseRecords, DecodeFollowsTheRequiredAndOptionalRules)
{
    // A case with a fourth value must fail at that path; one without it must decode. A wrongly
    // typed value is reported under its own key ("strokes"), but a missing key is reported at the
    // object that lacks it: "quiz[0]" for a question without explain, "<top>" for the outermost
    // object.
    runDecodeCases({
        {"course", decoderOf<CourseSummaryDTO>(),
         Json::parse(
             R"({"id": "n5-1", "level": "N5", "title": "t", "description_vi": "d", "total_lessons": 20,
                         "vocab_count": 1, "kanji_count": 2, "grammar_count": 3})")},
        {"lesson row with a text review flag", decoderOf<CourseLessonDTO>(),
         Json::parse(
             R"({"lesson_no": 1, "title": "t", "description_vi": "d", "vocab_count": 1, "kanji_count": 2,
                         "grammar_count": 3, "is_review_block": "no"})"),
         "is_review_block"},
        {"empty workspace", decoderOf<LessonWorkspaceDTO>(), workspace},
        {"workspace with null reading", decoderOf<LessonWorkspaceDTO>(), with(workspace, "reading", nullptr)},
        {"workspace whose reading lacks audio_text", decoderOf<LessonWorkspaceDTO>(),
         with(workspace, "reading", {{"title", "t"}, {"passage_ja", "…"}, {"passage_vi", "…"}}), "reading"},
        {"workspace without quiz", decoderOf<LessonWorkspaceDTO>(), without(workspace, "quiz"), "<top>"},
        {"workspace with a quiz question lacking explain", decoderOf<LessonWorkspaceDTO>(),
         with(workspace, "quiz", Json::array({{{"q", "?"}, {"options", {"a"}}, {"correct", 0}}})), "quiz[0]"},
        {"workspace with a word lacking ex_vi", decoderOf<LessonWorkspaceDTO>(),
         with(workspace, "vocab", Json::array({without(vocabItem, "ex_vi")})), "vocab[0]"},
        {"workspace with a grammar example lacking vi", decoderOf<LessonWorkspaceDTO>(),
         with(workspace, "grammar",
              Json::array({with(grammarItem, "examples", Json::array({{{"ja", "…"}}}))})),
         "grammar[0].examples[0]"},
        {"kanji item with a text stroke count", decoderOf<LessonKanjiItemDTO>(),
         with(kanjiItem, "strokes", "6"), "strokes"},
        {"pattern with required keys only", decoderOf<SentencePatternDTO>(), pattern},
        {"pattern without formula_structure", decoderOf<SentencePatternDTO>(),
         without(pattern, "formula_structure"), "<top>"},
    });
}

TEST(CourseRecords, QuizCountsItsAnswerFromZeroAndRoundTrips)
{
    // Every part of the workspace except grammar is filled, so the round trip below passes through
    // nested records and not just empty lists.
    const Json full = with(
        with(
            with(with(workspace, "quiz",
                      Json::array({{{"q", "?"}, {"options", {"a", "b"}}, {"correct", 0}, {"explain", "…"}}})),
                 "vocab", Json::array({vocabItem})),
            "kanji", Json::array({kanjiItem})),
        "reading", {{"title", "t"}, {"passage_ja", "…"}, {"passage_vi", "…"}, {"audio_text", "…"}});
    const LessonWorkspaceDTO lesson = LessonWorkspaceDTO::fromJson(full);
    EXPECT_EQ(lesson.quiz[0].correct, 0);
    // Going through dumped text proves that the written JSON itself carries everything operator==
    // compares.
    EXPECT_EQ(LessonWorkspaceDTO::fromJson(Json::parse(lesson.toJson().dump())), lesson);
}

TEST(CourseRecords, LessonKanjiBecomesADictionaryKanji)
{
    // Zero strokes and an empty kun text stand for "not given", and the base item's mnemonic is
    // empty too; the checks below expect none or an empty list for each.
    const KanjiDTO sparse =
        LessonKanjiItemDTO::fromJson(with(with(kanjiItem, "strokes", 0), "kun", "")).toKanjiDTO("N5");
    EXPECT_EQ(sparse.level, "N5");
    EXPECT_FALSE(sparse.strokes.has_value());
    EXPECT_TRUE(sparse.kunReadings.isEmpty());
    EXPECT_FALSE(sparse.mnemonicVi.has_value());
    EXPECT_EQ(sparse.radicals, QStringList{"儿"});
    // A lesson item carries no English meaning, so there is nothing to fill this list with.
    EXPECT_TRUE(sparse.meaningsEn.isEmpty());

    const KanjiDTO full = LessonKanjiItemDTO::fromJson(with(kanjiItem, "on", "セン, ゼン")).toKanjiDTO("N4");
    EXPECT_EQ(full.strokes, 6);
    // The on text is kept whole as a single entry; it is not split at the comma.
    EXPECT_EQ(full.onReadings, QStringList{"セン, ゼン"});
    EXPECT_EQ(full.hanViet, QStringList{"TIÊN"});
    EXPECT_EQ(full.meaningsVi, QStringList{"trước"});
}

TEST(CourseRecords, SentencePatternLeavesOutAbsentOptionals)
{
    // The vector comparison also fixes the key order, which follows the record and is not
    // alphabetical. Absent optionals must leave no key at all, not a null.
    EXPECT_EQ(keysOf(SentencePatternDTO::fromJson(pattern).toJson()),
              (std::vector<std::string>{"id", "level", "category", "pattern_name", "formula_structure",
                                        "sentence_ja", "sentence_vi"}));
}

} // namespace
} // namespace tanviro
