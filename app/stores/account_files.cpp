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

QString AccountFiles::asidePath(const QString &fileName, const QString &digest) const
{
    return QDir(m_directory).filePath(m_asideName(fileName, digest));
}

bool AccountFiles::move(const QString &from, const QString &to,
                        const std::function<QString(int)> &numbered) const
{
    if (!QFile::exists(from))
        return false;
    if (!QFile::exists(to))
        return QFile::rename(from, to);
    if (m_merge) {
        const std::optional<QByteArray> present = contentOf(to);
        const std::optional<QByteArray> arriving = contentOf(from);
        const std::optional<QByteArray> merged =
            present && arriving ? m_merge(*present, *arriving) : std::optional<QByteArray>();
        if (merged && writeFileAtomically(to, *merged))
            return QFile::remove(from);
    }
    if (!numbered)
        return false; // the file in place stays, and so does the one that would replace it
    for (int n = 1;; ++n) {
        const QString beside = numbered(n);
        if (!QFile::exists(beside))
            return QFile::rename(from, beside);
    }
}

bool AccountFiles::setAside(const QStringList &fileNames, const QString &digest) const
{
    const QDir dir(m_directory);
    bool moved = false;
    for (const QString &name : fileNames) {
        const auto numbered = [&](int n) {
            return asidePath(name, digest + QLatin1Char('-') + QString::number(n));
        };
        moved = move(dir.filePath(name), asidePath(name, digest), numbered) || moved;
    }
    return moved;
}

bool AccountFiles::handBack(const QStringList &fileNames, const QString &digest) const
{
    const QDir dir(m_directory);
    bool moved = false;
    for (const QString &name : fileNames)
        moved = move(asidePath(name, digest), dir.filePath(name), {}) || moved;
    return moved;
}

bool AccountFiles::removeSetAside(const QStringList &fileNames, const QString &digest) const
{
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
