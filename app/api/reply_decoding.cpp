#include "api/reply_decoding.h"

#include "coding/json_fields.h"

#include <QString>

#include <stdexcept>

namespace tanviro::replydecoding {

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
        throw APIError::decoding(QString::fromUtf8(failure.what()));
    }
}

void rethrowAsDecoding(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const APIError &) {
        throw;
    } catch (const std::exception &error) {
        throw APIError::decoding(QString::fromUtf8(error.what()));
    } catch (...) {
        throw APIError::decoding(QStringLiteral("The reply could not be read."));
    }
}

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
    if (!object.is_object())
        return;
    const auto success = object.find("success");
    if (success == object.end() || success->is_null())
        return;
    if (!success->is_boolean())
        throw APIError::decoding(QStringLiteral("\"success\" is not a Boolean"));
    if (success->get<bool>())
        return;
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
    decodeWith(reply, [&reply](const nlohmann::json &value) {
        json::requireObject(value, "reply");
        requireNotRefused(reply, value);
        return 0;
    });
}

const nlohmann::json &requiredKey(const nlohmann::json &object, const char *key)
{
    json::requireObject(object, "reply");
    const auto found = object.find(key);
    if (found == object.end())
        throw RecordDecodeError(wire::missingKeyProblem(key));
    if (found->is_null())
        throw RecordDecodeError(wire::nullKeyProblem(key));
    return *found;
}

} // namespace tanviro::replydecoding
