/*
 * Pure functions that turn a combo, the time left or a picked text into points, a colour name or a
 * row state; they keep nothing between calls.
 */
#include "games/timed_game_rules.h"

#include "text/search_text.h"

#include <cmath>

namespace tanviro::games {

int comboPoints(int combo)
{
    // Rounds to nearest because 0.2 has no exact binary form, so a plain cast could lose a point.
    return static_cast<int>(std::lround((1.0 + 0.2 * combo) * 100.0));
}

QString timerColour(double timeLeft)
{
    if (timeLeft > 50)
        return QStringLiteral("matcha");
    if (timeLeft > 25)
        return QStringLiteral("ochre");
    return QStringLiteral("accent");
}

study::QuizRowState answerRowState(const std::optional<QString> &picked, const QString &option,
                                   const QString &answer)
{
    using study::QuizRowState;
    if (!picked)
        return QuizRowState::neutral;
    const bool right = sameText(option, answer);
    if (sameText(option, *picked))
        return right ? QuizRowState::pickedRight : QuizRowState::pickedWrong;
    return right ? QuizRowState::correct : QuizRowState::missed;
}

} // namespace tanviro::games
