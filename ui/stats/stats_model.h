#pragma once

#include "course/card_deck.h"
#include "records/social.h"
#include "state/progress_stats.h"
#include "stores/exam_result.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

namespace tanviro {

class AppModel;

// The Progress dashboard's state: the statistics every card reads, their
// refresh from the stores and the service, the skill shown, and the deck held
// for study. One per dashboard page; GUI thread only.
class StatsModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("state/app_model.h")
    Q_PROPERTY(tanviro::AppModel *app READ app WRITE setApp NOTIFY appChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QString selectedSkill READ selectedSkill NOTIFY skillChanged)
    Q_PROPERTY(int page READ page NOTIFY skillChanged)
    Q_PROPERTY(QString headerTitle READ headerTitle NOTIFY skillChanged)
    Q_PROPERTY(QString headerSubtitle READ headerSubtitle NOTIFY skillChanged)
    Q_PROPERTY(bool reviewsGroup READ reviewsGroup NOTIFY skillChanged)
    Q_PROPERTY(QString studyTitle READ studyTitle NOTIFY studyTitleChanged)
    Q_PROPERTY(int periodDays READ periodDays WRITE setPeriodDays NOTIFY periodDaysChanged)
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

    // The day counters.
    Q_PROPERTY(int todayCount READ todayCount NOTIFY daysChanged)
    Q_PROPERTY(QVariantList activityBars READ activityBars NOTIFY daysChanged)
    Q_PROPERTY(int activitySpacing READ activitySpacing NOTIFY daysChanged)
    Q_PROPERTY(int activityTotal READ activityTotal NOTIFY daysChanged)
    Q_PROPERTY(QString activityAverage READ activityAverage NOTIFY daysChanged)
    Q_PROPERTY(QVariantList heatCells READ heatCells NOTIFY daysChanged)
    Q_PROPERTY(int heatTotal READ heatTotal NOTIFY daysChanged)
    Q_PROPERTY(QVariantList heatLegend READ heatLegend CONSTANT)

    Q_PROPERTY(QVariantList examColumns READ examColumns NOTIFY examsChanged)
    Q_PROPERTY(int examCount READ examCount NOTIFY examsChanged)
    Q_PROPERTY(QString inviteCode READ inviteCode NOTIFY socialChanged)

    // The pages' key figures and the exam history.
    Q_PROPERTY(QVariantList overviewKpis READ overviewKpis NOTIFY overviewChanged)
    Q_PROPERTY(QVariantList skillKpis READ skillKpis NOTIFY statsChanged)
    Q_PROPERTY(QVariantList weakKpis READ weakKpis NOTIFY statsChanged)
    Q_PROPERTY(QVariantList examKpis READ examKpis NOTIFY examPageChanged)
    Q_PROPERTY(QVariantList examRows READ examRows NOTIFY examsChanged)

    // The sidebar: time ranges, skills and the goal panel.
    Q_PROPERTY(QVariantList rangeRows READ rangeRows NOTIFY daysChanged)
    Q_PROPERTY(QVariantList skillLinks READ skillLinks NOTIFY sidebarChanged)
    Q_PROPERTY(QString goalTitle READ goalTitle NOTIFY studyTitleChanged)
    Q_PROPERTY(double goalShare READ goalShare NOTIFY statsChanged)
    Q_PROPERTY(int dailyGoal READ dailyGoal WRITE setDailyGoal NOTIFY daysChanged)

    // The friends card.
    Q_PROPERTY(
        QString friendCodeInput READ friendCodeInput WRITE setFriendCodeInput NOTIFY friendCodeInputChanged)
    Q_PROPERTY(QString socialMessage READ socialMessage NOTIFY socialMessageChanged)
    Q_PROPERTY(QVariantList leaderRows READ leaderRows NOTIFY socialChanged)
    Q_PROPERTY(QVariantList challengeRows READ challengeRows NOTIFY socialChanged)

    // The deck held for study; the page pushes the study screen while one is held.
    Q_PROPERTY(bool holdsDeck READ holdsDeck NOTIFY weakDeckChanged)
    Q_PROPERTY(tanviro::CardDeck weakDeck READ weakDeck NOTIFY weakDeckChanged)
    Q_PROPERTY(bool loadingWeakDeck READ loadingWeakDeck NOTIFY loadingWeakDeckChanged)

public:
    // The pages of the skills (`page`).
    enum Page { Overview, Skill, Weak, Exam, Social };
    Q_ENUM(Page)
    static constexpr int examRecentCount = 15;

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
    int periodDays() const { return m_periodDays; }
    void setPeriodDays(int days);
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

    int todayCount() const;
    QVariantList activityBars() const;
    int activitySpacing() const;
    int activityTotal() const;
    QString activityAverage() const;
    QVariantList heatCells() const;
    int heatTotal() const;
    QVariantList heatLegend() const;

    const GlossMaps &cachedGlossMap() const { return m_glossMap; }
    const QList<QPair<QString, int>> &examBest() const { return m_examBest; }
    const QList<ExamResult> &examRecent() const { return m_examRecent; }
    QVariantList examColumns() const;
    int examCount() const { return static_cast<int>(m_examRecent.size()); }
    const QString &inviteCode() const { return m_inviteCode; }
    const std::vector<WeeklyRankEntryDTO> &weeklyBoard() const { return m_weeklyBoard; }
    const std::vector<ChallengeEntryDTO> &challenges() const { return m_challenges; }

    QVariantList overviewKpis() const;
    QVariantList skillKpis() const;
    QVariantList weakKpis() const;
    QVariantList examKpis() const;
    QVariantList examRows() const;
    QVariantList rangeRows() const;
    QVariantList skillLinks() const;
    QString goalTitle() const;
    double goalShare() const;
    int dailyGoal() const;
    // Stores the goal in the streak store, which saves it at once.
    void setDailyGoal(int goal);

    const QString &friendCodeInput() const { return m_friendCodeInput; }
    void setFriendCodeInput(const QString &text);
    // Empty until the first friend or challenge action.
    const QString &socialMessage() const { return m_socialMessage; }
    QVariantList leaderRows() const;
    QVariantList challengeRows() const;
    // The user id of the friends calls: the signed-in e-mail, else empty.
    QString userId() const;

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

    // The friends card's actions; each refreshes the dashboard after its call
    // (adding a friend only when it worked). A challenge to a friend while one
    // to them is under way (with its refresh) does nothing.
    Q_INVOKABLE void addFriend();
    Q_INVOKABLE void challenge(const QString &friendId, const QString &name);
    Q_INVOKABLE void respond(qint64 challengeId, bool accept);

Q_SIGNALS:
    void appChanged();
    void loadingChanged();
    void skillChanged();
    void studyTitleChanged();
    void periodDaysChanged();
    void explorerChanged();
    void statsChanged();
    void daysChanged();
    void examsChanged();
    void socialChanged();
    void overviewChanged();
    void examPageChanged();
    void sidebarChanged();
    void friendCodeInputChanged();
    void socialMessageChanged();
    void weakDeckChanged();
    void loadingWeakDeckChanged();

private:
    QList<QPair<QString, int>> dayCounts(int days) const;
    std::optional<QString> filter() const;
    void setStats(ProgressStats stats);
    void holdDeck(QList<Card> cards);
    QCoro::Task<void> levelChanged();
    QCoro::Task<void> prepareWeakDeck();
    void setSocialMessage(const QString &text);
    QCoro::Task<void> runAddFriend(QString userId, QString code);
    QCoro::Task<void> runChallenge(QString userId, QString friendId, QString name);
    QCoro::Task<void> runRespond(QString userId, qint64 challengeId, bool accept);

    QPointer<AppModel> m_app;
    ProgressStats m_stats;
    GlossMaps m_glossMap;
    QList<QPair<QString, int>> m_examBest;
    QList<ExamResult> m_examRecent;
    QString m_inviteCode;
    std::vector<WeeklyRankEntryDTO> m_weeklyBoard;
    std::vector<ChallengeEntryDTO> m_challenges;
    QString m_friendCodeInput;
    QString m_socialMessage;
    QSet<QString> m_challenging; // friends a challenge is under way to
    std::optional<QList<Card>> m_weakDeck;
    bool m_loadingWeakDeck = false;
    int m_periodDays = 14;
    QString m_selectedSkill = QStringLiteral("all");
    std::optional<int> m_skillStateFilter;
    QString m_skillSearch;
    quint64 m_refreshes = 0; // the newest refresh's number
    int m_running = 0;
};

} // namespace tanviro
