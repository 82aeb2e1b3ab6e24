#pragma once

#include <QDir>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QUrl>

// Files on disk as the QML tests read them: an empty folder of the test's own
// to save into, and the first bytes of a file saved there. The tests reach it
// as the singleton `Files` of the module Tanviro.Testing.
class FileProbe : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // A new empty folder under the run's temporary folder (removed at the end
    // of the run), as a file URL.
    Q_INVOKABLE QUrl emptyFolder()
    {
        const QString path = m_root.filePath(QStringLiteral("folder-%1").arg(++m_folders));
        QDir().mkpath(path);
        return QUrl::fromLocalFile(path);
    }

    // The first `bytes` bytes of the file, as Latin-1 text; empty when there
    // is no such file.
    Q_INVOKABLE QString head(const QUrl &file, int bytes) const
    {
        QFile read(file.toLocalFile());
        if (!read.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(read.read(bytes));
    }

private:
    QTemporaryDir m_root;
    int m_folders = 0;
};
