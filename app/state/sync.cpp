// Review recording and synchronisation with the service: the streak, the
// review cache, the pending queue, the debounced push and the reply's states
// and deletions.
#include "state/app_model.h"

#include "api/tanviro_api.h"
#include "bridge/core_bridge.h"
#include "platform/time/clock.h"
#include "stores/review_cache.h"
#include "stores/streak_store.h"
#include "stores/sync_store.h"

#include <QPointer>

namespace tanviro {

void AppModel::recordReview(const Card &card, Rating rating)
{
    recordReviewAt(card, rating, QDateTime());
}

void AppModel::recordReviewAt(const Card &card, Rating rating, const QDateTime &loggedAt)
{
    m_streak->recordReview(m_clock.now());
    const std::optional<QString> email = m_user ? std::optional<QString>(m_user->email) : std::nullopt;
    const int todayCount = m_streak->todayCount();
    [[maybe_unused]] auto steps = recordReviewSteps(card, rating, loggedAt, email, todayCount);
    scheduleSyncPush();
}

QCoro::Task<void> AppModel::recordReviewSteps(Card card, Rating rating, QDateTime loggedAt,
                                              std::optional<QString> email, int todayCount)
{
    QPointer<AppModel> self(this);
    auto saving = m_reviewCache->save(card);
    co_await saving;
    if (!self)
        co_return;
    // The log's time is when it is queued, unless the grade carries its own.
    const QDateTime at = loggedAt.isValid() ? loggedAt : m_clock.now();
    auto queueing = m_sync->enqueue(card.itemKey, rating, at);
    co_await queueing;
    if (!self)
        co_return;
    auto counting = m_sync->pendingCount();
    const int pending = co_await counting;
    if (!self)
        co_return;
    setPendingSyncCount(pending);
    if (email && !email->isEmpty()) {
        try {
            auto call = m_api->statsDaily(*email, m_streak->dayKey(m_clock.now()), todayCount);
            co_await call;
        } catch (...) {
        }
    }
}

QCoro::Task<void> AppModel::unrecordReview(QString itemKey)
{
    QPointer<AppModel> self(this);
    auto removing = m_sync->removeNewestUnsent(itemKey);
    co_await removing;
    if (!self)
        co_return;
    auto counting = m_sync->pendingCount();
    const int pending = co_await counting;
    if (self)
        setPendingSyncCount(pending);
}

void AppModel::scheduleSyncPush()
{
    [[maybe_unused]] auto waiting = debouncedPush(++m_pushGeneration);
}

QCoro::Task<void> AppModel::debouncedPush(quint64 generation)
{
    QPointer<AppModel> self(this);
    Clock *clock = &m_clock;
    auto sleeping = clock->sleep(syncDebounce);
    co_await sleeping;
    // A later grade or a flush has taken over.
    if (!self || generation != m_pushGeneration)
        co_return;
    auto syncing = syncNow();
    co_await syncing;
}

QCoro::Task<void> AppModel::flushSync()
{
    ++m_pushGeneration;
    auto syncing = syncNow();
    co_await syncing;
}

QCoro::Task<void> AppModel::syncNow()
{
    QPointer<AppModel> self(this);
    // Signed out, nothing goes to the service: the queue waits for an account.
    if (!m_user)
        co_return;
    setSyncStatus(SyncStatus::syncing);
    auto apply = [self](const std::vector<CardSyncDTO> &cards) {
        QMetaObject::invokeMethod(
            self.data(),
            [self, cards] {
                if (self)
                    self->applySyncedCards(cards);
            },
            Qt::QueuedConnection);
    };
    auto applyDeleted = [self](const QStringList &keys) {
        QMetaObject::invokeMethod(
            self.data(),
            [self, keys] {
                if (self)
                    self->applyDeletedCards(keys);
            },
            Qt::QueuedConnection);
    };
    std::exception_ptr failure;
    try {
        auto pushing = m_sync->push(*m_api, m_user->email, m_deviceId, m_deviceId, QStringLiteral("macos"),
                                    std::move(apply), std::move(applyDeleted));
        co_await pushing;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        auto checking = handleRemoteSignOutIfNeeded(failure);
        const bool signedOut = co_await checking;
        if (self)
            setSyncStatus(signedOut ? SyncStatus::idle : SyncStatus::error);
        co_return;
    }
    setSyncStatus(SyncStatus::synced);
    setLastSyncedAt(m_sync->lastSyncedAt());
    auto counting = m_sync->pendingCount();
    const int pending = co_await counting;
    if (self)
        setPendingSyncCount(pending);
}

void AppModel::applySyncedCards(const std::vector<CardSyncDTO> &cards)
{
    for (const CardSyncDTO &entry : cards) {
        const auto id = VaultItemId::split(entry.itemKey);
        if (!id)
            continue;
        MemoryState server;
        server.stability = entry.stability;
        server.difficulty = entry.difficulty;
        server.reps = entry.reps;
        server.lapses = entry.lapses;
        server.fsrsState = entry.fsrsState;
        server.due = entry.dueDate;
        server.lastReview = entry.lastReview;
        bool vaultHoldsState = false;
        if (CoreBridge::vaultReady()) {
            [[maybe_unused]] auto applied = CoreBridge::vaultApply(id->itemType, id->itemKey, entry);
            // The vault decides which state is newer; the cache follows it.
            if (auto state = CoreBridge::vaultState(id->itemType, id->itemKey); state && state.value()) {
                server = state.value()->memoryState();
                vaultHoldsState = true;
            }
        }
        [[maybe_unused]] auto updating = applySyncedMemory(entry.itemKey, server, vaultHoldsState);
    }
}

QCoro::Task<void> AppModel::applySyncedMemory(QString itemKey, MemoryState server, bool vaultHoldsState)
{
    QPointer<AppModel> self(this);
    if (!vaultHoldsState) {
        // Without the vault, the service's state counts only when its last
        // review is later than the cached one's.
        auto reading = m_reviewCache->memory(itemKey);
        const std::optional<MemoryState> cached = co_await reading;
        if (!self || !cached)
            co_return;
        const QDateTime cachedReview = cached->lastReview.value_or(QDateTime());
        if (!server.lastReview || (cachedReview.isValid() && *server.lastReview <= cachedReview))
            co_return;
    }
    auto updating = m_reviewCache->updateMemory(itemKey, server);
    co_await updating;
}

void AppModel::applyDeletedCards(const QStringList &keys)
{
    QSet<QString> removed;
    for (const QString &key : keys) {
        if (const auto id = VaultItemId::split(key)) [[maybe_unused]]
            auto deleted = CoreBridge::vaultDelete(id->itemType, id->itemKey);
        [[maybe_unused]] auto removing = m_reviewCache->remove(key);
        removed.insert(key);
    }
    DueQueue deck = m_dueQueue;
    deck.remove(removed);
    publishDeck(deck.cards());
}

} // namespace tanviro
