#pragma once

#include "models/card.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace tanviro::study {

// The kinds of content issue a learner can report: key sent, label shown.
const QList<QPair<QString, QString>> &reportIssues();

// What one content report sends.
struct ReportArgs
{
    QString contentType; // "vocab", "kanji" or "grammar"
    QString contentId;   // the item key
    QString issue;
    std::optional<QString> note;   // trimmed; none when blank
    std::optional<QString> userId; // the signed-in e-mail; none when signed out
    friend bool operator==(const ReportArgs &, const ReportArgs &) = default;
};
ReportArgs reportArgs(const Card &card, const QString &issue, const QString &note,
                      const std::optional<QString> &userEmail);

// The line shown when a report fails: "Couldn't send report: " and the reason.
QString reportFailureText(const QString &reason);

} // namespace tanviro::study
