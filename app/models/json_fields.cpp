/*
 * Reads typed values out of JSON objects and builds JSON from Qt types, throwing JsonDecodeError
 * when a value has the wrong type. The readers share one path: find treats null like an absent
 * key, require turns that absence into an error, and the converters check the type. Optional
 * readers skip require, so absence gives none, but a wrong type still throws. encodeDate and
 * decodeDate must be given the same coding to arrive at the same instant.
 */
#include "models/json_fields.h"

#include <cmath>

namespace tanviro {

namespace {

// Seconds between 1970-01-01 and 2001-01-01, both UTC.
constexpr double kReferenceDateOffset = 978307200.0;

// Being noreturn lets asInt end in a call to it without a return value.
[[noreturn]] void fail(const char *key, const char *expected)
{
    throw JsonDecodeError(std::string("key \"") + key + "\": expected " + expected);
}

// The pointer leads into the object passed in, so it must not outlive that object or be kept
// across changes to it.
const nlohmann::json *find(const nlohmann::json &object, const char *key)
{
    if (!object.is_object())
        throw JsonDecodeError(std::string("expected an object holding \"") + key + "\"");
    auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

const nlohmann::json &require(const nlohmann::json &object, const char *key)
{
    const nlohmann::json *value = find(object, key);
    if (!value)
        throw JsonDecodeError(std::string("key \"") + key + "\" is missing");
    return *value;
}

double asDouble(const nlohmann::json &value, const char *key)
{
    if (!value.is_number())
        fail(key, "a number");
    return value.get<double>();
}

qint64 asInt(const nlohmann::json &value, const char *key)
{
    if (value.is_number_integer())
        return value.get<qint64>();
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // A float passes as an integer when it has no fraction: 4.0 gives 4, while 2.5 is refused.
        // The bound keeps the cast inside qint64, which ends near 9.22e18; casting a larger double
        // is undefined behaviour.
        if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 9.2e18)
            return static_cast<qint64>(d);
    }
    fail(key, "an integer");
}

QString asString(const nlohmann::json &value, const char *key)
{
    if (!value.is_string())
        fail(key, "a string");
    return QString::fromStdString(value.get_ref<const std::string &>());
}

} // namespace

nlohmann::json encodeDate(const QDateTime &date, DateCoding coding)
{
    // Milliseconds are kept as a fraction: 1500 ms becomes 1.5.
    double seconds = static_cast<double>(date.toMSecsSinceEpoch()) / 1000.0;
    if (coding == DateCoding::secondsSince2001)
        seconds -= kReferenceDateOffset;
    return seconds;
}

QDateTime decodeDate(const nlohmann::json &value, DateCoding coding)
{
    if (!value.is_number())
        throw JsonDecodeError("expected a date as a number of seconds");
    double seconds = value.get<double>();
    // Must come before the rounding below, as llround has no meaningful result for NaN or
    // infinity.
    if (!std::isfinite(seconds))
        throw JsonDecodeError("date is not a finite number");
    if (coding == DateCoding::secondsSince2001)
        seconds += kReferenceDateOffset;
    // Rounds instead of truncating because a value such as 0.987 has no exact binary form, and its
    // product with 1000 could land just below 987 and lose a millisecond.
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround(seconds * 1000.0)), Qt::UTC);
}

namespace json {

const nlohmann::json &requireObject(const nlohmann::json &value, const char *what)
{
    if (!value.is_object())
        throw JsonDecodeError(std::string("expected ") + what + " as a JSON object");
    return value;
}

QString requireString(const nlohmann::json &object, const char *key)
{
    return asString(require(object, key), key);
}

std::optional<QString> optionalString(const nlohmann::json &object, const char *key)
{
    const nlohmann::json *value = find(object, key);
    if (!value)
        return std::nullopt;
    return asString(*value, key);
}

double requireDouble(const nlohmann::json &object, const char *key)
{
    return asDouble(require(object, key), key);
}

std::optional<double> optionalDouble(const nlohmann::json &object, const char *key)
{
    const nlohmann::json *value = find(object, key);
    if (!value)
        return std::nullopt;
    return asDouble(*value, key);
}

qint64 requireInt(const nlohmann::json &object, const char *key)
{
    return asInt(require(object, key), key);
}

std::optional<qint64> optionalInt(const nlohmann::json &object, const char *key)
{
    const nlohmann::json *value = find(object, key);
    if (!value)
        return std::nullopt;
    return asInt(*value, key);
}

bool requireBool(const nlohmann::json &object, const char *key)
{
    const nlohmann::json &value = require(object, key);
    if (!value.is_boolean())
        fail(key, "a boolean");
    return value.get<bool>();
}

QMap<QString, QString> requireStringMap(const nlohmann::json &object, const char *key)
{
    const nlohmann::json &value = require(object, key);
    if (!value.is_object())
        fail(key, "an object of strings");
    QMap<QString, QString> map;
    // Each entry is checked under the outer key, so an error names the map and not the entry. A
    // null entry is refused as well, since it is not a string.
    for (auto it = value.begin(); it != value.end(); ++it)
        map.insert(QString::fromStdString(it.key()), asString(it.value(), key));
    return map;
}

std::optional<QStringList> optionalStringList(const nlohmann::json &object, const char *key)
{
    const nlohmann::json *value = find(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_array())
        fail(key, "an array of strings");
    // An empty array gives an empty list, which stays distinct from the none of a missing key.
    QStringList list;
    for (const auto &element : *value)
        list.append(asString(element, key));
    return list;
}

QDateTime requireDate(const nlohmann::json &object, const char *key, DateCoding coding)
{
    const nlohmann::json &value = require(object, key);
    // decodeDate checks this too, but its message cannot name the key.
    if (!value.is_number())
        fail(key, "a date");
    return decodeDate(value, coding);
}

std::optional<QDateTime> optionalDate(const nlohmann::json &object, const char *key, DateCoding coding)
{
    const nlohmann::json *value = find(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_number())
        fail(key, "a date");
    return decodeDate(*value, coding);
}

nlohmann::json text(const QString &value)
{
    // toStdString converts the UTF-16 text to UTF-8, the encoding nlohmann expects when it dumps
    // strings.
    return value.toStdString();
}

nlohmann::json stringMap(const QMap<QString, QString> &map)
{
    // Starting from an explicit object makes an empty map come out as {} and not as null.
    nlohmann::json object = nlohmann::json::object();
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        object[it.key().toStdString()] = it.value().toStdString();
    return object;
}

nlohmann::json stringList(const QStringList &list)
{
    // For the same reason an empty list comes out as [].
    nlohmann::json array = nlohmann::json::array();
    for (const QString &s : list)
        array.push_back(s.toStdString());
    return array;
}

} // namespace json
} // namespace tanviro
