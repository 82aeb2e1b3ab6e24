#pragma once

#include "records/social.h"
#include "state/theme_pref.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QUrl>

#include <exception>
#include <optional>

namespace tanviro {

// The rules of the settings screens as plain functions: what the sync row,
// the device rows and the account rows show, and when a form may be sent.

// The colour of the sync symbol; the screen maps it onto the design tokens.
enum class SyncTone { subtle, orange, green, sakura };

struct SyncLook
{
    QString symbol;
    SyncTone tone;
    QString label;
};

// The symbol, colour and one-word label of a sync status.
SyncLook syncLook(SyncStatus status);

// The line under the sync label: the pending count, the time of the last
// sync (short time of `locale`, in local time) and the offline note, joined
// by " · "; with none of them, "Learning progress syncs across devices".
QString syncDetail(int pendingCount, const std::optional<QDateTime> &lastSyncedAt, bool offlineDeck,
                   const QLocale &locale);

// The text of a failed service call: the body of an HTTP error reply when it
// has one, else a plea to check the connection.
QString errorMessage(std::exception_ptr error);

// Whether the account signs in with e-mail and password (the provider is
// "email" or "local"); such accounts verify their address, change their
// password and confirm a deletion with it.
bool isPasswordAccount(const QString &provider);

// Whether a fresh sign-in belongs to the signed-in account: both addresses
// lower-cased whole, nothing trimmed.
bool sameAccountEmail(const QString &fresh, const QString &signedIn);

// The avatar's address when it is an absolute http or https address with a
// host; else an empty URL (the emblem shows).
QUrl avatarAddress(const std::optional<QString> &avatarUrl);

// "iphone" when the system name, lower-cased, contains "ios"; else "laptopcomputer".
QString deviceSymbol(const QString &osName);
// The device's name, or its type when the name is empty.
QString deviceTitle(const DeviceDTO &device);
// The system name, " · active " and the first ten characters of the last
// activity (the date of an ISO 8601 time); a shorter text shows whole.
QString deviceDetail(const DeviceDTO &device);

// The display name as sent: spaces and tabs cut at both ends, line breaks kept.
QString trimmedProfileName(const QString &name);

// The password change may be sent: a current password (any text but the
// empty one), a new one of at least six user-perceived characters and the
// same text again. Nothing is trimmed.
bool passwordChangeAcceptable(const QString &oldPassword, const QString &newPassword,
                              const QString &confirmation);

inline constexpr int minimumPasswordLength = 6;

} // namespace tanviro
