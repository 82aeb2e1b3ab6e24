// A JSON file as the tests read it back.
#pragma once

#include <QFile>
#include <QString>

#include <nlohmann/json.hpp>

namespace tanviro::e2e {

// The file's JSON document; null when it cannot be opened, discarded when it
// cannot be parsed.
inline nlohmann::json readJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nlohmann::json();
    return nlohmann::json::parse(file.readAll().toStdString(), nullptr, false);
}

} // namespace tanviro::e2e
