/*
 * Keeps one level's books as list rows and follows two sources that change at different times. A
 * new catalog list or level goes through rebuild(), which filters the courses and resets the rows.
 * A new book choice goes through remark(), which leaves the rows alone and only asks views to read
 * the selection roles again. Labels and marks are worked out in data() at each read, so the stored
 * rows hold nothing that a changed choice could make stale.
 */
#include "course/book_chips_model.h"

#include "course/course_catalog.h"
#include "course/course_rules.h"
#include "state/app_model.h"

#include <QCoreApplication>

namespace tanviro {

BookChipsModel::BookChipsModel(QObject *parent) : QAbstractListModel(parent) {}

void BookChipsModel::setModel(AppModel *model)
{
    if (m_model == model)
        return;
    // Without this, a replaced model that lives on would still trigger remark().
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (m_model)
        connect(m_model, &AppModel::courseChoiceChanged, this, &BookChipsModel::remark);
    remark();
    Q_EMIT modelChanged();
}

void BookChipsModel::setCatalog(CourseCatalog *catalog)
{
    if (m_catalog == catalog)
        return;
    if (m_catalog)
        disconnect(m_catalog, nullptr, this, nullptr);
    m_catalog = catalog;
    if (m_catalog)
        connect(m_catalog, &CourseCatalog::coursesChanged, this, &BookChipsModel::rebuild);
    rebuild();
    Q_EMIT catalogChanged();
}

void BookChipsModel::setLevel(const QString &level)
{
    if (m_level == level)
        return;
    m_level = level;
    rebuild();
    Q_EMIT levelChanged();
}

void BookChipsModel::rebuild()
{
    std::vector<CourseSummaryDTO> books =
        m_catalog ? course::bookSet(m_catalog->courses(), m_level) : std::vector<CourseSummaryDTO>();
    // A reset makes views drop and rebuild their delegates, so an unchanged list stops here.
    if (books == m_books)
        return;
    // Taken before the move, because count() reads m_books. Going from three books to three others
    // resets the rows without countChanged.
    const int before = count();
    beginResetModel();
    m_books = std::move(books);
    endResetModel();
    if (count() != before)
        Q_EMIT countChanged();
}

void BookChipsModel::remark()
{
    // An empty list has no valid index(0) to report; with three books the range is rows 0 to 2.
    if (count() > 0)
        Q_EMIT dataChanged(index(0), index(count() - 1), {SelectedRole, HintRole});
}

bool BookChipsModel::isSelected(const CourseSummaryDTO &book) const
{
    return m_model && m_model->courseId(m_level) == book.id;
}

int BookChipsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant BookChipsModel::data(const QModelIndex &index, int role) const
{
    // Guarantees a row within m_books, since the vector access below does no range check.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const CourseSummaryDTO &book = m_books[static_cast<size_t>(index.row())];
    switch (role) {
    case BookIdRole:
        return book.id;
    case Qt::DisplayRole:
    case LabelRole:
        return course::bookLabel(book, m_level);
    case SelectedRole:
        return isSelected(book);
    case HintRole:
        return isSelected(book) ? QCoreApplication::translate("Course", "Selected book")
                                : QCoreApplication::translate("Course", "Switch to this book");
    default:
        return {};
    }
}

QHash<int, QByteArray> BookChipsModel::roleNames() const
{
    return {{BookIdRole, "bookId"}, {LabelRole, "label"}, {SelectedRole, "selected"}, {HintRole, "hint"}};
}

} // namespace tanviro
