/*
 * Checks the lesson workspace's rules on small lessons built in memory: which tabs appear and in
 * what order, which body a selection shows, how labels read and where a word stands. lessonOf
 * makes the lessons, and the larger tests run tables of named cases through the functions. The
 * expected texts are the English source strings, which Qt's translate returns when no translator
 * is installed.
 */
#include "lesson/workspace_rules.h"
#include "study/study_rules.h"

#include <gtest/gtest.h>

namespace tanviro::lesson {
namespace {

// Words get the ids w1, w2 and so on, because positions are found by id. Kanji, grammar and
// questions are default entries, as the tab rules read only how many there are.
LessonWorkspaceDTO lessonOf(int words, int kanji, int grammar, bool reading, int questions)
{
    LessonWorkspaceDTO lesson;
    for (int i = 0; i < words; ++i) {
        LessonVocabItemDTO word;
        word.id = QStringLiteral("w%1").arg(i + 1);
        lesson.vocab.push_back(word);
    }
    lesson.kanji.resize(static_cast<size_t>(kanji));
    lesson.grammar.resize(static_cast<size_t>(grammar));
    if (reading)
        lesson.reading = LessonReadingDTO{};
    lesson.quiz.resize(static_cast<size_t>(questions));
    return lesson;
}

struct TabsCase
{
    // Printed when the case fails, since all cases share one EXPECT line.
    const char *name;
    LessonWorkspaceDTO lesson;
    // Passed beside the lesson because lessonTabs takes the number of patterns as its own
    // argument.
    qsizetype patterns;
    std::vector<LessonTab> expected;
};

TEST(LessonTabs, EachTabShowsOnlyWhenTheLessonHasItsContent)
{
    using K = TabKind;
    const TabsCase cases[] = {
        {"words and grammar",
         lessonOf(3, 0, 2, false, 0),
         0,
         {{K::vocabulary, "Vocabulary", 3}, {K::grammar, "Grammar", 2}}},
        {"a reading has no count", lessonOf(0, 0, 0, true, 0), 0, {{K::reading, "Reading", 0}}},
        {"eleven questions", lessonOf(0, 0, 0, false, 11), 0, {{K::quiz, "Quiz", 11}}},
        {"everything, in order",
         lessonOf(1, 2, 3, true, 4),
         5,
         {{K::vocabulary, "Vocabulary", 1},
          {K::kanji, "Kanji", 2},
          {K::grammar, "Grammar", 3},
          {K::patterns, "Sentence patterns", 5},
          {K::reading, "Reading", 0},
          {K::quiz, "Quiz", 4}}},
        {"an empty lesson", lessonOf(0, 0, 0, false, 0), 0, {}},
    };
    // Compares whole lists, so a wrong order, title or count fails as well as a missing tab.
    for (const TabsCase &c : cases)
        EXPECT_EQ(lessonTabs(&c.lesson, c.patterns), c.expected) << c.name;
    // Without a lesson the four patterns must not bring up a tab of their own.
    EXPECT_TRUE(lessonTabs(nullptr, 4).empty());
}

TEST(LessonTabs, ASelectionPastTheListShowsTheFirstBody)
{
    // Gives two tabs, vocabulary at 0 and grammar at 1, so 5 and -1 both lie outside the list and
    // fall back to vocabulary.
    const LessonWorkspaceDTO lesson = lessonOf(3, 0, 2, false, 0);
    const auto tabs = lessonTabs(&lesson, 0);
    EXPECT_EQ(bodyTab(tabs, 1), TabKind::grammar);
    EXPECT_EQ(bodyTab(tabs, 5), TabKind::vocabulary);
    EXPECT_EQ(bodyTab(tabs, -1), TabKind::vocabulary);
    EXPECT_EQ(bodyTab({}, 0), std::nullopt);
}

TEST(LessonTabs, LabelsAndTitle)
{
    EXPECT_EQ(tabAccessibleLabel({TabKind::vocabulary, "Vocabulary", 12}), "Vocabulary, 12 items");
    EXPECT_EQ(tabAccessibleLabel({TabKind::reading, "Reading", 0}), "Reading");
    EXPECT_EQ(study::lessonTitle(12, QStringLiteral("N5")), QStringLiteral("Lesson 12 \u00B7 N5"));
}

TEST(VocabPositions, PositionsAndSteps)
{
    const LessonWorkspaceDTO one = lessonOf(1, 0, 0, false, 0);
    const LessonWorkspaceDTO three = lessonOf(3, 0, 0, false, 0);
    const struct
    {
        const char *name;
        const std::vector<LessonVocabItemDTO> *words;
        QString id;
        VocabPosition expected;
        QString text;
    } cases[] = {
        {"no lesson", nullptr, "w1", {0, 0}, "1/0"},       {"one word", &one.vocab, "w1", {0, 1}, "1/1"},
        {"first", &three.vocab, "w1", {0, 3}, "1/3"},      {"last", &three.vocab, "w3", {2, 3}, "3/3"},
        {"unknown id", &three.vocab, "w9", {0, 3}, "1/3"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(vocabPosition(c.words, c.id), c.expected) << c.name;
        EXPECT_EQ(positionText(vocabPosition(c.words, c.id)), c.text) << c.name;
    }
    // The first word carrying an id gives the position.
    LessonWorkspaceDTO twice = lessonOf(3, 0, 0, false, 0);
    // The ids are now w1, w2, w2, so the search must stop at index 1 and not reach 2.
    twice.vocab[2].id = QStringLiteral("w2");
    EXPECT_EQ(vocabPosition(&twice.vocab, QStringLiteral("w2")), (VocabPosition{1, 3}));

    // Steps inside the list succeed; those past either end, and any step in an empty list, give no
    // target.
    EXPECT_EQ(jumpTarget(3, 0, 1), 1);
    EXPECT_EQ(jumpTarget(3, 2, -1), 1);
    EXPECT_EQ(jumpTarget(3, 0, -1), std::nullopt);
    EXPECT_EQ(jumpTarget(3, 2, 1), std::nullopt);
    EXPECT_EQ(jumpTarget(1, 0, 1), std::nullopt);
    EXPECT_EQ(jumpTarget(0, 0, 1), std::nullopt);
}

} // namespace
} // namespace tanviro::lesson
