/*
 * Plain functions that turn course records and level names into the positions, texts and books
 * shown by the course screens. The order of levels() is the common scale: currentIndex() and
 * levelDesc() look positions up in it, and levelState() compares two such positions. Courses are
 * matched to a level by their upper-cased level, while the level passed in is mostly used as
 * given. Displayed phrases go through tr(), which fixes the translation context.
 */
#include "course/course_rules.h"

#include "pronunciation/graphemes.h"
#include "text/count_text.h"
#include "text/search_text.h"

#include <QCoreApplication>

#include <algorithm>

namespace tanviro::course {

QString tr(const char *text)
{
    return QCoreApplication::translate("Course", text);
}

namespace {

constexpr qsizetype bookLabelLength = 24;

} // namespace

const QStringList &levels()
{
    static const QStringList all{QStringLiteral("N5"), QStringLiteral("N4"), QStringLiteral("N3"),
                                 QStringLiteral("N2"), QStringLiteral("N1")};
    return all;
}

int currentIndex(const QString &level)
{
    const qsizetype index = levels().indexOf(level);
    return index < 0 ? 0 : static_cast<int>(index);
}

LevelState levelState(int index, int currentIndex)
{
    // With the learner at N3 (index 2), N4 (1) is passed and N2 (3) is upcoming.
    if (index < currentIndex)
        return LevelState::passed;
    return index == currentIndex ? LevelState::learning : LevelState::upcoming;
}

QString levelDesc(const QString &level)
{
    // The entries must stay in the order of levels(), whose index picks one. The macro only marks
    // the strings for extraction; tr() translates at each call, so the installed language applies.
    static const char *const descriptions[] = {
        QT_TRANSLATE_NOOP("Course", "Beginner — foundations"),
        QT_TRANSLATE_NOOP("Course", "Upper beginner"),
        QT_TRANSLATE_NOOP("Course", "Intermediate"),
        QT_TRANSLATE_NOOP("Course", "Upper intermediate"),
        QT_TRANSLATE_NOOP("Course", "Advanced — mastery"),
    };
    const qsizetype index = levels().indexOf(level);
    return index < 0 ? QString() : tr(descriptions[index]);
}

QString wordsText(qint64 count)
{
    return countText(count, tr("%1 word"), tr("%1 words"));
}

QString lessonsText(qint64 count)
{
    return countText(count, tr("%1 lesson"), tr("%1 lessons"));
}

QString statLine(const CourseSummaryDTO &course)
{
    // One arg() call with all four values fills the markers in a single pass, so inserted text is
    // never searched for markers.
    return tr("%1 · %2 · %3 kanji · %4 grammar")
        .arg(lessonsText(course.totalLessons), wordsText(course.vocabCount),
             QString::number(course.kanjiCount), QString::number(course.grammarCount));
}

QString defaultCourseId(const QString &level)
{
    return QStringLiteral("jlpt-") + level.toLower();
}

QString bookLabel(const CourseSummaryDTO &course, const QString &level)
{
    if (course.id == defaultCourseId(level))
        return tr("Comprehensive");
    // A title without a parenthesis comes back whole. "Kanji Path (Part 2)" gives "Kanji Path "
    // and then loses the trailing space; the cut counts graphemes so that a letter keeps its
    // combining marks.
    const QString beforeParenthesis = course.title.section(QLatin1Char('('), 0, 0);
    return graphemes(trimSpacesAndTabs(beforeParenthesis)).mid(0, bookLabelLength).join(QString());
}

std::vector<CourseSummaryDTO> bookSet(const std::vector<CourseSummaryDTO> &courses, const QString &level)
{
    std::vector<CourseSummaryDTO> books;
    for (const CourseSummaryDTO &course : courses) {
        if (course.level.toUpper() == level)
            books.push_back(course);
    }
    return books;
}

QMap<QString, CourseSummaryDTO> summariesByLevel(const std::vector<CourseSummaryDTO> &courses)
{
    QMap<QString, CourseSummaryDTO> summaries;
    for (const CourseSummaryDTO &course : courses) {
        const QString key = course.level.toUpper();
        // insert() would overwrite, so this check is what lets the first course of a level win.
        if (!summaries.contains(key))
            summaries.insert(key, course);
    }
    return summaries;
}

std::optional<CourseSummaryDTO> bookSummary(const std::vector<CourseSummaryDTO> &courses,
                                            const QMap<QString, CourseSummaryDTO> &summaries,
                                            const QString &chosenCourseId, const QString &level)
{
    // The id is looked for in the whole list, whatever level the matching course has.
    for (const CourseSummaryDTO &course : courses) {
        if (course.id == chosenCourseId)
            return course;
    }
    const auto summary = summaries.constFind(level);
    if (summary != summaries.cend())
        return *summary;
    return std::nullopt;
}

bool choiceIsStale(const QMap<QString, QString> &courseChoice, const QString &level,
                   const std::vector<CourseSummaryDTO> &courses)
{
    const auto chosen = courseChoice.constFind(level.toUpper());
    if (chosen == courseChoice.cend())
        return false;
    // none_of is true for an empty list, so any stored choice then counts as stale.
    return std::none_of(courses.cbegin(), courses.cend(),
                        [&](const CourseSummaryDTO &course) { return course.id == *chosen; });
}

} // namespace tanviro::course
