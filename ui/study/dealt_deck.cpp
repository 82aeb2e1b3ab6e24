/*
 * Replaces the memory of the deck's cards with the vault's, matched by item key, and then lets the
 * due queue put them in study order; ordering first would rank cards by outdated memory.
 */
#include "study/dealt_deck.h"

#include "scheduling/due_queue.h"
#include "state/app_model.h"

namespace tanviro::study {

QList<Card> withVaultMemory(const AppModel &app, QList<Card> cards)
{
    const QHash<QString, MemoryState> vault = app.vaultMemoryMap();
    if (vault.isEmpty())
        return cards;
    for (Card &card : cards) {
        const auto found = vault.constFind(card.itemKey);
        if (found != vault.constEnd())
            card.memory = *found;
    }
    return cards;
}

QList<Card> dealtDeck(const AppModel &app, const QDateTime &now)
{
    return DueQueue(withVaultMemory(app, app.dueQueue().cards())).ordered(now);
}

} // namespace tanviro::study
