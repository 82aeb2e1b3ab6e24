#pragma once

#include <QByteArray>
#include <QString>

namespace tanviro {

// Replaces the file at `path` with `bytes` atomically (QSaveFile), creating
// missing parent folders first. A reader never sees half a file; on failure the
// old file stays as it was. Returns whether the new content was committed.
bool writeFileAtomically(const QString &path, const QByteArray &bytes);

// Renames an unreadable file aside ("<path>.unreadable-<UTC yyyyMMddTHHmmsszzz>")
// so that it is never overwritten. Returns the new path, or an empty text when
// the rename failed.
QString setAsideUnreadable(const QString &path);

// Copies a file that could be read only in part to the same kind of name as
// setAsideUnreadable, leaving the file itself in place. Returns the new path,
// or an empty text when the copy failed.
QString copyAsideUnreadable(const QString &path);

} // namespace tanviro
