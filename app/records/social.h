#pragma once

// The account's devices (snake-case keys) and the learner's friends, weekly
// leaderboard rows and challenges (camel-case keys: "userId", "cards7d",
// "isSelf", "creatorId", ...). Times are kept as the service's text.

#include "coding/wire_json.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace tanviro {

struct DeviceDTO
{
    QString deviceId;
    QString deviceType;
    QString osName;
    QString deviceName;
    bool isActive = false;
    QString lastActive; // as the service writes it; not parsed

    static DeviceDTO fromJson(const nlohmann::json &json); // throws RecordDecodeError
    nlohmann::ordered_json toJson() const;
    friend bool operator==(const DeviceDTO &, const DeviceDTO &) = default;
};

struct FriendEntryDTO
{
    QString userId;
    QString name;

    static FriendEntryDTO fromJson(const nlohmann::json &json);
    nlohmann::ordered_json toJson() const;
    friend bool operator==(const FriendEntryDTO &, const FriendEntryDTO &) = default;
};

struct WeeklyRankEntryDTO
{
    QString userId;
    QString name;
    qint64 cards7d = 0; // cards reviewed in the last 7 days
    bool isSelf = false;

    static WeeklyRankEntryDTO fromJson(const nlohmann::json &json);
    nlohmann::ordered_json toJson() const;
    friend bool operator==(const WeeklyRankEntryDTO &, const WeeklyRankEntryDTO &) = default;
};

struct ChallengeEntryDTO
{
    qint64 id = 0;
    QString creatorId;
    QString inviteeId;
    QString opponentName;
    qint64 days = 0;
    QString status; // "pending" until the invitee answers
    std::optional<QString> startsAt;
    std::optional<QString> endsAt;
    qint64 myScore = 0;
    qint64 theirScore = 0;
    QString direction; // "incoming" when a friend sent it to the learner

    static ChallengeEntryDTO fromJson(const nlohmann::json &json);
    nlohmann::ordered_json toJson() const;
    friend bool operator==(const ChallengeEntryDTO &, const ChallengeEntryDTO &) = default;
};

} // namespace tanviro
