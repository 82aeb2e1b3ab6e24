/*
 * Answers a request with the bytes of one file, checking the requested name before it is joined to
 * the folder, so a name with a separator never becomes a path.
 */
#include "routes/file_answer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tanviro::service {

bool plainFileName(const QString &name, QLatin1String suffix)
{
    return name.endsWith(suffix) && name.size() > suffix.size() && !name.startsWith(QLatin1Char('.')) &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

HttpAnswer fileAnswer(const QString &folder, const QString &name, QLatin1String suffix,
                      const QByteArray &contentType)
{
    if (!plainFileName(name, suffix))
        throw HttpFailure{404, "not_found"};
    QFile file(QDir(folder).filePath(name));
    // isFile() turns away a folder whose name ends in the suffix.
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        throw HttpFailure{404, "not_found"};
    return HttpAnswer{200, contentType, file.readAll()};
}

} // namespace tanviro::service
