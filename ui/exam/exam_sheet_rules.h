#pragma once

#include "stores/exam_store.h"

#include <QString>

#include <optional>

// The rules of the answer sheet while an exam is taken or reviewed: how each
// option's bubble looks, which lines of a question show, and what the
// forward button is.
namespace tanviro::exam {

using Phase = ExamStore::Phase::Kind;
using Mode = ExamStore::Mode;

// The states of an answer row, named as the row takes them.
enum class OptionState { neutral, marked, correct, pickedWrong, pickedRight, missed };
QString optionStateName(OptionState state);

// The state of option `index` of the current question: while an exam-mode
// sheet is filled only the pick is marked; otherwise a pick reveals the
// right option and the pick's verdict, and review without a pick shows the
// right option among missed ones. `rightIndex` is the right option counted
// from 0; it may lie outside the options (then no option is right).
OptionState bubbleState(Mode mode, Phase phase, std::optional<int> picked, int index, qint64 rightIndex);

// The instruction line shows unless the question already begins with it (an
// empty title never shows); the context line shows when it is given and the
// question does not contain it. Both compare canonically composed text.
bool showsTitle(const QString &question, const QString &title);
bool showsContext(const QString &question, const std::optional<QString> &context);

// The explanation shows in review, and in practice once the question is answered.
bool showsExplanation(Mode mode, Phase phase, bool answered);

// The bottom bar's forward button.
struct ForwardButton
{
    enum class Action { none, next, results, confirmSubmit };

    Action action = Action::none; // none: no button
    QString label;                // translated
    QString symbol;
    QString name; // the button's object name
    QString tint; // the colour token of its fill
    friend bool operator==(const ForwardButton &, const ForwardButton &) = default;
};
// In review: "Next question", then "Results" back to the result; while taking
// in exam mode "Next question", then "Submit" through the alert; in practice
// the same only once the question is answered, the last grading the exam.
ForwardButton forwardButton(Phase phase, Mode mode, bool isLast, bool answered);

} // namespace tanviro::exam
