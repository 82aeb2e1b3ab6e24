#pragma once

// The learner's progress between the device and the service's sync endpoint:
// queued review logs, card states, the push body and its reply.
//
// These records carry dates and fix no date form of their own: the caller
// names one (DateStrategy::rfc3339 on the sync endpoint,
// DateStrategy::secondsSince1970 in the pending queue file).

#include "coding/wire_json.h"
#include "models/memory_state.h"
#include "models/rating.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace tanviro {

// One graded review, queued until it has been pushed.
struct SyncReviewLog
{
    QString id;
    QString itemKey;
    QString rating; // "again", "hard", "good" or "easy"; read back unchecked
    QDateTime reviewedAt;
    std::optional<qint64> durationMs;

    SyncReviewLog() = default;
    // Stores the grade under its service name.
    SyncReviewLog(QString id, QString itemKey, Rating rating, QDateTime reviewedAt,
                  std::optional<qint64> durationMs = std::nullopt);

    static SyncReviewLog fromJson(const nlohmann::json &json, DateStrategy dates); // throws RecordDecodeError
    nlohmann::ordered_json toJson(DateStrategy dates) const;
    friend bool operator==(const SyncReviewLog &, const SyncReviewLog &) = default;
};

// The state of one card as the service keeps it.
struct CardSyncDTO
{
    QString itemKey;
    double stability = 0;
    double difficulty = 0;
    qint64 fsrsState = 0;
    qint64 reps = 0;
    qint64 lapses = 0;
    QDateTime dueDate;
    std::optional<QDateTime> lastReview; // none: never reviewed
    QDateTime updatedAt;

    // A card's memory as a state stamped `updatedAt`, as the vault's apply
    // takes it.
    static CardSyncDTO of(QString itemKey, const MemoryState &memory, QDateTime updatedAt);
    static CardSyncDTO fromJson(const nlohmann::json &json, DateStrategy dates);
    nlohmann::ordered_json toJson(DateStrategy dates) const;
    // The state as a card's memory (the update time has no place there).
    MemoryState memoryState() const;
    friend bool operator==(const CardSyncDTO &, const CardSyncDTO &) = default;
};

// The body of a sync push. The application only encodes it; decoding serves
// whoever stands in for the service.
struct SyncPushRequest
{
    QString clientId;
    QString userId;
    std::optional<QDateTime> lastSyncedAt;
    std::vector<SyncReviewLog> newLogs;        // oldest first; always written
    std::vector<CardSyncDTO> localCardUpdates; // always written
    std::optional<QString> deviceId;
    std::optional<QString> deviceType;

    static SyncPushRequest fromJson(const nlohmann::json &json, DateStrategy dates);
    nlohmann::ordered_json toJson(DateStrategy dates) const;
    friend bool operator==(const SyncPushRequest &, const SyncPushRequest &) = default;
};

// The reply of a sync push. The application only decodes it.
struct SyncPushResponse
{
    QDateTime serverTime;
    qint64 logsAccepted = 0;
    std::vector<CardSyncDTO> updatedCards; // required, may be empty
    std::optional<QStringList> deletedCards;
    std::optional<bool> sessionActive;

    static SyncPushResponse fromJson(const nlohmann::json &json, DateStrategy dates);
    nlohmann::ordered_json toJson(DateStrategy dates) const;
    friend bool operator==(const SyncPushResponse &, const SyncPushResponse &) = default;
};

} // namespace tanviro
