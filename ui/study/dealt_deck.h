#pragma once

#include "models/card.h"

#include <QDateTime>
#include <QList>

namespace tanviro {
class AppModel;
}

namespace tanviro::study {

// The cards with the memory the vault holds for each (one read of the vault
// for all of them); a card the vault has not reviewed keeps its own. Order kept.
// The deck keeps the memory it was loaded with, so a session dealt from it
// takes each card's memory from here, or a card graded since the load would
// come back as new.
QList<Card> withVaultMemory(const AppModel &app, QList<Card> cards);

// The whole deck as a session deals it: each card with its vault memory, in
// study order at `now`.
QList<Card> dealtDeck(const AppModel &app, const QDateTime &now);

} // namespace tanviro::study
