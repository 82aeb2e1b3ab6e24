// Review recording and synchronisation with the service: the streak, the
// review cache, the pending queue, the debounced push and the reply's states
// and deletions.
#include "state/app_model.h"

#include "api/tanviro_api.h"
#include "bridge/core_bridge.h"
#include "bridge/vault_worker.h"
#include "platform/time/clock.h"
#include "state/reporting_bridge_calls.h"
#include "state/undone_grades.h"
#include "stores/review_cache.h"
#include "stores/streak_store.h"
#include "stores/sync_store.h"

#include <QPointer>

namespace tanviro {

namespace {

// One card of a synced reply once the vault has taken its state: the memory
// the vault kept for it, or, without the vault's word, the service's.
struct SyncedMemory
{
    QString itemKey;
    MemoryState memory;
    QDateTime updatedAt; // the service's stamp
    bool keptByVault = false;
    // The vault wrote the service's state (with keptByVault: false when it
    // kept its own row, as for the learner's own grade coming back).
    bool writtenToVault = false;
};

// What a synced reply changes here, worked out on the vault's thread.
struct SyncedReply
{
    QList<ReviewCache::MemoryUpdate> cacheUpdates;
    QList<SyncedMemory> memories;
    bool vaultOpen = false;
    // The vault's transaction failed as a whole (a vault that can only be
    // read, a full disk): none of the reply's states is stored there.
    bool vaultRefused = false;
};

// The review cache's updates for a synced reply, after the vault (when it is
// open) has taken its states in one transaction. The cache follows what the
// vault kept, unless a grade given meanwhile is newer; without the vault's
// word, the service's state counts only when its last review is later than
// the cached one's. A state never reviewed is the card's progress reset on the
// service at its update time: unless the vault keeps a later review, it takes
// the place of a cached grade from before the reset, which the deck would
// otherwise show again. Runs on the vault's thread.
SyncedReply syncedMemoryUpdates(const std::vector<CardSyncDTO> &cards)
{
    SyncedReply reply;
    QList<ReviewCache::MemoryUpdate> &updates = reply.cacheUpdates;
    QList<VaultOperation> operations;
    for (const CardSyncDTO &entry : cards) {
        const auto id = VaultItemId::split(entry.itemKey);
        if (!id)
            continue;
        if (entry.lastReview)
            updates.append({entry.itemKey, entry.memoryState(), ReviewCache::Freshness::newer, {}});
        else
            updates.append(
                {entry.itemKey, entry.memoryState(), ReviewCache::Freshness::reset, entry.updatedAt});
        reply.memories.append({entry.itemKey, entry.memoryState(), entry.updatedAt});
        operations.append(VaultOperation::apply(*id, entry));
        operations.append(VaultOperation::state(*id));
    }
    reply.vaultOpen = CoreBridge::vaultReady();
    if (updates.isEmpty() || !reply.vaultOpen)
        return reply;
    const auto answers = CoreBridge::vaultBatch(operations);
    if (!answers) {
        reply.vaultRefused = true;
        return reply;
    }
    for (qsizetype i = 0; i < updates.size(); ++i) {
        const VaultOperationAnswer &applied = answers.value().at(2 * i);
        const VaultOperationAnswer &kept = answers.value().at(2 * i + 1);
        if (!kept.success || !kept.item)
            continue;
        ReviewCache::MemoryUpdate &update = updates[i];
        update.memory = kept.item->memoryState();
        if (update.memory.lastReview || update.rule != ReviewCache::Freshness::reset)
            update.rule = ReviewCache::Freshness::notOlder;
        reply.memories[i] = {update.itemKey, update.memory, reply.memories[i].updatedAt, true,
                             applied.success && applied.flag};
    }
    return reply;
}

// Whether a synced state changed nothing here: the vault kept its own row
// (or, while it is closed, the cache held the card) and the review cache kept
// what it had. So it is for the learner's own grades coming back in the
// push's reply.
bool unchangedHere(const SyncedMemory &card, const QHash<QString, MemoryState> &cached,
                   const QSet<QString> &recached)
{
    if (recached.contains(card.itemKey))
        return false;
    return card.keptByVault ? !card.writtenToVault : cached.contains(card.itemKey);
}

// The memory each synced card that changed here now has, as a deck load gives
// it: the vault's when it holds a review, else the review cache's, else the
// state never reviewed that the vault (or, while it is closed, the service)
// holds for it. A card none of these speak for is left out: it keeps what it
// has; so is a card the reply changed nothing of.
QHash<QString, MemoryState> storedMemories(const QList<SyncedMemory> &synced,
                                           const QHash<QString, MemoryState> &cached,
                                           const QSet<QString> &recached)
{
    QHash<QString, MemoryState> memories;
    for (const SyncedMemory &card : synced) {
        if (unchangedHere(card, cached, recached))
            continue;
        if (card.keptByVault && card.memory.isReviewed()) {
            memories.insert(card.itemKey, card.memory);
        } else if (const auto hit = cached.constFind(card.itemKey); hit != cached.cend()) {
            memories.insert(card.itemKey, *hit);
        } else if (!card.memory.isReviewed()) {
            memories.insert(card.itemKey, card.memory);
        }
    }
    return memories;
}

// Whether the review cache's file took the changes of these keys: the store
// that counts while the vault is closed.
bool cacheWrote(const QSet<QString> &changed, const QSet<QString> &unsaved)
{
    return !unsaved.intersects(changed);
}

// What a reply that reaches a model already gone stores.
QCoro::Task<bool> nothingStored()
{
    co_return false;
}

} // namespace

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
    const Alive self(this);
    {
        // Until the log is queued, quitting waits for this grade.
        const WorkInFlight recording(this);
        // Both are handed to their workers now, in the order the grades are
        // given: a later grade's log never goes ahead of this one, and an undo
        // withdraws a log that is already queued. Waiting for the save before
        // queueing let a later grade (or its undo) overtake this one when its
        // own save had finished by the time it was awaited.
        auto saving = m_reviewCache->save(card);
        // The log's time is when it is queued, unless the grade carries its own.
        const QDateTime at = loggedAt.isValid() ? loggedAt : m_clock.now();
        auto queueing = m_sync->enqueue(card.itemKey, rating, at);
        co_await saving;
        co_await queueing;
        if (!self)
            co_return;
        auto counting = refreshPendingCount();
        co_await counting;
    }
    if (self && email && !email->isEmpty()) {
        try {
            auto call = m_api->statsDaily(*email, m_streak->dayKey(m_clock.now()), todayCount);
            co_await call;
        } catch (...) {
        }
    }
}

QCoro::Task<void> AppModel::refreshPendingCount()
{
    const Alive self(this);
    // The queue counts in the order asked, but the counts may land in
    // another (one ready at once is never waited for): the newest asked is
    // the true one.
    const quint64 asked = ++m_pendingCountsAsked;
    auto counting = m_sync->pendingCount();
    const int pending = co_await counting;
    if (!self || asked < m_pendingCountShown)
        co_return;
    m_pendingCountShown = asked;
    setPendingSyncCount(pending);
}

void AppModel::keepUndoneGrade(const QString &itemKey, const QDateTime &reviewedAt)
{
    m_undoneGrades->record(itemKey, reviewedAt, {m_sessionGeneration, m_progressEpoch});
}

QCoro::Task<void> AppModel::unrecordReview(QString itemKey)
{
    const Alive self(this);
    const UndoneGrades::Owner owner{m_sessionGeneration, m_progressEpoch};
    auto removing = m_sync->removeNewestUnsent(itemKey);
    const std::optional<SyncStore::Withdrawn> withdrawn = co_await removing;
    if (!self)
        co_return;
    // A grade whose log never left this computer comes back in no reply.
    if (withdrawn && !withdrawn->sentBefore)
        m_undoneGrades->forget(itemKey, withdrawn->log.reviewedAt, owner);
    auto counting = refreshPendingCount();
    co_await counting;
}

void AppModel::queueReviewLogs(QList<QPair<QString, Rating>> grades)
{
    [[maybe_unused]] auto steps = queueReviewLogSteps(std::move(grades));
}

QCoro::Task<void> AppModel::queueReviewLogSteps(QList<QPair<QString, Rating>> grades)
{
    // Counted from here, so the logs reach the queue's file before the model goes.
    const WorkInFlight queueing(this);
    auto enqueueing = m_sync->enqueueAll(std::move(grades), m_clock.now());
    co_await enqueueing;
}

void AppModel::scheduleSyncPush()
{
    [[maybe_unused]] auto waiting = debouncedPush(++m_pushGeneration);
}

QCoro::Task<void> AppModel::debouncedPush(quint64 generation)
{
    const Alive self(this);
    Clock *clock = &m_clock;
    auto sleeping = clock->sleep(syncDebounce, this);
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
    const Alive self(this);
    // Signed out, nothing goes to the service: the queue waits for an account.
    if (!m_user)
        co_return;
    setSyncStatus(SyncStatus::syncing);
    // The push waits for the reply's states and deletions to be stored here:
    // its server time becomes the last sync time only then. The cards are
    // moved along, never copied: a first pull brings every state.
    const quint64 epoch = m_progressEpoch;
    // The account the push is sent for: what its reply or its failure does
    // here is that account's alone.
    const quint64 session = m_sessionGeneration;
    const QString account = m_user->email;
    const std::optional<quint64> mark = accountRequestMark();
    auto storeReply = [self, epoch, session, account](std::vector<CardSyncDTO> cards, QStringList deleted) {
        return self ? self->storeSyncedReply(std::move(cards), std::move(deleted), epoch, session, account)
                    : nothingStored();
    };
    std::exception_ptr failure;
    try {
        auto pushing = m_sync->push(*m_api, account, m_deviceId, m_deviceId, QStringLiteral("macos"),
                                    std::move(storeReply));
        co_await pushing;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // Its account has signed out since (another may have signed in): the
    // reply was not stored, and neither the outcome nor a refusal of that
    // account's session is the learner's here now. Its logs have been settled
    // in its own queue all the same.
    if (session != m_sessionGeneration) {
        auto counting = refreshPendingCount();
        co_await counting;
        co_return;
    }
    if (failure) {
        auto checking = handleRemoteSignOutIfNeeded(failure);
        const bool signedOut = co_await checking;
        if (self)
            setSyncStatus(signedOut ? SyncStatus::idle : SyncStatus::error);
        co_return;
    }
    setSyncStatus(SyncStatus::synced);
    accountShownThere(account, mark);
    setLastSyncedAt(m_sync->lastSyncedAt());
    auto counting = refreshPendingCount();
    co_await counting;
}

QCoro::Task<bool> AppModel::storeSyncedReply(std::vector<CardSyncDTO> cards, QStringList deleted,
                                             quint64 epoch, quint64 session, QString account)
{
    const Alive self(this);
    // A reply to the push of an account that has signed out since: its states
    // are not the progress of whoever is here now, nor is its server time a
    // mark of what this computer holds for them (the last sync time stays).
    if (m_sessionGeneration != session)
        co_return false;
    // A reply to a push sent before a reset (or while the service was
    // resetting) may carry the progress the reset deleted: it is not applied.
    // Its logs have left the queue all the same. Its server time is no mark
    // of what this computer holds either (the service may have taken the push
    // after the reset, with states that never reach the vault), so the next
    // push asks for every state of the account.
    if (m_progressEpoch != epoch) {
        auto forgetting = m_sync->forgetLastSyncedAt(account);
        co_await forgetting;
        co_return false;
    }
    // Both start now, the states first: the vault's worker takes them in that order.
    auto applying = applySyncedCards(std::move(cards));
    std::optional<QCoro::Task<bool>> removing;
    if (!deleted.isEmpty())
        removing.emplace(applyDeletedCards(std::move(deleted)));
    bool stored = co_await applying;
    if (removing) {
        const bool removed = co_await *removing;
        stored = stored && removed;
    }
    if (!self)
        co_return false;
    co_return stored;
}

QCoro::Task<bool> AppModel::applySyncedCards(std::vector<CardSyncDTO> cards)
{
    const Alive self(this);
    const WorkInFlight applying(this);
    // Everything that grows with the reply runs on the vault's thread, in one
    // transaction for the whole reply: each state, then what the vault kept
    // (its later-wins rule decides). A grade undone here coming back is left
    // out before, and an undo given meanwhile writes the vault after it. The
    // GUI thread only hands the cache its updates.
    auto reply = std::make_shared<SyncedReply>();
    const UndoneGrades::Owner owner{m_sessionGeneration, m_progressEpoch};
    auto work = [cards = std::move(cards), reply, undone = m_undoneGrades, owner]() mutable {
        undone->storeOthers(std::move(cards), owner, [&reply](std::vector<CardSyncDTO> others) {
            *reply = syncedMemoryUpdates(others);
        });
    };
    auto running = m_vaultWorker->run(std::move(work));
    co_await running;
    if (!self)
        co_return false;
    // A grade undone since has put its copy in the vault after these states,
    // and its own into the cache: the cache keeps it.
    for (qsizetype i = reply->memories.size() - 1; i >= 0; --i) {
        const SyncedMemory &card = reply->memories.at(i);
        if (m_undoneGrades->supersedes(card.itemKey, card.updatedAt, owner)) {
            reply->memories.removeAt(i);
            reply->cacheUpdates.removeAt(i);
        }
    }
    if (reply->memories.isEmpty())
        co_return true;
    auto updating = m_reviewCache->updateMemories(std::move(reply->cacheUpdates));
    const QSet<QString> recached = co_await updating;
    if (!self)
        co_return false;
    // The vault holds what a reply brings; while it is closed, the review
    // cache's file does. A state the vault kept its own row against, or one
    // of a card it never takes, is stored as far as it can be.
    bool stored = !reply->vaultRefused;
    if (!reply->vaultOpen) {
        auto checking = m_reviewCache->unsavedCards();
        const QSet<QString> unsaved = co_await checking;
        if (!self)
            co_return false;
        stored = cacheWrote(recached, unsaved);
    }
    auto reading = m_reviewCache->snapshot();
    const QHash<QString, MemoryState> cached = co_await reading;
    if (!self)
        co_return false;
    // The deck on screen takes the states at once, as the next load would
    // give them: a card reviewed on another device is no longer shown as due,
    // nor one reset there with its old interval. A state that changed nothing
    // here (the learner's own grade coming back) leaves the deck as it is, so
    // the list does not re-sort under the learner after every push.
    const QHash<QString, MemoryState> memories = storedMemories(reply->memories, cached, recached);
    QList<Card> deck = m_dueQueue.cards();
    bool changed = false;
    for (Card &card : deck) {
        const auto memory = memories.constFind(card.itemKey);
        if (memory != memories.cend() && card.memory != *memory) {
            card.memory = *memory;
            changed = true;
        }
    }
    if (changed)
        publishDeck(deck);
    if (!memories.isEmpty())
        Q_EMIT cardMemoriesSynced(memories);
    co_return stored;
}

QCoro::Task<bool> AppModel::applyDeletedCards(QStringList keys)
{
    const Alive self(this);
    const WorkInFlight removing(this);
    DueQueue deck = m_dueQueue;
    deck.remove(QSet<QString>(keys.cbegin(), keys.cend()));
    publishDeck(deck.cards());
    QList<VaultOperation> operations;
    for (const QString &key : std::as_const(keys)) {
        if (const auto id = VaultItemId::split(key))
            operations.append(VaultOperation::remove(*id));
    }
    // A grade the vault refused is not written back into it after the deletion.
    m_vaultCalls->forget(keys);
    const bool vaultOpen = CoreBridge::vaultReady();
    bool stored = true;
    if (vaultOpen && !operations.isEmpty()) {
        auto deleting = m_vaultWorker->batch(std::move(operations));
        const auto deleted = co_await deleting;
        if (!self)
            co_return false;
        stored = deleted.ok();
    }
    auto uncaching = m_reviewCache->removeAll(keys);
    co_await uncaching;
    if (!self)
        co_return false;
    if (vaultOpen)
        co_return stored;
    auto checking = m_reviewCache->unsavedCards();
    const QSet<QString> unsaved = co_await checking;
    co_return cacheWrote(QSet<QString>(keys.cbegin(), keys.cend()), unsaved);
}

} // namespace tanviro
