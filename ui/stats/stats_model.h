#pragma once

#include "course/card_deck.h"
#include "state/progress_stats.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tanviro {

class AppModel;
class StatsDays;
class StatsExams;
class StatsFriends;
class StatsGoal;
class StatsSidebarRows;

// The Progress dashboard's state: the statistics every card reads and their
// refresh from the stores and the service, the skill shown with its header
// and explorer filter, and the deck held for study. The day lists, the exam
// figures, the friends card, the sidebar's lists and the goal panel are its
// parts, one object each. One per dashboard page; GUI thread only.
class StatsModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("state/app_model.h")
    Q_MOC_INCLUDE("stats/stats_days.h")
    Q_MOC_INCLUDE("stats/stats_exams.h")
    Q_MOC_INCLUDE("stats/stats_friends.h")
    Q_MOC_INCLUDE("stats/stats_goal.h")
    Q_MOC_INCLUDE("stats/stats_sidebar_rows.h")
    Q_PROPERTY(tanviro::AppModel *app READ app WRITE setApp NOTIFY appChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QString selectedSkill READ selectedSkill NOTIFY skillChanged)
    Q_PROPERTY(int page READ page NOTIFY skillChanged)
    Q_PROPERTY(QString headerTitle READ headerTitle NOTIFY skillChanged)
    Q_PROPERTY(QString headerSubtitle READ headerSubtitle NOTIFY skillChanged)
    Q_PROPERTY(bool reviewsGroup READ reviewsGroup NOTIFY skillChanged)
    Q_PROPERTY(QString studyTitle READ studyTitle NOTIFY studyTitleChanged)
    Q_PROPERTY(QString skillSearch READ skillSearch WRITE setSkillSearch NOTIFY explorerChanged)
    Q_PROPERTY(int skillStateFilter READ skillStateFilter WRITE setSkillStateFilter NOTIFY explorerChanged)

    // The statistics and the cards' rows over them.
    Q_PROPERTY(int total READ total NOTIFY statsChanged)
    Q_PROPERTY(int learned READ learned NOTIFY statsChanged)
    Q_PROPERTY(int dueNow READ dueNow NOTIFY statsChanged)
    Q_PROPERTY(int learnedPercent READ learnedPercent NOTIFY statsChanged)
    Q_PROPERTY(int accuracyPercent READ accuracyPercent NOTIFY statsChanged)
    Q_PROPERTY(QVariantList coverage READ coverage NOTIFY statsChanged)
    Q_PROPERTY(QVariantList stateRows READ stateRows NOTIFY statsChanged)
    Q_PROPERTY(QVariantList learnedLevels READ learnedLevels NOTIFY statsChanged)
    Q_PROPERTY(QVariantList forecastBars READ forecastBars NOTIFY statsChanged)
    Q_PROPERTY(int forecastToday READ forecastToday NOTIFY statsChanged)
    Q_PROPERTY(int forecastTotal READ forecastTotal NOTIFY statsChanged)
    Q_PROPERTY(int forecastPeak READ forecastPeak NOTIFY statsChanged)
    Q_PROPERTY(QVariantList weakRows READ weakRows NOTIFY statsChanged)
    Q_PROPERTY(int weakCount READ weakCount NOTIFY statsChanged)
    // The weak-items card's review button ("Review 7 weak items").
    Q_PROPERTY(QString weakReviewTitle READ weakReviewTitle NOTIFY statsChanged)

    // The pages' key figures over the statistics.
    Q_PROPERTY(QVariantList overviewKpis READ overviewKpis NOTIFY overviewChanged)
    Q_PROPERTY(QVariantList skillKpis READ skillKpis NOTIFY statsChanged)
    Q_PROPERTY(QVariantList weakKpis READ weakKpis NOTIFY statsChanged)

    // The dashboard's parts.
    Q_PROPERTY(tanviro::StatsDays *days READ days CONSTANT)
    Q_PROPERTY(tanviro::StatsExams *exams READ exams CONSTANT)
    Q_PROPERTY(tanviro::StatsFriends *friends READ friends CONSTANT)
    Q_PROPERTY(tanviro::StatsSidebarRows *sidebar READ sidebar CONSTANT)
    Q_PROPERTY(tanviro::StatsGoal *goal READ goal CONSTANT)

    // The deck held for study; the page pushes the study screen while one is held.
    Q_PROPERTY(bool holdsDeck READ holdsDeck NOTIFY weakDeckChanged)
    Q_PROPERTY(tanviro::CardDeck weakDeck READ weakDeck NOTIFY weakDeckChanged)
    Q_PROPERTY(bool loadingWeakDeck READ loadingWeakDeck NOTIFY loadingWeakDeckChanged)

public:
    // The pages of the skills (`page`).
    enum Page { Overview, Skill, Weak, Exam, Social };
    Q_ENUM(Page)

    explicit StatsModel(QObject *parent = nullptr);
    ~StatsModel() override;

    AppModel *app() const { return m_app; }
    void setApp(AppModel *app);
    bool loading() const { return m_running > 0; }
    const QString &selectedSkill() const { return m_selectedSkill; }
    int page() const;
    QString headerTitle() const;
    QString headerSubtitle() const;
    bool reviewsGroup() const;
    QString studyTitle() const;
    const QString &skillSearch() const { return m_skillSearch; }
    void setSkillSearch(const QString &text);
    int skillStateFilter() const { return m_skillStateFilter.value_or(-1); } // -1: none
    void setSkillStateFilter(int state);

    const ProgressStats &stats() const { return m_stats; }
    int total() const { return m_stats.total; }
    int learned() const { return m_stats.learned; }
    int dueNow() const { return m_stats.dueNow; }
    int learnedPercent() const;
    int accuracyPercent() const;
    QVariantList coverage() const;
    QVariantList stateRows() const;
    QVariantList learnedLevels() const;
    QVariantList forecastBars() const;
    int forecastToday() const { return m_stats.dueForecast.value(0, 0); }
    int forecastTotal() const;
    int forecastPeak() const;
    QVariantList weakRows() const;
    int weakCount() const { return static_cast<int>(m_stats.weakItems.size()); }
    QString weakReviewTitle() const;
    const GlossMaps &cachedGlossMap() const { return m_glossMap; }

    QVariantList overviewKpis() const;
    QVariantList skillKpis() const;
    QVariantList weakKpis() const;

    StatsDays *days() const { return m_days; }
    StatsExams *exams() const { return m_exams; }
    StatsFriends *friends() const { return m_friends; }
    StatsSidebarRows *sidebar() const { return m_sidebar; }
    StatsGoal *goal() const { return m_goal; }

    bool holdsDeck() const { return m_weakDeck.has_value(); }
    CardDeck weakDeck() const { return CardDeck(m_weakDeck.value_or(QList<Card>())); }
    bool loadingWeakDeck() const { return m_loadingWeakDeck; }

    // Loads the deck first when it lacks kanji or grammar cards, then refreshes.
    QCoro::Task<void> startUp();
    // Reloads the statistics, the exam results and, signed in, the friends'
    // figures; never fails. A refresh started later wins every field.
    QCoro::Task<void> refresh();

    // The page's entry points.
    Q_INVOKABLE void show();
    Q_INVOKABLE void requestRefresh();
    Q_INVOKABLE void selectSkill(const QString &skill);
    // Holds the weak items as a deck; a press while one is prepared does nothing.
    Q_INVOKABLE void reviewWeak();
    // Holds the deck's cards of the shown skill's kind, in study order.
    Q_INVOKABLE void reviewGroup();
    // The study screen was left.
    Q_INVOKABLE void clearWeakDeck();

Q_SIGNALS:
    void appChanged();
    void loadingChanged();
    void skillChanged();
    void studyTitleChanged();
    void explorerChanged();
    void statsChanged();
    void overviewChanged();
    void weakDeckChanged();
    void loadingWeakDeckChanged();

private:
    std::optional<QString> filter() const;
    void setStats(ProgressStats stats);
    void holdDeck(QList<Card> cards);
    // The statistics of the shown skill over the kept glosses.
    QCoro::Task<void> restat();
    QCoro::Task<void> levelChanged();
    QCoro::Task<void> prepareWeakDeck();

    QPointer<AppModel> m_app;
    StatsDays *m_days;
    StatsExams *m_exams;
    StatsFriends *m_friends;
    StatsSidebarRows *m_sidebar;
    StatsGoal *m_goal;
    ProgressStats m_stats;
    GlossMaps m_glossMap;
    std::optional<QList<Card>> m_weakDeck;
    bool m_loadingWeakDeck = false;
    QString m_selectedSkill = QStringLiteral("all");
    std::optional<int> m_skillStateFilter;
    QString m_skillSearch;
    quint64 m_refreshes = 0; // the newest refresh's number
    // The refreshes and skill counts under way: `loading` while there is one.
    // A Running counts one from its making to its end.
    int m_running = 0;
    struct Running
    {
        explicit Running(StatsModel *model);
        ~Running();
        Running(const Running &) = delete;
        Running &operator=(const Running &) = delete;
        QPointer<StatsModel> model;
    };
};

} // namespace tanviro
