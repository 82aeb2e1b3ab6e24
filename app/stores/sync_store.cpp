#include "stores/sync_store.h"

#include "api/tanviro_api.h"
#include "async/serial_worker.h"
#include "platform/files/app_paths.h"
#include "platform/files/file_problems.h"
#include "platform/files/settings_store.h"
#include "stores/account_files.h"
#include "stores/sync_queue_file.h"

#include <QCoro/QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QTimeZone>
#include <QUuid>

#include <algorithm>

namespace tanviro {

// A queue that has to leave the file in place before the queue in memory may
// be written there: another account's queue, or a file that could not be
// read or whose record is damaged, that could not be moved aside when it
// should have been. Until it has gone, the file is left as it is (but for
// the leaving queue's own logs, written into it first) and the queue in
// memory is kept there only, as when its file cannot be written.
struct LeavingQueue
{
    // The account whose queue it is; empty: a file set aside as unreadable.
    QString owner;
    // Its whole queue while the file in place is behind it (its writes
    // failed, or the file held a queue leaving before it); none when the
    // file holds it as it is.
    std::optional<std::vector<SyncReviewLog>> logs;
    std::optional<QDateTime> lastSyncedAt;
};

// Everything the worker thread owns. Touched only on that thread, but for
// the owner and the last push time, which other threads may read (under
// `lock`; only the worker writes them).
struct SyncStore::State
{
    QString filePath;
    FileProblems *problems = nullptr;
    std::vector<SyncReviewLog> pending;
    bool loaded = false;     // the file was read at least once
    bool unsaved = false;    // the last write failed: the file lacks some of `pending`
    QSet<QString> inFlight;  // ids of logs that a push is carrying
    QSet<QString> sentOnce;  // ids of queued logs a push carried in this run, answered or not
    QSet<QString> unwritten; // ids of logs queued since the file last took them all
    // The queues to move out of the file's way, the one in the file first.
    std::vector<LeavingQueue> leaving;

    mutable QMutex lock;
    QueueRecord record; // whose queue `pending` is (no digest: nobody's yet), and its last push time

    QString owner() const
    {
        const QMutexLocker locked(&lock);
        return record.ownerDigest;
    }
    std::optional<QDateTime> lastSyncedAt() const
    {
        const QMutexLocker locked(&lock);
        return record.lastSyncedAt;
    }
    void setRecord(QueueRecord next)
    {
        const QMutexLocker locked(&lock);
        record = std::move(next);
    }
    void setOwner(const QString &digest)
    {
        const QMutexLocker locked(&lock);
        record.ownerDigest = digest;
    }
    void setLastSyncedAt(std::optional<QDateTime> at)
    {
        const QMutexLocker locked(&lock);
        record.lastSyncedAt = std::move(at);
    }

    AccountFiles accountFiles() const
    {
        const QFileInfo info(filePath);
        return AccountFiles(
            info.absolutePath(),
            [](const QString &name, const QString &digest) { return name + QLatin1Char('.') + digest; },
            SyncQueueFile::merge);
    }

    QStringList queueFiles() const { return {QFileInfo(filePath).fileName()}; }

    // Whether the record says anything: a queue of nobody's that was never
    // pushed writes none ("[]").
    bool recordSaysAnything() const { return !record.ownerDigest.isEmpty() || record.lastSyncedAt; }

    void readFile()
    {
        loaded = true;
        // The file holds a queue on its way out: not this one's.
        if (!leaving.empty())
            return;
        QFile file(filePath);
        if (!file.exists())
            return;
        QueueRead read;
        if (file.open(QIODevice::ReadOnly)) {
            read = SyncQueueFile::read(file.readAll());
            file.close();
        } else {
            read.damaged = true;
            read.content.recordDamaged = true;
        }
        // A damaged file is kept aside as it is; the queue here goes on with
        // what may be used of it. A damaged record gives nothing: the queue
        // is nobody's, with no last push time, whatever the settings kept.
        QueueContent content = std::move(read.content);
        const bool damaged = read.damaged;
        // Until the damaged file has moved, nothing is written over it.
        if (damaged && setAsideUnreadable(filePath, problems).isEmpty() && QFile::exists(filePath))
            leaving.push_back({});
        // A file from before the record was kept leaves the owner and the
        // last push time as the settings kept them.
        if (content.record)
            setRecord(*content.record);
        else if (content.recordDamaged)
            setRecord({});
        std::vector<SyncReviewLog> &logs = content.logs;
        // Logs whose write failed are newer than the file and stay.
        if (unsaved) {
            QSet<QString> ids;
            for (const SyncReviewLog &log : logs)
                ids.insert(log.id);
            for (const SyncReviewLog &log : pending) {
                if (!ids.contains(log.id))
                    logs.push_back(log);
            }
        }
        pending = std::move(logs);
        if (damaged && (!pending.empty() || recordSaysAnything() || !leaving.empty()))
            persist();
    }

    void ensureLoaded()
    {
        if (!loaded)
            readFile();
    }

    // Moves the leaving queues out of the file's way, in order; answers why
    // one could not go (empty when none is left).
    QString moveLeaving()
    {
        const AccountFiles files = accountFiles();
        while (!leaving.empty()) {
            LeavingQueue &next = leaving.front();
            if (next.logs) {
                // What the file lacks of it goes into it first, under its own record.
                const auto bytes =
                    SyncQueueFile::encode({*next.logs, QueueRecord{next.owner, next.lastSyncedAt}});
                if (!bytes)
                    return QStringLiteral("a review log could not be written");
                if (const FileWrite written = writeFileAtomically(filePath, *bytes); !written)
                    return written.reason();
                next.logs.reset();
            }
            if (next.owner.isEmpty()) {
                if (QFile::exists(filePath) && setAsideUnreadable(filePath, problems).isEmpty())
                    return QStringLiteral("%1 could not be renamed").arg(QFileInfo(filePath).fileName());
            } else if (const AccountFiles::SetAside moved = files.setAside(queueFiles(), next.owner);
                       !moved.ok()) {
                return moved.failure;
            }
            leaving.erase(leaving.begin());
        }
        return {};
    }

    void persist()
    {
        // A queue still in the file's way keeps it as it is: this one stays
        // in memory, as when the file cannot be written, and is written once
        // that queue has gone.
        if (const QString blocked = moveLeaving(); !blocked.isEmpty()) {
            unsaved = true;
            if (problems)
                problems->reportWrite(filePath, FileWrite::failed(blocked));
            return;
        }
        // A log that cannot be written leaves the old file in place.
        const QueueContent content{pending, recordSaysAnything() ? std::optional(record) : std::nullopt};
        const auto bytes = SyncQueueFile::encode(content);
        unsaved = !bytes || !writeFileAtomically(filePath, *bytes, problems);
        if (!unsaved)
            unwritten.clear();
    }

    // Sets the queue in place aside for its owner, who is another account
    // than the one taking it over (the whole of it: what the file lacks is
    // written into it first). Answers whether the file is free for the next
    // queue now; if not, it stays as it is until it can move.
    bool setAsideForOwner()
    {
        LeavingQueue out{owner(), unsaved ? std::optional(pending) : std::nullopt, lastSyncedAt()};
        leaving.push_back(std::move(out));
        unsaved = false;
        pending.clear();
        inFlight.clear();
        sentOnce.clear();
        return moveLeaving().isEmpty();
    }

    // Empties the queue in place, deletes its file (unless the file holds
    // another queue on its way out) and forgets its owner and last push time.
    void clearInPlace()
    {
        pending.clear();
        loaded = true;
        unsaved = false;
        setRecord({});
        if (leaving.empty())
            QFile::remove(filePath);
    }

    // Forgets the queues of the account `digest` that are on their way out:
    // the one in the file goes with the file.
    void forgetLeaving(const QString &digest)
    {
        for (std::size_t i = leaving.size(); i-- > 0;) {
            if (leaving[i].owner != digest)
                continue;
            if (i == 0)
                QFile::remove(filePath);
            leaving.erase(leaving.begin() + std::ptrdiff_t(i));
        }
    }

    // Logs a push carried for an account whose queue has gone aside (or is
    // on its way out) since: accepted, they leave that queue too.
    void dropFromQueueOf(const QString &digest, const QSet<QString> &ids)
    {
        const auto sent = [&ids](const SyncReviewLog &log) { return ids.contains(log.id); };
        for (std::size_t i = 0; i < leaving.size(); ++i) {
            if (leaving[i].owner != digest)
                continue;
            if (leaving[i].logs)
                std::erase_if(*leaving[i].logs, sent);
            if (i == 0)
                dropFromFile(filePath, digest, ids);
        }
        dropFromFile(accountFiles().asidePath(QFileInfo(filePath).fileName(), digest), digest, ids);
    }

    // Takes the logs out of the queue file at `path` when it is the
    // account's (or, set aside under its name before owners were recorded,
    // nobody's).
    static void dropFromFile(const QString &path, const QString &digest, const QSet<QString> &ids)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        auto content = SyncQueueFile::decode(file.readAll());
        file.close();
        if (!content || !content->mayBeOf(digest))
            return;
        std::erase_if(content->logs, [&](const SyncReviewLog &log) { return ids.contains(log.id); });
        if (const auto bytes = SyncQueueFile::encode(*content))
            writeFileAtomically(path, *bytes);
    }
};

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

void SyncStore::copyLastSyncedAt()
{
    const QString key = QString::fromLatin1(lastSyncedAtKey);
    if (const std::optional<QDateTime> at = m_state->lastSyncedAt())
        m_defaults.setNumber(key, static_cast<double>(at->toMSecsSinceEpoch()) / 1000.0);
    else
        m_defaults.remove(key);
}

QCoro::Task<void> SyncStore::load()
{
    const Lifetime::Guard alive = m_lifetime.guard();
    auto work = [state = m_state] { state->readFile(); };
    auto future = m_worker->post(std::move(work));
    co_await future;
    if (alive)
        copyLastSyncedAt();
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
    auto work = [state = m_state] {
        QStringList itemKeys;
        for (const SyncReviewLog &log : state->pending) {
            if (state->unwritten.contains(log.id))
                itemKeys.append(log.itemKey);
        }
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
        copyLastSyncedAt();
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
            // The files move and merge below: logs the file lacks go first,
            // when it can be written now, under the record of their owner.
            if (state->unsaved)
                state->persist();
            const bool another = !previous.isEmpty();
            // Another account's queue goes aside before anything of this
            // account's is written: one that cannot move stays in the file
            // as it is, and this account's queue is kept in memory until it
            // has gone.
            const bool free = another ? state->setAsideForOwner() : state->leaving.empty();
            // This account's own queue, set aside when another signed in,
            // comes back, unless the file is still another queue's (it
            // stays aside until this account's next sign-in).
            const bool handedBack = free && state->accountFiles().handBack(state->queueFiles(), next);
            if (handedBack)
                state->readFile();
            state->setOwner(next);
            // The last push time is the previous owner's, one this account
            // had before another learner's progress came here, or one of a
            // queue of nobody's, which nobody can show is this account's:
            // this account asks for every state of its own.
            state->setLastSyncedAt(std::nullopt);
        }
        // From here on the file says whose queue it is.
        state->persist();
        return !state->unsaved;
    };
    auto future = m_worker->post(std::move(work));
    const bool recorded = co_await future;
    if (!alive)
        co_return;
    copyLastSyncedAt();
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
        copyLastSyncedAt();
}

QCoro::Task<void> SyncStore::clear()
{
    const Lifetime::Guard alive = m_lifetime.guard();
    auto work = [state = m_state] { state->clearInPlace(); };
    auto future = m_worker->post(std::move(work));
    co_await future;
    if (!alive)
        co_return;
    copyLastSyncedAt();
    m_defaults.remove(QString::fromLatin1(accountKey));
}

QCoro::Task<bool> SyncStore::forgetAccount(QString account)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    // Whose the queue in place is, is decided in the same step that empties
    // it: an account that adopted the queue before this step keeps it.
    auto work = [state = m_state, digest = AccountFiles::digestOf(account)] {
        state->accountFiles().removeSetAside(state->queueFiles(), digest);
        state->forgetLeaving(digest);
        state->ensureLoaded();
        if (state->owner() != digest)
            return false;
        state->clearInPlace();
        return true;
    };
    auto future = m_worker->post(std::move(work));
    const bool owned = co_await future;
    if (!alive)
        co_return owned;
    if (owned) {
        copyLastSyncedAt();
        m_defaults.remove(QString::fromLatin1(accountKey));
    }
    co_return owned;
}

QCoro::Task<void> SyncStore::retryFailedWrite()
{
    auto work = [state = m_state] {
        if (state->unsaved)
            state->persist();
    };
    auto future = m_worker->post(std::move(work));
    co_await future;
}

} // namespace tanviro
