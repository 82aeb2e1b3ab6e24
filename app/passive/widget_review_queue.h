#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace tanviro {

struct AppPaths;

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
// read-change-write, so a grade appended during a drain is never lost. Every
// write replaces the whole file atomically. Nothing reports an error: a
// missing or undecodable file reads as an empty queue. Any thread.
class WidgetReviewQueue
{
public:
    // An empty path means no shared folder: nothing is kept.
    explicit WidgetReviewQueue(QString filePath);
    static WidgetReviewQueue in(const AppPaths &paths);

    const QString &filePath() const { return m_filePath; }

    // Adds the grade at the end. An undecodable file is renamed aside first
    // (".unreadable-<time>") and a new queue of this one grade is written.
    void append(const WidgetReview &review) const;
    // Every queued grade, and the file removed. An empty or undecodable queue
    // is returned as empty and the file stays.
    QList<WidgetReview> drain() const;
    // Every queued grade; the file stays.
    QList<WidgetReview> pending() const;

private:
    enum class ReadState { missing, decoded, undecodable };
    QList<WidgetReview> read(ReadState *state = nullptr) const;

    QString m_filePath;
};

} // namespace tanviro
