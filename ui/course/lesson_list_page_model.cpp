/*
 * Loads the books of a level and the lessons of the chosen book, and fills the lesson list with
 * them. appear() fetches books and then lessons, while chooseBook() stores the choice and fetches
 * lessons only. Books and lessons each have a generation counter, so a reply overtaken by a newer
 * request is dropped. Setting the model or the level fetches nothing by itself.
 */
#include "course/lesson_list_page_model.h"

#include "course/course_fetch.h"
#include "course/course_rules.h"
#include "course/lesson_list_model.h"
#include "course/lesson_rules.h"
#include "state/app_model.h"

#include <QCoreApplication>

namespace tanviro {

LessonListPageModel::LessonListPageModel(QObject *parent)
    : CourseCatalog(parent), m_lessons(new LessonListModel(this))
{}

LessonListPageModel::~LessonListPageModel() = default;

void LessonListPageModel::setModel(AppModel *model)
{
    if (m_model == model)
        return;
    m_model = model;
    Q_EMIT modelChanged();
}

void LessonListPageModel::setLevel(const QString &level)
{
    if (m_level == level)
        return;
    m_level = level;
    Q_EMIT levelChanged();
}

QString LessonListPageModel::title() const
{
    return QCoreApplication::translate("Course", "JLPT %1").arg(m_level);
}

void LessonListPageModel::appear()
{
    [[maybe_unused]] auto task = appearance();
}

void LessonListPageModel::chooseBook(const QString &courseId)
{
    if (!m_model)
        return;
    // The choice is stored first because load() asks the app model for the level's course.
    m_model->selectCourse(courseId, m_level);
    [[maybe_unused]] auto task = load();
}

QCoro::Task<void> LessonListPageModel::appearance()
{
    QPointer<LessonListPageModel> self(this);
    auto books = loadBooks();
    // Books come first: pruning a stale choice there can affect the course that load() reads.
    co_await books;
    if (!self)
        co_return;
    auto lessons = load();
    co_await lessons;
}

QCoro::Task<void> LessonListPageModel::loadBooks()
{
    QPointer<LessonListPageModel> self(this);
    QPointer<AppModel> model = m_model;
    if (!model)
        co_return;
    // If two fetches overlap as 1 and 2, the reply to 1 finds the counter at 2 and is ignored,
    // whichever arrives first.
    const quint64 generation = ++m_booksGeneration;
    auto fetching = course::fetchCourses(model->api());
    std::optional<std::vector<CourseSummaryDTO>> fetched = co_await fetching;
    if (!self || !model || generation != m_booksGeneration)
        co_return;
    // A failed fetch is treated as an empty list here; `fetched` itself still tells the two apart
    // below.
    std::vector<CourseSummaryDTO> books =
        course::bookSet(fetched.value_or(std::vector<CourseSummaryDTO>()), m_level.toUpper());
    setCourses(std::move(books));
    // Only a list the service sent shows that the stored book is gone;
    // offline the choice stays.
    if (fetched)
        course::pruneStaleChoice(*model, m_level, courses());
}

QCoro::Task<void> LessonListPageModel::load()
{
    QPointer<LessonListPageModel> self(this);
    QPointer<AppModel> model = m_model;
    const quint64 generation = ++m_lessonsGeneration;
    setLoading(true);
    std::optional<std::vector<CourseLessonDTO>> fetched;
    // Without an app model nothing is fetched, and the placeholder lessons are shown.
    if (model) {
        auto fetching = course::fetchLessons(model->api(), model->courseId(m_level));
        fetched = co_await fetching;
    }
    // An overtaken load leaves the loading flag set, since the newer load is responsible for
    // clearing it.
    if (!self || generation != m_lessonsGeneration)
        co_return;
    // A failed fetch and an empty reply both give placeholders, so the previous book's lessons
    // don't linger.
    m_lessons->setLessons(fetched && !fetched->empty() ? std::move(*fetched) : course::placeholderLessons());
    setLoading(false);
}

void LessonListPageModel::setLoading(bool value)
{
    if (m_loading == value)
        return;
    m_loading = value;
    Q_EMIT loadingChanged();
}

} // namespace tanviro
