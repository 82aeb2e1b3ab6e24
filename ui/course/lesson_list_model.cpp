/*
 * Presents lessons as a flat list filtered by a query. m_rows holds positions in m_lessons, and
 * data() goes through it to reach a lesson, so the two must always change in step. New lessons
 * reset the whole model, a new query goes through moveToRows() to edit rows in place, and a new
 * selection only refreshes the marks.
 */
#include "course/lesson_list_model.h"

#include "course/lesson_rules.h"

namespace tanviro {

LessonListModel::LessonListModel(QObject *parent) : QAbstractListModel(parent) {}

void LessonListModel::setLessons(std::vector<CourseLessonDTO> lessons)
{
    const int before = count();
    // The rows are recomputed inside the same reset because old positions could point past the end
    // of the new lessons.
    beginResetModel();
    m_lessons = std::move(lessons);
    m_rows = course::matchingLessons(m_lessons, m_query);
    endResetModel();
    if (count() != before)
        Q_EMIT countChanged();
}

void LessonListModel::setQuery(const QString &query)
{
    if (m_query == query)
        return;
    m_query = query;
    moveToRows(course::matchingLessons(m_lessons, m_query));
}

// Going from {0, 2, 3} to {1, 3}: 0 is removed, 1 is inserted before 2, 2 is removed, and 3 stays.
// Both lists must ascend without duplicates, or the comparisons would misjudge which rows leave.
void LessonListModel::moveToRows(const QList<qsizetype> &rows)
{
    const int before = count();
    // Both lists ascend: walk them together, removing the rows that leave
    // and inserting the rows that enter at the place they take.
    int row = 0;
    qsizetype next = 0;
    while (row < m_rows.size() || next < rows.size()) {
        // The end of `rows` is tested before rows[next] is read; once it is reached, all remaining
        // old rows leave.
        const bool leaving = row < m_rows.size() && (next == rows.size() || m_rows[row] < rows[next]);
        if (leaving) {
            int last = row;
            while (last + 1 < m_rows.size() && (next == rows.size() || m_rows[last + 1] < rows[next]))
                ++last;
            beginRemoveRows({}, row, last);
            // `row` stays put, since the rows behind the removed run move up into its place.
            m_rows.remove(row, last - row + 1);
            endRemoveRows();
            continue;
        }
        // A row that isn't leaving implies that next is still within `rows`, so it can be read
        // here.
        const bool entering = row == m_rows.size() || rows[next] < m_rows[row];
        if (entering) {
            qsizetype end = next + 1;
            while (end < rows.size() && (row == m_rows.size() || rows[end] < m_rows[row]))
                ++end;
            // Qt expects an inclusive last row, hence the minus one: two entering rows at row 3
            // are announced as 3 to 4.
            beginInsertRows({}, row, row + static_cast<int>(end - next) - 1);
            for (qsizetype i = next; i < end; ++i)
                m_rows.insert(row + static_cast<int>(i - next), rows[i]);
            endInsertRows();
            row += static_cast<int>(end - next);
            next = end;
            continue;
        }
        ++row; // the row stays
        ++next;
    }
    if (count() != before)
        Q_EMIT countChanged();
}

void LessonListModel::setSelectedLessonNo(qint64 lessonNo)
{
    if (m_selectedLessonNo == lessonNo)
        return;
    m_selectedLessonNo = lessonNo;
    // A selection can change the done mark on many rows, so the whole range is announced. An empty
    // list has no valid index to announce.
    if (count() > 0)
        Q_EMIT dataChanged(index(0), index(count() - 1), {SelectedRole, DoneRole});
}

int LessonListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant LessonListModel::data(const QModelIndex &index, int role) const
{
    // Rejects rows out of range before m_rows is indexed.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const CourseLessonDTO &lesson = m_lessons[static_cast<size_t>(m_rows[index.row()])];
    switch (role) {
    case LessonNoRole:
        return lesson.lessonNo;
    case Qt::DisplayRole:
    case ColumnTitleRole:
        return course::columnTitle(lesson);
    case ListTitleRole:
        return course::listTitle(lesson);
    case CountsLineRole:
        return course::countsLine(lesson);
    case ReviewBlockRole:
        return lesson.isReviewBlock;
    case SelectedRole:
        return lesson.lessonNo == m_selectedLessonNo;
    case DoneRole:
        // Done follows from the number alone: with lesson 5 selected, lessons 1 to 4 are done and
        // 5 is not.
        return lesson.lessonNo < m_selectedLessonNo;
    case AccessibleLabelRole:
        return course::listAccessibleLabel(lesson);
    case AccessibleHintRole:
        return course::listAccessibleHint(lesson);
    case AppearIndexRole:
        return course::appearanceIndex(lesson.lessonNo);
    default:
        return {};
    }
}

QHash<int, QByteArray> LessonListModel::roleNames() const
{
    // QML delegates bind to these names, so renaming one here breaks them.
    return {{LessonNoRole, "lessonNo"},
            {ColumnTitleRole, "columnTitle"},
            {ListTitleRole, "listTitle"},
            {CountsLineRole, "countsLine"},
            {ReviewBlockRole, "reviewBlock"},
            {SelectedRole, "selected"},
            {DoneRole, "done"},
            {AccessibleLabelRole, "accessibleLabel"},
            {AccessibleHintRole, "accessibleHint"},
            {AppearIndexRole, "appearIndex"}};
}

} // namespace tanviro
