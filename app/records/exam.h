#pragma once

// The mock-exam content of the service: the question types of a level and the
// generated questions (also kept whole by the wrong-answer book).

#include "coding/wire_json.h"

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <limits>
#include <optional>

namespace tanviro {

struct ExamTaskSummaryDTO
{
    QString task;
    QString taskLabel;
    qint64 count = 0;

    static ExamTaskSummaryDTO fromJson(const nlohmann::json &json); // throws RecordDecodeError
    nlohmann::ordered_json toJson() const;
    friend bool operator==(const ExamTaskSummaryDTO &, const ExamTaskSummaryDTO &) = default;
};

struct ExamQuestionDTO
{
    qint64 id = 0;
    QString level;
    QString task;
    QString taskLabel;
    QString questionTitle;
    std::optional<QString> contextText;
    QString question;
    QStringList options;
    qint64 correctAnswer = 0; // the right option counting from 1
    QString explanationVi;
    std::optional<QString> keyRef;

    // The right option counting from 0 (correctAnswer - 1); not limited to the
    // positions `options` has, so 0 makes every choice wrong. The lowest 64-bit
    // value stays itself rather than overflowing (it matches no option either).
    qint64 correctIndex() const
    {
        return correctAnswer == std::numeric_limits<qint64>::min() ? correctAnswer : correctAnswer - 1;
    }

    static ExamQuestionDTO fromJson(const nlohmann::json &json);
    nlohmann::ordered_json toJson() const;
    friend bool operator==(const ExamQuestionDTO &, const ExamQuestionDTO &) = default;
};

} // namespace tanviro
