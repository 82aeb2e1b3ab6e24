#pragma once

#include "course/course_catalog.h"
#include "records/courses.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace tanviro {

class AppModel;
class LessonListModel;

// The lesson list of one level: the level's course books (its catalog) and
// the lessons of its chosen book, or 25 placeholder lessons when the book
// has none or the service cannot be reached. A stored book choice is pruned
// only when the service's book list lacks it. Loads may overlap (a chip tap
// during a load): only the latest publishes, so the book chosen last shows.
// GUI thread only; loads that outlive the page touch nothing.
class LessonListPageModel : public CourseCatalog
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("state/app_model.h")
    Q_MOC_INCLUDE("course/lesson_list_model.h")
    Q_PROPERTY(tanviro::AppModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QString level READ level WRITE setLevel NOTIFY levelChanged)
    Q_PROPERTY(QString title READ title NOTIFY levelChanged)
    Q_PROPERTY(tanviro::LessonListModel *lessons READ lessons CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(int bookCount READ bookCount NOTIFY coursesChanged)

public:
    explicit LessonListPageModel(QObject *parent = nullptr);
    ~LessonListPageModel() override;

    AppModel *model() const { return m_model; }
    void setModel(AppModel *model);
    const QString &level() const { return m_level; }
    void setLevel(const QString &level);
    // "JLPT <level>".
    QString title() const;
    LessonListModel *lessons() const { return m_lessons; }
    bool loading() const { return m_loading; }
    int bookCount() const { return static_cast<int>(courses().size()); }

    // The page is shown: the books, then the lessons.
    Q_INVOKABLE void appear();
    // A book chip: stores the choice and loads that book's lessons.
    Q_INVOKABLE void chooseBook(const QString &courseId);

    // The steps of the calls above, awaitable by tests.
    QCoro::Task<void> loadBooks();
    QCoro::Task<void> load();

Q_SIGNALS:
    void modelChanged();
    void levelChanged();
    void loadingChanged();

private:
    QCoro::Task<void> appearance();
    void setLoading(bool value);

    QPointer<AppModel> m_model;
    QString m_level;
    LessonListModel *m_lessons = nullptr;
    bool m_loading = true;
    quint64 m_booksGeneration = 0;   // only the latest book list publishes
    quint64 m_lessonsGeneration = 0; // only the latest lesson list publishes
};

} // namespace tanviro
