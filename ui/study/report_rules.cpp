/*
 * Supplies the choices for reporting a card, packs a card and the learner's input into one report,
 * and words the message for a failed one.
 */
#include "study/report_rules.h"

#include <QCoreApplication>

namespace tanviro::study {

const QList<QPair<QString, QString>> &reportIssues()
{
    static const QList<QPair<QString, QString>> issues{
        {QStringLiteral("wrong_meaning"), QStringLiteral("Wrong Vietnamese / Sino-Vietnamese meaning")},
        {QStringLiteral("wrong_example"), QStringLiteral("Example sentence wrong or unnatural")},
        {QStringLiteral("typo"), QStringLiteral("Wrong reading (Furigana / Romaji)")},
        {QStringLiteral("other"), QStringLiteral("Other error")},
    };
    return issues;
}

ReportArgs reportArgs(const Card &card, const QString &issue, const QString &note,
                      const std::optional<QString> &userEmail)
{
    ReportArgs args;
    args.contentType = cardKindRawValue(card.kind);
    args.contentId = card.itemKey;
    args.issue = issue;
    // Trimming comes before the check, so a note of spaces alone leaves args.note unset.
    const QString trimmed = note.trimmed();
    if (!trimmed.isEmpty())
        args.note = trimmed;
    // An empty e-mail is treated like none, so userId never holds an empty string.
    if (userEmail && !userEmail->isEmpty())
        args.userId = userEmail;
    return args;
}

QString reportFailureText(const QString &reason)
{
    // Only the frame is translated; the reason is inserted as given.
    return QCoreApplication::translate("Study", "Couldn't send report: %1").arg(reason);
}

} // namespace tanviro::study
