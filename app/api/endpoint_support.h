#pragma once

// Small helpers the endpoint methods share: query items and JSON bodies.

#include "api/request_url.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace tanviro::endpoint {

inline QString number(qint64 value)
{
    return QString::number(value);
}

// The item is sent whenever the value is given, empty text included.
inline void addPresent(QueryItems &items, const QString &name, const std::optional<QString> &value)
{
    if (value)
        items.append({name, *value});
}

// The item is sent only when the value is given and not empty.
inline void addNonEmpty(QueryItems &items, const QString &name, const std::optional<QString> &value)
{
    if (value && !value->isEmpty())
        items.append({name, *value});
}

inline void addNumber(QueryItems &items, const QString &name, const std::optional<qint64> &value)
{
    if (value)
        items.append({name, number(*value)});
}

inline std::string text(const QString &value)
{
    return value.toStdString();
}

// Puts `value` under `key` only when it is given (an empty text is given).
inline void putPresent(nlohmann::json &body, const char *key, const std::optional<QString> &value)
{
    if (value)
        body[key] = text(*value);
}

// Puts `value` under `key` only when it is given and not empty.
inline void putNonEmpty(nlohmann::json &body, const char *key, const std::optional<QString> &value)
{
    if (value && !value->isEmpty())
        body[key] = text(*value);
}

} // namespace tanviro::endpoint
