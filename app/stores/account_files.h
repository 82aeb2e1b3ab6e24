#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>

namespace tanviro {

// Files that each account keeps in a folder that every account signing in on
// this machine shares (the notebook and the wrong-answer book in the
// documents folder, the sync queue in the data folder). When another account
// signs in, the files of the one before are set aside under the digest of
// that account; when it signs in again, they come back. Nothing is ever
// written over: a set-aside file meeting an earlier one of the same account,
// or a file coming back onto one in place, is merged with it when the owner
// knows how, else both are kept (the newer under a numbered name beside it,
// or the one in place left alone). A user id reaches a path only as its
// digest, and a digest only as Tanviro writes it (isDigest): any other text
// names no file, so a record damaged or written by hand never leads outside
// the folder. Not thread-safe.
class AccountFiles
{
public:
    // How setting files aside ended: whether any moved, and why one of them
    // that is there could not (empty when none failed).
    struct SetAside
    {
        bool moved = false;
        QString failure;
        bool ok() const { return failure.isEmpty(); }
    };

    // The name a file of the account with `digest` is set aside under.
    using AsideName = std::function<QString(const QString &fileName, const QString &digest)>;
    // One file from two versions (the one already there, the one arriving),
    // or none when they cannot be joined.
    using Merge =
        std::function<std::optional<QByteArray>(const QByteArray &present, const QByteArray &arriving)>;

    AccountFiles(QString directory, AsideName asideName, Merge merge = {});

    const QString &directory() const { return m_directory; }

    // Lower-case hex SHA-256 of the user id.
    static QString digestOf(const QString &userId);
    // Whether `text` is a digest as digestOf writes it: 64 lower-case hex digits.
    static bool isDigest(QStringView text);

    // Sets the files in place (names inside the directory) aside for the
    // account `digest`. A file that cannot move stays as it is, and so does
    // the one it would have been merged into; the caller must not write over it.
    SetAside setAside(const QStringList &fileNames, const QString &digest) const;
    // Brings the files that the account `digest` had set aside back into
    // place; true when any came back.
    bool handBack(const QStringList &fileNames, const QString &digest) const;
    // Deletes every copy of the files that the account `digest` set aside,
    // the numbered ones kept beside included; the files in place and those
    // of other accounts stay. True when any went.
    bool removeSetAside(const QStringList &fileNames, const QString &digest) const;

    // The set-aside path of a file of `digest`.
    QString asidePath(const QString &fileName, const QString &digest) const;

private:
    // Moves `from` to `to`, merging into or keeping beside a file already at
    // `to` (beside: the numbered names `numbered` gives). Not moved, with no
    // failure, when there is no file at `from`.
    SetAside move(const QString &from, const QString &to, const std::function<QString(int)> &numbered) const;

    QString m_directory;
    AsideName m_asideName;
    Merge m_merge;
};

} // namespace tanviro
