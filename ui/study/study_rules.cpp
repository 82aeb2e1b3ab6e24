// The study screen's rules that do not depend on the view: headings, the
// counter, grading a swipe, the face of a turned card, the auto-play time
// limit, accuracy, the quiz rows and what a card speaks.
#include "study/study_rules.h"

#include "pronunciation/graphemes.h"
#include "text/count_text.h"
#include "text/search_text.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace tanviro::study {

namespace {

// The literals are looked up in the "Study" translation context; one that is reworded without its
// translation is shown as written.
QString tr(const char *text)
{
    return QCoreApplication::translate("Study", text);
}

// An empty optional equals no kind, so a session without a card falls through to Vocabulary.
QString kindLabel(const std::optional<CardKind> &kind)
{
    if (kind == CardKind::kanji)
        return tr("Kanji");
    if (kind == CardKind::grammar)
        return tr("Grammar");
    return tr("Vocabulary");
}

} // namespace

QString sessionTitle(const std::optional<QString> &lessonTitle, const QString &level,
                     const std::optional<CardKind> &currentKind)
{
    if (lessonTitle)
        return *lessonTitle;
    // Both values go in with a single arg call, so a percent sign inside one is never taken for a
    // marker.
    return tr("JLPT %1 \u2022 %2").arg(level, kindLabel(currentKind));
}

QString lessonTitle(qint64 lessonNo, const QString &level)
{
    return QStringLiteral("Lesson %1 \u00B7 %2").arg(lessonNo).arg(level);
}

// The total is derived, so it rises when a card graded again rejoins the queue: 2 done with 4 left
// reads 2/6.
QString counterText(int doneCount, int remaining)
{
    // The noun goes with the total: "0/1 card", "3/20 cards".
    return tr("%1/%2").arg(QString::number(doneCount), cardsText(doneCount + remaining));
}

std::optional<Rating> swipeGrade(double dx, double dy, bool revealed)
{
    if (!revealed)
        return std::nullopt;
    const double ax = std::abs(dx);
    const double ay = std::abs(dy);
    // Both comparisons are strict: a drag of exactly 90 grades nothing, and an even diagonal such
    // as (95, 95) falls through to the sideways rule, giving easy.
    if (ay > 90 && ay > ax)
        return dy > 0 ? Rating::good : Rating::hard;
    if (ax > 90)
        return dx > 0 ? Rating::easy : Rating::again;
    return std::nullopt;
}

bool isFlipped(double angleDegrees)
{
    // Whole turns are dropped first, so 540 becomes 180 and shows the back. Edge-on, at 90 or 270,
    // still counts as the front.
    const double rest = std::fmod(angleDegrees, 360.0);
    return rest > 90 && rest < 270;
}

std::chrono::milliseconds autoPlayLimit(const QStringList &texts)
{
    const qint64 n = graphemeCount(texts.join(QString()));
    // 33 characters give 4470 ms, raised to 4500; 34 give 4560; 206 give 20040, cut to 20000.
    return std::chrono::milliseconds(std::min<qint64>(std::max<qint64>(1500 + 90 * n, 4500), 20000));
}

int accuracy(const QList<Rating> &ratings)
{
    // Without this guard the share below would be zero divided by zero.
    if (ratings.isEmpty())
        return 0;
    const auto remembered =
        std::count_if(ratings.begin(), ratings.end(), [](Rating rating) { return rating != Rating::again; });
    return static_cast<int>(
        std::lround(100.0 * static_cast<double>(remembered) / static_cast<double>(ratings.size())));
}

QString accuracyLabel(const QList<Rating> &ratings)
{
    if (ratings.isEmpty())
        return QStringLiteral("\u2014");
    // The last percent sign has no digit after it, so arg leaves it in the text.
    return tr("%1%").arg(accuracy(ratings));
}

QuizRowState quizRowState(int index, const QString &option, std::optional<int> picked, const QString &meaning)
{
    if (!picked)
        return QuizRowState::neutral;
    // Compared as the session grades a pick: under canonical equivalence.
    const bool right = sameText(option, meaning);
    // The text decides what is right, the index only which row was picked: after a wrong pick of
    // row 1, the row holding the meaning turns correct and the others missed.
    if (*picked == index)
        return right ? QuizRowState::pickedRight : QuizRowState::pickedWrong;
    return right ? QuizRowState::correct : QuizRowState::missed;
}

QString quizRowStateName(QuizRowState state)
{
    // Without a default case, compilers can warn when a new state has no name here.
    switch (state) {
    case QuizRowState::neutral:
        return QStringLiteral("neutral");
    case QuizRowState::pickedRight:
        return QStringLiteral("pickedRight");
    case QuizRowState::pickedWrong:
        return QStringLiteral("pickedWrong");
    case QuizRowState::correct:
        return QStringLiteral("correct");
    case QuizRowState::missed:
        return QStringLiteral("missed");
    }
    return {};
}

QStringList cardSpeechTexts(const Card &card)
{
    // The fallback is chosen before the dots are replaced, so an expression spoken in place of a
    // reading gets its spaces too; the example sentence keeps its dots.
    QString first = card.reading.isEmpty() ? card.expression : card.reading;
    first.replace(QChar(0x30FB), QLatin1Char(' '));
    QStringList texts{first};
    if (card.exampleJa && !card.exampleJa->isEmpty())
        texts.append(*card.exampleJa);
    return texts;
}

QString listenText(const Card &card)
{
    return card.reading.isEmpty() ? card.expression : card.reading;
}

} // namespace tanviro::study
