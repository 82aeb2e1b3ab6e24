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

// The review logs of the sync queue's file at `path`: its elements but the
// record of whose queue it is; none when it cannot be read.
inline std::size_t queuedLogsIn(const QString &path)
{
    std::size_t logs = 0;
    const nlohmann::json queue = readJson(path);
    if (queue.is_array()) {
        for (const nlohmann::json &element : queue)
            logs += element.is_object() && element.contains("id") ? 1 : 0;
    }
    return logs;
}

} // namespace tanviro::e2e
