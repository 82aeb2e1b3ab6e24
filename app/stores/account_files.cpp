/*
 * Sets an account's files aside in one directory, under names made from a digest of the user id,
 * and brings them back. Files and in-memory bytes both go through arrive, which takes a free name,
 * else merges with the file in place, else uses a numbered name if the caller allows one. copiesOf
 * finds the plain and numbered copies again, for handing back and for removal.
 */
#include "stores/account_files.h"

#include "platform/files/atomic_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace tanviro {

namespace {

// None means the file could not be opened; an empty file gives empty bytes and still takes part in
// a merge.
std::optional<QByteArray> contentOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

} // namespace

AccountFiles::AccountFiles(QString directory, AsideName asideName, Merge merge)
    : m_directory(std::move(directory)), m_asideName(std::move(asideName)), m_merge(std::move(merge))
{}

QString AccountFiles::digestOf(const QString &userId)
{
    return QString::fromLatin1(QCryptographicHash::hash(userId.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// Accepts just the form digestOf produces: 32 bytes as 64 lowercase hex digits. The text becomes
// part of file names and of a wildcard filter, so a separator or a star must not get in.
bool AccountFiles::isDigest(QStringView text)
{
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](QChar c) {
               return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                      (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
           });
}

QString AccountFiles::asidePath(const QString &fileName, const QString &digest) const
{
    return QDir(m_directory).filePath(m_asideName(fileName, digest));
}

AccountFiles::SetAside AccountFiles::arrive(const QString &to, const Arrival &arrival,
                                            const std::function<QString(int)> &numbered) const
{
    if (!QFile::exists(to))
        return arrival.put(to);
    QString failure = QStringLiteral("%1 could not be joined with what arrives").arg(to);
    if (m_merge) {
        const std::optional<QByteArray> present = contentOf(to);
        const std::optional<QByteArray> arriving = arrival.bytes();
        // Either side unreadable means no merge, and both files stay as they are.
        const std::optional<QByteArray> merged =
            present && arriving ? m_merge(*present, *arriving) : std::optional<QByteArray>();
        if (merged) {
            // The merged content is written before joined() gives up the arriving copy; if the
            // write fails, that copy is still there for the numbered name.
            const FileWrite written = writeFileAtomically(to, *merged);
            if (written)
                return arrival.joined();
            failure = written.reason();
        }
    }
    if (!numbered)
        return {false, failure}; // the file in place stays, and so does the one that would replace it
    // Takes the first free number, so gaps are filled: with -1 and -3 present, the file becomes
    // -2.
    for (int n = 1;; ++n) {
        const QString beside = numbered(n);
        if (!QFile::exists(beside))
            return arrival.put(beside);
    }
}

AccountFiles::SetAside AccountFiles::move(const QString &from, const QString &to,
                                          const std::function<QString(int)> &numbered) const
{
    if (!QFile::exists(from))
        return {};
    // The three ways arrive may use the source: rename it to a free name, read it for a merge, or
    // delete it once merged. They hold `from` by reference, which is enough because arrive runs
    // before this method returns.
    const Arrival arrival{
        [&from](const QString &target) {
            QFile file(from);
            return file.rename(target) ? SetAside{true, {}} : SetAside{false, file.errorString()};
        },
        [&from] { return contentOf(from); },
        [&from] {
            QFile file(from);
            return file.remove() ? SetAside{true, {}} : SetAside{false, file.errorString()};
        }};
    return arrive(to, arrival, numbered);
}

AccountFiles::SetAside AccountFiles::setAside(const QStringList &fileNames, const QString &digest) const
{
    const QDir dir(m_directory);
    SetAside outcome;
    for (const QString &name : fileNames) {
        // Checked before the digest, so a bad digest is a failure only when there is a file to
        // move.
        if (!QFile::exists(dir.filePath(name)))
            continue;
        if (!isDigest(digest)) {
            outcome.failure = QStringLiteral("%1 names no account").arg(digest);
            continue;
        }
        const SetAside moved = move(dir.filePath(name), asidePath(name, digest), numberedAside(name, digest));
        outcome.moved = outcome.moved || moved.moved;
        // The remaining names are still tried after a failure. The outcome can therefore report a
        // move and a failure together, and it keeps the last failure's text.
        if (!moved.ok())
            outcome.failure = moved.failure;
    }
    return outcome;
}

std::function<QString(int)> AccountFiles::numberedAside(const QString &fileName, const QString &digest) const
{
    return [this, fileName, digest](int n) {
        return asidePath(fileName, digest + QLatin1Char('-') + QString::number(n));
    };
}

AccountFiles::SetAside AccountFiles::keepAside(const QString &fileName, const QString &digest,
                                               const QByteArray &bytes) const
{
    if (!isDigest(digest))
        return {false, QStringLiteral("%1 names no account").arg(digest)};
    const Arrival arrival{[&bytes](const QString &target) {
                              const FileWrite written = writeFileAtomically(target, bytes);
                              return written ? SetAside{true, {}} : SetAside{false, written.reason()};
                          },
                          [&bytes] { return std::optional<QByteArray>(bytes); },
                          [] {
                              // The bytes have no file of their own, so nothing is left to delete
                              // after a merge.
                              return SetAside{true, {}};
                          }};
    return arrive(asidePath(fileName, digest), arrival, numberedAside(fileName, digest));
}

bool AccountFiles::handBack(const QStringList &fileNames, const QString &digest) const
{
    const QDir dir(m_directory);
    bool moved = false;
    // The call stands before `|| moved`, so one success does not short-circuit the names that
    // follow.
    for (const QString &name : fileNames)
        moved = handBack(name, digest, dir.filePath(name)) || moved;
    return moved;
}

bool AccountFiles::handBack(const QString &fileName, const QString &digest, const QString &to) const
{
    bool moved = false;
    for (const QString &copy : copiesOf(fileName, digest)) {
        // A copy that is itself the target must be skipped: it would be merged with itself and
        // then deleted. The empty `numbered` makes a copy that cannot be merged stay aside when
        // the target is taken.
        if (copy != to)
            moved = move(copy, to, {}).moved || moved;
    }
    return moved;
}

// Returns the reason of a failure, or an empty string. Bytes without a file go straight aside;
// otherwise pending bytes are first written to the file in place, and then that file is moved.
QString AccountFiles::moveOut(const QString &fileName, Leaving &leaving) const
{
    if (!leaving.inFile)
        return leaving.bytes ? keepAside(fileName, leaving.owner, *leaving.bytes).failure : QString();
    if (leaving.bytes) {
        const FileWrite written = writeFileAtomically(QDir(m_directory).filePath(fileName), *leaving.bytes);
        if (!written)
            return written.reason();
        // Once the bytes are in the file, another call with the same `leaving` only has the move
        // left to do.
        leaving.bytes.reset();
    }
    return setAside({fileName}, leaving.owner).failure;
}

QStringList AccountFiles::copiesOf(const QString &fileName, const QString &digest) const
{
    if (!isDigest(digest))
        return {};
    const QDir dir(m_directory);
    QStringList copies;
    if (QFileInfo(asidePath(fileName, digest)).isFile())
        copies.append(asidePath(fileName, digest));
    // The numbered copies: the set-aside name of "<digest>-<n>", whatever the
    // name's shape, with n only digits.
    const QString around = m_asideName(fileName, digest + QStringLiteral("-*"));
    // The star marks where the number stands, splitting the name into the fixed text before and
    // after it.
    const qsizetype star = around.indexOf(QLatin1Char('*'));
    const QString before = around.left(star);
    const QString after = around.mid(star + 1);
    QList<std::pair<qulonglong, QString>> numbered;
    for (const QString &entry : dir.entryList({around}, QDir::Files | QDir::Hidden)) {
        // The directory filter ignores letter case by default, so the fixed parts are compared
        // again exactly. The size test demands at least one character for the number and keeps the
        // slice length positive.
        if (entry.size() <= before.size() + after.size() || !entry.startsWith(before) ||
            !entry.endsWith(after))
            continue;
        const QStringView number =
            QStringView(entry).sliced(before.size(), entry.size() - before.size() - after.size());
        if (std::all_of(number.begin(), number.end(),
                        [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
            numbered.append({number.toULongLong(), dir.filePath(entry)});
    }
    // Sorted by value, so -2 comes before -10, which sorting by name would reverse. handBack
    // follows this order, with the plain copy first.
    std::sort(numbered.begin(), numbered.end());
    for (const auto &[n, path] : std::as_const(numbered))
        copies.append(path);
    return copies;
}

bool AccountFiles::removeSetAside(const QStringList &fileNames, const QString &digest) const
{
    bool removed = false;
    for (const QString &name : fileNames) {
        // True when at least one copy was deleted; each copy is tried whatever happened to the
        // ones before.
        for (const QString &copy : copiesOf(name, digest))
            removed = QFile::remove(copy) || removed;
    }
    return removed;
}

} // namespace tanviro
