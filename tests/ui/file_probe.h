#pragma once

#include <QDir>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QUrl>

// Files on disk as the QML tests read them: an empty folder of the test's own
// to save into, the first bytes of a file saved there, a file written there
// beforehand and whether two files hold the same bytes; the process's home
// and working folders. The tests reach it as the singleton `Files` of the
// module Tanviro.Testing.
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

    // Writes `text` as the whole file; false when it cannot.
    Q_INVOKABLE bool write(const QUrl &file, const QString &text) const
    {
        QFile out(file.toLocalFile());
        return out.open(QIODevice::WriteOnly) && out.write(text.toUtf8()) == text.toUtf8().size();
    }

    // Makes the folder, with those above it that are missing.
    Q_INVOKABLE bool makeFolder(const QUrl &folder) const { return QDir().mkpath(folder.toLocalFile()); }

    // Makes `folder` the home folder of the rest of the run, its config
    // folder inside it: where the desktop's own folders are looked up.
    Q_INVOKABLE void setHome(const QUrl &folder) const
    {
        const QString home = folder.toLocalFile();
        qputenv("HOME", QFile::encodeName(home));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/.config")));
    }

    // Makes `folder` the working folder of the rest of the run.
    Q_INVOKABLE bool setWorkingFolder(const QUrl &folder) const
    {
        return QDir::setCurrent(folder.toLocalFile());
    }

    // Whether both files hold the same bytes (false when either is missing).
    Q_INVOKABLE bool same(const QUrl &one, const QUrl &other) const
    {
        QFile a(one.toLocalFile());
        QFile b(other.toLocalFile());
        return a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly) && a.readAll() == b.readAll();
    }

private:
    QTemporaryDir m_root;
    int m_folders = 0;
};
