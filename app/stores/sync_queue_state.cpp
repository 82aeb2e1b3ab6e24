#include "stores/sync_queue_state.h"

#include "platform/files/file_problems.h"

#include <QCryptographicHash>
#include <QFile>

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

void SyncStore::State::join(const std::vector<SyncReviewLog> &logs)
{
    SyncQueueFile::join(pending, logs);
    unsaved = true;
}

void SyncStore::State::readFile()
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

void SyncStore::State::ensureLoaded()
{
    if (!loaded)
        readFile();
}

QString SyncStore::State::moveOut(LeavingQueue &queue)
{
    if (queue.inFile && queue.deleted) {
        QFile file(filePath);
        if (file.exists() && !file.remove())
            return file.errorString();
        setDeletedFile({});
        return {};
    }
    if (queue.inFile && queue.owner.isEmpty()) {
        if (QFile::exists(filePath) && setAsideUnreadable(filePath, problems).isEmpty())
            return QStringLiteral("%1 could not be renamed").arg(fileName());
        return {};
    }
    // The queue's logs the file lacks (or, out of the file, the whole queue)
    // under its own record. Nothing to keep of an empty queue out of the
    // file: a queue handed back forgets its last push time.
    AccountFiles::Leaving out{queue.owner, std::nullopt, queue.inFile};
    if (queue.logs && (queue.inFile || !queue.logs->empty())) {
        out.bytes = SyncQueueFile::encode({*queue.logs, QueueRecord{queue.owner, queue.lastSyncedAt}});
        if (!out.bytes)
            return QStringLiteral("a review log could not be written");
    }
    const QString failure = accountFiles().moveOut(fileName(), out);
    if (queue.inFile && !out.bytes)
        queue.logs.reset();
    return failure;
}

QString SyncStore::State::moveLeaving()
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

void SyncStore::State::persist()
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

void SyncStore::State::setAsideForOwner()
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

void SyncStore::State::takeBackLeaving(const QString &digest)
{
    for (auto it = leaving.begin(); it != leaving.end();) {
        if (it->owner != digest || it->deleted) {
            ++it;
            continue;
        }
        std::optional<std::vector<SyncReviewLog>> logs = it->logs;
        if (!logs) {
            const auto content = SyncQueueFile::decodeFile(filePath);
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

void SyncStore::State::claimCopies(const QString &digest)
{
    for (const QString &copy : accountFiles().copiesOf(fileName(), digest)) {
        if (claimed.contains(copy))
            continue;
        const auto content = SyncQueueFile::decodeFile(copy);
        if (!content || !content->mayBeOf(digest))
            continue;
        join(content->logs);
        claimed.append(copy);
    }
}

void SyncStore::State::clearInPlace()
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

void SyncStore::State::markDeleted(LeavingQueue &queue)
{
    queue.deleted = true;
    queue.logs.reset();
    QFile file(filePath);
    setDeletedFile(file.open(QIODevice::ReadOnly) ? digestOfBytes(file.readAll()) : QByteArray());
}

void SyncStore::State::forgetLeaving(const QString &digest)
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

void SyncStore::State::dropFromQueueOf(const QString &digest, const QSet<QString> &ids)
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

void SyncStore::State::dropFromFile(const QString &path, const QString &digest, const QSet<QString> &ids)
{
    auto content = SyncQueueFile::decodeFile(path);
    if (!content || !content->mayBeOf(digest))
        return;
    std::erase_if(content->logs, [&](const SyncReviewLog &log) { return ids.contains(log.id); });
    if (const auto bytes = SyncQueueFile::encode(*content))
        writeFileAtomically(path, *bytes);
}

} // namespace tanviro
