#pragma once

#include "passive/shared_file_lock.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <chrono>

namespace tanviro {

struct AppPaths;
class FileProblems;

// One grade given outside the application (by a widget). rating is the raw
// grade as stored; the queue checks no range.
struct WidgetReview
{
    QString itemKey;
    qint64 rating = 0;
    QDateTime at;

    friend bool operator==(const WidgetReview &, const WidgetReview &) = default;
};

// Grades waiting in "widget_reviews.json" in the shared folder until the
// application takes them: a compact JSON array of {"itemKey", "rating", "at"}
// objects, oldest first, "at" in seconds since 1970 (with a fraction when
// there is one). The file is the contract with other processes.
//
// append() and drain() each hold a lock file beside the queue for their whole
// read-change-write, so a grade appended during a drain is never lost. A
// drain that cannot have the lock within `lockWait` takes nothing (the grades
// wait for the next one); an append goes on without it. Every write replaces
// the whole file atomically. A missing file is an empty queue.
// A damaged file (cut short, a broken byte, a record that does not decode as
// a grade, not an array at all) still gives every whole grade it holds,
// before and after the damage; append() and drain() set it aside
// (".unreadable-<time>") untouched and tell it to the FileProblems given, so
// the grades the damage cost are never lost in silence. Any thread.
class WidgetReviewQueue
{
public:
    // An empty path means no shared folder: nothing is kept. `problems`,
    // when given, must outlive the queue.
    explicit WidgetReviewQueue(QString filePath, FileProblems *problems = nullptr,
                               std::chrono::milliseconds lockWait = SharedFileLock::defaultWait);
    static WidgetReviewQueue in(const AppPaths &paths, FileProblems *problems = nullptr);

    const QString &filePath() const { return m_filePath; }

    // Adds the grade at the end. A damaged file is set aside first and its
    // whole grades written again before this one.
    void append(const WidgetReview &review) const;
    // Every queued grade; the file is removed, or set aside when damaged. An
    // empty queue leaves the file as it is.
    QList<WidgetReview> drain() const;
    // Every queued grade; the file stays.
    QList<WidgetReview> pending() const;

private:
    enum class ReadState { missing, decoded, damaged };
    QList<WidgetReview> read(ReadState *state = nullptr) const;

    QString m_filePath;
    FileProblems *m_problems = nullptr;
    std::chrono::milliseconds m_lockWait;
};

} // namespace tanviro
