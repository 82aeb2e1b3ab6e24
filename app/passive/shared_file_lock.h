#pragma once

#include <QLockFile>
#include <QString>

#include <chrono>

namespace tanviro {

// Holds "<file>.lock" beside a file shared with other processes while one
// read-change-write of it runs, so that two processes never interleave their
// steps. A stale lock of a dead process is taken over. When the lock cannot be
// had within `wait` the caller decides (isLocked() false): a writer goes on
// without it, as a rare lost race beats a grade that never gets written.
class SharedFileLock
{
public:
    static constexpr std::chrono::milliseconds defaultWait{5000};

    explicit SharedFileLock(const QString &filePath, std::chrono::milliseconds wait = defaultWait);
    ~SharedFileLock();
    SharedFileLock(const SharedFileLock &) = delete;
    SharedFileLock &operator=(const SharedFileLock &) = delete;

    bool isLocked() const { return m_lock.isLocked(); }

private:
    QLockFile m_lock;
};

} // namespace tanviro
