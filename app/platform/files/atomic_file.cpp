#include "platform/files/atomic_file.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace tanviro {

FileWrite FileWrite::failed(QString reason)
{
    return FileWrite(reason.isEmpty() ? QStringLiteral("Unknown error") : std::move(reason));
}

namespace {

FileWrite cancel(QSaveFile &file, QString reason)
{
    file.cancelWriting();
    return FileWrite::failed(std::move(reason));
}

// Why a write of the file failed: the system's word for the last failed call
// (errno, cleared before it), else Qt's. A write cut short by a full disk
// leaves Qt with no reason of its own.
QString whyWriteFailed(const QSaveFile &file, int error)
{
    return error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : file.errorString();
}

} // namespace

FileWrite commitSaveFile(QSaveFile &file)
{
    errno = 0;
    const bool flushed = file.flush();
    if (!flushed || file.error() != QFileDevice::NoError)
        return cancel(file, whyWriteFailed(file, errno));
    // A file system may report the lack of space only when the data reach
    // the disk; commit() syncs too, but ignores what the sync says.
    if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != ENOTSUP)
        return cancel(file, QString::fromLocal8Bit(std::strerror(errno)));
    if (!file.commit())
        return FileWrite::failed(file.errorString());
    return FileWrite::done();
}

FileWrite writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    std::error_code folderError;
    const std::filesystem::path folder(QFile::encodeName(QFileInfo(path).absolutePath()).toStdString());
    std::filesystem::create_directories(folder, folderError);
    if (folderError)
        return FileWrite::failed(QString::fromStdString(folderError.message()));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return FileWrite::failed(file.errorString());
    errno = 0;
    if (file.write(bytes) != bytes.size())
        return cancel(file, whyWriteFailed(file, errno));
    return commitSaveFile(file);
}

namespace {

QString asideName(const QString &path)
{
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddTHHmmsszzz"));
    QString target = path + QStringLiteral(".unreadable-") + stamp;
    for (int n = 1; QFile::exists(target); ++n)
        target = path + QStringLiteral(".unreadable-") + stamp + QLatin1Char('-') + QString::number(n);
    return target;
}

} // namespace

QString setAsideUnreadable(const QString &path)
{
    const QString target = asideName(path);
    return QFile::rename(path, target) ? target : QString();
}

QString copyAsideUnreadable(const QString &path)
{
    const QString target = asideName(path);
    return QFile::copy(path, target) ? target : QString();
}

} // namespace tanviro
