#pragma once

#include "api/api_error.h"
#include "api/http_reply.h"
#include "coding/wire_dates.h"
#include "coding/wire_json.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <map>
#include <optional>
#include <string>

namespace tanviro::replydecoding {

// Throws APIError::http when the status lies outside 200..299; the body is
// never read as JSON then, only kept as text (errorBodyText).
void requireSuccess(const HttpReply &reply);

// Parses a 2xx body as JSON; an empty or blank body, or one that is not JSON,
// throws APIError::decoding.
nlohmann::json parseBody(const QByteArray &body);

// Turns whatever a record reader threw into APIError::decoding.
[[noreturn]] void rethrowAsDecoding(std::exception_ptr failure);

// The status test, then the body parsed and handed to `read`; anything `read`
// throws becomes APIError::decoding.
template <typename F> auto decodeWith(const HttpReply &reply, F &&read) -> decltype(read(nlohmann::json()))
{
    requireSuccess(reply);
    const nlohmann::json json = parseBody(reply.body);
    try {
        return read(json);
    } catch (...) {
        rethrowAsDecoding(std::current_exception());
    }
}

// The status test, then the body read strictly as `T` (a record, a list of
// records or an optional record) with the records' own coding. Replies that
// carry dates name the coder's date form (DateStrategy::rfc3339 for the sync
// family); the others hold no dates.
template <typename T> T decode(const HttpReply &reply, DateStrategy dates = DateStrategy::secondsSince2001)
{
    return decodeWith(reply, [dates](const nlohmann::json &json) { return wire::decode<T>(json, dates); });
}

// As decode, but a body of zero bytes gives none (replies of mutations that
// may answer with no body). The status test comes first, so an error status
// with an empty body is still an http error.
template <typename T> std::optional<T> decodeMaybeEmpty(const HttpReply &reply)
{
    requireSuccess(reply);
    if (reply.body.isEmpty())
        return std::nullopt;
    return decode<T>(reply);
}

// A JSON object whose values are all Booleans (any keys); throws otherwise.
std::map<std::string, bool> readBooleanMap(const nlohmann::json &json);

// A reply object whose "success" is false did not do what was asked, whatever
// its status: throws APIError::http with the reply's status and its "message"
// (or "error") text, else the start of the body. Absent or null "success", or
// true, passes; "success" of another type is a decoding error.
void requireNotRefused(const HttpReply &reply, const nlohmann::json &object);

// The reply of an endpoint whose only answer is an optional "success": it must
// be a JSON object, and a "success" of false is a refusal (requireNotRefused).
void requireAcknowledged(const HttpReply &reply);

// The value under a required key of a reply object; throws when the key is
// absent or null, or when `object` is no object.
const nlohmann::json &requiredKey(const nlohmann::json &object, const char *key);

} // namespace tanviro::replydecoding
