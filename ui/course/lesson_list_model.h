#pragma once

#include "records/courses.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace tanviro {

// The lessons of a book as rows, narrowed by a search query, with the
// selected lesson and the lessons before it (done) marked. Its owner sets
// the lessons, the query and the selection. A new query removes and inserts
// only the rows that leave or enter, so the rows that stay keep their
// delegates; a new selection only changes the marks. GUI thread only.
class LessonListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the course screens' models.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        LessonNoRole = Qt::UserRole + 1,
        ColumnTitleRole,
        ListTitleRole,
        CountsLineRole,
        ReviewBlockRole,
        SelectedRole,
        DoneRole,
        AccessibleLabelRole,
        AccessibleHintRole,
        AppearIndexRole,
    };
    Q_ENUM(Role)

    explicit LessonListModel(QObject *parent = nullptr);

    const std::vector<CourseLessonDTO> &lessons() const { return m_lessons; }
    // Replaces the lessons; the query and the selection stay.
    void setLessons(std::vector<CourseLessonDTO> lessons);
    // The query as searchQuery made it.
    void setQuery(const QString &query);
    void setSelectedLessonNo(qint64 lessonNo);

    int count() const { return static_cast<int>(m_rows.size()); }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    // Moves the rows to `rows` (positions in m_lessons, ascending) by
    // removals and insertions.
    void moveToRows(const QList<qsizetype> &rows);

    std::vector<CourseLessonDTO> m_lessons;
    QList<qsizetype> m_rows; // positions in m_lessons, in list order
    QString m_query;
    qint64 m_selectedLessonNo = 0;
};

} // namespace tanviro
