/*
 * Runs the dashboard's refresh and holds the figures, the shown skill and the deck to study. A
 * refresh reads the cached cards, gathers glosses, counts the statistics, then lets the exam, day
 * and friends parts follow in turn. Each refresh takes a number and stops after an await once a
 * newer one has begun. Selecting a skill only recounts over the kept glosses. Row getters compute
 * from m_stats on each call, so setStats is the one place that replaces it and signals.
 */
#include "stats/stats_model.h"

#include "api/tanviro_api.h"
#include "async/free_elsewhere.h"
#include "platform/time/clock.h"
#include "state/app_model.h"
#include "stats/stats_days.h"
#include "stats/stats_exams.h"
#include "stats/stats_friends.h"
#include "stats/stats_goal.h"
#include "stats/stats_page_rules.h"
#include "stats/stats_rules.h"
#include "stats/stats_sidebar_rows.h"
#include "stores/review_cache.h"
#include "stores/streak_store.h"

#include <QCoro/QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <functional>

namespace tanviro {

// The parts are made in the order the header declares them, and m_days must come before m_goal,
// whose constructor connects to days(). The refresh lambda can hold a plain this because the
// friends part is a child deleted with the model.
StatsModel::StatsModel(QObject *parent)
    : QObject(parent), m_days(new StatsDays(this)), m_exams(new StatsExams(this)),
      m_friends(new StatsFriends([this] { return refresh(); }, this)), m_sidebar(new StatsSidebarRows(this)),
      m_goal(new StatsGoal(this))
{
    // The overview's key figures mix the statistics with the day counts, so either change must
    // raise overviewChanged.
    connect(this, &StatsModel::statsChanged, this, &StatsModel::overviewChanged);
    connect(m_days, &StatsDays::changed, this, &StatsModel::overviewChanged);
}

StatsModel::~StatsModel() = default;

void StatsModel::setApp(AppModel *app)
{
    if (m_app == app)
        return;
    if (m_app)
        disconnect(m_app, nullptr, this, nullptr);
    m_app = app;
    if (m_app) {
        connect(m_app, &AppModel::selectedLevelChanged, this, [this] {
            Q_EMIT studyTitleChanged();
            [[maybe_unused]] auto task = levelChanged();
        });
    }
    // The parts get the application before appChanged is emitted, so a listener that reads them
    // finds them on the new one.
    m_days->setApp(app);
    m_exams->setApp(app);
    m_friends->setApp(app);
    m_goal->setApp(app);
    Q_EMIT appChanged();
    Q_EMIT studyTitleChanged();
}

int StatsModel::page() const
{
    return static_cast<int>(stats::skillPage(m_selectedSkill));
}

QString StatsModel::headerTitle() const
{
    return stats::skillTitle(m_selectedSkill);
}

QString StatsModel::headerSubtitle() const
{
    return stats::skillSubtitle(m_selectedSkill);
}

bool StatsModel::reviewsGroup() const
{
    return stats::skillPage(m_selectedSkill) == stats::Page::Skill;
}

QString StatsModel::studyTitle() const
{
    return stats::studyTitle(m_selectedSkill, m_app ? m_app->selectedLevel() : QString());
}

void StatsModel::setSkillSearch(const QString &text)
{
    if (m_skillSearch == text)
        return;
    m_skillSearch = text;
    Q_EMIT explorerChanged();
}

void StatsModel::setSkillStateFilter(int state)
{
    // Every negative value means no filter, so -1 and -5 are the same and both read back as -1.
    const std::optional<int> filter = state < 0 ? std::nullopt : std::optional<int>(state);
    if (m_skillStateFilter == filter)
        return;
    m_skillStateFilter = filter;
    Q_EMIT explorerChanged();
}

int StatsModel::learnedPercent() const
{
    return stats::percent(m_stats.learned, m_stats.total);
}

int StatsModel::accuracyPercent() const
{
    return stats::ratePercent(m_stats.accuracy);
}

QVariantList StatsModel::coverage() const
{
    return stats::variants(stats::coverageRows(m_stats));
}

QVariantList StatsModel::stateRows() const
{
    return stats::variants(stats::stateRows(m_stats));
}

QVariantList StatsModel::learnedLevels() const
{
    return stats::variants(stats::learnedLevels(m_stats));
}

QVariantList StatsModel::forecastBars() const
{
    return stats::variants(
        stats::forecastBars(m_stats.dueForecast, m_app ? m_app->clock().now() : QDateTime()));
}

int StatsModel::forecastTotal() const
{
    int sum = 0;
    // Negative counts add nothing: 3, -1 and 4 give 7. forecastPeak likewise starts from 0, giving
    // 4 here and 0 for an empty forecast.
    for (int count : m_stats.dueForecast)
        sum += std::max(count, 0);
    return sum;
}

int StatsModel::forecastPeak() const
{
    int peak = 0;
    for (int count : m_stats.dueForecast)
        peak = std::max(peak, count);
    return peak;
}

QString StatsModel::weakReviewTitle() const
{
    return stats::weakReviewTitle(m_stats.weakItems.size());
}

QVariantList StatsModel::weakRows() const
{
    return stats::variants(stats::weakRows(m_stats.weakItems));
}

std::optional<QString> StatsModel::filter() const
{
    return stats::skillFilter(m_selectedSkill);
}

void StatsModel::setStats(ProgressStats stats)
{
    // The figures hold a listing of the whole vault.
    freeElsewhere(std::exchange(m_stats, std::move(stats)));
    Q_EMIT statsChanged();
}

// Its own Running spans both steps: the count goes to 1 here, to 2 during the refresh and back to
// 0 at the end, so loading does not flicker between the deck and the figures.
QCoro::Task<void> StatsModel::startUp()
{
    QPointer<StatsModel> self(this);
    QPointer<AppModel> app = m_app;
    if (!app)
        co_return;
    // Loading until the figures come: the deck's load comes first.
    const Running running(this);
    if (stats::startUpLoadsDeck(app->dueQueue().cards())) {
        auto loading = app->loadDeck();
        co_await loading;
        if (!self)
            co_return;
    }
    auto refreshing = refresh();
    co_await refreshing;
}

QCoro::Task<void> StatsModel::levelChanged()
{
    QPointer<StatsModel> self(this);
    QPointer<AppModel> app = m_app;
    if (!app)
        co_return;
    auto loading = app->loadDeck();
    co_await loading;
    // The object must be tested before refresh is called on it; refresh tests the application
    // itself.
    if (!self)
        co_return;
    auto refreshing = self->refresh();
    co_await refreshing;
}

// Only the step from 0 to 1 signals, and in the destructor only the step from 1 to 0, so
// overlapping work shows as one loading period.
StatsModel::Running::Running(StatsModel *counted) : model(counted)
{
    if (++model->m_running == 1)
        Q_EMIT model->loadingChanged();
}

StatsModel::Running::~Running()
{
    // The coroutine holding this may end after the model is deleted, so the QPointer is tested
    // before the count is touched.
    if (model && --model->m_running == 0)
        Q_EMIT model->loadingChanged();
}

QCoro::Task<void> StatsModel::refresh()
{
    QPointer<StatsModel> self(this);
    QPointer<AppModel> app = m_app;
    if (!app)
        co_return;
    // Starting a refresh is what overtakes the earlier ones: if number 1 is waiting when number 2
    // starts, m_refreshes is 2 and number 1 stops at its next check without writing.
    const quint64 mine = ++m_refreshes;
    // Whether no refresh began after this one (the parts check it after their reads too).
    const std::function<bool()> newest = [self, app, mine] {
        return self && app && self->m_refreshes == mine;
    };
    const Running running(this);

    auto reading = app->reviewCache().allCards();
    QList<Card> cached = co_await reading;
    if (!newest())
        co_return;
    // The glosses are gathered, and the cards freed, off the GUI thread.
    auto gathering = QtConcurrent::run([cards = std::move(cached)] { return stats::glossMap(cards); });
    GlossMaps glossMap = co_await gathering;
    if (!newest())
        co_return;
    auto counting = app->progressStats(glossMap, filter());
    ProgressStats figures = co_await counting;
    if (!newest())
        co_return;
    // Glosses and statistics are replaced with no await between them, so a later restat counts
    // over the glosses that belong to the latest figures.
    freeElsewhere(std::exchange(m_glossMap, std::move(glossMap)));
    setStats(std::move(figures));

    auto examining = m_exams->load(newest);
    const bool examsRead = co_await examining;
    // False means the exam load was overtaken or its objects are gone, so the remaining steps are
    // left to the newer refresh.
    if (!examsRead)
        co_return;
    // The day lists are reread before the report below, which sends their count for today.
    m_days->reread();

    // Everything above works signed out; the report and the friends' figures need the e-mail as
    // user id.
    if (!app->user() || app->user()->email.isEmpty())
        co_return;
    const QString userId = app->user()->email;
    const QString today = app->streak().dayKey(app->clock().now());
    try {
        auto reporting = app->api().statsDaily(userId, today, m_days->todayCount());
        co_await reporting;
    } catch (...) {
        // The report is best effort; the friends' figures are asked for still.
    }
    if (!newest())
        co_return;
    auto befriending = m_friends->load(userId, newest);
    co_await befriending;
}

void StatsModel::show()
{
    [[maybe_unused]] auto task = startUp();
}

void StatsModel::requestRefresh()
{
    [[maybe_unused]] auto task = refresh();
}

void StatsModel::selectSkill(const QString &skill)
{
    // The filter and search belong to the skill being left. All three fields are set before the
    // first signal, so no listener sees the new skill with the old filter.
    m_selectedSkill = skill;
    m_skillStateFilter.reset();
    m_skillSearch.clear();
    Q_EMIT skillChanged();
    Q_EMIT studyTitleChanged();
    Q_EMIT explorerChanged();
    [[maybe_unused]] auto task = restat();
}

// Reuses m_glossMap, so a change of skill neither rereads the cached cards nor gathers the glosses
// again.
QCoro::Task<void> StatsModel::restat()
{
    QPointer<StatsModel> self(this);
    if (!m_app)
        co_return;
    const Running running(this);
    // The vault's thread takes the requests in turn, so the last skill's
    // figures come last.
    auto counting = m_app->progressStats(m_glossMap, filter(), true);
    ProgressStats figures = co_await counting;
    if (self)
        setStats(std::move(figures));
}

void StatsModel::holdDeck(QList<Card> cards)
{
    m_weakDeck = std::move(cards);
    Q_EMIT weakDeckChanged();
}

void StatsModel::reviewWeak()
{
    if (m_loadingWeakDeck || !m_app)
        return;
    [[maybe_unused]] auto task = prepareWeakDeck();
}

QCoro::Task<void> StatsModel::prepareWeakDeck()
{
    QPointer<StatsModel> self(this);
    // Set before the first await, so reviewWeak already turns away a second press when this call
    // returns to it.
    m_loadingWeakDeck = true;
    Q_EMIT loadingWeakDeckChanged();
    auto preparing = m_app->weakDeck(m_stats.weakItems);
    QList<Card> cards = co_await preparing;
    if (!self)
        co_return;
    // An empty result holds no deck, since a held one would open the study screen with nothing to
    // study; a deck already held then stays. The deck is set before the loading flag is cleared.
    if (!cards.isEmpty())
        holdDeck(std::move(cards));
    m_loadingWeakDeck = false;
    Q_EMIT loadingWeakDeckChanged();
}

void StatsModel::reviewGroup()
{
    // A skill that stands for no single card kind gives no value here, and nothing is held.
    const std::optional<CardKind> kind = stats::skillKind(m_selectedSkill);
    if (!m_app || !kind)
        return;
    QList<Card> cards = stats::cardsOfKind(m_app->dueQueue().ordered(m_app->clock().now()), *kind);
    if (!cards.isEmpty())
        holdDeck(std::move(cards));
}

void StatsModel::clearWeakDeck()
{
    // Leaving without a held deck raises no signal.
    if (!m_weakDeck)
        return;
    m_weakDeck.reset();
    Q_EMIT weakDeckChanged();
}

QVariantList StatsModel::overviewKpis() const
{
    stats::StreakFigures figures;
    if (m_app) {
        const StreakStore &streak = m_app->streak();
        // The values are matched by position: streak, today's count, daily goal, freezes. Without
        // an application the figures keep their defaults.
        figures = {streak.streak(), m_days->todayCount(), streak.dailyGoal(), streak.freezes()};
    }
    return stats::variants(stats::overviewKpis(m_stats, figures));
}

QVariantList StatsModel::skillKpis() const
{
    return stats::variants(stats::skillKpis(m_stats));
}

QVariantList StatsModel::weakKpis() const
{
    return stats::variants(stats::weakKpis(m_stats));
}

} // namespace tanviro
