/*
 * Reads a whole file into memory through POSIX calls and returns it only if it is valid UTF-8;
 * each failure becomes an Io error that names the path.
 */
#include "corpus/side_file.h"

#include "text/text.h"

#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace tanviro::corpus {

namespace {

Error system_error(int code, const std::filesystem::path &path)
{
    return Error::io(std::system_category().message(code) + ": " + path.string());
}

} // namespace

Result<std::string> read_side_file(const std::filesystem::path &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return system_error(errno, path);
    std::string bytes;
    char buffer[65536];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            // Saved first because close may overwrite errno.
            const int code = errno;
            ::close(fd);
            return system_error(code, path);
        }
        if (got == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    // Checked on the whole text, since a character may be split between two 65536-byte reads.
    if (!tanviro::is_valid_utf8(bytes))
        return Error::io("the file is not valid UTF-8: " + path.string());
    return bytes;
}

} // namespace tanviro::corpus
