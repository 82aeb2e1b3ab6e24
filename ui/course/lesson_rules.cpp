/*
 * Derives what the course screens show of a lesson from the records passed in, and keeps no state
 * of its own. The title functions differ mainly in whether the lesson's own title or its review
 * block mark comes first. The selection rules share one lookup, so the lesson displayed and the
 * number kept after a load agree. Counts and progress are bounded where a division or a drawing
 * needs it, while the percent text is left free to pass 100.
 */
#include "course/lesson_rules.h"

#include "course/course_rules.h"
#include "text/count_text.h"
#include "text/search_text.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace tanviro::course {

namespace {

constexpr qint64 placeholderCount = 25;
constexpr qint64 reviewBlockEvery = 5;
constexpr int lastAppearanceIndex = 12;
// Keeps a small arc visible even when the progress is 0.
constexpr double smallestRing = 0.05;

// The format with the lesson's words ("12 words"), kanji count and grammar
// count as %1, %2, %3.
QString withCounts(const char *format, const CourseLessonDTO &lesson)
{
    // One arg() call with all three values fills the places in a single pass, so inserted text is
    // not searched for further markers.
    return tr(format).arg(wordsText(lesson.vocabCount), QString::number(lesson.kanjiCount),
                          QString::number(lesson.grammarCount));
}

// Not translated, because pickerSubtitle() compares it with the title in the record and the search
// matches it in every interface language.
QString plainLessonTitle(qint64 lessonNo)
{
    return QStringLiteral("Lesson ") + QString::number(lessonNo);
}

} // namespace

bool lessonMatches(const CourseLessonDTO &lesson, const QString &query)
{
    // Lesson 12 titled "Greetings" is found by its title as well as by "Lesson 12".
    return searchMatches(lesson.title, query) || searchMatches(plainLessonTitle(lesson.lessonNo), query);
}

QList<qsizetype> matchingLessons(const std::vector<CourseLessonDTO> &lessons, const QString &query)
{
    // Positions refer to the full list, not the filtered one: if only the first and third lessons
    // match, the result is 0 and 2.
    QList<qsizetype> rows;
    for (size_t i = 0; i < lessons.size(); ++i) {
        if (lessonMatches(lessons[i], query))
            rows.append(static_cast<qsizetype>(i));
    }
    return rows;
}

QString columnTitle(const CourseLessonDTO &lesson)
{
    if (!lesson.title.isEmpty())
        return lesson.title;
    if (lesson.isReviewBlock)
        return tr("Block review %1").arg(lesson.lessonNo);
    return plainLessonTitle(lesson.lessonNo);
}

QString listTitle(const CourseLessonDTO &lesson)
{
    if (!lesson.title.isEmpty())
        return lesson.title;
    // Unlike columnTitle(), the review block wording here carries no number.
    return lesson.isReviewBlock ? tr("Block review") : plainLessonTitle(lesson.lessonNo);
}

QString listAccessibleLabel(const CourseLessonDTO &lesson)
{
    if (!lesson.title.isEmpty())
        return lesson.title;
    return (lesson.isReviewBlock ? tr("Block review, lesson %1") : tr("Lesson %1")).arg(lesson.lessonNo);
}

QString listAccessibleHint(const CourseLessonDTO &lesson)
{
    return withCounts(QT_TRANSLATE_NOOP("Course", "%1, %2 kanji, %3 grammar"), lesson);
}

QString bannerTitle(const CourseLessonDTO &lesson)
{
    return lesson.title.isEmpty() ? tr("Lesson %1").arg(lesson.lessonNo) : lesson.title;
}

QString pickerTitle(const CourseLessonDTO &lesson)
{
    // The review block mark outranks the lesson's own title here, the reverse of listTitle();
    // pickerSubtitle() then shows that title.
    return lesson.isReviewBlock ? tr("Block review") : tr("Lesson %1").arg(lesson.lessonNo);
}

QString pickerSubtitle(const CourseLessonDTO &lesson)
{
    // The comparison is exact, so "Lesson 04" for lesson 4 counts as a title of its own. An empty
    // title gives an empty line either way.
    return lesson.title == plainLessonTitle(lesson.lessonNo) ? QString() : lesson.title;
}

QString pickerAccessibleLabel(const CourseLessonDTO &lesson)
{
    return lesson.isReviewBlock ? tr("Block review, lesson %1").arg(lesson.lessonNo)
                                : plainLessonTitle(lesson.lessonNo);
}

QString countsLine(const CourseLessonDTO &lesson)
{
    return withCounts(QT_TRANSLATE_NOOP("Course", "%1 · %2 kanji · %3 grammar"), lesson);
}

QString goalLine(const CourseLessonDTO &lesson)
{
    return tr("Lesson goal: %1 · %2 kanji · %3.")
        .arg(wordsText(lesson.vocabCount), QString::number(lesson.kanjiCount),
             countText(lesson.grammarCount, tr("%1 grammar structure"), tr("%1 grammar structures")));
}

std::vector<CourseLessonDTO> placeholderLessons()
{
    std::vector<CourseLessonDTO> lessons;
    // The values are positional and must follow the field order of CourseLessonDTO. Lessons 5, 10,
    // 15, 20 and 25 become review blocks.
    for (qint64 n = 1; n <= placeholderCount; ++n)
        lessons.push_back({n, tr("Lesson %1").arg(n), QString(), 0, 0, 0, n % reviewBlockEvery == 0});
    return lessons;
}

int appearanceIndex(qint64 lessonNo)
{
    // Clamped while still 64 bits wide, so a huge number cannot be cut short by the cast: 25 gives
    // 12 and -3 gives 0.
    return static_cast<int>(std::clamp<qint64>(lessonNo, 0, lastAppearanceIndex));
}

std::optional<CourseLessonDTO> displayedLesson(const std::vector<CourseLessonDTO> &lessons,
                                               qint64 selectedLessonNo)
{
    // front() below needs at least one lesson.
    if (lessons.empty())
        return std::nullopt;
    // If two lessons share the number, the first in the list wins.
    const auto selected = std::find_if(lessons.cbegin(), lessons.cend(), [&](const CourseLessonDTO &lesson) {
        return lesson.lessonNo == selectedLessonNo;
    });
    return selected != lessons.cend() ? *selected : lessons.front();
}

qint64 keptSelection(const std::vector<CourseLessonDTO> &lessons, qint64 selectedLessonNo)
{
    const std::optional<CourseLessonDTO> shown = displayedLesson(lessons, selectedLessonNo);
    // With lessons 1 to 3 and 7 selected, the selection moves to 1; with an empty list it stays 7
    // and can match again after a later load.
    return shown ? shown->lessonNo : selectedLessonNo;
}

qint64 lessonCount(const std::vector<CourseLessonDTO> &lessons)
{
    return std::max<qint64>(1, static_cast<qint64>(lessons.size()));
}

double progress(qint64 lessonNo, qint64 count)
{
    // A count of 0 or less divides by 1. Lesson 6 of 5 gives 1.2, which is passed on unclamped.
    return static_cast<double>(lessonNo) / static_cast<double>(std::max<qint64>(1, count));
}

double ringFraction(double progress)
{
    // 0 is drawn as 0.05, and 1.2 as a full ring.
    return std::clamp(progress, smallestRing, 1.0);
}

// Not clamped like the ring: 1.2 reads "120%" beside a full ring. Lesson 1 of 8 is 12.5 and reads
// "13%".
QString percentText(double progress)
{
    // Formatted from the rounded double: an absurd lesson number never
    // passes through an integer it would overflow; + 0.0 makes a rounded -0 plain 0.
    return QString::number(std::round(progress * 100) + 0.0, 'f', 0) + QLatin1Char('%');
}

// Course ids may contain the separator too, as in "N5-jlpt-n5-3", so the result is for comparing
// whole and not for splitting back into parts.
QString workspaceIdentity(const QString &level, const QString &courseId, qint64 lessonNo)
{
    return level + QLatin1Char('-') + courseId + QLatin1Char('-') + QString::number(lessonNo);
}

} // namespace tanviro::course
