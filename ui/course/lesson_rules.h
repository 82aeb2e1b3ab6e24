#pragma once

// The rules of a book's lessons as the course screens show them: the search
// of the lesson column, the title lines of the column, the list and the
// banner, the placeholder lessons, the lesson the detail pane displays with
// its progress ring, and the identity of a lesson's workspace.

#include "records/courses.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace tanviro::course {

// Whether the lesson's title, or "Lesson " and its number, holds the query
// (made by searchQuery, matched by searchMatches); an empty query keeps every
// lesson.
bool lessonMatches(const CourseLessonDTO &lesson, const QString &query);
// The positions of the lessons the query keeps, in list order.
QList<qsizetype> matchingLessons(const std::vector<CourseLessonDTO> &lessons, const QString &query);

// The lesson column's title: the title, else "Block review <n>" (localised)
// for a review block, else the plain "Lesson <n>".
QString columnTitle(const CourseLessonDTO &lesson);
// The lesson list's title: the title, else "Block review" (localised) for a
// review block, else the plain "Lesson <n>".
QString listTitle(const CourseLessonDTO &lesson);
// The lesson list's accessibility label: the title, else "Block review,
// lesson <n>" or "Lesson <n>" (localised).
QString listAccessibleLabel(const CourseLessonDTO &lesson);
// "<v> words, <k> kanji, <g> grammar": the list row's accessibility hint.
QString listAccessibleHint(const CourseLessonDTO &lesson);
// The banner's title: the title, else "Lesson <n>" (localised), review block or not.
QString bannerTitle(const CourseLessonDTO &lesson);
// The lesson picker's row: its title line, "Block review" or "Lesson <n>"
// (localised); its second line, the lesson's own title unless that is empty
// or only the plain "Lesson <n>"; its accessibility label, "Block review,
// lesson <n>" (localised) or the plain "Lesson <n>".
QString pickerTitle(const CourseLessonDTO &lesson);
QString pickerSubtitle(const CourseLessonDTO &lesson);
QString pickerAccessibleLabel(const CourseLessonDTO &lesson);
// "<v> words · <k> kanji · <g> grammar".
QString countsLine(const CourseLessonDTO &lesson);
// "Lesson goal: <v> words · <k> kanji · <g> grammar structures."
QString goalLine(const CourseLessonDTO &lesson);

// What stands in for a book with no lessons: lessons 1 to 25 titled
// "Lesson <n>" (localised) with no counts, every fifth a review block.
std::vector<CourseLessonDTO> placeholderLessons();

// The staggered entrance of a list row: its number, at most 12 (at least 0).
int appearanceIndex(qint64 lessonNo);

// The lesson the detail pane shows: the one numbered `selectedLessonNo`,
// else the first; none for an empty list.
std::optional<CourseLessonDTO> displayedLesson(const std::vector<CourseLessonDTO> &lessons,
                                               qint64 selectedLessonNo);
// The number the selection moves to after a load: kept when the list has it
// or is empty, else the first lesson's.
qint64 keptSelection(const std::vector<CourseLessonDTO> &lessons, qint64 selectedLessonNo);

// The number of lessons, 1 when there are none.
qint64 lessonCount(const std::vector<CourseLessonDTO> &lessons);
// The lesson's number over the count; above 1 when numbers run past it.
double progress(qint64 lessonNo, qint64 count);
// The progress as the ring draws it: clamped to 0.05 ... 1.
double ringFraction(double progress);
// The progress in whole percent, halves away from zero: "120%".
QString percentText(double progress);

// The identity of a lesson's workspace: "<level>-<course id>-<lesson no>".
QString workspaceIdentity(const QString &level, const QString &courseId, qint64 lessonNo);

} // namespace tanviro::course
