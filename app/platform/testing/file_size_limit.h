#pragma once

#include <csignal>
#include <sys/resource.h>

namespace tanviro::testing {

// A file system that fails writes, for tests, without mounting one: while it
// lives, no file of the process grows past `bytes` (RLIMIT_FSIZE), so a write
// beyond fails as on a full disk (with EFBIG, "File too large"), on every
// thread. The signal such a write raises is ignored meanwhile. Restores both
// when it ends.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_before);
        rlimit limit = m_before;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_before{};
    void (*m_handler)(int) = SIG_DFL;
};

} // namespace tanviro::testing
