/*
 * Turns an HTTP reply into a value or an APIError. decodeWith tests the status, parses the body
 * and runs a reader, and whatever the reader throws passes through rethrowAsDecoding. The helpers
 * further down are meant to run inside such a reader, so they may throw plain exceptions and leave
 * the conversion to it.
 */
#include "api/reply_decoding.h"

#include "coding/decode_error.h"
#include "coding/json_fields.h"

#include <QCoreApplication>
#include <QString>

#include <stdexcept>
#include <string_view>

namespace tanviro::replydecoding {

namespace {

// A reply that does not decode shows the learner one general sentence, as
// the decoder's own wording would be of little use to them; what exactly did
// not fit goes along as the error's detail.
APIError decodingFailure(const std::string &detail, bool missing = false)
{
    const QString text =
        missing ? QCoreApplication::translate("APIError", "The data couldn't be read because it is missing.")
                : QCoreApplication::translate(
                      "APIError", "The data couldn't be read because it isn't in the correct format.");
    return APIError::decoding(text, QString::fromStdString(detail));
}

// A required key that is absent or null, as the record readers report it.
bool isMissingValue(const RecordDecodeError &error)
{
    // Goes by the wording of the problem. If the texts for absent or null keys stop starting like
    // this, the learner gets the general format sentence instead.
    return std::string_view(error.problem()).starts_with("required key \"");
}

} // namespace

void requireSuccess(const HttpReply &reply)
{
    if (reply.status < 200 || reply.status > 299)
        throw APIError::http(reply.status, errorBodyText(reply.body));
}

nlohmann::json parseBody(const QByteArray &body)
{
    try {
        return nlohmann::json::parse(body.cbegin(), body.cend());
    } catch (const nlohmann::json::exception &failure) {
        throw decodingFailure(failure.what());
    }
}

void rethrowAsDecoding(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const APIError &) {
        // An APIError passes unchanged, so a refusal that requireNotRefused throws inside
        // decodeWith stays an http error with its status.
        throw;
    } catch (const RecordDecodeError &error) {
        throw decodingFailure(error.what(), isMissingValue(error));
    } catch (const std::exception &error) {
        throw decodingFailure(error.what());
    } catch (...) {
        throw decodingFailure("the reply could not be read");
    }
}

// One value of another type fails the whole map: {"ok":"yes"} throws, while {} gives an empty map.
std::map<std::string, bool> readBooleanMap(const nlohmann::json &json)
{
    if (!json.is_object())
        throw std::runtime_error("expected a JSON object, found " + std::string(json.type_name()));
    std::map<std::string, bool> values;
    for (const auto &[key, value] : json.items()) {
        if (!value.is_boolean())
            throw std::runtime_error("expected a Boolean under \"" + key + "\", found " +
                                     std::string(value.type_name()));
        values.emplace(key, value.get<bool>());
    }
    return values;
}

void requireNotRefused(const HttpReply &reply, const nlohmann::json &object)
{
    // A reply that is no object has no "success" to look at and passes. Callers that need an
    // object must test for it themselves, as requireAcknowledged does.
    if (!object.is_object())
        return;
    const auto success = object.find("success");
    if (success == object.end() || success->is_null())
        return;
    if (!success->is_boolean())
        throw decodingFailure("\"success\" is not a Boolean");
    if (success->get<bool>())
        return;
    // "message" wins over "error". One that is empty or no string is skipped, so an empty
    // "message" beside an "error" of "Code expired" reports "Code expired".
    for (const char *key : {"message", "error"}) {
        const auto text = object.find(key);
        if (text != object.end() && text->is_string() && !text->get_ref<const std::string &>().empty())
            throw APIError::http(reply.status,
                                 errorBodyText(QByteArray::fromStdString(text->get<std::string>())));
    }
    throw APIError::http(reply.status, errorBodyText(reply.body));
}

void requireAcknowledged(const HttpReply &reply)
{
    // The returned 0 is dropped; what counts is whether the lambda throws.
    decodeWith(reply, [&reply](const nlohmann::json &value) {
        json::requireObject(value, "reply");
        requireNotRefused(reply, value);
        return 0;
    });
}

// The result refers into the object passed in, which must outlive it.
const nlohmann::json &requiredKey(const nlohmann::json &object, const char *key)
{
    json::requireObject(object, "reply");
    const auto found = object.find(key);
    // Thrown as RecordDecodeError, not as a plain runtime_error, so that rethrowAsDecoding can
    // choose the sentence about missing data.
    if (found == object.end())
        throw RecordDecodeError(wire::missingKeyProblem(key));
    if (found->is_null())
        throw RecordDecodeError(wire::nullKeyProblem(key));
    return *found;
}

} // namespace tanviro::replydecoding
