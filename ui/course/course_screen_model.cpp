/*
 * Derives the texts of the roadmap, the lesson column and the detail pane from the app model's
 * level and book choice, the loaded lists and the selected lesson. appear() loads the courses and
 * then the lessons; a change of level or choice reloads the lessons alone. Results enter through
 * publishCourses() and publishLessons(), which end in refresh(), where fresh values are compared
 * with the cached ones and only the groups that differ are signalled. Each kind of load has its
 * own generation counter, by which an overtaken load knows to drop its result.
 */
#include "course/course_screen_model.h"

#include "course/course_fetch.h"
#include "course/course_rules.h"
#include "course/lesson_list_model.h"
#include "course/lesson_rules.h"
#include "state/app_model.h"
#include "text/search_text.h"

#include <QCoreApplication>

namespace tanviro {

CourseScreenModel::CourseScreenModel(QObject *parent)
    : CourseCatalog(parent), m_lessons(new LessonListModel(this))
{
    // Brings the row model in line with the initial selection, lesson 1; refresh() then fills the
    // cached texts before anything reads them, using N5 as no app model is set yet.
    m_lessons->setSelectedLessonNo(m_selectedLessonNo);
    refresh();
}

CourseScreenModel::~CourseScreenModel() = default;

void CourseScreenModel::setModel(AppModel *model)
{
    if (m_model == model)
        return;
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (m_model) {
        connect(m_model, &AppModel::selectedLevelChanged, this, &CourseScreenModel::reloadLessons);
        connect(m_model, &AppModel::courseChoiceChanged, this, &CourseScreenModel::reloadLessons);
    }
    // Only the derived texts follow here. Lessons are loaded by appear() or by the two signals
    // connected above.
    refresh();
    Q_EMIT modelChanged();
}

void CourseScreenModel::setLessonSearch(const QString &text)
{
    if (m_lessonSearch == text)
        return;
    m_lessonSearch = text;
    // The search goes to the row model only. m_macLessons stays unfiltered, so the lesson count
    // and the pane do not depend on it and no refresh() is needed.
    m_lessons->setQuery(searchQuery(m_lessonSearch));
    Q_EMIT lessonSearchChanged();
}

void CourseScreenModel::setSelectedLessonNo(qint64 lessonNo)
{
    if (m_selectedLessonNo == lessonNo)
        return;
    m_selectedLessonNo = lessonNo;
    // Passed on before the signal, so that a handler finds the row model already holding the new
    // selection.
    m_lessons->setSelectedLessonNo(lessonNo);
    Q_EMIT selectedLessonNoChanged();
    refresh();
}

void CourseScreenModel::setLoadingMacLessons(bool value)
{
    if (m_loadingMacLessons == value)
        return;
    m_loadingMacLessons = value;
    Q_EMIT loadingMacLessonsChanged();
    refresh();
}

QStringList CourseScreenModel::levels()
{
    return course::levels();
}

QStringList CourseScreenModel::levelDescriptions()
{
    QStringList descriptions;
    for (const QString &level : course::levels())
        descriptions.append(course::levelDesc(level));
    return descriptions;
}

QString CourseScreenModel::selectedLevel() const
{
    return m_model ? m_model->selectedLevel() : QStringLiteral("N5");
}

void CourseScreenModel::appear()
{
    // A QCoro task starts at once and runs on after its handle is dropped, so nothing has to keep
    // it.
    [[maybe_unused]] auto task = appearance();
}

void CourseScreenModel::chooseBook(const QString &courseId, const QString &level)
{
    // The lessons are not reloaded here; that is left to the courseChoiceChanged connection made
    // in setModel().
    if (m_model)
        m_model->selectCourse(courseId, level);
}

QCoro::Task<void> CourseScreenModel::appearance()
{
    // Both pointers live in the coroutine frame and turn null if their object is destroyed during
    // the await. They must be tested after it, before any member is touched.
    QPointer<CourseScreenModel> self(this);
    QPointer<AppModel> model = m_model;
    if (!model)
        co_return;
    const quint64 generation = ++m_coursesGeneration;
    auto fetching = course::fetchCourses(model->api());
    std::optional<std::vector<CourseSummaryDTO>> fetched = co_await fetching;
    if (!self || !model)
        co_return;
    // If a second appearance raises the counter from 1 to 2 while the first still waits, the first
    // finds 2 here and leaves the course list alone.
    if (generation == m_coursesGeneration) {
        publishCourses(fetched.value_or(std::vector<CourseSummaryDTO>()));
        // Only a list the service sent shows that the stored book is gone;
        // offline the choice stays.
        if (fetched)
            course::pruneStaleChoice(*model, model->selectedLevel(), courses());
    }
    // Started after the pruning, so the lessons asked for belong to the book that is chosen now,
    // not to one just dropped.
    auto loading = loadMacLessons();
    co_await loading;
}

QCoro::Task<void> CourseScreenModel::loadMacLessons()
{
    QPointer<CourseScreenModel> self(this);
    QPointer<AppModel> model = m_model;
    const quint64 generation = ++m_lessonsGeneration;
    setLoadingMacLessons(true);
    std::optional<std::vector<CourseLessonDTO>> fetched;
    // Without an app model nothing is awaited: an empty list is published and the loading flag
    // falls at once.
    if (model) {
        auto fetching = course::fetchLessons(model->api(), model->courseId(model->selectedLevel()));
        fetched = co_await fetching;
    }
    // self comes first because the counter is itself a member. An overtaken load leaves the
    // loading flag set, as the newer load is still running and will clear it.
    if (!self || generation != m_lessonsGeneration)
        co_return;
    // Published before the flag falls; the other way round, a first load would briefly show the
    // roadmap between the loading pane and the lesson.
    publishLessons(fetched.value_or(std::vector<CourseLessonDTO>()));
    setLoadingMacLessons(false);
}

void CourseScreenModel::reloadLessons()
{
    [[maybe_unused]] auto task = loadMacLessons();
    refresh(); // the level texts and the workspace identity follow at once
}

void CourseScreenModel::publishCourses(std::vector<CourseSummaryDTO> courses)
{
    // Done before setCourses(), which moves the list away and signals coursesChanged; handlers
    // then find summaries that match the new courses.
    m_summaries = course::summariesByLevel(courses);
    setCourses(std::move(courses));
    refresh();
}

void CourseScreenModel::publishLessons(std::vector<CourseLessonDTO> lessons)
{
    // Worked out while the list is still here, since it is moved into the row model below.
    const qint64 selected = course::keptSelection(lessons, m_selectedLessonNo);
    m_macLessons = lessons;
    m_lessons->setLessons(std::move(lessons));
    // Must follow the assignment of m_macLessons, because the setter refreshes the pane from it.
    // The refresh() after it covers the case where the selection stays but the lessons changed.
    if (selected != m_selectedLessonNo)
        setSelectedLessonNo(selected);
    refresh();
}

CourseScreenModel::LevelTexts CourseScreenModel::levelTexts() const
{
    const QString level = selectedLevel();
    LevelTexts texts;
    texts.currentIndex = course::currentIndex(level);
    // For N3 the list reads Passed, Passed, Learning, Upcoming, Upcoming, one entry per level in
    // roadmap order.
    for (int i = 0; i < course::levels().size(); ++i) {
        switch (course::levelState(i, texts.currentIndex)) {
        case course::LevelState::passed:
            texts.states.append(Passed);
            break;
        case course::LevelState::learning:
            texts.states.append(Learning);
            break;
        case course::LevelState::upcoming:
            texts.states.append(Upcoming);
            break;
        }
    }
    texts.description = course::levelDesc(level);
    texts.curriculumTitle = course::tr("%1 curriculum").arg(level);
    texts.footerText = course::tr("Standard JLPT %1 course").arg(level);
    return texts;
}

QStringList CourseScreenModel::statLines() const
{
    QStringList lines;
    const int current = course::currentIndex(selectedLevel());
    for (int i = 0; i < course::levels().size(); ++i) {
        const QString &level = course::levels().at(i);
        const course::LevelState state = course::levelState(i, current);
        std::optional<CourseSummaryDTO> summary;
        // Upcoming levels get no summary and so an empty line. Without a summary the current level
        // shows a general line instead, and a passed one stays empty.
        if (m_model && state != course::LevelState::upcoming)
            summary = course::bookSummary(courses(), m_summaries, m_model->courseId(level), level);
        if (summary)
            lines.append(course::statLine(*summary));
        else if (state == course::LevelState::learning)
            lines.append(course::tr("Vocab · Kanji · Grammar · Reading · Listening"));
        else
            lines.append(QString());
    }
    return lines;
}

CourseScreenModel::Pane CourseScreenModel::pane() const
{
    Pane pane;
    const std::optional<CourseLessonDTO> lesson = course::displayedLesson(m_macLessons, m_selectedLessonNo);
    // The loading flag counts only when there is no lesson to display. A reload keeps the former
    // lessons until the new ones arrive, so the pane does not blink.
    if (!lesson) {
        pane.mode = m_loadingMacLessons ? LoadingPane : RoadmapPane;
        return pane;
    }
    const QString level = selectedLevel();
    const qint64 count = course::lessonCount(m_macLessons);
    const double progress = course::progress(lesson->lessonNo, count);
    pane.mode = LessonPane;
    pane.lessonNo = lesson->lessonNo;
    pane.capsule = course::tr("%1 · Lesson %2/%3").arg(level).arg(lesson->lessonNo).arg(count);
    pane.title = course::bannerTitle(*lesson);
    pane.goalLine = course::goalLine(*lesson);
    pane.ringFraction = course::ringFraction(progress);
    pane.percentText = course::percentText(progress);
    // Lesson 3 with a count of 25 reads "3/25 lessons".
    pane.ringCaption = course::tr("%1/%2").arg(QString::number(lesson->lessonNo), course::lessonsText(count));
    pane.workspaceIdentity =
        course::workspaceIdentity(level, m_model ? m_model->courseId(level) : QString(), lesson->lessonNo);
    return pane;
}

void CourseScreenModel::refresh()
{
    // In each group the new value is stored before its signal, so that a handler reading the
    // getters sees it. The comparison makes repeated calls cheap for bindings, so callers may
    // refresh freely.
    LevelTexts level = levelTexts();
    if (!(level == m_level)) {
        m_level = std::move(level);
        Q_EMIT levelChanged();
    }
    QStringList lines = statLines();
    if (lines != m_statLines) {
        m_statLines = std::move(lines);
        Q_EMIT statLinesChanged();
    }
    QString countText = course::lessonsText(m_macLessons.size());
    if (countText != m_lessonCountText) {
        m_lessonCountText = std::move(countText);
        Q_EMIT lessonCountChanged();
    }
    Pane current = pane();
    if (!(current == m_pane)) {
        m_pane = std::move(current);
        Q_EMIT paneChanged();
    }
}

} // namespace tanviro
