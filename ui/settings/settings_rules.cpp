/*
 * Turns the raw values behind the settings screens into shown text, symbols and yes-or-no answers.
 * The functions keep no state and share only the tr helper, so they can be called in any order.
 * What varies, such as the locale or the pending count, comes in as an argument. Texts are
 * translated at each call, so one fetched earlier keeps its old language after a switch.
 */
#include "settings/settings_rules.h"

#include "auth/auth_rules.h"
#include "pronunciation/graphemes.h"
#include "text/count_text.h"
#include "text/search_text.h"

#include <QCoreApplication>
#include <QStringList>

namespace tanviro {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("Settings", text);
}

} // namespace

SyncLook syncLook(SyncStatus status)
{
    // Idle leaves the switch by break and takes the return at the end, as would a value outside
    // the four cases.
    switch (status) {
    case SyncStatus::idle:
        break;
    case SyncStatus::syncing:
        return {QStringLiteral("arrow.trianglehead.2.clockwise"), SyncTone::orange, tr("Syncing…")};
    case SyncStatus::synced:
        return {QStringLiteral("checkmark.icloud"), SyncTone::green, tr("Synced")};
    case SyncStatus::error:
        return {QStringLiteral("exclamationmark.icloud"), SyncTone::sakura, tr("Sync error")};
    }
    return {QStringLiteral("checkmark.icloud"), SyncTone::subtle, tr("Not synced")};
}

QString syncDetail(int pendingCount, const std::optional<QDateTime> &lastSyncedAt, bool offlineDeck,
                   const QLocale &locale)
{
    QStringList parts;
    if (pendingCount > 0)
        parts.append(countForm(pendingCount, tr("%1 change pending upload"), tr("%1 changes pending upload"))
                         .arg(locale.toString(pendingCount)));
    if (lastSyncedAt && lastSyncedAt->isValid())
        parts.append(
            tr("Last %1").arg(locale.toString(lastSyncedAt->toLocalTime().time(), QLocale::ShortFormat)));
    // The offline note is itself a part, so the fallback sentence needs all three to be absent; an
    // invalid time counts as absent and a pending count below zero adds nothing.
    if (offlineDeck)
        parts.append(tr("studying offline from vault"));
    else if (parts.isEmpty())
        return tr("Learning progress syncs across devices");
    return parts.join(QStringLiteral(" \u00B7 "));
}

QString errorMessage(std::exception_ptr error)
{
    const QString body = serviceErrorBody(error);
    if (!body.isEmpty())
        return body;
    return tr("Couldn't complete — check your connection and try again.");
}

bool isPasswordAccount(const QString &provider)
{
    return provider == QLatin1String("email") || provider == QLatin1String("local");
}

bool sameAccountEmail(const QString &fresh, const QString &signedIn)
{
    return fresh.toLower() == signedIn.toLower();
}

QUrl avatarAddress(const std::optional<QString> &avatarUrl)
{
    if (!avatarUrl)
        return {};
    // Strict parsing makes a malformed address invalid instead of repairing it. A path such as
    // "/avatars/a.png" still parses, so the host and scheme are tested as well.
    const QUrl url(*avatarUrl, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return url;
}

QString deviceSymbol(const QString &osName)
{
    return osName.toLower().contains(QLatin1String("ios")) ? QStringLiteral("iphone")
                                                           : QStringLiteral("laptopcomputer");
}

QString deviceTitle(const DeviceDTO &device)
{
    return device.deviceName.isEmpty() ? device.deviceType : device.deviceName;
}

QString deviceDetail(const DeviceDTO &device)
{
    // The text is cut, not parsed as a date, so the day is the one written in it, with no change
    // to local time.
    const QString day = graphemes(device.lastActive).mid(0, 10).join(QString());
    // Both values go in with one arg call, so a "%2" inside the system name is not taken for a
    // placeholder.
    return tr("%1 · active %2").arg(device.osName, day);
}

QString trimmedProfileName(const QString &name)
{
    return trimSpacesAndTabs(name);
}

bool passwordChangeAcceptable(const QString &oldPassword, const QString &newPassword,
                              const QString &confirmation)
{
    // The two new texts are compared unit by unit: an accented letter typed composed in one field
    // and decomposed in the other does not match.
    return !oldPassword.isEmpty() && graphemeCount(newPassword) >= minimumPasswordLength &&
           confirmation == newPassword;
}

} // namespace tanviro
