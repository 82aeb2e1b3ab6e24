// Progress figures over the vault and the deck, and study cards for the
// weakest items.
#include "state/app_model.h"

#include "bridge/core_bridge.h"
#include "platform/time/clock.h"
#include "stores/review_cache.h"

#include <QPointer>

namespace tanviro {

ProgressStats AppModel::progressStats(const std::optional<GlossMaps> &gloss,
                                      const std::optional<QString> &itemType) const
{
    QList<VaultItemState> items;
    if (CoreBridge::vaultReady()) {
        const auto all = CoreBridge::vaultAll();
        if (all)
            items = all.value();
    }
    return computeProgressStats(items, m_dueQueue.cards(), m_clock.now(), QTimeZone::systemTimeZone(),
                                m_glossLang, gloss, itemType);
}

QCoro::Task<QList<Card>> AppModel::weakDeck(QList<WeakItem> items)
{
    QPointer<AppModel> self(this);
    auto reading = m_reviewCache->allCards();
    const QList<Card> cached = co_await reading;
    if (!self)
        co_return QList<Card>();
    QHash<QString, Card> byKey;
    for (const Card &card : cached) {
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
