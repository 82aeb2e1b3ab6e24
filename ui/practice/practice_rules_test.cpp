/*
 * Checks the practice rules as plain calls with fixed inputs, with no model or service behind
 * them. The cases lean towards the edges: unknown keys, no pick, an answer index outside the
 * options, a pick that is gone and empty lists. A rule changed on purpose needs its table or
 * expected numbers changed here.
 */
#include "practice/practice_rules.h"

#include <gtest/gtest.h>

using namespace tanviro::practice;

// The null QString stands for "all genres" and must match the table's empty key. "poem" has no row
// and comes back as it is. The labels are compared in English, so the test relies on no
// translation being installed.
TEST(PracticeRules, GenreLabelsNameTheFiveKeysAndShowAnUnknownOneRaw)
{
    const std::pair<QString, QString> cases[] = {{QString(), QStringLiteral("All")},
                                                 {QStringLiteral("short"), QStringLiteral("Short text")},
                                                 {QStringLiteral("medium"), QStringLiteral("Medium text")},
                                                 {QStringLiteral("long"), QStringLiteral("Long text")},
                                                 {QStringLiteral("info_search"), QStringLiteral("Lookup")},
                                                 {QStringLiteral("poem"), QStringLiteral("poem")}};
    for (const auto &[key, label] : cases)
        EXPECT_EQ(genreLabel(key), label) << key.toStdString();
    EXPECT_EQ(genreKeys().size(), 5);
}

// Without a pick even the right option, row 0 of answer 0, stays "neutral".
TEST(PracticeRules, OptionRowsFollowTheAnswerAndThePick)
{
    struct Case
    {
        std::optional<int> picked;
        int option;
        int answerIndex;
        const char *state;
    };
    const Case cases[] = {
        {std::nullopt, 0, 0, "neutral"},
        {std::nullopt, 1, 0, "neutral"},
        {0, 0, 0, "pickedRight"},
        {1, 0, 0, "correct"},
        {1, 1, 0, "pickedWrong"},
        {1, 2, 0, "missed"},
        // An answer index past the options leaves no row right.
        {0, 0, 7, "pickedWrong"},
        {0, 2, 7, "missed"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(optionState(c.picked, c.option, c.answerIndex), QLatin1String(c.state))
            << c.option << " of answer " << c.answerIndex;
}

// The answers {1: 0, 2: 1, 5: 1} match questions 1 and 5, while question 2 expects 2, so the score
// is 2. The gap between 2 and 5 shows that answers are looked up by number and not by position.
TEST(PracticeRules, CorrectCountCountsAnswersEqualToTheirIndexKeyedByNumber)
{
    const QList<AnsweredQuestion> questions = {{1, 0}, {2, 2}, {5, 1}};
    EXPECT_EQ(correctCount(questions, {}), 0);
    EXPECT_EQ(correctCount(questions, {{1, 0}, {2, 1}, {5, 1}}), 2);
    EXPECT_EQ(correctCount(questions, {{3, 0}}), 0) << "an answer of no listed question counts nothing";
    EXPECT_EQ(correctCount({}, {}), 0);
}

// The two functions agree while the pick is empty or still listed, and for an empty list; they
// part for "z", which gives 0 for the detail and -1 for the mark.
TEST(PracticeRules, TheDetailShowsThePickedItemOrTheFirstAndTheListMarksOnlyAPickStillThere)
{
    const QStringList ids = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    EXPECT_EQ(shownIndex(ids, QString()), 0);
    EXPECT_EQ(markedIndex(ids, QString()), 0);
    EXPECT_EQ(shownIndex(ids, QStringLiteral("c")), 2);
    EXPECT_EQ(markedIndex(ids, QStringLiteral("c")), 2);
    // The picked item is gone after a reload: the first is shown, none marked.
    EXPECT_EQ(shownIndex(ids, QStringLiteral("z")), 0);
    EXPECT_EQ(markedIndex(ids, QStringLiteral("z")), -1);
    EXPECT_EQ(shownIndex({}, QString()), -1);
    EXPECT_EQ(markedIndex({}, QString()), -1);
}

// A name seen again takes its old number even when another name came between, as the second "a"
// does after "A".
TEST(PracticeRules, GroupsAreNumberedByFirstSightAndCaseOrEmptinessMakesAGroupOfItsOwn)
{
    EXPECT_EQ(firstSeenGroups({"A", "B", "A", "C"}), (QList<int>{0, 1, 0, 2}));
    EXPECT_EQ(firstSeenGroups({"a", "A", "a"}), (QList<int>{0, 1, 0}));
    EXPECT_EQ(firstSeenGroups({"", "A", ""}), (QList<int>{0, 1, 0}));
}
