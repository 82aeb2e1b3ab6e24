#pragma once

// The wrong-answer book as it travels to and from the service, and its one
// entry: a missed exam question with the last pick, the number of misses and
// the last miss. Keys are camel case ("wrongCount", "lastWrongAt", "userId").
// Dates use the coder the caller names (DateStrategy::rfc3339 on the service,
// DateStrategy::iso8601 in the local file).

#include "coding/wire_json.h"
#include "records/exam.h"

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace tanviro {

// One wrongly answered exam question; the wrong-answer book keeps these.
struct WrongAnswerEntry
{
    ExamQuestionDTO question;
    std::optional<qint64> picked; // the option picked, counting from 0; none when nothing was picked
    qint64 wrongCount = 0;
    QDateTime lastWrongAt;

    static WrongAnswerEntry fromJson(const nlohmann::json &json,
                                     DateStrategy dates); // throws RecordDecodeError
    nlohmann::ordered_json toJson(DateStrategy dates) const;
    friend bool operator==(const WrongAnswerEntry &, const WrongAnswerEntry &) = default;
};

// The body of a wrong-answer book push (the application only encodes it).
struct WrongBookPushRequest
{
    QString userId;
    std::vector<WrongAnswerEntry> items; // always written

    static WrongBookPushRequest fromJson(const nlohmann::json &json, DateStrategy dates);
    nlohmann::ordered_json toJson(DateStrategy dates) const;
    friend bool operator==(const WrongBookPushRequest &, const WrongBookPushRequest &) = default;
};

// The reply to a wrong-answer book pull and push (the application only decodes it).
struct WrongBookResponse
{
    std::vector<WrongAnswerEntry> items;

    static WrongBookResponse fromJson(const nlohmann::json &json, DateStrategy dates);
    nlohmann::ordered_json toJson(DateStrategy dates) const;
    friend bool operator==(const WrongBookResponse &, const WrongBookResponse &) = default;
};

} // namespace tanviro
