/*
 * Converts notebook items, the push body and the pull reply to and from JSON. Each type has one
 * field table that serves both directions, and the date form comes from the caller, who must name
 * the same one for reading as was used for writing.
 */
#include "records/saved_items.h"

namespace tanviro {

namespace {

auto savedItemFields()
{
    using R = SavedItemDTO;
    using wire::field;
    return std::tuple{
        field("id", &R::id),       field("kind", &R::kind),         field("key", &R::key),
        field("title", &R::title), field("subtitle", &R::subtitle), field("meaning", &R::meaning),
        field("level", &R::level), field("note", &R::note),         field("addedAt", &R::addedAt)};
}

// The items entry nests whole SavedItemDTO records, which are described by their own table above.
auto pushFields()
{
    return std::tuple{wire::field("userId", &SavedPushRequest::userId),
                      wire::field("items", &SavedPushRequest::items)};
}

auto pullFields()
{
    return std::tuple{wire::field("items", &SavedPullResponse::items)};
}

} // namespace

SavedItemDTO SavedItemDTO::fromJson(const nlohmann::json &json, DateStrategy dates)
{
    return wire::decodeObject<SavedItemDTO>(json, {dates}, savedItemFields());
}

nlohmann::ordered_json SavedItemDTO::toJson(DateStrategy dates) const
{
    return wire::encodeObject(*this, {dates}, savedItemFields());
}

SavedPushRequest SavedPushRequest::fromJson(const nlohmann::json &json, DateStrategy dates)
{
    // The request has no date of its own, but its items may carry addedAt, so the strategy is
    // needed here as well.
    return wire::decodeObject<SavedPushRequest>(json, {dates}, pushFields());
}

nlohmann::ordered_json SavedPushRequest::toJson(DateStrategy dates) const
{
    return wire::encodeObject(*this, {dates}, pushFields());
}

SavedPullResponse SavedPullResponse::fromJson(const nlohmann::json &json, DateStrategy dates)
{
    return wire::decodeObject<SavedPullResponse>(json, {dates}, pullFields());
}

nlohmann::ordered_json SavedPullResponse::toJson(DateStrategy dates) const
{
    return wire::encodeObject(*this, {dates}, pullFields());
}

} // namespace tanviro
