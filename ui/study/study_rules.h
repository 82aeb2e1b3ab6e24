#pragma once

#include "models/card.h"
#include "models/rating.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace tanviro::study {

// The session heading: the lesson's title when the session runs over a
// lesson, else "JLPT <level> • <kind of the current card>" (Vocabulary
// without a card).
QString sessionTitle(const std::optional<QString> &lessonTitle, const QString &level,
                     const std::optional<CardKind> &currentKind);
// "Lesson 3 · N5": the heading of a session started from a lesson.
QString lessonTitle(qint64 lessonNo, const QString &level);
// "3/20 cards": the cards done and the session's total.
QString counterText(int doneCount, int remaining);

// The grade of a finished swipe on a revealed card: mainly vertical beyond 90
// points grades good downwards and hard upwards, else beyond 90 points
// sideways easy to the right and again to the left. None on a hidden card.
std::optional<Rating> swipeGrade(double dx, double dy, bool revealed);

// Whether a card turned by `angleDegrees` shows its back.
bool isFlipped(double angleDegrees);

// How long auto-play lets a card's speech run: 4.5 s, 90 ms more per character
// beyond 33 (counted over the texts joined), 20 s at most.
std::chrono::milliseconds autoPlayLimit(const QStringList &texts);

// The share of grades that were not again, in whole percent (halves away
// from zero); 0 without grades.
int accuracy(const QList<Rating> &ratings);
// The accuracy as "67%", or an em dash without grades.
QString accuracyLabel(const QList<Rating> &ratings);

// How one answer row of the quiz looks once the learner has (or has not) picked.
enum class QuizRowState { neutral, pickedRight, pickedWrong, correct, missed };
QuizRowState quizRowState(int index, const QString &option, std::optional<int> picked,
                          const QString &meaning);
QString quizRowStateName(QuizRowState state);

// What the stage speaks for a card: the reading (the expression when it is
// empty) with each katakana middle dot as a space, then the example sentence
// when there is one.
QStringList cardSpeechTexts(const Card &card);
// What the quiz's listen button speaks: the reading, else the expression.
QString listenText(const Card &card);

} // namespace tanviro::study
