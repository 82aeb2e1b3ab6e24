/*
 * Holds the one folder that save dialogs start in and tells listeners when a saved copy moves it.
 */
#include "worksheet/worksheet_copy_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tanviro::worksheet {

CopyFolder &CopyFolder::shared()
{
    static CopyFolder folder;
    return folder;
}

QUrl CopyFolder::folder() const
{
    // Looked up on each call, as the folder can vanish during the run. m_kept is left as it is, so
    // a folder that returns is offered again.
    if (!m_kept.isEmpty() && QFileInfo(m_kept).isDir())
        return QUrl::fromLocalFile(m_kept);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QUrl::fromLocalFile(!documents.isEmpty() && QFileInfo(documents).isDir() ? documents
                                                                                    : QDir::homePath());
}

void CopyFolder::keep(const QString &savedFile)
{
    const QString folder = QFileInfo(savedFile).absolutePath();
    if (folder == m_kept)
        return;
    m_kept = folder;
    Q_EMIT folderChanged();
}

} // namespace tanviro::worksheet
