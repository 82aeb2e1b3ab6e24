#pragma once

// The learner's synchronised data: card states with their service change
// time, pushed review logs, deletions, the saved-items notebook, the
// wrong-answer book and daily counts. Times are milliseconds since 1970.

#include "records/saved_items.h"
#include "records/sync.h"
#include "records/wrong_book.h"
#include "store/service_db.h"

#include <optional>
#include <vector>

namespace tanviro::service {

struct CardRow
{
    QString itemKey;
    double stability = 0;
    double difficulty = 0;
    qint64 fsrsState = 0;
    qint64 reps = 0;
    qint64 lapses = 0;
    qint64 dueMs = 0;
    std::optional<qint64> lastReviewMs;
    qint64 updatedMs = 0; // when the state was made (review or device update time)

    CardSyncDTO toRecord() const;
    static CardRow fromRecord(const CardSyncDTO &record);
};

class ProgressStore
{
public:
    explicit ProgressStore(ServiceDb &db) : m_db(db) {}

    // Runs `work` as one transaction (the calls inside must not open their own).
    template <class Work> auto inTransaction(Work &&work)
    {
        return m_db.inTransaction(std::forward<Work>(work));
    }

    std::optional<CardRow> card(qint64 accountId, const QString &itemKey);
    // Writes the state as changed at `changedMs` (service time); a deletion of
    // the key recorded earlier is dropped, since the card exists again.
    void putCard(qint64 accountId, const CardRow &card, qint64 changedMs);
    // Cards changed after `afterMs` (service time), all when none, by key.
    std::vector<CardRow> cardsChangedAfter(qint64 accountId, std::optional<qint64> afterMs);
    // Keys deleted after `afterMs`, all when none.
    QStringList deletedAfter(qint64 accountId, std::optional<qint64> afterMs);
    // Removes one card and records its key; false when there was none.
    bool deleteCard(qint64 accountId, const QString &itemKey, qint64 nowMs);
    // Sets every card of the account back to never reviewed and due at
    // `nowMs`, changed then and stamped then, so that the reset's state wins
    // over any review before it; deleted cards stay deleted. Returns how many.
    qint64 reset(qint64 accountId, qint64 nowMs);

    // Stores a review log unless one with that id is already stored.
    bool addLog(qint64 accountId, const SyncReviewLog &log);

    // The latest service change time in the database (0 for none).
    qint64 latestChangeMs();

    std::vector<SavedItemDTO> savedItems(qint64 accountId);
    // Each item replaces the stored one of its id when its date is later, or
    // when it has the same date and differs (an edited note).
    void mergeSaved(qint64 accountId, const std::vector<SavedItemDTO> &items);
    std::vector<WrongAnswerEntry> wrongAnswers(qint64 accountId);
    // Each entry replaces the stored one of its question when it missed later.
    void mergeWrongAnswers(qint64 accountId, const std::vector<WrongAnswerEntry> &items);

    // A device's count of cards for a day: the day keeps the largest count
    // any device reported, so a device that studied less never lowers it.
    void reportDailyCount(qint64 accountId, const QString &day, qint64 cardsCount);

private:
    ServiceDb &m_db;
};

} // namespace tanviro::service
