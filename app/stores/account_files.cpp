#include "stores/account_files.h"

#include "platform/files/atomic_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <algorithm>

namespace tanviro {

namespace {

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

AccountFiles::SetAside AccountFiles::move(const QString &from, const QString &to,
                                          const std::function<QString(int)> &numbered) const
{
    if (!QFile::exists(from))
        return {};
    const auto rename = [&from](const QString &target) {
        QFile file(from);
        return file.rename(target) ? SetAside{true, {}} : SetAside{false, file.errorString()};
    };
    if (!QFile::exists(to))
        return rename(to);
    QString failure = QStringLiteral("%1 and %2 could not be joined").arg(from, to);
    if (m_merge) {
        const std::optional<QByteArray> present = contentOf(to);
        const std::optional<QByteArray> arriving = contentOf(from);
        const std::optional<QByteArray> merged =
            present && arriving ? m_merge(*present, *arriving) : std::optional<QByteArray>();
        if (merged) {
            const FileWrite written = writeFileAtomically(to, *merged);
            if (written) {
                QFile file(from);
                return file.remove() ? SetAside{true, {}} : SetAside{false, file.errorString()};
            }
            failure = written.reason();
        }
    }
    if (!numbered)
        return {false, failure}; // the file in place stays, and so does the one that would replace it
    for (int n = 1;; ++n) {
        const QString beside = numbered(n);
        if (!QFile::exists(beside))
            return rename(beside);
    }
}

AccountFiles::SetAside AccountFiles::setAside(const QStringList &fileNames, const QString &digest) const
{
    const QDir dir(m_directory);
    SetAside outcome;
    for (const QString &name : fileNames) {
        if (!QFile::exists(dir.filePath(name)))
            continue;
        if (!isDigest(digest)) {
            outcome.failure = QStringLiteral("%1 names no account").arg(digest);
            continue;
        }
        const auto numbered = [&](int n) {
            return asidePath(name, digest + QLatin1Char('-') + QString::number(n));
        };
        const SetAside moved = move(dir.filePath(name), asidePath(name, digest), numbered);
        outcome.moved = outcome.moved || moved.moved;
        if (!moved.ok())
            outcome.failure = moved.failure;
    }
    return outcome;
}

bool AccountFiles::handBack(const QStringList &fileNames, const QString &digest) const
{
    if (!isDigest(digest))
        return false;
    const QDir dir(m_directory);
    bool moved = false;
    for (const QString &name : fileNames)
        moved = move(asidePath(name, digest), dir.filePath(name), {}).moved || moved;
    return moved;
}

bool AccountFiles::removeSetAside(const QStringList &fileNames, const QString &digest) const
{
    if (!isDigest(digest))
        return false;
    const QDir dir(m_directory);
    bool removed = false;
    for (const QString &name : fileNames) {
        removed = QFile::remove(asidePath(name, digest)) || removed;
        // The numbered copies: the set-aside name of "<digest>-<n>", whatever
        // the name's shape, with n only digits.
        const QString around = m_asideName(name, digest + QStringLiteral("-*"));
        const qsizetype star = around.indexOf(QLatin1Char('*'));
        const QString before = around.left(star);
        const QString after = around.mid(star + 1);
        for (const QString &entry : dir.entryList({around}, QDir::Files | QDir::Hidden)) {
            if (entry.size() <= before.size() + after.size() || !entry.startsWith(before) ||
                !entry.endsWith(after))
                continue;
            const QStringView number =
                QStringView(entry).sliced(before.size(), entry.size() - before.size() - after.size());
            if (std::all_of(number.begin(), number.end(),
                            [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
                removed = QFile::remove(dir.filePath(entry)) || removed;
        }
    }
    return removed;
}

} // namespace tanviro
