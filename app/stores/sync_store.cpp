#include "stores/sync_store.h"

#include "api/tanviro_api.h"
#include "async/serial_worker.h"
#include "platform/files/app_paths.h"
#include "platform/files/file_problems.h"
#include "platform/files/settings_store.h"
#include "stores/account_files.h"
#include "stores/sync_queue_file.h"

#include <QCoro/QCoroFuture>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QTimeZone>
#include <QUuid>

#include <algorithm>

namespace tanviro {

namespace {

// What names a deleted account's queue file: a digest of its bytes, so that
// no other queue written there since is ever taken for it.
QByteArray digestOfBytes(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

} // namespace

// A queue that has to leave before the queue in memory may be written to the
// file: another account's queue, a file that could not be read or whose
// record is damaged, or the queue of a deleted account, that could not be
// moved aside (or removed) when it should have been. The one the file holds
// moves with the file; until it has gone, the file is left as it is (but for
// that queue's own logs, written into it first) and the queue in memory is
// kept there only, as when its file cannot be written. A queue the file
// does not hold (kept in memory only) is written straight to where its
// account's queue is set aside.
struct LeavingQueue
{
    // The account whose queue it is; empty: a file set aside as unreadable.
    QString owner;
    // Its whole queue where the file lacks some of it or does not hold it;
    // none when the file holds it as it is.
    std::optional<std::vector<SyncReviewLog>> logs;
    std::optional<QDateTime> lastSyncedAt;
    // The file in place holds it (only the first queue on its way out can).
    bool inFile = true;
    // Its account is gone: the file goes, and nothing of it is kept.
    bool deleted = false;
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
    // The copies the owner had set aside whose logs joined `pending`: each
    // is removed once the file holds them.
    QStringList claimed;

    mutable QMutex lock;
    QueueRecord record; // whose queue `pending` is (no digest: nobody's yet), and its last push time
    // The digest of the bytes of a deleted account's queue that the file
    // still holds: removed when it can be, never read as anyone's queue,
    // also at a later start. Empty: none.
    QByteArray deletedFile;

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
    QByteArray deletedFileDigest() const
    {
        const QMutexLocker locked(&lock);
        return deletedFile;
    }
    void setDeletedFile(QByteArray digest)
    {
        const QMutexLocker locked(&lock);
        deletedFile = std::move(digest);
    }

    AccountFiles accountFiles() const
    {
        const QFileInfo info(filePath);
        return AccountFiles(
            info.absolutePath(),
            [](const QString &name, const QString &digest) { return name + QLatin1Char('.') + digest; },
            SyncQueueFile::merge);
    }

    QString fileName() const { return QFileInfo(filePath).fileName(); }

    // Whether the file in place holds a queue on its way out, not this one.
    bool fileIsLeaving() const { return !leaving.empty() && leaving.front().inFile; }

    // Whether the record says anything: a queue of nobody's that was never
    // pushed writes none ("[]").
    bool recordSaysAnything() const { return !record.ownerDigest.isEmpty() || record.lastSyncedAt; }

    // Adds the logs the queue lacks (by id) to its end; the file lacks them.
    void join(const std::vector<SyncReviewLog> &logs)
    {
        QSet<QString> ids;
        for (const SyncReviewLog &log : pending)
            ids.insert(log.id);
        for (const SyncReviewLog &log : logs) {
            if (!ids.contains(log.id))
                pending.push_back(log);
        }
        unsaved = true;
    }

    void readFile()
    {
        loaded = true;
        if (fileIsLeaving())
            return;
        QFile file(filePath);
        if (!file.exists()) {
            setDeletedFile({});
            return;
        }
        std::optional<QByteArray> bytes;
        if (file.open(QIODevice::ReadOnly)) {
            bytes = file.readAll();
            file.close();
        }
        // A deleted account's queue that could not be removed before: it
        // goes now, or as soon as it can, and none of it is counted.
        if (const QByteArray deleted = deletedFileDigest(); !deleted.isEmpty()) {
            if (bytes && digestOfBytes(*bytes) == deleted) {
                leaving.insert(leaving.begin(), LeavingQueue{{}, {}, {}, true, true});
                persist();
                return;
            }
            setDeletedFile({});
        }
        QueueRead read;
        if (bytes) {
            read = SyncQueueFile::read(*bytes);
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
            leaving.insert(leaving.begin(), LeavingQueue{});
        // A file from before the record was kept leaves the owner and the
        // last push time as the settings kept them.
        if (content.record)
            setRecord(*content.record);
        else if (content.recordDamaged)
            setRecord({});
        // Logs whose write failed are newer than the file and stay.
        std::swap(pending, content.logs);
        if (unsaved)
            join(content.logs);
        if (damaged && (!pending.empty() || recordSaysAnything() || !leaving.empty()))
            persist();
    }

    void ensureLoaded()
    {
        if (!loaded)
            readFile();
    }

    // Moves one leaving queue out of the file's way; answers why it could
    // not go (empty when it has gone).
    QString moveOut(LeavingQueue &queue)
    {
        if (!queue.inFile) {
            // Nothing to keep of an empty queue: a queue handed back forgets
            // its last push time.
            if (queue.logs->empty())
                return {};
            const auto bytes =
                SyncQueueFile::encode({*queue.logs, QueueRecord{queue.owner, queue.lastSyncedAt}});
            if (!bytes)
                return QStringLiteral("a review log could not be written");
            return accountFiles().keepAside(fileName(), queue.owner, *bytes).failure;
        }
        if (queue.deleted) {
            QFile file(filePath);
            if (file.exists() && !file.remove())
                return file.errorString();
            setDeletedFile({});
            return {};
        }
        if (queue.logs) {
            // What the file lacks of it goes into it first, under its own record.
            const auto bytes =
                SyncQueueFile::encode({*queue.logs, QueueRecord{queue.owner, queue.lastSyncedAt}});
            if (!bytes)
                return QStringLiteral("a review log could not be written");
            if (const FileWrite written = writeFileAtomically(filePath, *bytes); !written)
                return written.reason();
            queue.logs.reset();
        }
        if (queue.owner.isEmpty()) {
            if (QFile::exists(filePath) && setAsideUnreadable(filePath, problems).isEmpty())
                return QStringLiteral("%1 could not be renamed").arg(fileName());
            return {};
        }
        return accountFiles().setAside({fileName()}, queue.owner).failure;
    }

    // Moves the leaving queues out of the file's way, each that can go;
    // answers why one could not (empty when none is left).
    QString moveLeaving()
    {
        QString failure;
        for (auto it = leaving.begin(); it != leaving.end();) {
            const QString why = moveOut(*it);
            if (why.isEmpty()) {
                it = leaving.erase(it);
                continue;
            }
            if (failure.isEmpty())
                failure = why;
            ++it;
        }
        return failure;
    }

    void persist()
    {
        // A queue still in the file's way keeps it as it is: this one stays
        // in memory, as when the file cannot be written, and is written once
        // that queue has gone. Until then the failure stays told, so the
        // regular retry goes on, whoever is signed in.
        const bool wasLeaving = !leaving.empty();
        if (const QString blocked = moveLeaving(); !blocked.isEmpty()) {
            unsaved = true;
            if (problems)
                problems->reportWrite(filePath, FileWrite::failed(blocked));
            return;
        }
        // Whatever a stuck queue's move set aside of the owner's comes back.
        if (wasLeaving)
            claimCopies(owner());
        // A log that cannot be written leaves the old file in place.
        const QueueContent content{pending, recordSaysAnything() ? std::optional(record) : std::nullopt};
        const auto bytes = SyncQueueFile::encode(content);
        unsaved = !bytes || !writeFileAtomically(filePath, *bytes, problems);
        if (unsaved)
            return;
        unwritten.clear();
        // The file holds the claimed copies' logs now.
        claimed.removeIf([](const QString &copy) { return QFile::remove(copy) || !QFile::exists(copy); });
    }

    // Puts the queue in place on its way out for its owner, who is another
    // account than the one taking it over: the whole of it, written where it
    // is set aside when the file lacks some of it or holds another queue.
    void setAsideForOwner()
    {
        const bool inFile = !fileIsLeaving();
        LeavingQueue out{owner(), unsaved || !inFile ? std::optional(pending) : std::nullopt, lastSyncedAt(),
                         inFile};
        leaving.insert(inFile ? leaving.begin() : leaving.end(), std::move(out));
        unsaved = false;
        pending.clear();
        claimed.clear();
        inFlight.clear();
        sentOnce.clear();
    }

    // The queues of the account `digest` on their way out are its own again:
    // their logs join the queue here. The one the file holds stays in it,
    // which then holds this queue. One whose file can no longer be read as
    // the account's goes on its way, and comes back with the copies.
    void takeBackLeaving(const QString &digest)
    {
        for (auto it = leaving.begin(); it != leaving.end();) {
            if (it->owner != digest || it->deleted) {
                ++it;
                continue;
            }
            std::optional<std::vector<SyncReviewLog>> logs = it->logs;
            if (!logs) {
                QFile file(filePath);
                const auto content =
                    file.open(QIODevice::ReadOnly) ? SyncQueueFile::decode(file.readAll()) : std::nullopt;
                if (content && content->mayBeOf(digest))
                    logs = content->logs;
            }
            if (!logs) {
                ++it;
                continue;
            }
            join(*logs);
            it = leaving.erase(it);
        }
    }

    // The copies the account `digest` set aside (the numbered ones kept
    // beside included) are its own queue: their logs join the queue here.
    // Each stays until the file holds them. A copy that is not a whole queue
    // of the account's stays as it is.
    void claimCopies(const QString &digest)
    {
        for (const QString &copy : accountFiles().copiesOf(fileName(), digest)) {
            if (claimed.contains(copy))
                continue;
            QFile file(copy);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const auto content = SyncQueueFile::decode(file.readAll());
            if (!content || !content->mayBeOf(digest))
                continue;
            join(content->logs);
            claimed.append(copy);
        }
    }

    // Empties the queue in place, deletes its file (unless the file holds
    // another queue on its way out) and its claimed copies, and forgets its
    // owner and last push time. A file that cannot be removed now is
    // removed as soon as it can be.
    void clearInPlace()
    {
        pending.clear();
        loaded = true;
        unsaved = false;
        setRecord({});
        for (const QString &copy : std::as_const(claimed))
            QFile::remove(copy);
        claimed.clear();
        if (fileIsLeaving() || !QFile::exists(filePath) || QFile::remove(filePath))
            return;
        leaving.insert(leaving.begin(), LeavingQueue{});
        markDeleted(leaving.front());
        persist();
    }

    // The leaving queue the file holds belongs to a deleted account: the
    // file is removed, and until then it is nobody's queue, now and at a
    // later start.
    void markDeleted(LeavingQueue &queue)
    {
        queue.deleted = true;
        queue.logs.reset();
        QFile file(filePath);
        setDeletedFile(file.open(QIODevice::ReadOnly) ? digestOfBytes(file.readAll()) : QByteArray());
    }

    // Forgets the queues of the account `digest` that are on their way out:
    // the one in the file goes with the file.
    void forgetLeaving(const QString &digest)
    {
        for (std::size_t i = leaving.size(); i-- > 0;) {
            LeavingQueue &queue = leaving[i];
            if (queue.owner != digest || queue.deleted)
                continue;
            if (queue.inFile)
                markDeleted(queue);
            else
                leaving.erase(leaving.begin() + std::ptrdiff_t(i));
        }
    }

    // Logs a push carried for an account whose queue has gone aside (or is
    // on its way out) since: accepted, they leave that queue too.
    void dropFromQueueOf(const QString &digest, const QSet<QString> &ids)
    {
        const auto sent = [&ids](const SyncReviewLog &log) { return ids.contains(log.id); };
        for (LeavingQueue &queue : leaving) {
            if (queue.owner != digest || queue.deleted)
                continue;
            if (queue.logs)
                std::erase_if(*queue.logs, sent);
            if (queue.inFile)
                dropFromFile(filePath, digest, ids);
        }
        for (const QString &copy : accountFiles().copiesOf(fileName(), digest))
            dropFromFile(copy, digest, ids);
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
    if (owned) {
        copyToSettings();
        m_defaults.remove(QString::fromLatin1(accountKey));
    }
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
