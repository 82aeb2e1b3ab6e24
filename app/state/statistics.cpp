// Progress figures over the vault and the deck, and study cards for the
// weakest items.
#include "state/app_model.h"

#include "async/free_elsewhere.h"
#include "bridge/core_bridge.h"
#include "bridge/vault_worker.h"
#include "platform/time/clock.h"
#include "stores/review_cache.h"

#include <QPointer>

namespace tanviro {

// Counts progress on the vault's thread, over the listing kept from an earlier call when
// keptListing allows it and it is still current, else over a fresh one that is then kept for later
// calls. The result comes back even if the model goes meanwhile.
QCoro::Task<ProgressStats> AppModel::progressStats(std::optional<GlossMaps> gloss,
                                                   std::optional<QString> itemType, bool keptListing)
{
    const Alive self(this);
    const quint64 session = m_sessionGeneration;
    // One vault write or a change of session is enough to make the kept listing stale.
    const bool current = keptListing && m_vaultListing.items && m_vaultListing.sessionGeneration == session &&
                         m_vaultListing.vaultWrites == CoreBridge::vaultWrites();
    struct Counting
    {
        std::shared_ptr<const QList<VaultItemState>> listing;
        quint64 vaultWrites = 0;
        ProgressStats stats;
    };
    auto counting = std::make_shared<Counting>();
    // This shared reference keeps the listing alive for the worker even if m_vaultListing is
    // replaced meanwhile.
    if (current)
        counting->listing = m_vaultListing.items;
    // The deck and the maps go along shared; the listing, the counting and
    // the copies they make are made (and freed) on the vault's thread.
    auto work = [counting, deck = m_dueQueue.cards(), now = m_clock.now(), glossLang = m_glossLang,
                 gloss = std::move(gloss), itemType = std::move(itemType)] {
        if (!counting->listing) {
            // Read before the listing: if the count is 7 here and a write makes it 8 while
            // listing, the stored 7 no longer matches and the next call lists again.
            counting->vaultWrites = CoreBridge::vaultWrites();
            QList<VaultItemState> items;
            if (CoreBridge::vaultReady()) {
                if (auto all = CoreBridge::vaultAll())
                    items = std::move(all.value());
            }
            counting->listing = std::make_shared<const QList<VaultItemState>>(std::move(items));
        }
        counting->stats = computeProgressStats(*counting->listing, deck, now, QTimeZone::systemTimeZone(),
                                               glossLang, gloss, itemType);
    };
    auto running = m_vaultWorker->run(std::move(work));
    co_await running;
    // self is tested first, since the members are gone with the model. A listing begun in an
    // earlier session is not kept.
    if (self && !current && session == m_sessionGeneration)
        freeElsewhere(std::exchange(m_vaultListing, {counting->listing, counting->vaultWrites, session}));
    co_return std::move(counting->stats);
}

// Gives one card per weak item, in the order of items, to hydrateDeck: the cached card where there
// is one, else one built from the item.
QCoro::Task<QList<Card>> AppModel::weakDeck(QList<WeakItem> items)
{
    const Alive self(this);
    auto reading = m_reviewCache->allCards();
    const QList<Card> cached = co_await reading;
    if (!self)
        co_return QList<Card>();
    QHash<QString, Card> byKey;
    for (const Card &card : cached) {
        // insert would replace an earlier entry, so this check lets the first card of a key win.
        if (!byKey.contains(card.itemKey))
            byKey.insert(card.itemKey, card);
    }
    const QDateTime now = m_clock.now();
    QList<Card> cards;
    for (const WeakItem &item : std::as_const(items)) {
        const auto hit = byKey.constFind(item.id);
        cards.append(hit != byKey.cend() ? *hit : weakItemCard(item, now));
    }
    auto hydrating = hydrateDeck(cards);
    co_return co_await hydrating;
}

} // namespace tanviro
