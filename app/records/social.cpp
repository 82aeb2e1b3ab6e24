/*
 * Converts devices, friends, leaderboard rows and challenges to and from JSON. Each record type
 * has a field table naming its keys, and both fromJson and toJson of that type use it, so reading
 * and writing stay in step.
 */
#include "records/social.h"

namespace tanviro {

namespace {

// The keys are part of the service's format and differ in style between the tables: snake case
// here, camel case in the three below. A member can be renamed freely, but its key string cannot.
auto deviceFields()
{
    using R = DeviceDTO;
    using wire::field;
    return std::tuple{field("device_id", &R::deviceId), field("device_type", &R::deviceType),
                      field("os_name", &R::osName),     field("device_name", &R::deviceName),
                      field("is_active", &R::isActive), field("last_active", &R::lastActive)};
}

auto friendFields()
{
    return std::tuple{wire::field("userId", &FriendEntryDTO::userId),
                      wire::field("name", &FriendEntryDTO::name)};
}

// No rank is carried in a row, so a place on the board can only come from the order of the rows or
// from cards7d.
auto weeklyRankFields()
{
    using R = WeeklyRankEntryDTO;
    using wire::field;
    return std::tuple{field("userId", &R::userId), field("name", &R::name), field("cards7d", &R::cards7d),
                      field("isSelf", &R::isSelf)};
}

// Only startsAt and endsAt are std::optional and may be missing; a challenge without any other key
// does not decode.
auto challengeFields()
{
    using R = ChallengeEntryDTO;
    using wire::field;
    return std::tuple{field("id", &R::id),
                      field("creatorId", &R::creatorId),
                      field("inviteeId", &R::inviteeId),
                      field("opponentName", &R::opponentName),
                      field("days", &R::days),
                      field("status", &R::status),
                      field("startsAt", &R::startsAt),
                      field("endsAt", &R::endsAt),
                      field("myScore", &R::myScore),
                      field("theirScore", &R::theirScore),
                      field("direction", &R::direction)};
}

} // namespace

DeviceDTO DeviceDTO::fromJson(const nlohmann::json &json)
{
    // No date strategy is passed, here or for challenges, because times such as last_active stay
    // plain strings.
    return wire::decodeObject<DeviceDTO>(json, {}, deviceFields());
}

nlohmann::ordered_json DeviceDTO::toJson() const
{
    return wire::encodeObject(*this, {}, deviceFields());
}

FriendEntryDTO FriendEntryDTO::fromJson(const nlohmann::json &json)
{
    return wire::decodeObject<FriendEntryDTO>(json, {}, friendFields());
}

nlohmann::ordered_json FriendEntryDTO::toJson() const
{
    return wire::encodeObject(*this, {}, friendFields());
}

WeeklyRankEntryDTO WeeklyRankEntryDTO::fromJson(const nlohmann::json &json)
{
    return wire::decodeObject<WeeklyRankEntryDTO>(json, {}, weeklyRankFields());
}

nlohmann::ordered_json WeeklyRankEntryDTO::toJson() const
{
    return wire::encodeObject(*this, {}, weeklyRankFields());
}

ChallengeEntryDTO ChallengeEntryDTO::fromJson(const nlohmann::json &json)
{
    return wire::decodeObject<ChallengeEntryDTO>(json, {}, challengeFields());
}

nlohmann::ordered_json ChallengeEntryDTO::toJson() const
{
    return wire::encodeObject(*this, {}, challengeFields());
}

} // namespace tanviro
