#pragma once

#include <QLockFile>
#include <QString>

namespace tanviro {

// Holds "<file>.lock" beside a file shared with other processes while one
// read-change-write of it runs, so that two processes never interleave their
// steps. A stale lock of a dead process is taken over. When the lock cannot be
// had within a few seconds the caller goes on without it (isLocked() false):
// a rare lost race beats a grade that never gets written.
class SharedFileLock
{
public:
    explicit SharedFileLock(const QString &filePath);
    ~SharedFileLock();
    SharedFileLock(const SharedFileLock &) = delete;
    SharedFileLock &operator=(const SharedFileLock &) = delete;

    bool isLocked() const { return m_lock.isLocked(); }

private:
    QLockFile m_lock;
};

} // namespace tanviro
