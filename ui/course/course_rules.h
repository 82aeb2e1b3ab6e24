#pragma once

// The rules of the roadmap: the five levels and where the learner stands on
// them, the level descriptions, and the course books of a level with their
// statistics line, chip label and the book a card summarises.

#include "records/courses.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tanviro::course {

// A text of the course screens, in their translation context.
QString tr(const char *text);

// "N5" to "N1", in roadmap order.
const QStringList &levels();

// The position of the level in levels(); any other text (also "n5") is 0.
int currentIndex(const QString &level);

// Where a level stands on the learner's road.
enum class LevelState { passed, learning, upcoming };
LevelState levelState(int index, int currentIndex);

// The localised description of "N5" to "N1"; empty for any other text.
QString levelDesc(const QString &level);

// "1 word", "12 words"; "1 lesson", "25 lessons".
QString wordsText(qint64 count);
QString lessonsText(qint64 count);

// "25 lessons · 800 words · 300 kanji · 90 grammar".
QString statLine(const CourseSummaryDTO &course);

// The level's default book: "jlpt-" and the level in lower case.
QString defaultCourseId(const QString &level);

// A book's short label: "Comprehensive" for the level's default book, else
// its title before the first "(", trimmed of spaces and tabs, cut to its
// first 24 user-perceived characters.
QString bookLabel(const CourseSummaryDTO &course, const QString &level);

// The books whose level, upper-cased, is `level` as given (no case folding of
// the argument), in list order.
std::vector<CourseSummaryDTO> bookSet(const std::vector<CourseSummaryDTO> &courses, const QString &level);

// One course per upper-cased level; the first listed wins.
QMap<QString, CourseSummaryDTO> summariesByLevel(const std::vector<CourseSummaryDTO> &courses);

// The book a level card summarises: the course with the level's chosen (or
// default) id, else the first course listed for the level, else none.
std::optional<CourseSummaryDTO> bookSummary(const std::vector<CourseSummaryDTO> &courses,
                                            const QMap<QString, CourseSummaryDTO> &summaries,
                                            const QString &chosenCourseId, const QString &level);

// Whether the choice stored for the level (looked up upper-cased) names no
// book of `courses`: it is stale and goes. Only a list the service actually
// sent may prove that; a failed request proves nothing.
bool choiceIsStale(const QMap<QString, QString> &courseChoice, const QString &level,
                   const std::vector<CourseSummaryDTO> &courses);

} // namespace tanviro::course
