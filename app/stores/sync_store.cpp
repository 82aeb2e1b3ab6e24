#include "stores/sync_store.h"

#include "api/tanviro_api.h"
#include "async/serial_worker.h"
#include "platform/files/app_paths.h"
#include "platform/files/settings_store.h"
#include "stores/account_files.h"
#include "stores/sync_queue_file.h"
#include "stores/sync_queue_state.h"

#include <QCoro/QCoroFuture>
#include <QSet>
#include <QUuid>

#include <algorithm>

namespace tanviro {

SyncStore::SyncStore(std::optional<QString> filePath, SettingsStore &defaults, FileProblems *problems)
    : m_filePath(filePath ? *filePath : AppPaths::standard().pendingSyncFile()), m_defaults(defaults),
      m_state(std::make_shared<State>()),
      m_worker(std::make_unique<SerialWorker>(QStringLiteral("SyncStore")))
{
    m_state->filePath = m_filePath;
    m_state->problems = problems;
    // Where a queue written before its file kept them has its owner and its
    // last push time; a file with its own record replaces both when read.
    if (auto owner = m_defaults.text(QString::fromLatin1(accountKey)); owner && !owner->isEmpty())
        m_state->record.ownerDigest = AccountFiles::digestOf(*owner);
    if (auto value = m_defaults.value(QString::fromLatin1(lastSyncedAtKey)))
        m_state->record.lastSyncedAt = SyncQueueFile::lastPushTime(*value);
    if (auto deleted = m_defaults.text(QString::fromLatin1(deletedQueueKey)))
        m_state->deletedFile = deleted->toLatin1();
}

SyncStore::~SyncStore()
{
    // Before the worker finishes what is queued: a coroutine it resumes stops.
    m_lifetime.end();
}

QString SyncStore::setAsidePath(const QString &filePath, const QString &account)
{
    return filePath + QLatin1Char('.') + AccountFiles::digestOf(account);
}

std::optional<QDateTime> SyncStore::lastSyncedAt() const
{
    return m_state->lastSyncedAt();
}

bool SyncStore::belongsTo(const QString &account) const
{
    return m_state->owner() == AccountFiles::digestOf(account);
}

std::function<bool()> SyncStore::whileItBelongsTo(const QString &account) const
{
    return [state = m_state, digest = AccountFiles::digestOf(account)] { return state->owner() == digest; };
}

void SyncStore::copyToSettings()
{
    const QString key = QString::fromLatin1(lastSyncedAtKey);
    if (const std::optional<QDateTime> at = m_state->lastSyncedAt())
        m_defaults.setNumber(key, static_cast<double>(at->toMSecsSinceEpoch()) / 1000.0);
    else
        m_defaults.remove(key);
    const QString deletedKey = QString::fromLatin1(deletedQueueKey);
    if (const QByteArray deleted = m_state->deletedFileDigest(); !deleted.isEmpty()) {
        if (m_defaults.text(deletedKey) != QString::fromLatin1(deleted))
            m_defaults.setText(deletedKey, QString::fromLatin1(deleted));
    } else if (m_defaults.value(deletedKey)) {
        m_defaults.remove(deletedKey);
    }
}

QCoro::Task<void> SyncStore::load()
{
    const Lifetime::Guard alive = m_lifetime.guard();
    auto work = [state = m_state] { state->readFile(); };
    auto future = m_worker->post(std::move(work));
    co_await future;
    if (alive)
        copyToSettings();
}

QCoro::Task<void> SyncStore::ensureLoaded()
{
    auto work = [state = m_state] { state->ensureLoaded(); };
    auto future = m_worker->post(std::move(work));
    co_await future;
}

QCoro::Task<void> SyncStore::enqueue(QString itemKey, Rating rating, QDateTime at)
{
    auto enqueueing = enqueueAll({{std::move(itemKey), rating}}, std::move(at));
    co_await enqueueing;
}

QCoro::Task<void> SyncStore::enqueueAll(QList<QPair<QString, Rating>> grades, QDateTime at)
{
    std::vector<SyncReviewLog> logs;
    logs.reserve(std::size_t(grades.size()));
    for (const auto &[itemKey, rating] : std::as_const(grades))
        logs.emplace_back(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(), itemKey, rating, at);
    auto work = [state = m_state, logs = std::move(logs)] {
        state->ensureLoaded();
        state->pending.insert(state->pending.end(), logs.begin(), logs.end());
        for (const SyncReviewLog &log : logs)
            state->unwritten.insert(log.id);
        state->persist();
    };
    auto future = m_worker->post(std::move(work));
    co_await future;
}

QCoro::Task<int> SyncStore::pendingCount()
{
    auto work = [state = m_state] {
        state->ensureLoaded();
        return static_cast<int>(state->pending.size());
    };
    auto future = m_worker->post(std::move(work));
    co_return co_await future;
}

QCoro::Task<QStringList> SyncStore::unsavedReviews()
{
    // Another account's queue kept only in memory until it can be set aside
    // is missing from the files as well.
    auto work = [state = m_state] {
        QStringList itemKeys;
        const auto add = [&](const std::vector<SyncReviewLog> &logs) {
            for (const SyncReviewLog &log : logs) {
                if (state->unwritten.contains(log.id))
                    itemKeys.append(log.itemKey);
            }
        };
        for (const LeavingQueue &queue : state->leaving) {
            if (queue.logs && !queue.inFile)
                add(*queue.logs);
        }
        add(state->pending);
        return itemKeys;
    };
    auto future = m_worker->post(std::move(work));
    co_return co_await future;
}

QCoro::Task<std::vector<SyncReviewLog>> SyncStore::pending()
{
    auto work = [state = m_state] {
        state->ensureLoaded();
        return state->pending;
    };
    auto future = m_worker->post(std::move(work));
    co_return co_await future;
}

QCoro::Task<std::optional<SyncStore::Withdrawn>> SyncStore::removeNewestUnsent(QString itemKey)
{
    auto work = [state = m_state, itemKey]() -> std::optional<Withdrawn> {
        state->ensureLoaded();
        for (auto it = state->pending.rbegin(); it != state->pending.rend(); ++it) {
            if (it->itemKey != itemKey || state->inFlight.contains(it->id))
                continue;
            Withdrawn withdrawn{*it, state->sentOnce.remove(it->id)};
            state->pending.erase(std::next(it).base());
            state->persist();
            return withdrawn;
        }
        return std::nullopt;
    };
    auto future = m_worker->post(std::move(work));
    co_return co_await future;
}

QCoro::Task<qint64> SyncStore::push(TanviroAPI &api, QString userId, QString clientId,
                                    std::optional<QString> deviceId, std::optional<QString> deviceType,
                                    StoreReply storeReply)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    // What a push takes from the queue: its logs and its last push time.
    struct Taken
    {
        std::vector<SyncReviewLog> logs;
        QString owner;
        std::optional<QDateTime> lastSyncedAt;
    };
    const QString sender = AccountFiles::digestOf(userId);
    auto take = [state = m_state, sender] {
        state->ensureLoaded();
        const QString owner = state->owner();
        // Another account's queue waits for that account, and so does its
        // last push time: none of its logs goes into this one, and this
        // account asks for every state of its own.
        if (!owner.isEmpty() && owner != sender)
            return Taken{{}, owner, std::nullopt};
        for (const SyncReviewLog &log : state->pending) {
            state->inFlight.insert(log.id);
            state->sentOnce.insert(log.id);
        }
        return Taken{state->pending, owner, state->lastSyncedAt()};
    };
    auto takeFuture = m_worker->post(std::move(take));
    Taken taken = co_await takeFuture;
    if (!alive)
        co_return 0;
    std::vector<SyncReviewLog> sent = std::move(taken.logs);
    const QString owner = taken.owner;

    QSet<QString> sentIds;
    for (const SyncReviewLog &log : sent)
        sentIds.insert(log.id);

    SyncPushRequest request;
    request.clientId = clientId;
    request.userId = userId;
    request.lastSyncedAt = taken.lastSyncedAt;
    request.newLogs = std::move(sent);
    request.deviceId = deviceId;
    request.deviceType = deviceType;

    std::optional<SyncPushResponse> response;
    std::exception_ptr failure;
    try {
        auto call = api.syncPush(std::move(request));
        response = co_await std::move(call);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!alive)
        co_return 0;

    auto settle = [state = m_state, sentIds, owner, succeeded = response.has_value()] {
        for (const QString &id : sentIds)
            state->inFlight.remove(id);
        if (!succeeded)
            return;
        for (const QString &id : sentIds)
            state->sentOnce.remove(id);
        if (state->owner() != owner && !owner.isEmpty()) {
            state->dropFromQueueOf(owner, sentIds);
            return;
        }
        std::erase_if(state->pending, [&](const SyncReviewLog &log) { return sentIds.contains(log.id); });
        state->persist();
        // Copies whose logs joined the queue and that the file could not
        // take yet: the logs sent leave them too, so they never come back.
        for (const QString &copy : std::as_const(state->claimed))
            State::dropFromFile(copy, owner, sentIds);
    };
    auto settleFuture = m_worker->post(std::move(settle));
    co_await settleFuture;
    if (!alive)
        co_return 0;

    if (failure)
        std::rethrow_exception(failure);

    bool stored = true;
    if (storeReply) {
        auto storing =
            storeReply(std::move(response->updatedCards), response->deletedCards.value_or(QStringList()));
        stored = co_await storing;
        if (!alive)
            co_return 0;
    }
    // The server time says what this computer holds up to: the next push asks
    // only for what changed after it, so it moves only with a stored reply,
    // and only into the queue it was sent for while that is still in place.
    if (stored) {
        auto keep = [state = m_state, owner, sender, at = response->serverTime] {
            if (state->owner() != owner || (!owner.isEmpty() && owner != sender))
                return;
            state->setLastSyncedAt(at);
            state->persist();
        };
        auto keepFuture = m_worker->post(std::move(keep));
        co_await keepFuture;
        if (!alive)
            co_return 0;
        copyToSettings();
    }
    co_return response->logsAccepted;
}

QCoro::Task<void> SyncStore::adoptAccount(QString account)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    auto work = [state = m_state, next = AccountFiles::digestOf(account)] {
        state->ensureLoaded();
        const QString previous = state->owner();
        if (previous != next) {
            // Logs the file lacks go first, when it can be written now, under
            // the record of their owner.
            if (state->unsaved)
                state->persist();
            // Another account's queue goes on its way out before anything of
            // this account's is written: one that cannot move stays in the
            // file as it is, and this account's queue is kept in memory
            // until it has gone.
            if (!previous.isEmpty())
                state->setAsideForOwner();
            state->setOwner(next);
            // The last push time is the previous owner's, one this account
            // had before another learner's progress came here, or one of a
            // queue of nobody's, which nobody can show is this account's:
            // this account asks for every state of its own.
            state->setLastSyncedAt(std::nullopt);
        }
        // This account's own queue, wherever it waits (on its way out, in
        // the file or not, or set aside when another account signed in,
        // numbered copies included), is its queue again: its logs join the
        // queue here and go out with the next push.
        state->takeBackLeaving(next);
        state->claimCopies(next);
        // From here on the file says whose queue it is.
        state->persist();
        return !state->unsaved;
    };
    auto future = m_worker->post(std::move(work));
    const bool recorded = co_await future;
    if (!alive)
        co_return;
    copyToSettings();
    // The owner is kept in the file now, no longer in the settings.
    if (recorded)
        m_defaults.remove(QString::fromLatin1(accountKey));
}

QCoro::Task<void> SyncStore::forgetLastSyncedAt(QString account)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    auto work = [state = m_state, digest = AccountFiles::digestOf(account)] {
        if (state->owner() != digest)
            return;
        state->setLastSyncedAt(std::nullopt);
        state->persist();
    };
    auto future = m_worker->post(std::move(work));
    co_await future;
    if (alive)
        copyToSettings();
}

QCoro::Task<void> SyncStore::clear()
{
    const Lifetime::Guard alive = m_lifetime.guard();
    auto work = [state = m_state] { state->clearInPlace(); };
    auto future = m_worker->post(std::move(work));
    co_await future;
    if (!alive)
        co_return;
    copyToSettings();
    m_defaults.remove(QString::fromLatin1(accountKey));
}

QCoro::Task<bool> SyncStore::forgetAccount(QString account)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    // Whose the queue in place is, is decided in the same step that empties
    // it: an account that adopted the queue before this step keeps it.
    auto work = [state = m_state, digest = AccountFiles::digestOf(account)] {
        state->accountFiles().removeSetAside({state->fileName()}, digest);
        state->forgetLeaving(digest);
        state->ensureLoaded();
        const bool owned = state->owner() == digest;
        if (owned)
            state->clearInPlace();
        // A queue of the account that the file still holds goes now, or is
        // told as a write that failed until it can go.
        if (!state->leaving.empty())
            state->persist();
        return owned;
    };
    auto future = m_worker->post(std::move(work));
    const bool owned = co_await future;
    if (!alive)
        co_return owned;
    copyToSettings();
    if (owned)
        m_defaults.remove(QString::fromLatin1(accountKey));
    co_return owned;
}

QCoro::Task<void> SyncStore::retryFailedWrite()
{
    const Lifetime::Guard alive = m_lifetime.guard();
    // While a queue waits to move out of the file's way, whoever is signed
    // in, each retry tries again.
    auto work = [state = m_state] {
        if (state->unsaved || !state->leaving.empty())
            state->persist();
    };
    auto future = m_worker->post(std::move(work));
    co_await future;
    if (alive)
        copyToSettings();
}

} // namespace tanviro
