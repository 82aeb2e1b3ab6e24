#include "stores/documents_account.h"

#include "platform/files/atomic_file.h"
#include "stores/account_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tanviro {

DocumentsAccount::DocumentsAccount(QString directory) : DocumentsAccount(directory, directory, {}) {}

DocumentsAccount::DocumentsAccount(QString directory, QString filesDirectory, AccountFiles::Merge merge)
    : m_directory(std::move(directory)), m_files(std::move(filesDirectory), archivedName, std::move(merge))
{
    QFile file(recordPath());
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString text = QString::fromLatin1(file.readAll()).trimmed();
    if (AccountFiles::isDigest(text))
        m_digest = text;
}

QString DocumentsAccount::recordPath() const
{
    return QDir(m_directory).filePath(QLatin1String(fileName));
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
    const bool other = m_digest.has_value();
    if (other)
        m_files.setAside(files, *m_digest);
    const bool handedBack = m_files.handBack(files, digest);
    m_digest = digest;
    writeFileAtomically(recordPath(), digest.toLatin1() + '\n');
    return other || handedBack;
}

void DocumentsAccount::forget(const QString &userId, const QStringList &files)
{
    const QString digest = digestOf(userId);
    m_files.removeSetAside(files, digest);
    if (m_digest != digest)
        return;
    const QDir dir(m_files.directory());
    for (const QString &name : files)
        QFile::remove(dir.filePath(name));
    // Nobody's now: files saved before the next sign-in go to that account.
    m_digest.reset();
    QFile::remove(recordPath());
}

} // namespace tanviro
