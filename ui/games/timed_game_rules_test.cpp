/*
 * Checks the scoring, colour and row-state rules on fixed inputs, without a game or a timer. The
 * colour and row tests loop over tables of cases, and their failure messages name the input,
 * because one assertion serves the whole table.
 */
#include "games/timed_game_rules.h"

#include <gtest/gtest.h>

using namespace tanviro;
using namespace tanviro::games;

namespace {

TEST(TimedGameRules, PointsGrowWithTheRaisedCombo)
{
    EXPECT_EQ(comboPoints(1), 120);
    EXPECT_EQ(comboPoints(2), 140);
    EXPECT_EQ(comboPoints(3), 160);
    EXPECT_EQ(comboPoints(4), 180);
}

TEST(TimedGameRules, TimerColourChangesBelowHalfAndBelowAQuarter)
{
    // The cases sit on both sides of each limit: exactly 50 is already ochre and exactly 25
    // already accent, since the comparisons are strict. A value below zero still gives a colour.
    const struct
    {
        double timeLeft;
        const char *colour;
    } cases[] = {{100, "matcha"},    {50.0001, "matcha"}, {50, "ochre"},
                 {25.0001, "ochre"}, {25, "accent"},      {-0.1, "accent"}};
    for (const auto &c : cases)
        EXPECT_EQ(timerColour(c.timeLeft), QLatin1String(c.colour)) << c.timeLeft;
}

TEST(TimedGameRules, AnswerRowsFollowThePickAndTheAnswer)
{
    using study::QuizRowState;
    const QString answer = QStringLiteral("eat");
    const struct
    {
        std::optional<QString> picked;
        QString option;
        QuizRowState state;
    } cases[] = {
        {std::nullopt, answer, QuizRowState::neutral},
        {answer, answer, QuizRowState::pickedRight},
        {QStringLiteral("drink"), QStringLiteral("drink"), QuizRowState::pickedWrong},
        {QStringLiteral("drink"), answer, QuizRowState::correct},
        {QStringLiteral("drink"), QStringLiteral("sleep"), QuizRowState::missed},
        // A timeout picks the empty text: an empty option shows as the wrong pick.
        {QString(), QString(), QuizRowState::pickedWrong},
        {QString(), answer, QuizRowState::correct},
        // Case counts; canonical equivalence does not.
        {QStringLiteral("Eat"), answer, QuizRowState::correct},
        {QStringLiteral("か\u3099"), QStringLiteral("が"), QuizRowState::pickedWrong},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(answerRowState(c.picked, c.option, answer), c.state)
            << c.picked.value_or(QStringLiteral("<none>")).toStdString() << " / " << c.option.toStdString();
    }
}

} // namespace
