/*
 * Checks the lesson card and quiz rules with plain values, without a model or a screen. The cases
 * sit at the edges: empty and blank texts, the tenth and eleventh question, and correct answers
 * outside the options. Expected texts are the English source texts, so they hold while no
 * translator is installed.
 */
#include "lesson/lesson_card_rules.h"

#include <gtest/gtest.h>

namespace tanviro::lesson {
namespace {

// Takes UTF-8 literals, so an empty string stands for a reading or radical that the line leaves
// out.
LessonKanjiItemDTO kanjiOf(const char *on, const char *kun, qint64 strokes, const char *radical)
{
    LessonKanjiItemDTO kanji;
    kanji.ch = QStringLiteral("日");
    kanji.on = QString::fromUtf8(on);
    kanji.kun = QString::fromUtf8(kun);
    kanji.strokes = strokes;
    kanji.radical = QString::fromUtf8(radical);
    return kanji;
}

// Sets the character alone, the one field chosenKanji compares.
KanjiDTO recordOf(const char *ch)
{
    KanjiDTO kanji;
    kanji.ch = QString::fromUtf8(ch);
    return kanji;
}

TEST(LessonKanjiCard, ReadingLine)
{
    // Blank texts are kept as they are: in the last case the five spaces after "On:" are one from
    // the label, one from the reading and three from the separator. A count of 0 takes the plural
    // form.
    const struct
    {
        LessonKanjiItemDTO kanji;
        const char *line;
    } cases[] = {
        {kanjiOf("ニチ", "ひ", 4, "日"), "On: ニチ   Kun: ひ   4 strokes   Radical 日"},
        {kanjiOf("", "", 4, ""), "4 strokes"},
        {kanjiOf("", "", 0, ""), "0 strokes"},
        {kanjiOf("", "ひと", 2, "  "), "Kun: ひと   2 strokes   Radical   "},
        {kanjiOf(" ", "", 5, ""), "On:     5 strokes"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(readingLine(c.kanji), QString::fromUtf8(c.line)) << c.line;
}

TEST(LessonKanjiCard, TheLookUpOpensTheExactRecordElseTheFirst)
{
    EXPECT_EQ(chosenKanji({recordOf("明"), recordOf("日")}, QStringLiteral("日")), 1u)
        << "exact match second";
    EXPECT_EQ(chosenKanji({recordOf("明"), recordOf("月")}, QStringLiteral("日")), 0u) << "no exact match";
    EXPECT_EQ(chosenKanji({}, QStringLiteral("日")), std::nullopt) << "empty list";
    EXPECT_EQ(chosenKanji({recordOf("日"), recordOf("日")}, QStringLiteral("日")), 0u) << "the first of two";
}

TEST(LessonQuiz, ShownQuestionsAndTheCountLine)
{
    EXPECT_EQ(shownQuestionCount(0), 0);
    EXPECT_EQ(shownQuestionCount(10), 10);
    EXPECT_EQ(quizCountLine(10), QString());
    // The first total above the limit: one question is left out and the count line appears.
    EXPECT_EQ(shownQuestionCount(11), 10);
    EXPECT_EQ(quizCountLine(11), QString::fromUtf8("10/11 questions \u2014 retry for a new set"));
    EXPECT_EQ(quizCountLine(0), QString());
}

TEST(LessonQuiz, AnswerRowStates)
{
    using R = AnswerRow;
    // Both pick and correct count from 0. A correct value of -1 or 7 matches none of the four
    // options, so a picked row shows as wrong and no row as right.
    const struct
    {
        const char *what;
        std::optional<qsizetype> pick;
        qint64 correct;
        std::vector<AnswerRow> rows; // one per option of four
    } cases[] = {
        {"no pick", std::nullopt, 1, {R::open, R::open, R::open, R::open}},
        {"right picked", 1, 1, {R::other, R::right, R::other, R::other}},
        {"wrong picked", 3, 1, {R::other, R::right, R::other, R::pickedWrong}},
        {"correct 0 is the first", 0, 0, {R::right, R::other, R::other, R::other}},
        {"correct -1", 2, -1, {R::other, R::other, R::pickedWrong, R::other}},
        {"correct 7 of 4", 0, 7, {R::pickedWrong, R::other, R::other, R::other}},
        {"correct -1, no pick", std::nullopt, -1, {R::open, R::open, R::open, R::open}},
    };
    for (const auto &c : cases) {
        // Indexes rows without a bounds check, so every case has to list four states.
        for (qsizetype option = 0; option < 4; ++option) {
            EXPECT_EQ(answerRowState(c.pick, option, c.correct), c.rows[static_cast<size_t>(option)])
                << c.what << ", option " << option;
        }
    }
}

TEST(LessonQuiz, OnlyTheFirstPickOfAnOptionTheQuestionHasCounts)
{
    EXPECT_TRUE(acceptsPick(std::nullopt, 0, 4));
    EXPECT_TRUE(acceptsPick(std::nullopt, 3, 4));
    // Option 1 is within range, so only the earlier pick can refuse it.
    EXPECT_FALSE(acceptsPick(2, 1, 4)) << "a second pick";
    EXPECT_FALSE(acceptsPick(std::nullopt, 4, 4)) << "past the options";
    EXPECT_FALSE(acceptsPick(std::nullopt, -1, 4));
    EXPECT_FALSE(acceptsPick(std::nullopt, 0, 0)) << "no options: never answered";
}

} // namespace
} // namespace tanviro::lesson
