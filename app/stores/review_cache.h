#pragma once

#include "models/card.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace tanviro {

class FileProblems;
class SerialWorker;

// The last known full copy of every card the learner has reviewed, keyed by
// item key, in one JSON file ("review_cache.json", an array of cards with dates
// as seconds since 1970) that survives restarts.
//
// A serialised object: every operation runs on the cache's own worker thread,
// one at a time in call order, and callers on any thread with an event loop
// co_await its result. No operation reports an error.
//
// The file is read before the first operation of any kind, so a change made
// before an explicit load() never replaces the cards already stored in the
// file. Every change rewrites the whole file atomically. A file that cannot be
// read or decoded is renamed aside (".unreadable-<time>") instead of being
// overwritten. A write that fails keeps the change in memory: the next change
// writes it, or retryFailedWrite. Set-asides and writes are told to the
// FileProblems given. Destroying the cache waits for the operations already
// queued.
class ReviewCache
{
public:
    // Without a location the file is <data>/tanviro/review_cache.json. Creating
    // the cache neither touches the disk nor loads the file. `problems`, when
    // given, must outlive the cache.
    explicit ReviewCache(std::optional<QString> filePath = std::nullopt, FileProblems *problems = nullptr);
    ~ReviewCache();
    ReviewCache(const ReviewCache &) = delete;
    ReviewCache &operator=(const ReviewCache &) = delete;

    const QString &filePath() const { return m_filePath; }

    // Reads the file again. When the file holds cards, they replace the cached
    // ones, unless changes are waiting to be written (the last write failed):
    // those are newer than the file and stay.
    QCoro::Task<void> load();
    // Stores the card under its item key, replacing any card there, and writes.
    QCoro::Task<void> save(Card card);
    QCoro::Task<std::optional<MemoryState>> memory(QString itemKey);
    QCoro::Task<QHash<QString, MemoryState>> snapshot();
    // Changes the memory of a cached card and writes; an unknown key changes
    // and writes nothing.
    QCoro::Task<void> updateMemory(QString itemKey, MemoryState memory);

    // When a synced memory replaces a cached card's, judged by the two last
    // reviews (never reviewed counts as the oldest): the vault's word counts
    // unless the cached card was reviewed later (a grade given meanwhile);
    // the service's alone only when it was reviewed later than the cached card.
    // A card whose progress was reset (never reviewed since `resetAt`) replaces
    // a cached card last reviewed before the reset.
    enum class Freshness { notOlder, newer, reset };
    struct MemoryUpdate
    {
        QString itemKey;
        MemoryState memory;
        Freshness rule = Freshness::notOlder;
        QDateTime resetAt; // for the reset rule
    };
    // Many synced memories at once, one write for all; unknown keys and
    // memories the rule turns away change nothing. Answers the keys whose
    // memory changed (a memory replaced by an equal one is no change).
    QCoro::Task<QSet<QString>> updateMemories(QList<MemoryUpdate> updates);
    // Removes the card under the key and writes, also when it was not cached.
    QCoro::Task<void> remove(QString itemKey);
    // Removes the cards under all the keys with one write.
    QCoro::Task<void> removeAll(QStringList itemKeys);
    QCoro::Task<QList<Card>> allCards();
    QCoro::Task<qsizetype> count();
    // Empties the cache and deletes the file; with `allowed`, only when it
    // answers true, asked on the cache's worker in the step that clears (so
    // nothing that changes its answer in between is overtaken).
    QCoro::Task<void> clear(std::function<bool()> allowed = {});
    // Writes the file again when its last write failed.
    QCoro::Task<void> retryFailedWrite();
    // The keys of the cards that changed (or went) since the file last took them all.
    QCoro::Task<QSet<QString>> unsavedCards();

private:
    struct State;

    QString m_filePath;
    std::shared_ptr<State> m_state;
    std::unique_ptr<SerialWorker> m_worker; // destroyed first: finishes queued work
};

} // namespace tanviro
