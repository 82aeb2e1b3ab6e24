/*
 * Checks the JSON text that export_ledger returns for hand-built courses. The first test compares
 * raw substrings, because indentation, key order and escapes are lost once the text is parsed. The
 * second parses the text again and reads values back. The last covers the fallback for text that
 * JSON cannot carry.
 */
#include "curriculum/ledger.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace tanviro::curriculum::ledger {
namespace {

TEST(Ledger, EmptyCourseWritesEveryKeyInByteOrder)
{
    BuiltCourse course;
    course.report.warnings_vi = {"say \"hi\"\nthen\x01"};
    const std::string text = export_ledger(course);
    EXPECT_TRUE(text.ends_with("}\n"));
    EXPECT_FALSE(text.ends_with("\n\n"));
    EXPECT_TRUE(text.starts_with("{\n  \"build_digest\": \"\",\n  \"builder_version\": 1,\n"));
    EXPECT_NE(text.find("  \"lessons\": [],\n"), std::string::npos);
    EXPECT_NE(text.find("  \"slot_count\": 0,\n  \"title_vi\": \"\"\n}"), std::string::npos);
    EXPECT_NE(text.find("\"say \\\"hi\\\"\\nthen\\u0001\""), std::string::npos);
    EXPECT_NE(text.find("\"report\": {\n    \"display_tier_hv_en\": 0,"), std::string::npos);
}

TEST(Ledger, LessonsCountTheirItemsAndWriteAbsentNumbersAsNull)
{
    BuiltCourse course;
    Lesson review;
    review.kind = LessonKind::review;
    review.lesson_no = 1;
    LessonItem kanji;
    kanji.item = ItemRef{ItemType::kanji, "日", ""};
    kanji.role = Role::spiral;
    LessonItem word;
    word.corpus_id = -4;
    word.item = ItemRef{ItemType::vocab, "日本", "にほん"};
    word.slot = 1;
    review.items = {kanji, word};
    Lesson study;
    study.study_no = 1;
    study.lesson_no = 2;
    course.lessons = {review, study};

    const auto document = nlohmann::json::parse(export_ledger(course));
    EXPECT_EQ(document["slot_count"], 2);
    const auto &first = document["lessons"][0];
    EXPECT_TRUE(first["study_no"].is_null());
    EXPECT_EQ(document["lessons"][1]["study_no"], 1);
    EXPECT_EQ(first["n_vocab"], 1);
    EXPECT_EQ(first["n_kanji"], 1);
    EXPECT_EQ(first["n_grammar"], 0);
    EXPECT_TRUE(first["items"][0]["corpus_id"].is_null());
    EXPECT_EQ(first["items"][0]["disambiguator"], "");
    EXPECT_EQ(first["items"][0]["role"], "spiral");
    EXPECT_EQ(first["items"][1]["corpus_id"], -4);
    // nlohmann::json keeps object keys sorted after parsing, so these two lines pin the smallest
    // and largest key names, not their order in the text.
    EXPECT_EQ(first["items"][0].begin().key(), "content_hash");
    EXPECT_EQ((--first["items"][0].end()).key(), "tier");
}

TEST(Ledger, TextThatIsNotUtf8GivesAnEmptyObject)
{
    BuiltCourse course;
    // The byte 0xFF occurs nowhere in valid UTF-8, so one bad title replaces the whole document
    // with the fallback.
    course.title_vi = "\xff";
    EXPECT_EQ(export_ledger(course), "{}\n");
}

} // namespace
} // namespace tanviro::curriculum::ledger
