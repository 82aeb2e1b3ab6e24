// Removing one card, or all progress, here and on the service.
#include "state/app_model.h"

#include "api/tanviro_api.h"
#include "bridge/core_bridge.h"
#include "bridge/vault_worker.h"
#include "platform/time/clock.h"
#include "stores/review_cache.h"
#include "stores/streak_store.h"

#include <QPointer>

namespace tanviro {

QCoro::Task<void> AppModel::deleteCard(QString itemKey)
{
    const Alive self(this);
    // Signed out, the deletion stays on this device.
    if (m_user) {
        try {
            auto call = m_api->deleteCard(m_user->email, itemKey);
            co_await call;
        } catch (...) {
        }
        if (!self)
            co_return;
    }
    DueQueue deck = m_dueQueue;
    deck.remove({itemKey});
    publishDeck(deck.cards());
    auto removing = m_reviewCache->remove(itemKey);
    co_await removing;
    if (!self)
        co_return;
    if (const auto id = VaultItemId::split(itemKey); id && CoreBridge::vaultReady()) {
        auto deleting = m_vaultWorker->batch({VaultOperation::remove(*id)});
        co_await deleting;
    }
}

QCoro::Task<void> AppModel::resetProgress()
{
    const Alive self(this);
    // The reset belongs to the account signed in now. Once that account has
    // signed out, this computer holds another learner's progress (or
    // nobody's): whatever the service answers, the reset goes no further here,
    // and what the service did is for the account's next sign-in to find.
    const quint64 session = m_sessionGeneration;
    const auto ownerLeft = [this, session] { return m_sessionGeneration != session; };
    // The deck shows the progress being deleted: it is not the level's deck
    // until the reset's load replaces it, so nothing starts a session over it.
    m_deckLevel.clear();
    // Replies to the pushes on their way now are not applied (syncNow), nor
    // those of pushes sent before the service has reset the account.
    ++m_progressEpoch;
    Q_EMIT progressResetBegun();
    if (m_user) {
        try {
            auto call = m_api->resetProgress(m_user->email);
            co_await call;
        } catch (...) {
        }
        if (!self || ownerLeft())
            co_return;
        ++m_progressEpoch;
    }
    // The stores are cleared from here on. A deck loaded while the service was
    // resetting shows the progress being deleted: nothing starts a session
    // over it until the reset's own load replaces it.
    m_deckLevel.clear();
    Q_EMIT progressResetClearing();
    auto clearing = m_reviewCache->clear();
    co_await clearing;
    if (!self || ownerLeft())
        co_return;
    m_streak->reset(m_clock.now());
    auto clearingVault = clearVault();
    co_await clearingVault;
    if (!self || ownerLeft())
        co_return;
    auto loading = loadDeck();
    co_await loading;
    if (!self || ownerLeft())
        co_return;
    Q_EMIT progressResetLoaded();
    auto syncing = syncNow();
    co_await syncing;
}

} // namespace tanviro
