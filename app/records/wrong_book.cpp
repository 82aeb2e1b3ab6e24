/*
 * Converts the wrong-answer records to and from JSON by means of field tables, each pairing a JSON
 * key with a struct member. Decoding and encoding a record use the same table, so a key changed
 * there changes in both directions. The caller's date strategy is handed on with each call.
 */
#include "records/wrong_book.h"

namespace tanviro {

namespace {

auto entryFields()
{
    using R = WrongAnswerEntry;
    using wire::field;
    // The order here is the order of the keys in the output. picked is optional in the struct: an
    // entry decodes without it and is then written without it.
    return std::tuple{field("question", &R::question), field("picked", &R::picked),
                      field("wrongCount", &R::wrongCount), field("lastWrongAt", &R::lastWrongAt)};
}

auto wrongBookPushFields()
{
    return std::tuple{wire::field("userId", &WrongBookPushRequest::userId),
                      wire::field("items", &WrongBookPushRequest::items)};
}

auto responseFields()
{
    return std::tuple{wire::field("items", &WrongBookResponse::items)};
}

} // namespace

WrongAnswerEntry WrongAnswerEntry::fromJson(const nlohmann::json &json, DateStrategy dates)
{
    return wire::decodeObject<WrongAnswerEntry>(json, {dates}, entryFields());
}

nlohmann::ordered_json WrongAnswerEntry::toJson(DateStrategy dates) const
{
    return wire::encodeObject(*this, {dates}, entryFields());
}

WrongBookPushRequest WrongBookPushRequest::fromJson(const nlohmann::json &json, DateStrategy dates)
{
    return wire::decodeObject<WrongBookPushRequest>(json, {dates}, wrongBookPushFields());
}

nlohmann::ordered_json WrongBookPushRequest::toJson(DateStrategy dates) const
{
    return wire::encodeObject(*this, {dates}, wrongBookPushFields());
}

WrongBookResponse WrongBookResponse::fromJson(const nlohmann::json &json, DateStrategy dates)
{
    return wire::decodeObject<WrongBookResponse>(json, {dates}, responseFields());
}

nlohmann::ordered_json WrongBookResponse::toJson(DateStrategy dates) const
{
    return wire::encodeObject(*this, {dates}, responseFields());
}

} // namespace tanviro
