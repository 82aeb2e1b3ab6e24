#pragma once

#include "platform/files/atomic_file.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

namespace tanviro {

// What went wrong with the learner's files in this run, as the stores tell it:
// the files set aside because they could not be read (each with the name of
// its copy), and the files whose last write failed, until a write of the same
// file succeeds again. Each is logged as a warning when it happens (a file
// failing again is not logged again).
//
// Thread-safe: stores on worker threads report here; the signals are emitted
// on the reporting thread (connect receivers on another thread queued).
class FileProblems : public QObject
{
    Q_OBJECT

public:
    struct SetAside
    {
        QString file; // where it was
        QString copy; // the name it was kept under
        friend bool operator==(const SetAside &, const SetAside &) = default;
    };
    struct FailedWrite
    {
        QString file;
        QString reason; // of its latest failed write
        friend bool operator==(const FailedWrite &, const FailedWrite &) = default;
    };

    explicit FileProblems(QObject *parent = nullptr);

    void reportSetAside(const QString &file, const QString &copy);
    // A write of `file` ended so. A file beginning to fail or written again
    // is logged and signalled; one failing again is signalled only when that
    // changes which file failed last, or why.
    void reportWrite(const QString &file, const FileWrite &written);

    // In the order they happened.
    QList<SetAside> setAsides() const;
    // The file that failed last comes last.
    QList<FailedWrite> failedWrites() const;

Q_SIGNALS:
    void setAsidesChanged();
    void failedWritesChanged();

private:
    mutable QMutex m_mutex;
    QList<SetAside> m_setAsides;
    QList<FailedWrite> m_failedWrites;
};

// writeFileAtomically, told to `problems` (when given).
FileWrite writeFileAtomically(const QString &path, const QByteArray &bytes, FileProblems *problems);
// setAsideUnreadable, told to `problems` (when given) when the file was kept.
QString setAsideUnreadable(const QString &path, FileProblems *problems);

} // namespace tanviro
