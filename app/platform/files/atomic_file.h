#pragma once

#include <QByteArray>
#include <QString>

class QSaveFile;

namespace tanviro {

// How a write of a whole file ended: written, or why not, in the system's
// words ("No space left on device").
class FileWrite
{
public:
    static FileWrite done() { return FileWrite(QString()); }
    static FileWrite failed(QString reason);

    bool ok() const { return m_reason.isEmpty(); }
    explicit operator bool() const { return ok(); }
    // Empty when the write succeeded.
    const QString &reason() const { return m_reason; }

private:
    explicit FileWrite(QString reason) : m_reason(std::move(reason)) {}

    QString m_reason;
};

// Replaces the file at `path` with `bytes` atomically (QSaveFile), creating
// missing parent folders first. A reader never sees half a file; on failure the
// old file stays as it was. Any thread.
FileWrite writeFileAtomically(const QString &path, const QByteArray &bytes);

// Finishes a QSaveFile that is open and written: its buffer is flushed and
// synced to the disk before the new file replaces the old one, and on any
// error (a full disk shows only at the flush) the new file is dropped and the
// old one stays whole. QSaveFile::commit alone would rename a short file over
// the old one when its last flush fails.
FileWrite commitSaveFile(QSaveFile &file);

// Renames an unreadable file aside ("<path>.unreadable-<UTC yyyyMMddTHHmmsszzz>")
// so that it is never overwritten. Returns the new path, or an empty text when
// the rename failed.
QString setAsideUnreadable(const QString &path);

// Copies a file that could be read only in part to the same kind of name as
// setAsideUnreadable, leaving the file itself in place. Returns the new path,
// or an empty text when the copy failed.
QString copyAsideUnreadable(const QString &path);

} // namespace tanviro
