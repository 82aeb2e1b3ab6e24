/*
 * Collects file trouble from any thread in two lists guarded by one mutex, and signals when a list
 * changes. The overloads at the end do the file work first and then report its outcome, so the
 * lock is never held during that disk access. Their return value is the same with or without a
 * FileProblems.
 */
#include "platform/files/file_problems.h"

#include <QLoggingCategory>
#include <QMutexLocker>

#include <algorithm>

namespace tanviro {

Q_LOGGING_CATEGORY(lcFiles, "com.kestrio.tanviro.files")

FileProblems::FileProblems(QObject *parent) : QObject(parent) {}

void FileProblems::reportSetAside(const QString &file, const QString &copy)
{
    qCWarning(lcFiles).noquote() << file << "could not be read; it was kept, renamed to" << copy;
    {
        // The lock ends before the signal goes out: a directly connected slot may call
        // setAsides(), and this mutex is not recursive.
        const QMutexLocker lock(&m_mutex);
        m_setAsides.append({file, copy});
    }
    Q_EMIT setAsidesChanged();
}

void FileProblems::reportWrite(const QString &file, const FileWrite &written)
{
    {
        const QMutexLocker lock(&m_mutex);
        // A file has at most one entry in the list, so the first match is the only one.
        const auto failing = std::find_if(m_failedWrites.begin(), m_failedWrites.end(),
                                          [&](const FailedWrite &failed) { return failed.file == file; });
        const bool wasFailing = failing != m_failedWrites.end();
        if (written.ok() && !wasFailing)
            return;
        if (written.ok()) {
            m_failedWrites.erase(failing);
            qCInfo(lcFiles).noquote() << file << "is written again";
        } else if (wasFailing) {
            // Failing again: told once, but it is now the one that failed last.
            const FailedWrite again{file, written.reason()};
            // With A and B failing in that order, a new failure of A moves it behind B and
            // signals; the same failure of A once more changes nothing and returns here.
            if (std::next(failing) == m_failedWrites.end() && *failing == again)
                return;
            m_failedWrites.erase(failing);
            m_failedWrites.append(again);
        } else {
            m_failedWrites.append({file, written.reason()});
            qCWarning(lcFiles).noquote() << file << "cannot be written:" << written.reason();
        }
    }
    Q_EMIT failedWritesChanged();
}

QList<FileProblems::SetAside> FileProblems::setAsides() const
{
    const QMutexLocker lock(&m_mutex);
    return m_setAsides;
}

QList<FileProblems::FailedWrite> FileProblems::failedWrites() const
{
    const QMutexLocker lock(&m_mutex);
    return m_failedWrites;
}

FileWrite writeFileAtomically(const QString &path, const QByteArray &bytes, FileProblems *problems)
{
    FileWrite written = writeFileAtomically(path, bytes);
    if (problems)
        problems->reportWrite(path, written);
    return written;
}

QString setAsideUnreadable(const QString &path, FileProblems *problems)
{
    const QString copy = setAsideUnreadable(path);
    // An empty name means the rename failed, so there is no copy to report.
    if (problems && !copy.isEmpty())
        problems->reportSetAside(path, copy);
    return copy;
}

} // namespace tanviro
