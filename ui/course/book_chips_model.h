#pragma once

#include "records/courses.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace tanviro {

class AppModel;
class CourseCatalog;

// The book chips of one level: the level's books among the catalog's
// courses, each with its label, whether it is the level's chosen book and
// the matching accessibility hint. The marks follow the learner's choice at
// once, before any lessons reload. The chips only show; the screen decides
// what a tap does. GUI thread only.
class BookChipsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("state/app_model.h")
    Q_MOC_INCLUDE("course/course_catalog.h")
    Q_PROPERTY(tanviro::AppModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(tanviro::CourseCatalog *catalog READ catalog WRITE setCatalog NOTIFY catalogChanged)
    Q_PROPERTY(QString level READ level WRITE setLevel NOTIFY levelChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        BookIdRole = Qt::UserRole + 1,
        LabelRole,
        SelectedRole,
        HintRole,
    };
    Q_ENUM(Role)

    explicit BookChipsModel(QObject *parent = nullptr);

    AppModel *model() const { return m_model; }
    void setModel(AppModel *model);
    CourseCatalog *catalog() const { return m_catalog; }
    void setCatalog(CourseCatalog *catalog);
    const QString &level() const { return m_level; }
    void setLevel(const QString &level);
    int count() const { return static_cast<int>(m_books.size()); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void modelChanged();
    void catalogChanged();
    void levelChanged();
    void countChanged();

private:
    void rebuild();
    void remark();
    bool isSelected(const CourseSummaryDTO &book) const;

    QPointer<AppModel> m_model;
    QPointer<CourseCatalog> m_catalog;
    QString m_level;
    std::vector<CourseSummaryDTO> m_books;
};

} // namespace tanviro
