/*
 * Checks the exam's free functions without a store, a model or a screen: texts, grading, option
 * bubbles, the forward button and which lines a question shows. Most cases are rows of inputs with
 * the expected result, and the loops label each failure with its inputs. Throughout, a question's
 * correct answer counts from 1 while a picked option counts from 0, so answer 2 is matched by pick
 * 1.
 */
#include "exam/exam_grading.h"
#include "exam/exam_palette_rules.h"
#include "exam/exam_sheet_rules.h"
#include "exam/exam_text.h"

#include <gtest/gtest.h>

#include <limits>

using namespace tanviro;
using namespace tanviro::exam;

namespace {

ExamQuestionDTO question(std::optional<QString> keyRef = std::nullopt, qint64 correct = 1)
{
    ExamQuestionDTO q;
    q.question = QStringLiteral("Q");
    q.options = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")};
    q.correctAnswer = correct;
    q.keyRef = std::move(keyRef);
    return q;
}

// Rounding comes before the split into minutes and seconds: 59.5 becomes 60 and reads 1:00, and
// 64.6 becomes 65 and reads 1:05. Minutes don't roll over into hours, so 3600 reads 60:00.
// Negative, NaN, infinite and hugely large values all read 0:00.
TEST(ExamText, MinutesAndSecondsRoundHalvesAwayAndReadZeroForNonsense)
{
    const std::pair<double, const char *> cases[] = {
        {0, "0:00"},
        {59.4, "0:59"},
        {59.5, "1:00"},
        {61, "1:01"},
        {3600, "60:00"},
        {42.4, "0:42"},
        {64.6, "1:05"},
        {-1, "0:00"},
        {std::numeric_limits<double>::quiet_NaN(), "0:00"},
        {1e300, "0:00"},
        {std::numeric_limits<double>::infinity(), "0:00"},
    };
    for (const auto &[seconds, text] : cases)
        EXPECT_EQ(mmss(seconds), QString::fromLatin1(text)) << seconds;
}

// Exactly half is enough for the kinder verdict and for matcha: 5 of 10 passes, 4 of 9 doesn't.
// The rate is cut off, not rounded, so 2 of 3 (66.67) reads 66%. A total of zero must not divide:
// it gives 0% and the kinder verdict.
TEST(ExamText, VerdictRateAndTypeColour)
{
    EXPECT_EQ(resultVerdict(5, 10), QStringLiteral("Nice — keep a steady pace."));
    EXPECT_EQ(resultVerdict(4, 9), QStringLiteral("Keep going — review the mistakes."));
    EXPECT_EQ(resultVerdict(0, 0), QStringLiteral("Nice — keep a steady pace."));
    EXPECT_EQ(rateText(2, 3), QStringLiteral("66%"));
    EXPECT_EQ(rateText(3, 3), QStringLiteral("100%"));
    EXPECT_EQ(rateText(0, 0), QStringLiteral("0%"));
    EXPECT_EQ(typeScoreTone(1, 2), QStringLiteral("matcha"));
    EXPECT_EQ(typeScoreTone(0, 1), QStringLiteral("accent"));
    EXPECT_EQ(typeScoreTone(1, 3), QStringLiteral("accent"));
}

TEST(ExamText, AnswerVerdictAndSubmitMessage)
{
    EXPECT_EQ(answerVerdict(true, QStringLiteral("b"), true), QStringLiteral("Correct!"));
    EXPECT_EQ(answerVerdict(false, QStringLiteral("b"), true), QStringLiteral("Correct answer: b"));
    EXPECT_EQ(answerVerdict(false, QString(), false), QStringLiteral("Correct answer: ?"));
    // The second number is the count of unanswered questions: zero gives the plain question with
    // the total, anything else here the warning with that count.
    EXPECT_EQ(submitAlertMessage(15, 0), QStringLiteral("All 15 answered. Submit for grading?"));
    EXPECT_EQ(submitAlertMessage(15, 3),
              QStringLiteral("3 unanswered questions count as wrong. Submit anyway?"));
}

// The four options' states, one letter each: Neutral, Marked, Correct,
// pickedWrong (W), pickedRight (R), Missed (x).
QString states(Mode mode, Phase phase, std::optional<int> picked, qint64 correctAnswer)
{
    // Indexed by the numeric value of what bubbleState() returns, so the letters must follow that
    // enum's order.
    static const char letters[] = "NMCWRx";
    QString out;
    // bubbleState() takes the right option from 0, hence the minus one. A correctAnswer of 0
    // becomes -1 and 9 becomes 8, neither of which matches one of the four options.
    for (int i = 0; i < 4; ++i)
        out += QLatin1Char(letters[static_cast<int>(bubbleState(mode, phase, picked, i, correctAnswer - 1))]);
    return out;
}

// Practice reveals the answer as soon as an option is picked, an exam not before it is finished or
// in review. With correctAnswer 2 the right option is index 1: picking 2 in practice gives "xCWx",
// that is C at index 1, W at the pick and x elsewhere, while the same pick in a running exam gives
// just "NNMN".
TEST(ExamSheetRules, BubblesByModePhaseAndPick)
{
    const struct
    {
        Mode mode;
        Phase phase;
        std::optional<int> picked;
        qint64 correctAnswer;
        const char *expected;
    } cases[] = {
        {Mode::exam, Phase::taking, std::nullopt, 2, "NNNN"},
        {Mode::exam, Phase::taking, 2, 2, "NNMN"},
        {Mode::exam, Phase::taking, 1, 2, "NMNN"}, // even the right pick only shows as marked
        {Mode::practice, Phase::taking, std::nullopt, 2, "NNNN"},
        {Mode::practice, Phase::taking, 1, 2, "xRxx"},
        {Mode::practice, Phase::taking, 2, 2, "xCWx"},
        {Mode::exam, Phase::review, std::nullopt, 2, "xCxx"},
        {Mode::exam, Phase::review, 2, 2, "xCWx"},
        {Mode::practice, Phase::review, std::nullopt, 2, "xCxx"},
        {Mode::exam, Phase::finished, 2, 2, "xCWx"},
        {Mode::practice, Phase::failed, std::nullopt, 2, "NNNN"},
        // A right answer outside the options: nothing is ever right.
        {Mode::practice, Phase::taking, 0, 0, "Wxxx"},
        {Mode::exam, Phase::review, std::nullopt, 0, "xxxx"},
        {Mode::exam, Phase::review, 3, 9, "xxxW"},
        {Mode::practice, Phase::review, std::nullopt, 9, "xxxx"},
    };
    for (const auto &c : cases) {
        // An unanswered case prints its pick as -1.
        SCOPED_TRACE(::testing::Message() << "mode " << int(c.mode) << " phase " << int(c.phase) << " pick "
                                          << c.picked.value_or(-1) << " correct " << c.correctAnswer);
        EXPECT_EQ(states(c.mode, c.phase, c.picked, c.correctAnswer), QString::fromLatin1(c.expected));
    }
}

// A title or context is left out when it is absent, empty or already contained in the question.
// Containment counts in one direction: a context that contains the question is still shown, as in
// the last case.
TEST(ExamSheetRules, TitleAndContextLinesCompareComposedText)
{
    // The same kana in two encodings: one code point, and a base letter followed by the combining
    // mark U+3099. A plain substring search would not match them, so the cases below put the
    // decomposed form on either side.
    const QString composedGa = QStringLiteral("が"), decomposedGa = QStringLiteral("か\u3099");
    EXPECT_FALSE(showsTitle(QStringLiteral("Q"), QString()));
    EXPECT_FALSE(showsTitle(QStringLiteral("Choose: 山"), QStringLiteral("Choose:")));
    EXPECT_TRUE(showsTitle(QStringLiteral("山"), QStringLiteral("Choose:")));
    EXPECT_FALSE(showsTitle(composedGa + QStringLiteral("っこう"), decomposedGa));
    EXPECT_FALSE(showsContext(QStringLiteral("Q"), std::nullopt));
    EXPECT_FALSE(showsContext(QStringLiteral("Q"), QString()));
    EXPECT_FALSE(showsContext(QStringLiteral("あの山は高い"), QStringLiteral("山")));
    EXPECT_FALSE(showsContext(QStringLiteral("学") + decomposedGa + QStringLiteral("く"), composedGa));
    EXPECT_TRUE(showsContext(QStringLiteral("山"), QStringLiteral("あの山は高い")));
}

// An exam lets the learner move on without answering, while practice offers no button until the
// question is answered. On the last question an exam asks for confirmation, but practice keeps
// Action::next under the label "Submit", so code must go by the action and not the label. In
// review the last question leads to the results, and the button's name stays the same.
TEST(ExamSheetRules, ForwardButtonByPhaseModeLastAndAnswered)
{
    using Action = ForwardButton::Action;
    const struct
    {
        Phase phase;
        Mode mode;
        bool last, answered;
        Action action;
        const char *label, *name, *tint;
    } cases[] = {
        {Phase::review, Mode::practice, false, false, Action::next, "Next question", "exam-review-next",
         "action"},
        {Phase::review, Mode::exam, true, false, Action::results, "Results", "exam-review-next", "action"},
        {Phase::taking, Mode::exam, false, false, Action::next, "Next question", "exam-next", "accent"},
        {Phase::taking, Mode::exam, true, false, Action::confirmSubmit, "Submit", "exam-next", "accent"},
        {Phase::taking, Mode::exam, true, true, Action::confirmSubmit, "Submit", "exam-next", "accent"},
        {Phase::taking, Mode::practice, false, false, Action::none, "", "", ""},
        {Phase::taking, Mode::practice, true, false, Action::none, "", "", ""},
        {Phase::taking, Mode::practice, false, true, Action::next, "Next question", "exam-next", "accent"},
        {Phase::taking, Mode::practice, true, true, Action::next, "Submit", "exam-next", "accent"},
        {Phase::finished, Mode::exam, true, true, Action::none, "", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << "phase " << int(c.phase) << " mode " << int(c.mode) << " last "
                                          << c.last << " answered " << c.answered);
        const ForwardButton button = forwardButton(c.phase, c.mode, c.last, c.answered);
        EXPECT_EQ(button.action, c.action);
        EXPECT_EQ(button.label, QString::fromUtf8(c.label));
        EXPECT_EQ(button.name, QString::fromLatin1(c.name));
        EXPECT_EQ(button.tint, QString::fromLatin1(c.tint));
    }
}

// With answers 0, 0, none, 3 against correct answers 1, 2, 3, 4, the first and last are right,
// leaving b and c. With two answers for four questions, c and d are dropped and not treated as
// unanswered; just a, whose entry is empty, is listed.
TEST(ExamGrading, WrongListKeepsUnansweredAndStopsAtTheShorterList)
{
    const QList<ExamQuestionDTO> questions{question(QStringLiteral("a"), 1), question(QStringLiteral("b"), 2),
                                           question(QStringLiteral("c"), 3),
                                           question(QStringLiteral("d"), 4)};
    // Dereferences keyRef unchecked, so each question passed in needs a key.
    const auto keys = [](const QList<ExamQuestionDTO> &list) {
        QStringList out;
        for (const auto &q : list)
            out.append(*q.keyRef);
        return out;
    };
    EXPECT_EQ(keys(wrongList(questions, {0, 0, std::nullopt, 3})), (QStringList{"b", "c"}));
    EXPECT_EQ(keys(wrongList(questions, {std::nullopt, 1})), (QStringList{"a"}));
    EXPECT_TRUE(wrongList(questions, {}).isEmpty());
    EXPECT_TRUE(wrongList({}, {0, 1}).isEmpty());
}

// The key decides whether a log is made, the answer just its rating: "sentence:3" is answered
// rightly and still gives none, and neither do the capitalised "Vocab:1" or the question without a
// key. The kanji question expects option 1 and got 0, and the grammar one has no answer, so both
// are rated again.
TEST(ExamGrading, ReviewLogsForStudyItemsOnlyInQuestionOrder)
{
    const QList<ExamQuestionDTO> questions{
        question(QStringLiteral("vocab:12"), 1),  question(QStringLiteral("kanji:日"), 2),
        question(QStringLiteral("grammar:7"), 3), question(QStringLiteral("sentence:3"), 1),
        question(QStringLiteral("Vocab:1"), 1),   question(std::nullopt, 1),
    };
    const QList<ReviewLog> expected{{QStringLiteral("vocab:12"), Rating::good},
                                    {QStringLiteral("kanji:日"), Rating::again},
                                    {QStringLiteral("grammar:7"), Rating::again}};
    EXPECT_EQ(reviewLogs(questions, {0, 0, std::nullopt, 0, 1, 0}), expected);
    // Questions beyond the answers are not paired.
    EXPECT_EQ(reviewLogs(questions, {0}), (QList<ReviewLog>{{QStringLiteral("vocab:12"), Rating::good}}));
}

} // namespace
