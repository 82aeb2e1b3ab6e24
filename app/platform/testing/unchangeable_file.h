#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <optional>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tanviro::testing {

// A file or folder that cannot be renamed, removed or written while this
// lives (nor, for a folder, anything inside it be created, renamed or
// removed), as the system allows it: the immutable attribute where the file
// system and the process's rights take it (modes do not stop root), else, for
// a process that is not root, the folder that holds it (or the folder
// itself) made read-only. held() tells whether either took: a test meets a
// system that allows neither by skipping. Lifted when released or destroyed.
class Unchangeable
{
public:
    explicit Unchangeable(QString path) : m_path(std::move(path))
    {
        if (setImmutable(m_path, true)) {
            m_how = How::immutable;
            return;
        }
        if (::geteuid() == 0)
            return;
        const QFileInfo info(m_path);
        m_folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
        struct stat status
        {
        };
        if (::stat(QFile::encodeName(m_folder).constData(), &status) == 0 &&
            ::chmod(QFile::encodeName(m_folder).constData(), 0555) == 0) {
            m_mode = status.st_mode & 07777;
            m_how = How::readOnlyFolder;
        }
    }
    ~Unchangeable() { release(); }
    Unchangeable(const Unchangeable &) = delete;
    Unchangeable &operator=(const Unchangeable &) = delete;

    bool held() const { return m_how != How::none; }

    void release()
    {
        if (m_how == How::immutable)
            setImmutable(m_path, false);
        else if (m_how == How::readOnlyFolder)
            ::chmod(QFile::encodeName(m_folder).constData(), m_mode);
        m_how = How::none;
    }

private:
    enum class How { none, immutable, readOnlyFolder };

    static bool setImmutable(const QString &path, bool on)
    {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    QString m_path;
    QString m_folder;
    How m_how = How::none;
    mode_t m_mode = 0;
};

// The ways a file may be kept from moving out of a folder for a while, as a
// learner's computer does it: the file immutable, its folder read-only, or a
// folder in the way of the name it moves to (it then moves beside that).
enum class KeptFromMoving { immutableFile, readOnlyFolder, folderInTheWay };

struct KeptFromMovingWay
{
    const char *name;
    KeptFromMoving way;
};

inline constexpr KeptFromMovingWay keptFromMovingWays[] = {
    {"an immutable file", KeptFromMoving::immutableFile},
    {"a read-only data folder", KeptFromMoving::readOnlyFolder},
    {"a folder in the way of the name it moves to", KeptFromMoving::folderInTheWay},
};

// Keeps `file` from moving to `movedTo` the given way: an immutable file or
// folder while `held` holds it, a folder in the way for good. False when the
// system allows it no such thing.
inline bool keepFromMoving(KeptFromMoving way, const QString &file, const QString &movedTo,
                           std::optional<Unchangeable> &held)
{
    switch (way) {
    case KeptFromMoving::immutableFile:
        held.emplace(file);
        return held->held();
    case KeptFromMoving::readOnlyFolder:
        held.emplace(QFileInfo(file).absolutePath());
        return held->held();
    case KeptFromMoving::folderInTheWay:
        return QDir().mkpath(movedTo);
    }
    return false;
}

} // namespace tanviro::testing
