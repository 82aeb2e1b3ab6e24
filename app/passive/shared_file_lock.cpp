#include "passive/shared_file_lock.h"

#include <QDir>
#include <QFileInfo>

namespace tanviro {

namespace {

constexpr int kWaitMs = 5000;

} // namespace

SharedFileLock::SharedFileLock(const QString &filePath) : m_lock(filePath + QStringLiteral(".lock"))
{
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    m_lock.tryLock(kWaitMs);
}

SharedFileLock::~SharedFileLock()
{
    if (m_lock.isLocked())
        m_lock.unlock();
}

} // namespace tanviro
