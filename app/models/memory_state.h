#pragma once

#include "coding/json_fields.h"

#include <QDateTime>

#include <nlohmann/json.hpp>

#include <optional>

namespace tanviro {

// The spaced-repetition memory of one card. Whether a card counts as reviewed
// is decided by lastReview alone (none = never reviewed), never by reps.
struct MemoryState
{
    double stability = 0;  // FSRS stability in days; 0 when never reviewed
    double difficulty = 0; // FSRS difficulty; 0 when never reviewed
    qint64 reps = 0;       // grades received
    qint64 lapses = 0;     // grades of again on a reviewed card
    qint64 fsrsState = 0;  // 0 never reviewed, 1 after hard/good/easy, 2 after again
    QDateTime due;         // when the card is next due
    std::optional<QDateTime> lastReview;

    // A memory for a card never reviewed, due at `now` (the current time unless given).
    static MemoryState fresh(const QDateTime &now = QDateTime::currentDateTimeUtc());

    bool isReviewed() const { return lastReview.has_value(); }

    // JSON object with the keys "stability", "difficulty", "reps", "lapses",
    // "fsrsState", "due" and "lastReview" (left out when none).
    nlohmann::json toJson(DateStrategy coding = DateStrategy::secondsSince1970) const;
    // Throws RecordDecodeError when a required key is missing or mistyped.
    static MemoryState fromJson(const nlohmann::json &value,
                                DateStrategy coding = DateStrategy::secondsSince1970);

    friend bool operator==(const MemoryState &, const MemoryState &) = default;
};

// Hash over all seven fields, consistent with equality.
size_t qHash(const MemoryState &memory, size_t seed = 0) noexcept;

// nlohmann hooks with the local store files' date coding (seconds since 1970).
void to_json(nlohmann::json &out, const MemoryState &memory);
void from_json(const nlohmann::json &in, MemoryState &memory);

} // namespace tanviro
