#include "passive/shared_file_lock.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QThread>

namespace tanviro {

namespace {

// QLockFile's own wait doubles its pause between tries up to 1.6 s: it tries
// seven times in five seconds and misses the moments between another
// process's writes. A short, even pause finds the first of them.
constexpr unsigned long kRetryMs = 5;

} // namespace

SharedFileLock::SharedFileLock(const QString &filePath, std::chrono::milliseconds wait)
    : m_lock(filePath + QStringLiteral(".lock"))
{
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    const QDeadlineTimer deadline(wait);
    // Only a lock held elsewhere is worth waiting for (not a folder we cannot write).
    while (!m_lock.tryLock(0) && m_lock.error() == QLockFile::LockFailedError && !deadline.hasExpired())
        QThread::msleep(kRetryMs);
}

SharedFileLock::~SharedFileLock()
{
    if (m_lock.isLocked())
        m_lock.unlock();
}

} // namespace tanviro
