#pragma once

#include "study/study_rules.h"

#include <QString>

#include <optional>

namespace tanviro::games {

// Points of a right answer once the combo has been raised to `combo`:
// 100 + 20 × combo (120, 140, 160, ...).
int comboPoints(int combo);

// The timer bar's colour name for the time left, in percent: "matcha" above
// 50, "ochre" above 25, else "accent".
QString timerColour(double timeLeft);

// How an answer row looks: neutral while the round is open (`picked` none),
// then by whether the row's text is the picked one and whether it is the
// answer. Texts compare as canonical (NFC) forms, case-sensitively; the empty
// pick of a timeout matches an empty option.
study::QuizRowState answerRowState(const std::optional<QString> &picked, const QString &option,
                                   const QString &answer);

} // namespace tanviro::games
