#pragma once

#include "models/card.h"
#include "records/dictionary.h"

#include <QList>
#include <QRandomGenerator>
#include <QString>

#include <optional>
#include <vector>

namespace tanviro::games {

// One karuta card. Texts are kept in their NFC form, so two cards are equal
// exactly when their five fields compare equal as canonical texts.
struct Tatami
{
    QString key;     // a lesson card's item key, or "v" + the word id
    QString text;    // the word as written
    QString reading; // may be empty
    QString meaning; // "?" when the source had none
    std::optional<QString> imagePath;

    friend bool operator==(const Tatami &, const Tatami &) = default;
};

inline constexpr int karutaDeckSize = 6; // cards on the table
inline constexpr int karutaMinDeck = 4;  // the smallest pool that is played
inline constexpr qint64 karutaSearchLimit = 40;

// Points of a right grab after `streakBefore` right grabs in a row.
int karutaPoints(int streakBefore);

// The searched words as cards, in the order given; meanings in `glossLang`.
QList<Tatami> wordTatami(const std::vector<VocabDTO> &words, const QString &glossLang);
// The lesson's vocabulary cards as cards, in deck order (other kinds left out).
QList<Tatami> lessonTatami(const QList<Card> &deck);

// Lays out a round: a pool of fewer than six cards is shuffled in place first
// (a larger one keeps its order); the table is the pool's first six cards.
QList<Tatami> dealTable(QList<Tatami> &pool, QRandomGenerator &random);

// The pool after a right grab: every card equal to the target removed.
void removeGrabbed(QList<Tatami> &pool, const Tatami &target);

} // namespace tanviro::games
