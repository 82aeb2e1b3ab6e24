// The sync queue as its store's worker keeps it: the logs in memory, whose
// they are, and the queues that have to leave the file's way or be set
// aside for their accounts and handed back. Private to the store.
#pragma once

#include "stores/account_files.h"
#include "stores/sync_queue_file.h"
#include "stores/sync_store.h"

#include <QByteArray>
#include <QDateTime>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tanviro {

class FileProblems;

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
// the owner, the last push time and the deleted account's file, which other
// threads may read (under `lock`; only the worker writes them).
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
    void join(const std::vector<SyncReviewLog> &logs);

    // Reads the file in place (unless it holds a queue on its way out):
    // its queue becomes this one, but for the logs whose write failed, which
    // stay; a damaged file is set aside, a deleted account's removed.
    void readFile();
    // Reads the file before the first operation of any kind.
    void ensureLoaded();

    // Moves one leaving queue out of the file's way; answers why it could
    // not go (empty when it has gone).
    QString moveOut(LeavingQueue &queue);

    // Moves the leaving queues out of the file's way, each that can go;
    // answers why one could not (empty when none is left).
    QString moveLeaving();

    // Writes the queue to its file once the queues on their way out have
    // gone; a write that cannot be made keeps the queue in memory and is
    // told to `problems`.
    void persist();

    // Puts the queue in place on its way out for its owner, who is another
    // account than the one taking it over: the whole of it, written where it
    // is set aside when the file lacks some of it or holds another queue.
    void setAsideForOwner();

    // The queues of the account `digest` on their way out are its own again:
    // their logs join the queue here. The one the file holds stays in it,
    // which then holds this queue. One whose file can no longer be read as
    // the account's goes on its way, and comes back with the copies.
    void takeBackLeaving(const QString &digest);

    // The copies the account `digest` set aside (the numbered ones kept
    // beside included) are its own queue: their logs join the queue here.
    // Each stays until the file holds them. A copy that is not a whole queue
    // of the account's stays as it is.
    void claimCopies(const QString &digest);

    // Empties the queue in place, deletes its file (unless the file holds
    // another queue on its way out) and its claimed copies, and forgets its
    // owner and last push time. A file that cannot be removed now is
    // removed as soon as it can be.
    void clearInPlace();

    // The leaving queue the file holds belongs to a deleted account: the
    // file is removed, and until then it is nobody's queue, now and at a
    // later start.
    void markDeleted(LeavingQueue &queue);

    // Forgets the queues of the account `digest` that are on their way out:
    // the one in the file goes with the file.
    void forgetLeaving(const QString &digest);

    // Logs a push carried for an account whose queue has gone aside (or is
    // on its way out) since: accepted, they leave that queue too.
    void dropFromQueueOf(const QString &digest, const QSet<QString> &ids);

    // Takes the logs out of the queue file at `path` when it is the
    // account's (or, set aside under its name before owners were recorded,
    // nobody's).
    static void dropFromFile(const QString &path, const QString &digest, const QSet<QString> &ids);
};

} // namespace tanviro
