#pragma once

#include "stores/account_files.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tanviro {

// Which account the learner files in the documents folder belong to: the
// SHA-256 digest (lower-case hex) of the id of the account last signed in
// here, kept in "documents-account.txt" beside the files. A user id reaches a
// path only as its digest.
//
// Each store that keeps files there holds its own DocumentsAccount, made when
// the store is made, so that every store still knows the previous account
// when the next one signs in. A store whose file lies in another folder (the
// exam history in the data folder) follows the same record, so that its file
// always goes with the notebook beside which it was kept. Not thread-safe.
class DocumentsAccount
{
public:
    static constexpr const char *fileName = "documents-account.txt";

    // Reads the digest of the account last signed in, if any. The files lie
    // beside the record; where two versions of one account's file meet, both
    // are kept.
    explicit DocumentsAccount(QString directory);
    // The record in `directory` for files in `filesDirectory`, set aside
    // under the same names; `merge` joins two versions of one account's file
    // (set aside twice, or coming back onto one in place).
    DocumentsAccount(QString directory, QString filesDirectory, AccountFiles::Merge merge);

    static QString digestOf(const QString &userId);

    const std::optional<QString> &digest() const { return m_digest; }

    // Called when `userId` signs in, before anything of the store is shown.
    // When the files belong to another account, each existing file of `files`
    // (names inside the directory) is set aside with that account's digest
    // ("saved-items.json" becomes "saved-items.<digest>.json"; an earlier
    // set-aside of that account is kept beside it, numbered). Files this
    // account had set aside come back. True when the files changed: the store
    // reads them again. Files saved while nobody had signed in here yet stay
    // and go to this account. The digest of `userId` is then kept.
    bool claim(const QString &userId, const QStringList &files);

    // Called once the account `userId` has been deleted: every copy of
    // `files` set aside for it is deleted, and so are the files in place and
    // the record when the record names it. Other accounts' set-aside files
    // stay.
    void forget(const QString &userId, const QStringList &files);

    // The name a file of the account with `digest` is set aside under.
    static QString archivedName(const QString &fileName, const QString &digest);

private:
    QString recordPath() const;

    QString m_directory;
    AccountFiles m_files;
    std::optional<QString> m_digest;
};

} // namespace tanviro
