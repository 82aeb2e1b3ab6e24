#pragma once

#include "course/course_catalog.h"
#include "records/courses.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace tanviro {

class AppModel;
class LessonListModel;

// The course section's state: the course books (loaded when the screen comes
// on screen) with one summary per level, the lessons of the selected level's
// chosen book (loaded then and again at every change of level or book
// choice), the selected lesson and the lesson search; from them the states
// and statistics of the five levels on the roadmap, the lesson column's
// texts and the lesson the detail pane displays with its progress ring.
//
// A stored book choice is pruned only when the service's course list lacks
// it, never after a failed request. Loads may overlap: only the latest
// publishes, and `loadingMacLessons` turns false when the latest ends.
// GUI thread only; loads that outlive the screen touch nothing.
class CourseScreenModel : public CourseCatalog
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("state/app_model.h")
    Q_MOC_INCLUDE("course/lesson_list_model.h")
    Q_PROPERTY(tanviro::AppModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(tanviro::LessonListModel *lessons READ lessons CONSTANT)
    Q_PROPERTY(QString lessonSearch READ lessonSearch WRITE setLessonSearch NOTIFY lessonSearchChanged)
    Q_PROPERTY(qint64 selectedLessonNo READ selectedLessonNo WRITE setSelectedLessonNo NOTIFY
                   selectedLessonNoChanged)
    Q_PROPERTY(bool loadingMacLessons READ loadingMacLessons NOTIFY loadingMacLessonsChanged)
    Q_PROPERTY(QStringList levels READ levels CONSTANT)
    Q_PROPERTY(QStringList levelDescriptions READ levelDescriptions CONSTANT)
    // Level texts of the selected level.
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY levelChanged)
    Q_PROPERTY(QList<int> levelStates READ levelStates NOTIFY levelChanged)
    Q_PROPERTY(QString levelDescription READ levelDescription NOTIFY levelChanged)
    Q_PROPERTY(QString curriculumTitle READ curriculumTitle NOTIFY levelChanged)
    Q_PROPERTY(QString footerText READ footerText NOTIFY levelChanged)
    // Per level: the statistics line its card shows under its state (empty: none).
    Q_PROPERTY(QStringList levelStatLines READ levelStatLines NOTIFY statLinesChanged)
    Q_PROPERTY(QString lessonCountText READ lessonCountText NOTIFY lessonCountChanged)
    // The detail pane.
    Q_PROPERTY(PaneMode paneMode READ paneMode NOTIFY paneChanged)
    Q_PROPERTY(qint64 displayedLessonNo READ displayedLessonNo NOTIFY paneChanged)
    Q_PROPERTY(QString bannerCapsule READ bannerCapsule NOTIFY paneChanged)
    Q_PROPERTY(QString bannerTitle READ bannerTitle NOTIFY paneChanged)
    Q_PROPERTY(QString goalLine READ goalLine NOTIFY paneChanged)
    Q_PROPERTY(double ringFraction READ ringFraction NOTIFY paneChanged)
    Q_PROPERTY(QString percentText READ percentText NOTIFY paneChanged)
    Q_PROPERTY(QString ringCaption READ ringCaption NOTIFY paneChanged)
    Q_PROPERTY(QString workspaceIdentity READ workspaceIdentity NOTIFY paneChanged)

public:
    enum LevelState { Passed, Learning, Upcoming };
    Q_ENUM(LevelState)
    // What the detail pane shows: a lesson, the first load, or the roadmap.
    enum PaneMode { LessonPane, LoadingPane, RoadmapPane };
    Q_ENUM(PaneMode)

    explicit CourseScreenModel(QObject *parent = nullptr);
    ~CourseScreenModel() override;

    AppModel *model() const { return m_model; }
    void setModel(AppModel *model);
    LessonListModel *lessons() const { return m_lessons; }
    const QString &lessonSearch() const { return m_lessonSearch; }
    void setLessonSearch(const QString &text);
    qint64 selectedLessonNo() const { return m_selectedLessonNo; }
    void setSelectedLessonNo(qint64 lessonNo);
    bool loadingMacLessons() const { return m_loadingMacLessons; }
    const std::vector<CourseLessonDTO> &macLessons() const { return m_macLessons; }
    const QMap<QString, CourseSummaryDTO> &summaries() const { return m_summaries; }

    static QStringList levels();
    static QStringList levelDescriptions();
    int currentIndex() const { return m_level.currentIndex; }
    const QList<int> &levelStates() const { return m_level.states; }
    const QString &levelDescription() const { return m_level.description; }
    const QString &curriculumTitle() const { return m_level.curriculumTitle; }
    const QString &footerText() const { return m_level.footerText; }
    const QStringList &levelStatLines() const { return m_statLines; }
    const QString &lessonCountText() const { return m_lessonCountText; }

    PaneMode paneMode() const { return m_pane.mode; }
    qint64 displayedLessonNo() const { return m_pane.lessonNo; }
    const QString &bannerCapsule() const { return m_pane.capsule; }
    const QString &bannerTitle() const { return m_pane.title; }
    const QString &goalLine() const { return m_pane.goalLine; }
    double ringFraction() const { return m_pane.ringFraction; }
    const QString &percentText() const { return m_pane.percentText; }
    const QString &ringCaption() const { return m_pane.ringCaption; }
    const QString &workspaceIdentity() const { return m_pane.workspaceIdentity; }

    // The screen came on screen: loads the course books (pruning a stale
    // choice of the selected level), then the lessons.
    Q_INVOKABLE void appear();
    // A book chip: stores the choice for the level (the lessons follow).
    Q_INVOKABLE void chooseBook(const QString &courseId, const QString &level);

    // The steps of appear(), awaitable by tests.
    QCoro::Task<void> appearance();
    QCoro::Task<void> loadMacLessons();

Q_SIGNALS:
    void modelChanged();
    void lessonSearchChanged();
    void selectedLessonNoChanged();
    void loadingMacLessonsChanged();
    void levelChanged();
    void statLinesChanged();
    void lessonCountChanged();
    void paneChanged();

private:
    // The texts that follow the selected level.
    struct LevelTexts
    {
        int currentIndex = 0;
        QList<int> states;
        QString description;
        QString curriculumTitle;
        QString footerText;
        friend bool operator==(const LevelTexts &, const LevelTexts &) = default;
    };
    // What the detail pane shows.
    struct Pane
    {
        PaneMode mode = LoadingPane;
        qint64 lessonNo = 0;
        QString capsule;
        QString title;
        QString goalLine;
        double ringFraction = 0;
        QString percentText;
        QString ringCaption;
        QString workspaceIdentity;
        friend bool operator==(const Pane &, const Pane &) = default;
    };

    QString selectedLevel() const;
    void setLoadingMacLessons(bool value);
    void publishCourses(std::vector<CourseSummaryDTO> courses);
    void publishLessons(std::vector<CourseLessonDTO> lessons);
    void reloadLessons();
    // Works every derived value out again and notifies the groups that changed.
    void refresh();
    LevelTexts levelTexts() const;
    QStringList statLines() const;
    Pane pane() const;

    QPointer<AppModel> m_model;
    LessonListModel *m_lessons = nullptr;
    QMap<QString, CourseSummaryDTO> m_summaries;
    std::vector<CourseLessonDTO> m_macLessons;
    qint64 m_selectedLessonNo = 1;
    QString m_lessonSearch;
    bool m_loadingMacLessons = true;
    LevelTexts m_level;
    QStringList m_statLines;
    QString m_lessonCountText;
    Pane m_pane;
    quint64 m_coursesGeneration = 0; // only the latest course list publishes
    quint64 m_lessonsGeneration = 0; // only the latest lesson list publishes
};

} // namespace tanviro
