/*
 * Fills a list with one level's lessons and turns a picked row into a card deck that goes out by
 * signal. open() resets the state and starts load(), and pick() starts build(). Both coroutines
 * note the generation when they start and compare it after their wait, so a later open() or
 * close() makes them end without publishing. The picking number is at once the lock against a
 * second pick and the lesson that retry() repeats, so it stays set while a failure is shown.
 */
#include "course/lesson_picker_model.h"

#include "course/course_fetch.h"
#include "course/lesson_rules.h"
#include "state/app_model.h"

#include <QCoreApplication>

namespace tanviro {

LessonPickerModel::LessonPickerModel(QObject *parent) : QAbstractListModel(parent) {}

LessonPickerModel::~LessonPickerModel() = default;

void LessonPickerModel::setModel(AppModel *model)
{
    if (m_model == model)
        return;
    m_model = model;
    Q_EMIT modelChanged();
}

void LessonPickerModel::setLevel(const QString &level)
{
    if (m_level == level)
        return;
    m_level = level;
    Q_EMIT levelChanged();
}

QString LessonPickerModel::title() const
{
    return QCoreApplication::translate("Course", "Choose lesson · %1").arg(m_level);
}

void LessonPickerModel::setWithPairs(bool value)
{
    if (m_withPairs == value)
        return;
    m_withPairs = value;
    Q_EMIT withPairsChanged();
}

int LessonPickerModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_lessons.size());
}

QVariant LessonPickerModel::data(const QModelIndex &index, int role) const
{
    // Refuses an index beyond the current rows, which keeps the unchecked subscript below in
    // range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const CourseLessonDTO &lesson = m_lessons[static_cast<size_t>(index.row())];
    switch (role) {
    case LessonNoRole:
        return lesson.lessonNo;
    case TitleLineRole:
        return course::pickerTitle(lesson);
    case SubtitleRole:
        return course::pickerSubtitle(lesson);
    case CountsLineRole:
        return course::countsLine(lesson);
    case ReviewBlockRole:
        return lesson.isReviewBlock;
    case AccessibleLabelRole:
        return course::pickerAccessibleLabel(lesson);
    default:
        return {};
    }
}

QHash<int, QByteArray> LessonPickerModel::roleNames() const
{
    return {{LessonNoRole, "lessonNo"},       {TitleLineRole, "titleLine"},
            {SubtitleRole, "subtitle"},       {CountsLineRole, "countsLine"},
            {ReviewBlockRole, "reviewBlock"}, {AccessibleLabelRole, "accessibleLabel"}};
}

void LessonPickerModel::open()
{
    // Must be raised before load() reads it, or an older load would carry the same number and
    // publish too.
    ++m_generation;
    setLessons({});
    setPicking(0);
    setFailed(false);
    setWithPairs(true);
    // The coroutine runs at once up to its first wait and continues after this task object is
    // gone, so the result needs no owner.
    [[maybe_unused]] auto task = load();
}

void LessonPickerModel::close()
{
    // Outdates a running load as well as a running pick.
    ++m_generation;
    setPicking(0);
    setFailed(false);
}

void LessonPickerModel::pick(qint64 lessonNo)
{
    // Also true after an empty deck, until retry() or dismissAlert() resets the number.
    if (m_picking != 0)
        return;
    [[maybe_unused]] auto task = build(lessonNo);
}

void LessonPickerModel::retry()
{
    // Read first, because the number must return to 0 before pick() accepts a lesson again.
    const qint64 lessonNo = m_picking;
    setFailed(false);
    if (lessonNo == 0)
        return;
    setPicking(0);
    pick(lessonNo);
}

void LessonPickerModel::dismissAlert()
{
    setFailed(false);
    setPicking(0);
}

QCoro::Task<void> LessonPickerModel::load()
{
    // The model may be destroyed during the wait, so this guard is tested before any member is
    // touched.
    QPointer<LessonPickerModel> self(this);
    QPointer<AppModel> model = m_model;
    const quint64 generation = m_generation;
    setLoading(true);
    std::optional<std::vector<CourseLessonDTO>> fetched;
    if (model) {
        auto fetching = course::fetchLessons(model->api(), model->courseId(m_level));
        fetched = co_await fetching;
    }
    // Leaving before setLoading(false) keeps an older load from ending the loading state of a
    // newer one.
    if (!self || generation != m_generation)
        co_return;
    setLessons(fetched && !fetched->empty() ? std::move(*fetched) : course::placeholderLessons());
    setLoading(false);
}

QCoro::Task<void> LessonPickerModel::build(qint64 lessonNo)
{
    QPointer<LessonPickerModel> self(this);
    QPointer<AppModel> model = m_model;
    const quint64 generation = m_generation;
    setPicking(lessonNo);
    QList<Card> cards;
    if (model) {
        auto building = model->lessonDeck(m_level, lessonNo, m_withPairs);
        cards = co_await building;
    }
    // The last test catches what the generation does not: dismissAlert() resets the number without
    // raising it. If lesson 3 is building, the alert is dismissed and lesson 4 picked, the deck of
    // 3 finds 4 here and is dropped.
    if (!self || generation != m_generation || m_picking != lessonNo)
        co_return;
    if (cards.isEmpty()) {
        // The picking number stays set, so the rows remain blocked and retry() knows the lesson.
        setFailed(true);
        co_return;
    }
    // A receiver may destroy the model, hence the check of self after each signal.
    Q_EMIT picked(lessonNo, CardDeck(std::move(cards)));
    if (!self)
        co_return;
    Q_EMIT dismissed();
    if (self)
        setPicking(0);
}

void LessonPickerModel::setLessons(std::vector<CourseLessonDTO> lessons)
{
    beginResetModel();
    m_lessons = std::move(lessons);
    endResetModel();
}

void LessonPickerModel::setLoading(bool value)
{
    if (m_loading == value)
        return;
    m_loading = value;
    Q_EMIT loadingChanged();
}

void LessonPickerModel::setPicking(qint64 lessonNo)
{
    if (m_picking == lessonNo)
        return;
    m_picking = lessonNo;
    Q_EMIT pickingChanged();
}

void LessonPickerModel::setFailed(bool value)
{
    if (m_failed == value)
        return;
    m_failed = value;
    Q_EMIT failedChanged();
}

} // namespace tanviro
