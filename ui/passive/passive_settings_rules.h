#pragma once

#include "models/card.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace tanviro {

// The pace choices of the passive settings, in seconds, in menu order.
const QList<qint64> &passiveIntervalPresets();
// The display-duration choices, in seconds; 0 keeps a card until the learner acts.
const QList<qint64> &passiveDwellPresets();

// "Every 10 seconds", "Every 1 minute", "Every 2 hours", "Every 1 min 30 s".
QString passiveIntervalLabel(qint64 seconds);
// "Until interaction", "1 min", "75 s".
QString passiveDwellLabel(qint64 seconds);

// The settings preview's three sample cards (食べる, 桜, 読む), due at `now`.
QList<Card> previewSampleDeck(const QDateTime &now);
// The preview's deck from the study deck in study order: its vocabulary and
// kanji cards, those with a picture first; empty when it has none.
QList<Card> previewDeckOrder(const QList<Card> &ordered);

} // namespace tanviro
