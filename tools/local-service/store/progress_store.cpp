/*
 * Stores and reads one account's learning data as rows, turning QDateTime values into milliseconds
 * on the way in and back on the way out. Two clocks are kept apart: `updated_ms` dates a card
 * state itself and decides which state wins, while `changed_ms` and `deleted_ms` hold the
 * service's time and decide what a sync returns. putCard and deleteCard keep `cards` and
 * `deletions` in step. Saved items and wrong answers are kept as JSON bodies beside the id and
 * date columns that their merges compare.
 */
#include "store/progress_store.h"

#include <QDateTime>

namespace tanviro::service {

namespace {

// Bodies are written and read back with this one format. mergeSaved also compares body texts, so
// another format would make an unchanged item look edited.
constexpr DateStrategy serviceDates = DateStrategy::rfc3339;

QDateTime utc(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

// ServiceDb::run binds an invalid QVariant as NULL, so an absent time stays distinct from 0, which
// is a real moment in 1970.
QVariant nullableMs(const std::optional<qint64> &ms)
{
    return ms ? QVariant(*ms) : QVariant();
}

// The queries compare with a strict `>`: a bound of 1000 leaves out a row stamped 1000 and returns
// one stamped 1001. With no bound the smallest qint64 takes its place, so the same SQL serves a
// first sync.
QVariant afterBound(const std::optional<qint64> &afterMs)
{
    return afterMs ? *afterMs : std::numeric_limits<qint64>::min();
}

// An ordered_json keeps its keys in insertion order, so the same item gives the same text again,
// which the body comparison in mergeSaved relies on.
QString jsonText(const nlohmann::ordered_json &value)
{
    return QString::fromStdString(value.dump());
}

// Malformed text makes parse throw, so one unreadable body fails the whole list being read rather
// than being skipped.
nlohmann::json parsed(const QVariant &text)
{
    return nlohmann::json::parse(text.toString().toStdString());
}

} // namespace

// The service change time is not part of the row or the record; it exists in the table alone, and
// putCard takes it as a separate argument.
CardSyncDTO CardRow::toRecord() const
{
    CardSyncDTO record;
    record.itemKey = itemKey;
    record.stability = stability;
    record.difficulty = difficulty;
    record.fsrsState = fsrsState;
    record.reps = reps;
    record.lapses = lapses;
    record.dueDate = utc(dueMs);
    if (lastReviewMs)
        record.lastReview = utc(*lastReviewMs);
    record.updatedAt = utc(updatedMs);
    return record;
}

// The times are the sender's own and are taken as they come. Whether this state may replace a
// stored one is for the caller to decide, by comparing `updatedMs`.
CardRow CardRow::fromRecord(const CardSyncDTO &record)
{
    CardRow row;
    row.itemKey = record.itemKey;
    row.stability = record.stability;
    row.difficulty = record.difficulty;
    row.fsrsState = record.fsrsState;
    row.reps = record.reps;
    row.lapses = record.lapses;
    row.dueMs = record.dueDate.toMSecsSinceEpoch();
    if (record.lastReview)
        row.lastReviewMs = record.lastReview->toMSecsSinceEpoch();
    row.updatedMs = record.updatedAt.toMSecsSinceEpoch();
    return row;
}

// Values are read by their position in the SELECT list, so a column added or moved there shifts
// the indexes below.
std::optional<CardRow> ProgressStore::card(qint64 accountId, const QString &itemKey)
{
    QSqlQuery query =
        m_db.run(QStringLiteral("SELECT stability, difficulty, fsrs_state, reps, lapses, due_ms,"
                                " last_review_ms, updated_ms FROM cards"
                                " WHERE account_id = ? AND item_key = ?"),
                 {accountId, itemKey});
    if (!query.next())
        return std::nullopt;
    CardRow row;
    row.itemKey = itemKey;
    row.stability = query.value(0).toDouble();
    row.difficulty = query.value(1).toDouble();
    row.fsrsState = query.value(2).toLongLong();
    row.reps = query.value(3).toLongLong();
    row.lapses = query.value(4).toLongLong();
    row.dueMs = query.value(5).toLongLong();
    // A NULL would read as 0 through toLongLong, and reviewStep would then take a fresh card for
    // one last reviewed in 1970.
    if (!query.value(6).isNull())
        row.lastReviewMs = query.value(6).toLongLong();
    row.updatedMs = query.value(7).toLongLong();
    return row;
}

// The whole row is replaced without comparing dates, so a caller checks first that its state is
// the newer one. The two statements open no transaction here, which lets the method be called
// inside inTransaction.
void ProgressStore::putCard(qint64 accountId, const CardRow &card, qint64 changedMs)
{
    m_db.run(
        QStringLiteral("INSERT OR REPLACE INTO cards(account_id, item_key, stability, difficulty, fsrs_state,"
                       " reps, lapses, due_ms, last_review_ms, updated_ms, changed_ms)"
                       " VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {accountId, card.itemKey, card.stability, card.difficulty, card.fsrsState, card.reps, card.lapses,
         card.dueMs, nullableMs(card.lastReviewMs), card.updatedMs, changedMs});
    // If the old deletion stayed, a sync could return the card from cardsChangedAfter and its key
    // from deletedAfter at once.
    m_db.run(QStringLiteral("DELETE FROM deletions WHERE account_id = ? AND item_key = ?"),
             {accountId, card.itemKey});
}

// The key comes first in this SELECT, so the value indexes are one higher than in card().
std::vector<CardRow> ProgressStore::cardsChangedAfter(qint64 accountId, std::optional<qint64> afterMs)
{
    QSqlQuery query =
        m_db.run(QStringLiteral("SELECT item_key, stability, difficulty, fsrs_state, reps, lapses,"
                                " due_ms, last_review_ms, updated_ms FROM cards"
                                " WHERE account_id = ? AND changed_ms > ? ORDER BY item_key"),
                 {accountId, afterBound(afterMs)});
    std::vector<CardRow> cards;
    while (query.next()) {
        CardRow row;
        row.itemKey = query.value(0).toString();
        row.stability = query.value(1).toDouble();
        row.difficulty = query.value(2).toDouble();
        row.fsrsState = query.value(3).toLongLong();
        row.reps = query.value(4).toLongLong();
        row.lapses = query.value(5).toLongLong();
        row.dueMs = query.value(6).toLongLong();
        if (!query.value(7).isNull())
            row.lastReviewMs = query.value(7).toLongLong();
        row.updatedMs = query.value(8).toLongLong();
        cards.push_back(std::move(row));
    }
    return cards;
}

QStringList ProgressStore::deletedAfter(qint64 accountId, std::optional<qint64> afterMs)
{
    QSqlQuery query =
        m_db.run(QStringLiteral("SELECT item_key FROM deletions WHERE account_id = ? AND deleted_ms > ?"
                                " ORDER BY item_key"),
                 {accountId, afterBound(afterMs)});
    QStringList keys;
    while (query.next())
        keys.append(query.value(0).toString());
    return keys;
}

// Opens its own transaction, so it cannot be called from within inTransaction: SQLite refuses a
// BEGIN inside another.
bool ProgressStore::deleteCard(qint64 accountId, const QString &itemKey, qint64 nowMs)
{
    return m_db.inTransaction([&] {
        QSqlQuery query = m_db.run(QStringLiteral("DELETE FROM cards WHERE account_id = ? AND item_key = ?"),
                                   {accountId, itemKey});
        const bool existed = query.numRowsAffected() > 0;
        // The key is recorded even when no card was stored, so devices that still hold it learn of
        // the deletion. Deleting again moves the time forward, and the key is reported once more
        // to devices that synced in between.
        m_db.run(QStringLiteral(
                     "INSERT OR REPLACE INTO deletions(account_id, item_key, deleted_ms) VALUES(?, ?, ?)"),
                 {accountId, itemKey, nowMs});
        return existed;
    });
}

// The count covers the account's whole set of cards, including those that were already fresh.
// Review logs stay stored. After a reset at 5000, a log from 4000 pushed later is stored but
// leaves the card alone, because applySyncPush skips reviews not later than `updated_ms`.
qint64 ProgressStore::reset(qint64 accountId, qint64 nowMs)
{
    // The cards stay the learner's: a deletion would take them out of every
    // device's deck at its next sync. Stamped with the reset's time, the fresh
    // state is later than every review before it, on the service and in the
    // devices' vaults.
    QSqlQuery query = m_db.run(
        QStringLiteral(
            "UPDATE cards SET stability = 0, difficulty = 0, fsrs_state = 0, reps = 0, lapses = 0,"
            " due_ms = ?, last_review_ms = NULL, updated_ms = ?, changed_ms = ? WHERE account_id = ?"),
        {nowMs, nowMs, nowMs, accountId});
    return static_cast<qint64>(query.numRowsAffected());
}

// The primary key is the account with the log id, so a repeated log is ignored, affects no row and
// gives false. applySyncPush uses this to avoid grading a card twice when a push is sent again.
bool ProgressStore::addLog(qint64 accountId, const SyncReviewLog &log)
{
    QSqlQuery query =
        m_db.run(QStringLiteral("INSERT OR IGNORE INTO review_logs(account_id, id, item_key, rating,"
                                " reviewed_ms) VALUES(?, ?, ?, ?, ?)"),
                 {accountId, log.id, log.itemKey, log.rating, log.reviewedAt.toMSecsSinceEpoch()});
    return query.numRowsAffected() > 0;
}

// Looks across the accounts, not at one. SQLite's two-argument MAX gives NULL when either side is
// NULL, hence the IFNULLs: with cards at 700 and no deletions the result is MAX(700, 0) = 700.
qint64 ProgressStore::latestChangeMs()
{
    QSqlQuery query = m_db.run(QStringLiteral("SELECT MAX(IFNULL((SELECT MAX(changed_ms) FROM cards), 0),"
                                              " IFNULL((SELECT MAX(deleted_ms) FROM deletions), 0))"));
    return query.next() ? query.value(0).toLongLong() : 0;
}

std::vector<SavedItemDTO> ProgressStore::savedItems(qint64 accountId)
{
    QSqlQuery query = m_db.run(
        QStringLiteral("SELECT body FROM saved_items WHERE account_id = ? ORDER BY id"), {accountId});
    std::vector<SavedItemDTO> items;
    while (query.next())
        items.push_back(SavedItemDTO::fromJson(parsed(query.value(0)), serviceDates));
    return items;
}

void ProgressStore::mergeSaved(qint64 accountId, const std::vector<SavedItemDTO> &items)
{
    // One transaction for the batch: if an item fails to store, the ones before it are rolled back
    // too.
    m_db.inTransaction([&] {
        for (const SavedItemDTO &item : items) {
            // With a stored date of 100, an item dated 90 is ignored, one dated 100 replaces the
            // entry if its body differs, and one dated 101 replaces it in either case.
            const std::optional<qint64> added =
                item.addedAt ? std::optional<qint64>(item.addedAt->toMSecsSinceEpoch()) : std::nullopt;
            // An undated item only fills a gap; a dated one replaces an older or
            // undated entry, and one of the same date that differs (an edited
            // note keeps the date the item was saved).
            m_db.run(
                QStringLiteral(
                    "INSERT INTO saved_items(account_id, id, added_ms, body) VALUES(?, ?, ?, ?)"
                    " ON CONFLICT(account_id, id) DO UPDATE SET added_ms = excluded.added_ms,"
                    " body = excluded.body WHERE excluded.added_ms IS NOT NULL"
                    " AND (saved_items.added_ms IS NULL OR excluded.added_ms > saved_items.added_ms"
                    " OR (excluded.added_ms = saved_items.added_ms AND excluded.body <> saved_items.body))"),
                {accountId, item.id, nullableMs(added), jsonText(item.toJson(serviceDates))});
        }
    });
}

std::vector<WrongAnswerEntry> ProgressStore::wrongAnswers(qint64 accountId)
{
    QSqlQuery query =
        m_db.run(QStringLiteral("SELECT body FROM wrong_answers WHERE account_id = ? ORDER BY question_id"),
                 {accountId});
    std::vector<WrongAnswerEntry> items;
    while (query.next())
        items.push_back(WrongAnswerEntry::fromJson(parsed(query.value(0)), serviceDates));
    return items;
}

// The comparison is strict, so an entry missed at the same moment keeps the stored body. When a
// batch holds one question twice, the later miss wins whichever comes first.
void ProgressStore::mergeWrongAnswers(qint64 accountId, const std::vector<WrongAnswerEntry> &items)
{
    m_db.inTransaction([&] {
        for (const WrongAnswerEntry &item : items) {
            m_db.run(QStringLiteral("INSERT INTO wrong_answers(account_id, question_id, last_wrong_ms, body)"
                                    " VALUES(?, ?, ?, ?) ON CONFLICT(account_id, question_id) DO UPDATE SET"
                                    " last_wrong_ms = excluded.last_wrong_ms, body = excluded.body"
                                    " WHERE excluded.last_wrong_ms > wrong_answers.last_wrong_ms"),
                     {accountId, item.question.id, item.lastWrongAt.toMSecsSinceEpoch(),
                      jsonText(item.toJson(serviceDates))});
        }
    });
}

// The bare `cards_count` is the stored value. With 12 stored, a report of 7 leaves 12 and a report
// of 15 makes it 15; counts from several devices are not added up.
void ProgressStore::reportDailyCount(qint64 accountId, const QString &day, qint64 cardsCount)
{
    m_db.run(QStringLiteral("INSERT INTO daily_stats(account_id, day, cards_count) VALUES(?, ?, ?)"
                            " ON CONFLICT(account_id, day) DO UPDATE"
                            " SET cards_count = max(cards_count, excluded.cards_count)"),
             {accountId, day, cardsCount});
}

} // namespace tanviro::service
