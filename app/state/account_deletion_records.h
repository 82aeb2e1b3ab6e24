// The account deletions whose end this computer does not know: each was asked
// of the service, and neither its success (then finished here) nor its failure
// is known. One record per address, so that one learner's deletion touches no
// other learner's on a shared computer; each names the account it was made
// for, so that another account registered under the same address since is
// told apart from it.
#pragma once

#include "records/account.h"

#include <QString>

#include <optional>

namespace tanviro {

class SettingsStore;

struct AccountDeletionRecord
{
    QString email;                    // the address, as the account had it
    std::optional<qint64> id;         // the account's id on the service
    std::optional<QString> createdAt; // its creation time, as the service wrote it

    friend bool operator==(const AccountDeletionRecord &, const AccountDeletionRecord &) = default;
};

enum class SameAccount { yes, no, unknown };

// Whether `user` is the account `record` was made for: by the id where both
// have one, else by the creation time where both have one; unknown otherwise
// (a record of an earlier version of Tanviro names no account).
SameAccount sameAccount(const AccountDeletionRecord &record, const UserDTO &user);

// The records, kept in the settings under one key: an object of records by
// address in lower case, each {"email", "id", "created_at"}. Earlier versions
// kept one address there as a text; it reads as that address's record, naming
// no account, and becomes an entry of the object at the next change. GUI
// thread only, as the settings are.
class AccountDeletionRecords
{
public:
    static constexpr const char *settingsKey = "tanviro_account_deletion";

    explicit AccountDeletionRecords(SettingsStore &settings) : m_settings(settings) {}

    // The record of `email`'s address (whatever its letters' case), if any.
    std::optional<AccountDeletionRecord> find(const QString &email) const;
    // Records the deletion of `user`'s account, in place of its address's record.
    void record(const UserDTO &user);
    // Forgets the record of `email`'s address; the others stay.
    void forget(const QString &email);
    // A record of `user`'s address that names no account was made for the
    // account signed in then, the one whose session is `user`'s (any sign-in
    // of the address since would have settled it): it names `user` from now on.
    void identify(const UserDTO &user);

private:
    void put(const AccountDeletionRecord &record);

    SettingsStore &m_settings;
};

} // namespace tanviro
