/*
 * Builds the exam texts that hang on a number, with each edge case settled here so that callers
 * can pass raw figures. Nearly all the wording goes through one lookup in the "Exam" context,
 * which free functions need because they have no class context of their own.
 */
#include "exam/exam_text.h"

#include "text/count_text.h"

#include <QCoreApplication>

#include <cmath>

namespace tanviro::exam {

QString tr(const char *text)
{
    return QCoreApplication::translate("Exam", text);
}

namespace {

// Far beyond any exam, far inside what a 64-bit count of seconds holds.
constexpr double longestSeconds = 1e11;

} // namespace

QString mmss(double seconds)
{
    // Checked before the cast, since converting a double that does not fit the integer is
    // undefined.
    if (!std::isfinite(seconds) || seconds < 0 || seconds > longestSeconds)
        return tr("%1:%2").arg(0).arg(0, 2, 10, QLatin1Char('0'));
    // std::round rounds halves away from zero.
    const auto whole = static_cast<qint64>(std::round(seconds));
    // Rounding comes before the split, so 59.5 seconds gives "1:00" and not "0:60".
    return tr("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

QString resultVerdict(int correct, int total)
{
    // Doubling in 64 bits avoids both a fraction and an int overflow.
    return 2 * qint64(correct) >= total ? tr("Nice — keep a steady pace.")
                                        : tr("Keep going — review the mistakes.");
}

QString rateText(int correct, int total)
{
    // Multiplies first and then cuts the fraction: 2 of 3 is 200 / 3, so 66, where answeredPercent
    // would give 67.
    const qint64 rate = total < 1 ? 0 : qint64(correct) * 100 / total;
    return tr("%1%").arg(rate);
}

QString answerVerdict(bool pickedRight, const QString &rightOption, bool rightOptionExists)
{
    if (pickedRight)
        return tr("Correct!");
    // Composed as it stands: the option's text is the service's.
    return QStringLiteral("Correct answer: ") + (rightOptionExists ? rightOption : QStringLiteral("?"));
}

QString questionsText(qint64 count)
{
    return countText(count, tr("%1 question"), tr("%1 questions"));
}

QString submitAlertMessage(int total, int unanswered)
{
    // The total appears only in this message; the others name just the unanswered count.
    if (unanswered < 1)
        return tr("All %1 answered. Submit for grading?").arg(total);
    return countText(unanswered, tr("%1 unanswered question counts as wrong. Submit anyway?"),
                     tr("%1 unanswered questions count as wrong. Submit anyway?"));
}

} // namespace tanviro::exam
