#pragma once

// The requests of the course and lesson screens. A failure is logged and comes back
// as none, so a screen can tell "the service sent an empty list" from "the
// request failed" (only the first may prune a stored book choice).

#include "records/courses.h"
#include "records/language_study.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>
#include <vector>

namespace tanviro {
class AppModel;
class TanviroAPI;
} // namespace tanviro

namespace tanviro::course {

QCoro::Task<std::optional<std::vector<CourseSummaryDTO>>> fetchCourses(TanviroAPI &api);
QCoro::Task<std::optional<std::vector<CourseLessonDTO>>> fetchLessons(TanviroAPI &api, QString courseId);
// The root questions of the diagnosis.
QCoro::Task<std::optional<std::vector<RootBottleneckDTO>>> fetchBottlenecks(TanviroAPI &api);
// One lesson of a course book, and the level's sentence patterns of that lesson.
QCoro::Task<std::optional<LessonWorkspaceDTO>> fetchWorkspace(TanviroAPI &api, QString courseId,
                                                              qint64 lessonNo);
QCoro::Task<std::optional<std::vector<SentencePatternDTO>>> fetchPatterns(TanviroAPI &api, QString level,
                                                                          qint64 lessonNo, qint64 limit);

// Forgets the level's stored book when `sent`, a list the service sent, lacks
// it; the level falls back to its default book.
void pruneStaleChoice(AppModel &model, const QString &level, const std::vector<CourseSummaryDTO> &sent);

} // namespace tanviro::course
