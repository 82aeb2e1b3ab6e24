#pragma once

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>

namespace tanviro {

// A JSON value that does not have the shape a record requires: a required key
// that is absent or null, or a value of another JSON type. Thrown only by the
// readers below and caught by whoever decodes a whole file or reply.
class JsonDecodeError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// How a file's coder writes dates: seconds since 1970-01-01 00:00:00 UTC (the
// review cache and the other local store files) or seconds since
// 2001-01-01 00:00:00 UTC (the passive snapshot). Both as a JSON number.
enum class DateCoding { secondsSince1970, secondsSince2001 };

nlohmann::json encodeDate(const QDateTime &date, DateCoding coding);
// Milliseconds are the finest unit a QDateTime keeps; finer fractions round.
QDateTime decodeDate(const nlohmann::json &value, DateCoding coding);

// Strict readers of one key of a JSON object. Required readers throw
// JsonDecodeError when the key is absent, null or of another JSON type;
// optional readers give none for an absent key or null and throw for another
// type. Integers must be JSON integers (a whole-valued number like 2.0 is
// accepted); booleans never count as numbers.
namespace json {

const nlohmann::json &requireObject(const nlohmann::json &value, const char *what);
QString requireString(const nlohmann::json &object, const char *key);
std::optional<QString> optionalString(const nlohmann::json &object, const char *key);
double requireDouble(const nlohmann::json &object, const char *key);
std::optional<double> optionalDouble(const nlohmann::json &object, const char *key);
qint64 requireInt(const nlohmann::json &object, const char *key);
std::optional<qint64> optionalInt(const nlohmann::json &object, const char *key);
bool requireBool(const nlohmann::json &object, const char *key);
QMap<QString, QString> requireStringMap(const nlohmann::json &object, const char *key);
std::optional<QStringList> optionalStringList(const nlohmann::json &object, const char *key);
QDateTime requireDate(const nlohmann::json &object, const char *key, DateCoding coding);
std::optional<QDateTime> optionalDate(const nlohmann::json &object, const char *key, DateCoding coding);

// Plain conversions between Qt texts and JSON values.
nlohmann::json text(const QString &value);
nlohmann::json stringMap(const QMap<QString, QString> &map);
nlohmann::json stringList(const QStringList &list);

} // namespace json
} // namespace tanviro
