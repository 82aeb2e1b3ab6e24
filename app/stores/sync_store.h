#pragma once

#include "async/lifetime.h"
#include "models/rating.h"
#include "records/sync.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tanviro {

class FileProblems;
class SerialWorker;
class SettingsStore;
class TanviroAPI;

// The review logs this device recorded and the service has not accepted yet,
// with the service time of the last successful push, and the account they
// belong to.
//
// The queue lives in one JSON file ("pending_sync.json", its format in
// sync_queue_file.h) rewritten whole and atomically after every change: the
// record of whose queue it is and of its last push time, then the logs. The
// record travels with the logs: set
// aside, handed back, or read back from a damaged file, the queue keeps its
// owner, and nothing kept elsewhere (a settings file set aside, a sign-in cut
// short) can hand one learner's reviews to another. A file written before the
// record was kept (logs alone) takes its owner from the settings value
// "tanviro_sync_account" and its last push time from "tanviro_last_synced_at",
// where they were kept then; a queue with no owner at all goes to the first
// account that adopts it, without its last push time (nobody can show that
// time is that account's). The last push time is also written to
// "tanviro_last_synced_at" (seconds since 1970) as a copy.
//
// When another account adopts the queue, the old queue file is set aside
// under a digest of the previous account (AccountFiles), so one learner's
// reviews never reach another's account and none is lost; a queue whose
// owner is the account adopting it is that account's wherever it waits (in
// the file, on its way out, set aside, numbered copies included), and its
// logs go out with the next push. Grades given while nobody is signed in
// stay in the owner's queue. Whose queue it is is decided on the worker, in
// the step that acts on it (a push takes, a deletion forgets, an adoption
// sets aside), never from what a caller read before a wait.
//
// A serialised object: the queue is touched only on the store's own worker
// thread, one operation at a time; callers co_await. The owner and the last
// push time may be read from any thread. The settings store and the push's
// service call are used on the calling (GUI) thread. A push takes out exactly
// the logs it sent, so logs queued while it waits stay. A log in the file
// that does not decode is skipped. A damaged file (cut short, broken, not a
// JSON array) is set aside, never overwritten, and every whole log it holds,
// before and after the damage, stays in the queue (and its new file). A
// record that cannot be read, or whose owner is neither null nor an
// account's digest as written here (64 lower-case hex digits), names no file
// and nobody can show the logs are theirs: the file is set aside whole, as a
// damaged one, and none of its logs, nor its last push time, nor the owner
// and time the settings kept, is used. A last push time that no push can
// carry (not a finite date from the year 1 to 9999), in the record or in the
// settings, is no time. The
// file is read before the first operation of any kind, so a log queued before
// load() never replaces the logs already in the file. A write that fails
// keeps the logs in memory: the next change writes them all, or
// retryFailedWrite. File problems are told to the FileProblems given, never
// to the caller.
class SyncStore
{
public:
    static constexpr const char *lastSyncedAtKey = "tanviro_last_synced_at";
    static constexpr const char *accountKey = "tanviro_sync_account";
    // The hex SHA-256 of the bytes of a deleted account's queue file that
    // could not be removed yet: a start that finds the file so removes it
    // instead of reading it.
    static constexpr const char *deletedQueueKey = "tanviro_sync_deleted_queue";

    // Without a location the file is <data>/tanviro/pending_sync.json. Reads
    // the owner and the last push time kept in the settings (for a file
    // written before they were kept in it); touches no file. `problems`, when
    // given, must outlive the store.
    SyncStore(std::optional<QString> filePath, SettingsStore &defaults, FileProblems *problems = nullptr);
    ~SyncStore();
    SyncStore(const SyncStore &) = delete;
    SyncStore &operator=(const SyncStore &) = delete;

    const QString &filePath() const { return m_filePath; }
    // The last push time of the queue in place, as the worker holds it now.
    // Any thread.
    std::optional<QDateTime> lastSyncedAt() const;
    // Whether the queue in place is `account`'s now. Any thread.
    bool belongsTo(const QString &account) const;
    // The same question, asked when called (on any thread, also after the
    // store is gone: then never): for a step on another worker that may act
    // only while the queue, and with it this computer's progress, is still
    // `account`'s.
    std::function<bool()> whileItBelongsTo(const QString &account) const;

    // Replaces the queue with the file's logs (missing file: unchanged), but
    // keeps the logs whose write failed.
    QCoro::Task<void> load();
    // Reads the file unless an operation read it already: from then on,
    // whose the queue is (belongsTo, whileItBelongsTo) is what the file
    // says, not the nobody of a queue not read yet.
    QCoro::Task<void> ensureLoaded();
    // Appends a new log (fresh upper-case UUID, the grade's name, `at`) and writes.
    QCoro::Task<void> enqueue(QString itemKey, Rating rating, QDateTime at);
    // Appends one such log per (item key, grade), in order, and writes once.
    QCoro::Task<void> enqueueAll(QList<QPair<QString, Rating>> grades, QDateTime at);
    QCoro::Task<int> pendingCount();
    // The item key of each queued log the file lacks because its writes
    // failed since it was queued, in queue order.
    QCoro::Task<QStringList> unsavedReviews();
    QCoro::Task<std::vector<SyncReviewLog>> pending();
    // A log taken back from the queue, and whether a push carried it before
    // (one that failed: the service may have taken it all the same).
    struct Withdrawn
    {
        SyncReviewLog log;
        bool sentBefore = false;
    };
    // Takes back the newest log of the item key that no push is carrying;
    // none when there is no such log.
    QCoro::Task<std::optional<Withdrawn>> removeNewestUnsent(QString itemKey);

    // Stores a reply's card states and deletions here (the deletions may be
    // none); answers whether they are stored.
    using StoreReply = std::function<QCoro::Task<bool>(std::vector<CardSyncDTO> cards, QStringList deleted)>;
    // Sends every queued log. On success the sent logs leave the queue and
    // `storeReply` gets the reply's cards and deletions (always, when given);
    // the reply's server time becomes the last push time once they are
    // stored, so a reply that could not be stored here is asked for again by
    // the next push. Answers the number of logs the service accepted. A
    // failure is rethrown as it came (APIError) and changes nothing. A store
    // destroyed while its push is on the way is not touched again, nor is
    // `api`: the push answers 0 and its logs stay in the file.
    QCoro::Task<qint64> push(TanviroAPI &api, QString userId, QString clientId,
                             std::optional<QString> deviceId, std::optional<QString> deviceType,
                             StoreReply storeReply);

    // Makes `account` the owner of the queue, in the worker's next step: what
    // is asked of the store after this call meets the queue as `account`'s.
    // A queue that belonged to another account is set aside ("<file>.<sha256
    // of that account>", merged with an earlier set-aside of that account, or
    // kept beside it as "<…>-N"), and the last push time forgotten (a queue
    // of nobody's, recorded while nobody had signed in yet, goes to `account`
    // without its time). `account`'s own queue joins the queue in memory
    // wherever it waits: on its way out, set aside, in numbered copies; each
    // copy is removed once the file holds its logs. The file then records its
    // owner. A queue that cannot be set aside stays in the file as it is
    // (told as a failed write of the file): `account`'s queue is kept in
    // memory meanwhile, goes out with its pushes, and takes the file once a
    // later write (retryFailedWrite among them) has moved the other aside.
    QCoro::Task<void> adoptAccount(QString account);

    // Forgets the last push time while the queue is `account`'s: the next
    // push asks for every card state.
    QCoro::Task<void> forgetLastSyncedAt(QString account);

    // Empties the queue, deletes the file and forgets the last push time and
    // the owner. A file that cannot be deleted now is told as a failed write
    // and deleted as soon as it can be (at a later start too), never read as
    // anyone's queue meanwhile.
    QCoro::Task<void> clear();
    // Forgets the queue of `account` (the account is gone): the copies it set
    // aside when another account signed in, its queue on its way out, and the
    // queue in place when it owns it at that step (as clear()); another
    // account's queue stays. Answers whether the queue in place was
    // `account`'s.
    QCoro::Task<bool> forgetAccount(QString account);
    // Writes the queue file again when its last write failed, and moves
    // (or deletes) what still waits to leave the file's way, whoever owns
    // the queue now.
    QCoro::Task<void> retryFailedWrite();

    // "<file>.<lower-case hex SHA-256 of the account>": where another
    // account's queue is set aside.
    static QString setAsidePath(const QString &filePath, const QString &account);

private:
    struct State;

    // Copies into the settings what a later start needs of the worker's
    // state: the last push time, and the deleted account's queue the file
    // still holds.
    void copyToSettings();

    QString m_filePath;
    SettingsStore &m_defaults;
    std::shared_ptr<State> m_state;
    std::unique_ptr<SerialWorker> m_worker; // finishes queued work when destroyed
    Lifetime m_lifetime;
};

} // namespace tanviro
