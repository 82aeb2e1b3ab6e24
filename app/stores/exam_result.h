#pragma once

#include "coding/wire_json.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QUuid>

#include <nlohmann/json.hpp>

#include <optional>

namespace tanviro {

// One finished mock exam as the exam history keeps it.
//
// JSON form (the history file): "id" (UUID text, written in lower case, read
// in either case), "level", "taskFilter" (left out when none; absent or null
// read as none), "correct", "total", "seconds", "perTask" (label -> "3/5")
// and "finishedAt" (a number of seconds since 1970 with fraction; text fails).
struct ExamResult
{
    QUuid id;
    QString level;
    std::optional<QString> taskFilter;
    qint64 correct = 0;
    qint64 total = 0;
    qint64 seconds = 0;
    QMap<QString, QString> perTask;
    QDateTime finishedAt;

    // correct × 100 / total without the fraction (2 of 3 gives 66); 0 when
    // total is 0 or less.
    qint64 percent() const;

    static ExamResult fromJson(const nlohmann::json &json); // throws RecordDecodeError
    nlohmann::ordered_json toJson() const;
    friend bool operator==(const ExamResult &, const ExamResult &) = default;
};

} // namespace tanviro
