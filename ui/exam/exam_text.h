#pragma once

#include <QString>

// The texts of the exam screens that depend on figures: the clock, the
// verdicts, the rate and the submit alert's message.
namespace tanviro::exam {

// A text of the exam screens, in their translation context.
QString tr(const char *text);

// Minutes and seconds ("1:05") of a number of seconds, rounded half away from
// zero; minutes are not capped (3600 gives "60:00"). A value that is not a
// finite number of seconds from 0 up to a few thousand years (a clock set back,
// a corrupt figure) reads "0:00".
QString mmss(double seconds);

// The result's one-line verdict: praise when at least half is right (5 of 10
// is, 4 of 9 is not), else encouragement.
QString resultVerdict(int correct, int total);
// "66%": correct × 100 / total without the fraction; "0%" without questions.
QString rateText(int correct, int total);

// The explanation's first line: "Correct!" when the pick is the right option,
// else "Correct answer: " and the right option's text, "?" when the right
// option is not among the options.
QString answerVerdict(bool pickedRight, const QString &rightOption, bool rightOptionExists);

// "1 question", "15 questions".
QString questionsText(qint64 count);

// The submit alert's message for a sheet of `total` questions, `unanswered`
// of them without an answer.
QString submitAlertMessage(int total, int unanswered);

} // namespace tanviro::exam
