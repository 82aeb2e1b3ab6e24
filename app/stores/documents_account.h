#pragma once

#include "stores/account_files.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tanviro {

class FileProblems;

// Whose each of a store's learner files in a folder every account shares is
// (the notebook and the wrong-answer book in the documents folder, the exam
// history beside them): the account the files are for now, and, file by
// file, whose the file in place is. A user id reaches a path only as the
// SHA-256 digest (lower-case hex) of the id.
//
// Kept in "documents-account.txt", which every such store shares: one line a
// file, "<file name> <account>", or "<file name> <account> <owner>" while the
// file in place is still another account's, waiting to be set aside (the
// account is a digest, or "-": nobody's yet). A record of an earlier version
// is one digest alone: it names the account of every file without a line.
// Each store writes only the lines of its own files. A file of another
// account stays that account's in place until it has been set aside, and
// only then is the record changed: whatever fails (the rename of one file,
// the write of the record, a quit or a kill in between), no account ever
// reads, writes or sets aside another's file as its own. While the file in
// place is another's, the account's own is read and written where it is set
// aside; the regular retry moves the other's out of the way and brings the
// account's own into place. Such a file that cannot move is told to the
// FileProblems given as a failed write of it until it has moved.
//
// Each store holds its own DocumentsAccount, made when the store is made.
// Not thread-safe, but for the record, which stores on different threads
// share.
class DocumentsAccount
{
public:
    static constexpr const char *fileName = "documents-account.txt";

    // How two versions of one account's file become one, by the file's name
    // (AccountFiles::Merge); a file without one keeps both.
    using Merges = QHash<QString, AccountFiles::Merge>;

    // The record in `directory` for the files named `files` in
    // `filesDirectory`, set aside under the same names. Reads the record.
    DocumentsAccount(QString directory, QString filesDirectory, QStringList files, Merges merges = {},
                     FileProblems *problems = nullptr);

    static QString digestOf(const QString &userId);

    // The account the files are for now; none: nobody's yet.
    const std::optional<QString> &digest() const { return m_digest; }

    // Where `file` is read and written for that account now: in place, or
    // where the account's own is set aside while the file in place is
    // another's. Empty while nobody's files can have no place (another's
    // holds it).
    QString pathOf(const QString &file) const;

    // Called when `userId` signs in, before anything of the store is shown.
    // Each file in place that is another account's is set aside with that
    // account's digest ("saved-items.json" becomes
    // "saved-items.<digest>.json"; an earlier set-aside of that account is
    // joined or kept beside it, numbered); one that cannot move stays that
    // account's. This account's own copies come back where the place is
    // its own, or join its set-aside copy where it is not. Files saved while
    // nobody had signed in here yet stay and go to this account. True when
    // the files changed: the store reads them again (at pathOf).
    bool claim(const QString &userId);

    // What the account `digest` had of `file` only in memory (its writes
    // failed) as another account signs in: written where that account's
    // files are set aside, now or at a later retry. `unsaved` counts what
    // of it no file holds, for the list of unsaved changes.
    void keepAside(const QString &file, const QString &digest, QByteArray bytes, qsizetype unsaved = 0);
    // What of `file` accounts that left keep only in memory still (the sum
    // of its `unsaved`).
    qsizetype unsavedAside(const QString &file) const;

    // Moves out of the way what waits: another's file in place, what an
    // account kept only in memory, and writes the record when it lags. True
    // when a file of the account now came into its place: the store reads
    // it again, or writes what it holds, at pathOf.
    bool retry();

    // Called once the account `userId` has been deleted: every copy of the
    // files set aside for it is deleted, and so are its files in place
    // (those that cannot be removed now are removed by a later retry). Its
    // files are nobody's then. Other accounts' set-aside files stay.
    void forget(const QString &userId);

    // The name a file of the account with `digest` is set aside under.
    static QString archivedName(const QString &fileName, const QString &digest);

private:
    // What the record on disk says of one file: the account it is for, and
    // the owner of the file in place (the same, or another waiting to move).
    struct Line
    {
        QString account; // empty: nobody's
        QString owner;
        friend bool operator==(const Line &, const Line &) = default;
    };

    QString placeOf(const QString &file) const;
    AccountFiles accountFiles(const QString &file) const;
    // Moves what waits and writes the record; answers the files that came
    // into their place for the account.
    QStringList settle();
    // Writes the lines of this store's files into the shared record, keeping
    // the others; false when it could not be written.
    bool writeRecord(const QHash<QString, Line> &lines);

    QString m_recordPath;
    QString m_directory;
    QStringList m_files;
    Merges m_merges;
    FileProblems *m_problems = nullptr;
    std::optional<QString> m_digest;
    // What the record on disk says of each file (none: no line, nobody's).
    QHash<QString, Line> m_recorded;
    // What accounts that left kept only in memory.
    struct KeptAside
    {
        QString file;
        AccountFiles::Leaving leaving;
        qsizetype unsaved = 0;
    };
    std::vector<KeptAside> m_leaving;
    // Accounts deleted in this run: their files in place are removed, not
    // set aside.
    QSet<QString> m_deleted;
    // The files in place told as failed writes until they have moved.
    QSet<QString> m_told;
    bool m_recordLags = false; // the record's last write failed
};

} // namespace tanviro
