#pragma once

#include "models/card.h"
#include "records/dictionary.h"

#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <vector>

namespace tanviro::games {

// One word offered to the rush: as written, its reading (may be empty) and
// its meaning (may be empty or padded).
struct RushWord
{
    QString expression;
    QString reading;
    QString meaning;
};

// One round of the rush.
struct RushItem
{
    QString expression;
    QString reading;
    QString answer;          // the meaning, trimmed, never empty
    QStringList distractors; // three other meanings, untrimmed

    friend bool operator==(const RushItem &, const RushItem &) = default;
};

inline constexpr double rushTickStep = 2.5; // percent of the round a tick takes: 4 s a round
inline constexpr int rushLives = 3;
inline constexpr int rushMinRounds = 4; // a lesson needs this many rounds
inline constexpr qint64 rushSearchLimit = 40;
inline constexpr size_t rushLevelEnough = 4; // more than three words: the level is played

// The searched words, in the order given, with meanings in `glossLang`.
QList<RushWord> searchedRushWords(const std::vector<VocabDTO> &words, const QString &glossLang);
// The lesson's vocabulary cards, in deck order.
QList<RushWord> lessonRushWords(const QList<Card> &deck);

// The rounds of a game, in a shuffled order: one per distinct meaning
// (trimmed of spaces and tabs, compared without case), each with three
// meanings of the other words (those whose trimmed meaning is not exactly
// its answer) drawn at random. A word with a blank meaning, a meaning
// already used, or fewer than three others gives no round.
QList<RushItem> buildRounds(const QList<RushWord> &words, QRandomGenerator &random);

// Whether the game goes on after the pause that follows round `index`.
bool rushContinues(int lives, int index, qsizetype rounds);

} // namespace tanviro::games
