#pragma once

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

#include "coding/decode_error.h"
#include "coding/wire_dates.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace tanviro {

// Strict readers of one key of a JSON object, for the few value types that
// code themselves key by key (the card model, the core library's payloads).
// They apply the same value rules as the record coders (coding/wire_json.h),
// whose readers they call. Required readers throw
// RecordDecodeError when the key is absent, null or of another JSON type;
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
bool requireBool(const nlohmann::json &object, const char *key);
QMap<QString, QString> requireStringMap(const nlohmann::json &object, const char *key);
std::optional<QStringList> optionalStringList(const nlohmann::json &object, const char *key);
QDateTime requireDate(const nlohmann::json &object, const char *key, DateStrategy dates);
std::optional<QDateTime> optionalDate(const nlohmann::json &object, const char *key, DateStrategy dates);

// Plain conversions between Qt values and JSON values.
nlohmann::json text(const QString &value);
nlohmann::json date(const QDateTime &value, DateStrategy dates);
nlohmann::json stringMap(const QMap<QString, QString> &map);
nlohmann::json stringList(const QStringList &list);

} // namespace json
} // namespace tanviro
