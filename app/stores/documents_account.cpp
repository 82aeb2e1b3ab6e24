#include "stores/documents_account.h"

#include "platform/files/atomic_file.h"
#include "stores/account_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace tanviro {

namespace {

bool isDigest(const QString &text)
{
    if (text.size() != 64)
        return false;
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
               (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
    });
}

} // namespace

DocumentsAccount::DocumentsAccount(QString directory) : m_directory(std::move(directory))
{
    QFile file(QDir(m_directory).filePath(QLatin1String(fileName)));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString text = QString::fromLatin1(file.readAll()).trimmed();
    if (isDigest(text))
        m_digest = text;
}

QString DocumentsAccount::digestOf(const QString &userId)
{
    return AccountFiles::digestOf(userId);
}

QString DocumentsAccount::archivedName(const QString &fileName, const QString &digest)
{
    const QFileInfo info(fileName);
    const QString suffix = info.completeSuffix();
    const QString stem = info.baseName();
    return suffix.isEmpty() ? stem + QLatin1Char('.') + digest
                            : stem + QLatin1Char('.') + digest + QLatin1Char('.') + suffix;
}

bool DocumentsAccount::claim(const QString &userId, const QStringList &files)
{
    const QString digest = digestOf(userId);
    if (m_digest == digest)
        return false;
    const AccountFiles accountFiles(m_directory, archivedName);
    const bool other = m_digest.has_value();
    if (other)
        accountFiles.setAside(files, *m_digest);
    const bool handedBack = accountFiles.handBack(files, digest);
    m_digest = digest;
    writeFileAtomically(QDir(m_directory).filePath(QLatin1String(fileName)), digest.toLatin1() + '\n');
    return other || handedBack;
}

} // namespace tanviro
