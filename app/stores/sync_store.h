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
// with the service time of the last successful push.
//
// The queue lives in one JSON file ("pending_sync.json": an array of logs,
// compact, dates as seconds since 1970) rewritten whole and atomically after
// every change; the last push time in the settings value
// "tanviro_last_synced_at" (seconds since 1970). Both belong to the account
// named under "tanviro_sync_account": when another account signs in, the old
// queue file is set aside under a digest of the previous account, and the
// queue that account had set aside comes back (AccountFiles), so one
// learner's reviews never reach another's account and none is lost. Grades
// given while nobody is signed in stay in the owner's queue.
//
// A serialised object: the queue is touched only on the store's own worker
// thread, one operation at a time; callers co_await. The settings store and
// the push's service call are used on the calling (GUI) thread. A push takes
// out exactly the logs it sent, so logs queued while it waits stay. A log in
// the file that does not decode is skipped. A damaged file (cut short, broken,
// not a JSON array) is set aside, never overwritten, and every whole log it
// holds, before and after the damage, stays in the queue (and its new file). The file is read before the
// first operation of any kind, so a log queued before load() never replaces
// the logs already in the file. A write that fails keeps the logs in memory:
// the next change writes them all, or retryFailedWrite. File problems are told
// to the FileProblems given, never to the caller.
class SyncStore
{
public:
    static constexpr const char *lastSyncedAtKey = "tanviro_last_synced_at";
    static constexpr const char *accountKey = "tanviro_sync_account";

    // Without a location the file is <data>/tanviro/pending_sync.json. Reads
    // the last push time; touches no file. `problems`, when given, must
    // outlive the store.
    SyncStore(std::optional<QString> filePath, SettingsStore &defaults, FileProblems *problems = nullptr);
    ~SyncStore();
    SyncStore(const SyncStore &) = delete;
    SyncStore &operator=(const SyncStore &) = delete;

    const QString &filePath() const { return m_filePath; }
    const std::optional<QDateTime> &lastSyncedAt() const { return m_lastSyncedAt; }

    // Replaces the queue with the file's logs (missing file: unchanged), but
    // keeps the logs whose write failed.
    QCoro::Task<void> load();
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

    // Makes `account` the owner of the queue. A queue that belonged to another
    // account is set aside ("<file>.<sha256 of that account>", merged with an
    // earlier set-aside of that account), and the last push time forgotten;
    // the queue `account` had set aside comes back (merged with a queue
    // without an owner, recorded while nobody had signed in yet, which goes to
    // `account` too).
    QCoro::Task<void> adoptAccount(QString account);

    // Forgets the last push time: the next push asks for every card state.
    void forgetLastSyncedAt() { setLastSyncedAt(std::nullopt); }

    // Empties the queue, deletes the file and forgets the last push time and
    // the owner.
    QCoro::Task<void> clear();
    // Forgets the queue of `account` (the account is gone): the copy it set
    // aside when another account signed in, and the queue in place when it
    // still owns it (as clear()); another account's queue stays.
    QCoro::Task<void> forgetAccount(QString account);
    // Writes the queue file again when its last write failed.
    QCoro::Task<void> retryFailedWrite();

    // "<file>.<lower-case hex SHA-256 of the account>": where another
    // account's queue is set aside.
    static QString setAsidePath(const QString &filePath, const QString &account);

private:
    struct State;

    void setLastSyncedAt(std::optional<QDateTime> at);

    QString m_filePath;
    SettingsStore &m_defaults;
    std::optional<QDateTime> m_lastSyncedAt;
    std::shared_ptr<State> m_state;
    std::unique_ptr<SerialWorker> m_worker; // finishes queued work when destroyed
    Lifetime m_lifetime;
};

} // namespace tanviro
