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
    // Writes `bytes` as a file of the account `digest` set aside, for a file
    // that is not in place (a queue kept only in memory): merged into an
    // earlier set-aside of the account, else beside it, as setAside does.
    SetAside keepAside(const QString &fileName, const QString &digest, const QByteArray &bytes) const;
    // Brings every copy of the files that the account `digest` set aside
    // (the numbered ones kept beside included, in their order; a folder
    // under such a name is never one) back into place: the first where
    // nothing is, each other joined with what is there. A copy that cannot
    // be joined stays where it is. True when any came back.
    bool handBack(const QStringList &fileNames, const QString &digest) const;
    // The same for one file, to `to` instead of its place (where the
    // account's own is set aside while another's holds the place): the
    // numbered copies join the set-aside one.
    bool handBack(const QString &fileName, const QString &digest, const QString &to) const;

    // A file on its way out of its place for its owner (an account's
    // digest): the file in place, or what the owner had of it only in
    // memory (its writes failed), not in place.
    struct Leaving
    {
        QString owner;
        // In place: what the file lacks of the owner's, written into it
        // before it moves. Not in place: the whole file, written where the
        // owner's files are set aside. None: nothing to write.
        std::optional<QByteArray> bytes;
        bool inFile = true;
    };
    // Moves `leaving` out of the place of `fileName` as setAside and
    // keepAside do; answers why it could not go (empty when it has gone).
    // What was written is dropped from it, so a later call goes on from
    // there.
    QString moveOut(const QString &fileName, Leaving &leaving) const;
    // The paths of every copy of the file that the account `digest` set
    // aside and that is a file: the set-aside name, then the numbered ones
    // kept beside it in their order. None for a text that is not a digest.
    QStringList copiesOf(const QString &fileName, const QString &digest) const;
    // Deletes every copy of the files that the account `digest` set aside,
    // the numbered ones kept beside included; the files in place and those
    // of other accounts stay. True when any went.
    bool removeSetAside(const QStringList &fileNames, const QString &digest) const;

    // The set-aside path of a file of `digest`.
    QString asidePath(const QString &fileName, const QString &digest) const;

private:
    // A file arriving at a place: how it is put where nothing is (renamed
    // there, or written), what it holds, and what is left to do once it has
    // joined the file already there.
    struct Arrival
    {
        std::function<SetAside(const QString &target)> put;
        std::function<std::optional<QByteArray>()> bytes;
        std::function<SetAside()> joined;
    };
    // Puts the arriving file at `to`, or merges it into a file already there,
    // or keeps it beside that file (the numbered names `numbered` gives;
    // without them it stays where it was).
    SetAside arrive(const QString &to, const Arrival &arrival,
                    const std::function<QString(int)> &numbered) const;
    // Moves `from` to `to` as arrive does. Not moved, with no failure, when
    // there is no file at `from`.
    SetAside move(const QString &from, const QString &to, const std::function<QString(int)> &numbered) const;
    // The numbered names beside the set-aside name of a file of `digest`.
    std::function<QString(int)> numberedAside(const QString &fileName, const QString &digest) const;

    QString m_directory;
    AsideName m_asideName;
    Merge m_merge;
};

} // namespace tanviro
