/*
 * Reads single keys of a JSON object into Qt values and turns Qt values back into JSON. The public
 * readers are thin: they pick a type for required or optional, which look the key up and pass the
 * value to that type's record coder. The writers at the end are independent of that path.
 */
#include "coding/json_fields.h"

#include "coding/wire_json.h"

namespace tanviro::json {

namespace {

// Gives null both for an absent key and for a JSON null, so optional readers treat them alike. The
// pointer leads into `object` and is valid only while that object lives unchanged.
const nlohmann::json *find(const nlohmann::json &object, const char *key)
{
    // Without this check a value that is no object would look like one with the key absent, and an
    // optional reader would hide the mistake.
    if (!object.is_object())
        throw RecordDecodeError(std::string("expected an object holding \"") + key + "\"");
    auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

const nlohmann::json &require(const nlohmann::json &object, const char *key)
{
    const nlohmann::json *value = find(object, key);
    // The second lookup runs only on failure, to tell a null key from a missing one in the
    // message.
    if (!value)
        throw RecordDecodeError(object.contains(key) ? wire::nullKeyProblem(key)
                                                     : wire::missingKeyProblem(key));
    return *value;
}

// One value read by the record coders, its failure placed under `key`.
template <class T> T read(const nlohmann::json &value, const char *key, DateStrategy dates = {})
{
    try {
        return wire::Coder<T>::read(value, wire::Context{dates});
    } catch (const RecordDecodeError &error) {
        // The coder knows only the path within the value, so the key is put in front here: a fault
        // at "[1]" under "tags" becomes "tags[1]".
        throw error.inside(key);
    }
}

// An absent or null key fails in require, outside read, so that error has an empty path and names
// the key in its message instead.
template <class T> T required(const nlohmann::json &object, const char *key, DateStrategy dates = {})
{
    return read<T>(require(object, key), key, dates);
}

template <class T>
std::optional<T> optional(const nlohmann::json &object, const char *key, DateStrategy dates = {})
{
    const nlohmann::json *value = find(object, key);
    if (!value)
        return std::nullopt;
    return read<T>(*value, key, dates);
}

} // namespace

// Returns the argument itself, so the result must not outlive it.
const nlohmann::json &requireObject(const nlohmann::json &value, const char *what)
{
    if (!value.is_object())
        throw RecordDecodeError(std::string("expected ") + what + " as a JSON object");
    return value;
}

QString requireString(const nlohmann::json &object, const char *key)
{
    return required<QString>(object, key);
}

std::optional<QString> optionalString(const nlohmann::json &object, const char *key)
{
    return optional<QString>(object, key);
}

double requireDouble(const nlohmann::json &object, const char *key)
{
    return required<double>(object, key);
}

std::optional<double> optionalDouble(const nlohmann::json &object, const char *key)
{
    return optional<double>(object, key);
}

qint64 requireInt(const nlohmann::json &object, const char *key)
{
    return required<qint64>(object, key);
}

bool requireBool(const nlohmann::json &object, const char *key)
{
    return required<bool>(object, key);
}

QMap<QString, QString> requireStringMap(const nlohmann::json &object, const char *key)
{
    return required<GlossMap>(object, key);
}

std::optional<QStringList> optionalStringList(const nlohmann::json &object, const char *key)
{
    return optional<QStringList>(object, key);
}

QDateTime requireDate(const nlohmann::json &object, const char *key, DateStrategy dates)
{
    return required<QDateTime>(object, key, dates);
}

std::optional<QDateTime> optionalDate(const nlohmann::json &object, const char *key, DateStrategy dates)
{
    return optional<QDateTime>(object, key, dates);
}

nlohmann::json text(const QString &value)
{
    return value.toStdString();
}

nlohmann::json date(const QDateTime &value, DateStrategy dates)
{
    // encodeDate throws RecordEncodeError for a date without a JSON form, and that passes through
    // to the caller.
    return nlohmann::json(wire::encodeDate(value, dates));
}

nlohmann::json stringMap(const QMap<QString, QString> &map)
{
    // Starting from an explicit object makes an empty map encode as {} instead of null.
    nlohmann::json object = nlohmann::json::object();
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        object[it.key().toStdString()] = it.value().toStdString();
    return object;
}

nlohmann::json stringList(const QStringList &list)
{
    // As with the map, an empty list must come out as [] and not null.
    nlohmann::json array = nlohmann::json::array();
    for (const QString &s : list)
        array.push_back(s.toStdString());
    return array;
}

} // namespace tanviro::json
