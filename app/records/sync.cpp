/*
 * Converts sync records to and from JSON and moves a card's scheduling state between MemoryState
 * and the form the service keeps. Review logs and card states are nested in the push body, and
 * card states also in its reply. Each type's single field table serves both directions, and each
 * call takes the date form from the caller.
 */
#include "records/sync.h"

namespace tanviro {

namespace {

auto reviewLogFields()
{
    using R = SyncReviewLog;
    using wire::field;
    return std::tuple{field("id", &R::id), field("item_key", &R::itemKey), field("rating", &R::rating),
                      field("reviewed_at", &R::reviewedAt), field("duration_ms", &R::durationMs)};
}

auto cardSyncFields()
{
    using R = CardSyncDTO;
    using wire::field;
    return std::tuple{field("item_key", &R::itemKey),
                      field("stability", &R::stability),
                      field("difficulty", &R::difficulty),
                      field("fsrs_state", &R::fsrsState),
                      field("reps", &R::reps),
                      field("lapses", &R::lapses),
                      field("due_date", &R::dueDate),
                      field("last_review", &R::lastReview),
                      field("updated_at", &R::updatedAt)};
}

// Both vectors are required keys even when empty, while last_synced_at and the two device keys are
// optional and left out when unset.
auto pushRequestFields()
{
    using R = SyncPushRequest;
    using wire::field;
    return std::tuple{field("client_id", &R::clientId),
                      field("user_id", &R::userId),
                      field("last_synced_at", &R::lastSyncedAt),
                      field("new_logs", &R::newLogs),
                      field("local_card_updates", &R::localCardUpdates),
                      field("device_id", &R::deviceId),
                      field("device_type", &R::deviceType)};
}

auto pushResponseFields()
{
    using R = SyncPushResponse;
    using wire::field;
    return std::tuple{field("server_time", &R::serverTime), field("logs_accepted", &R::logsAccepted),
                      field("updated_cards", &R::updatedCards), field("deleted_cards", &R::deletedCards),
                      field("session_active", &R::sessionActive)};
}

} // namespace

// The grade is turned into its service text at once, so the log holds a string from then on, and a
// log read back from JSON bypasses this conversion.
SyncReviewLog::SyncReviewLog(QString logId, QString key, Rating grade, QDateTime at,
                             std::optional<qint64> duration)
    : id(std::move(logId)), itemKey(std::move(key)), rating(ratingServiceName(grade)),
      reviewedAt(std::move(at)), durationMs(duration)
{}

SyncReviewLog SyncReviewLog::fromJson(const nlohmann::json &json, DateStrategy dates)
{
    return wire::decodeObject<SyncReviewLog>(json, {dates}, reviewLogFields());
}

nlohmann::ordered_json SyncReviewLog::toJson(DateStrategy dates) const
{
    return wire::encodeObject(*this, {dates}, reviewLogFields());
}

CardSyncDTO CardSyncDTO::of(QString itemKey, const MemoryState &memory, QDateTime updatedAt)
{
    // The values are matched by position to CardSyncDTO's declaration, where fsrsState comes
    // before reps and lapses. Those three are all qint64, so reordering the struct's members would
    // misplace them without a compile error.
    return CardSyncDTO{std::move(itemKey), memory.stability,  memory.difficulty,
                       memory.fsrsState,   memory.reps,       memory.lapses,
                       memory.due,         memory.lastReview, std::move(updatedAt)};
}

MemoryState CardSyncDTO::memoryState() const
{
    // MemoryState takes the state after the counts, unlike CardSyncDTO. With fsrsState 2, reps 5
    // and lapses 1, of() lists 2, 5, 1 and this lists 5, 1, 2.
    return MemoryState{stability, difficulty, reps, lapses, fsrsState, dueDate, lastReview};
}

CardSyncDTO CardSyncDTO::fromJson(const nlohmann::json &json, DateStrategy dates)
{
    return wire::decodeObject<CardSyncDTO>(json, {dates}, cardSyncFields());
}

nlohmann::ordered_json CardSyncDTO::toJson(DateStrategy dates) const
{
    return wire::encodeObject(*this, {dates}, cardSyncFields());
}

SyncPushRequest SyncPushRequest::fromJson(const nlohmann::json &json, DateStrategy dates)
{
    // The one strategy covers last_synced_at and also the dates inside the nested logs and cards,
    // so a body cannot mix date forms.
    return wire::decodeObject<SyncPushRequest>(json, {dates}, pushRequestFields());
}

nlohmann::ordered_json SyncPushRequest::toJson(DateStrategy dates) const
{
    return wire::encodeObject(*this, {dates}, pushRequestFields());
}

SyncPushResponse SyncPushResponse::fromJson(const nlohmann::json &json, DateStrategy dates)
{
    return wire::decodeObject<SyncPushResponse>(json, {dates}, pushResponseFields());
}

nlohmann::ordered_json SyncPushResponse::toJson(DateStrategy dates) const
{
    return wire::encodeObject(*this, {dates}, pushResponseFields());
}

} // namespace tanviro
