/*
 * Decides what the answer sheet shows from plain values: the phase, the mode, the pick and the
 * question's texts. The functions keep no state and do not call the store, so the caller passes
 * the current values each time. Phase is tested together with mode because practice reveals an
 * answer at once, while an exam holds it back until it is no longer being taken.
 */
#include "exam/exam_sheet_rules.h"
#include "exam/exam_text.h"
#include "text/search_text.h"

#include <QCoreApplication>

namespace tanviro::exam {

namespace {

// The label arrives as an untranslated literal and is looked up here at run time, so each caller
// wraps it in QT_TRANSLATE_NOOP for the translation tools to find it. The review flag picks the
// object name and the tint together.
ForwardButton button(ForwardButton::Action action, const char *label, const char *symbol, bool review)
{
    return {action, tr(label), QString::fromLatin1(symbol),
            review ? QStringLiteral("exam-review-next") : QStringLiteral("exam-next"),
            review ? QStringLiteral("action") : QStringLiteral("accent")};
}

} // namespace

QString optionStateName(OptionState state)
{
    switch (state) {
    case OptionState::neutral:
        return QStringLiteral("neutral");
    case OptionState::marked:
        return QStringLiteral("marked");
    case OptionState::correct:
        return QStringLiteral("correct");
    case OptionState::pickedWrong:
        return QStringLiteral("pickedWrong");
    case OptionState::pickedRight:
        return QStringLiteral("pickedRight");
    case OptionState::missed:
        return QStringLiteral("missed");
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new state is not handled.
    return QStringLiteral("neutral");
}

OptionState bubbleState(Mode mode, Phase phase, std::optional<int> picked, int index, qint64 rightIndex)
{
    // Must come first: it keeps the right option from showing while an exam is still being taken.
    // An empty pick equals no index, so an unanswered question is neutral throughout.
    if (mode == Mode::exam && phase == Phase::taking)
        return picked == index ? OptionState::marked : OptionState::neutral;
    const bool right = index == rightIndex;
    // With pick 0 and right option 2, row 0 is pickedWrong, row 2 is correct, and rows 1 and 3 are
    // missed.
    if (picked) {
        if (*picked == index)
            return right ? OptionState::pickedRight : OptionState::pickedWrong;
        return right ? OptionState::correct : OptionState::missed;
    }
    if (phase == Phase::review)
        return right ? OptionState::correct : OptionState::missed;
    // Left for questions without a pick outside review, such as a practice question not yet
    // answered.
    return OptionState::neutral;
}

bool showsTitle(const QString &question, const QString &title)
{
    // Only a title at the very start of the question counts as a repeat; the context below is
    // looked for anywhere in it.
    return !title.isEmpty() && !canonicalText(question).startsWith(canonicalText(title));
}

bool showsContext(const QString &question, const std::optional<QString> &context)
{
    return context && !context->isEmpty() && !canonicalText(question).contains(canonicalText(*context));
}

bool showsExplanation(Mode mode, Phase phase, bool answered)
{
    return phase == Phase::review || (mode == Mode::practice && answered);
}

ForwardButton forwardButton(Phase phase, Mode mode, bool isLast, bool answered)
{
    using Action = ForwardButton::Action;
    if (phase == Phase::review) {
        return isLast ? button(Action::results, QT_TRANSLATE_NOOP("Exam", "Results"), "list.bullet.rectangle",
                               true)
                      : button(Action::next, QT_TRANSLATE_NOOP("Exam", "Next question"), "arrow.right", true);
    }
    // The default value carries Action::none, which means no button. Review has already returned
    // above, so this stops the remaining phases and an unanswered practice question.
    if (phase != Phase::taking || (mode == Mode::practice && !answered))
        return {};
    if (!isLast)
        return button(Action::next, QT_TRANSLATE_NOOP("Exam", "Next question"), "arrow.right", false);
    // On the last question a practice run grades itself; an exam asks first.
    return button(mode == Mode::exam ? Action::confirmSubmit : Action::next,
                  QT_TRANSLATE_NOOP("Exam", "Submit"), "checkmark.seal", false);
}

} // namespace tanviro::exam
