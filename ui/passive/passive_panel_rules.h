#pragma once

#include "models/card.h"
#include "passive/passive_config.h"

#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QRandomGenerator>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace tanviro {

// The floating card panel's size and its distance from the screen's edges.
inline constexpr double passivePanelWidth = 420;
inline constexpr double passivePanelHeight = 500;
inline constexpr double passivePanelMargin = 20;

// The panel's top-left corner at `position` on a screen's available area (top-left
// coordinates, y growing downwards). Never clamped: a screen narrower than the
// panel and its margins puts part of it beyond an edge.
QPointF panelOrigin(PassivePanelPosition position, const QRectF &available);

// Whose quiz it is: the panel's draws on cards of the card's own kind and fills
// up with five words; the settings preview's draws on cards of every kind and
// fills up with the first four.
enum class QuizPool { panel, preview };

// The meaning quiz's `count` choices for `card` (3 or 4): up to count - 1 other
// meanings of cards from `pool`, filled up with the fallback words ("drink",
// "sleep", "read", "write", "listen"), and the card's own meaning, shuffled on
// `random`. Exactly one choice is the card's meaning; texts are compared in
// their composed (NFC) form, untrimmed and with their case.
QStringList quizOptions(const Card &card, qsizetype count, const QList<Card> &pool, QRandomGenerator &random,
                        QuizPool rule = QuizPool::panel);

// The word a passive card speaks: its reading, else its expression, with each
// katakana middle dot (・) read as a space.
QString passiveSpokenWord(const Card &card);

// The sample cards ("demo" on the panel, "demo:…" in the settings preview) are
// never recorded.
bool isSampleCard(const QString &itemKey);

// The card "Show card now" shows when nothing is due: 食べる, due at `now`.
Card passiveSampleCard(const QDateTime &now);

} // namespace tanviro
