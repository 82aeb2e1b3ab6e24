#include "stats/stats_model.h"

#include "api/tanviro_api.h"
#include "platform/time/clock.h"
#include "state/app_model.h"
#include "stats/stats_page_rules.h"
#include "stats/stats_rules.h"
#include "stores/exam_history.h"
#include "stores/review_cache.h"
#include "stores/streak_store.h"
#include "stores/wrong_answer_book.h"
#include "study/streak_follow.h"

namespace tanviro {

namespace {

constexpr int statsHeatmapSpan = 84;
constexpr const char *statsExamLevels[] = {"N5", "N4", "N3", "N2", "N1"};

// A failed request gives the empty value.
template <typename T> QCoro::Task<T> statsOrEmpty(QCoro::Task<T> request)
{
    try {
        co_return co_await request;
    } catch (...) {
        co_return T{};
    }
}

} // namespace

StatsModel::StatsModel(QObject *parent) : QObject(parent)
{
    connect(this, &StatsModel::statsChanged, this, &StatsModel::overviewChanged);
    connect(this, &StatsModel::daysChanged, this, &StatsModel::overviewChanged);
    connect(this, &StatsModel::examsChanged, this, &StatsModel::examPageChanged);
    connect(this, &StatsModel::studyTitleChanged, this, &StatsModel::examPageChanged);
    connect(this, &StatsModel::statsChanged, this, &StatsModel::sidebarChanged);
    connect(this, &StatsModel::examsChanged, this, &StatsModel::sidebarChanged);
    connect(this, &StatsModel::socialChanged, this, &StatsModel::sidebarChanged);
    connect(this, &StatsModel::skillChanged, this, &StatsModel::sidebarChanged);
}

StatsModel::~StatsModel() = default;

void StatsModel::setApp(AppModel *app)
{
    if (m_app == app)
        return;
    if (m_app)
        disconnect(&m_app->wrongBook(), nullptr, this, nullptr);
    study::followStreak(m_app.data(), app, this, &StatsModel::daysChanged);
    m_app = app;
    if (m_app) {
        connect(m_app, &AppModel::selectedLevelChanged, this, [this] {
            Q_EMIT studyTitleChanged();
            [[maybe_unused]] auto task = levelChanged();
        });
        connect(m_app, &AppModel::userChanged, this, &StatsModel::socialChanged);
        connect(&m_app->wrongBook(), &WrongAnswerBook::entriesChanged, this, &StatsModel::examPageChanged);
    }
    Q_EMIT appChanged();
    Q_EMIT studyTitleChanged();
    Q_EMIT daysChanged();
    Q_EMIT socialChanged();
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

void StatsModel::setPeriodDays(int days)
{
    if (m_periodDays == days || days < 0)
        return;
    m_periodDays = days;
    Q_EMIT periodDaysChanged();
    Q_EMIT daysChanged();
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

QVariantList StatsModel::weakRows() const
{
    return stats::variants(stats::weakRows(m_stats.weakItems));
}

QList<QPair<QString, int>> StatsModel::dayCounts(int days) const
{
    if (!m_app)
        return {};
    return m_app->streak().dailyCounts(days, m_app->clock().now());
}

int StatsModel::todayCount() const
{
    return m_app ? m_app->streak().todayCount() : 0;
}

QVariantList StatsModel::activityBars() const
{
    return stats::variants(stats::activityBars(dayCounts(m_periodDays)));
}

int StatsModel::activitySpacing() const
{
    return stats::activitySpacing(m_periodDays);
}

int StatsModel::activityTotal() const
{
    return stats::activitySums(dayCounts(m_periodDays)).total;
}

QString StatsModel::activityAverage() const
{
    const double average = stats::activitySums(dayCounts(m_periodDays)).average;
    return tr("Avg %1 cards/day").arg(QString::number(average, 'f', 1));
}

QVariantList StatsModel::heatCells() const
{
    return stats::variants(stats::heatmapCells(dayCounts(statsHeatmapSpan)));
}

int StatsModel::heatTotal() const
{
    return stats::activitySums(dayCounts(statsHeatmapSpan)).total;
}

QVariantList StatsModel::heatLegend() const
{
    return stats::variants(stats::heatmapLegend());
}

QVariantList StatsModel::examColumns() const
{
    return stats::variants(stats::examColumns(m_examBest));
}

std::optional<QString> StatsModel::filter() const
{
    return stats::skillFilter(m_selectedSkill);
}

void StatsModel::setStats(ProgressStats stats)
{
    m_stats = std::move(stats);
    Q_EMIT statsChanged();
}

QCoro::Task<void> StatsModel::startUp()
{
    QPointer<StatsModel> self(this);
    QPointer<AppModel> app = m_app;
    if (!app)
        co_return;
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
    if (!self)
        co_return;
    auto refreshing = self->refresh();
    co_await refreshing;
}

QCoro::Task<void> StatsModel::refresh()
{
    QPointer<StatsModel> self(this);
    QPointer<AppModel> app = m_app;
    if (!app)
        co_return;
    const quint64 mine = ++m_refreshes;
    const auto newest = [&] { return self && app && self->m_refreshes == mine; };
    ++m_running;
    if (m_running == 1)
        Q_EMIT loadingChanged();
    struct Done
    {
        QPointer<StatsModel> model;
        ~Done()
        {
            if (model && --model->m_running == 0)
                Q_EMIT model->loadingChanged();
        }
    } done{self};

    auto reading = app->reviewCache().allCards();
    const QList<Card> cached = co_await reading;
    if (!newest())
        co_return;
    m_glossMap = stats::glossMap(cached);
    setStats(app->progressStats(m_glossMap, filter()));

    QList<QPair<QString, int>> best;
    for (const char *level : statsExamLevels) {
        auto asking = app->examHistory().bestPercent(QLatin1String(level));
        const std::optional<qint64> percent = co_await asking;
        if (!newest())
            co_return;
        if (percent)
            best.append({QLatin1String(level), static_cast<int>(*percent)});
    }
    m_examBest = best;
    auto listing = app->examHistory().recent(examRecentCount);
    QList<ExamResult> recent = co_await listing;
    if (!newest())
        co_return;
    m_examRecent = std::move(recent);
    Q_EMIT examsChanged();
    Q_EMIT daysChanged();

    if (!app->user() || app->user()->email.isEmpty())
        co_return;
    const QString userId = app->user()->email;
    const QString today = app->streak().dayKey(app->clock().now());
    try {
        auto reporting = app->api().statsDaily(userId, today, app->streak().todayCount());
        co_await reporting;
    } catch (...) {
        // The report is best effort; the friends' figures are asked for still.
    }
    if (!newest())
        co_return;

    auto invite = statsOrEmpty(app->api().friendsInvite(userId));
    auto weekly = statsOrEmpty(app->api().friendsWeekly(userId));
    auto challenges = statsOrEmpty(app->api().challengesList(userId));
    QString code = co_await invite;
    if (!newest())
        co_return;
    m_inviteCode = std::move(code);
    Q_EMIT socialChanged();
    std::vector<WeeklyRankEntryDTO> board = co_await weekly;
    if (!newest())
        co_return;
    m_weeklyBoard = std::move(board);
    Q_EMIT socialChanged();
    std::vector<ChallengeEntryDTO> list = co_await challenges;
    if (!newest())
        co_return;
    m_challenges = std::move(list);
    Q_EMIT socialChanged();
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
    m_selectedSkill = skill;
    m_skillStateFilter.reset();
    m_skillSearch.clear();
    Q_EMIT skillChanged();
    Q_EMIT studyTitleChanged();
    Q_EMIT explorerChanged();
    if (m_app)
        setStats(m_app->progressStats(m_glossMap, filter()));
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
    m_loadingWeakDeck = true;
    Q_EMIT loadingWeakDeckChanged();
    auto preparing = m_app->weakDeck(m_stats.weakItems);
    QList<Card> cards = co_await preparing;
    if (!self)
        co_return;
    if (!cards.isEmpty())
        holdDeck(std::move(cards));
    m_loadingWeakDeck = false;
    Q_EMIT loadingWeakDeckChanged();
}

void StatsModel::reviewGroup()
{
    const std::optional<CardKind> kind = stats::skillKind(m_selectedSkill);
    if (!m_app || !kind)
        return;
    QList<Card> cards = stats::cardsOfKind(m_app->dueQueue().ordered(m_app->clock().now()), *kind);
    if (!cards.isEmpty())
        holdDeck(std::move(cards));
}

void StatsModel::clearWeakDeck()
{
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
        figures = {streak.streak(), streak.todayCount(), streak.dailyGoal(), streak.freezes()};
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

QVariantList StatsModel::examKpis() const
{
    const QString level = m_app ? m_app->selectedLevel() : QString();
    const int wrong = m_app ? m_app->wrongBook().count(level) : 0;
    return stats::variants(stats::examKpis(examCount(), m_examBest, level, wrong));
}

QVariantList StatsModel::examRows() const
{
    return stats::variants(stats::examRows(m_examRecent));
}

QVariantList StatsModel::rangeRows() const
{
    return stats::variants(stats::rangeRows(dayCounts(statsHeatmapSpan), m_periodDays));
}

QVariantList StatsModel::skillLinks() const
{
    return stats::variants(
        stats::skillLinks(m_stats, examCount(), static_cast<int>(m_weeklyBoard.size()), m_selectedSkill));
}

QString StatsModel::goalTitle() const
{
    return tr("JLPT %1 goal").arg(m_app ? m_app->selectedLevel() : QString());
}

double StatsModel::goalShare() const
{
    return stats::goalShare(learnedPercent());
}

int StatsModel::dailyGoal() const
{
    return m_app ? m_app->streak().dailyGoal() : 0;
}

void StatsModel::setDailyGoal(int goal)
{
    if (m_app)
        m_app->streak().setDailyGoal(goal);
}

void StatsModel::setFriendCodeInput(const QString &text)
{
    if (m_friendCodeInput == text)
        return;
    m_friendCodeInput = text;
    Q_EMIT friendCodeInputChanged();
}

void StatsModel::setSocialMessage(const QString &text)
{
    if (m_socialMessage == text)
        return;
    m_socialMessage = text;
    Q_EMIT socialMessageChanged();
}

QVariantList StatsModel::leaderRows() const
{
    return stats::variants(stats::leaderRows(m_weeklyBoard, userId(), m_challenging));
}

QVariantList StatsModel::challengeRows() const
{
    return stats::variants(stats::challengeRows(m_challenges));
}

QString StatsModel::userId() const
{
    return m_app && m_app->user() ? m_app->user()->email : QString();
}

void StatsModel::addFriend()
{
    const QString code = stats::friendCode(m_friendCodeInput);
    const QString user = userId();
    if (user.isEmpty() || !stats::sendableFriendCode(code)) {
        setSocialMessage(tr("Enter a valid 6-character invite code."));
        return;
    }
    [[maybe_unused]] auto task = runAddFriend(user, code);
}

QCoro::Task<void> StatsModel::runAddFriend(QString userId, QString code)
{
    QPointer<StatsModel> self(this);
    std::optional<FriendEntryDTO> added;
    try {
        auto accepting = m_app->api().friendsAccept(userId, code);
        added = co_await accepting;
    } catch (...) {
        // A failed call reads as a code the service does not know.
    }
    if (!self)
        co_return;
    if (!added) {
        setSocialMessage(tr("Friend code not found."));
        co_return;
    }
    setSocialMessage(tr("Now friends with %1!").arg(added->name));
    setFriendCodeInput(QString());
    auto refreshing = refresh();
    co_await refreshing;
}

void StatsModel::challenge(const QString &friendId, const QString &name)
{
    const QString user = userId();
    if (user.isEmpty() || m_challenging.contains(friendId))
        return;
    m_challenging.insert(friendId);
    Q_EMIT socialChanged();
    [[maybe_unused]] auto task = runChallenge(user, friendId, name);
}

QCoro::Task<void> StatsModel::runChallenge(QString userId, QString friendId, QString name)
{
    QPointer<StatsModel> self(this);
    bool sent = true;
    try {
        auto creating = m_app->api().challengeCreate(userId, friendId, 7);
        co_await creating;
    } catch (...) {
        sent = false;
    }
    if (!self)
        co_return;
    setSocialMessage(sent ? tr("7-day challenge sent to %1!").arg(name) : tr("Couldn't send the challenge."));
    auto refreshing = refresh();
    co_await refreshing;
    if (!self)
        co_return;
    m_challenging.remove(friendId);
    Q_EMIT socialChanged();
}

void StatsModel::respond(qint64 challengeId, bool accept)
{
    const QString user = userId();
    if (!m_app)
        return;
    [[maybe_unused]] auto task = runRespond(user, challengeId, accept);
}

QCoro::Task<void> StatsModel::runRespond(QString userId, qint64 challengeId, bool accept)
{
    QPointer<StatsModel> self(this);
    try {
        auto responding = m_app->api().challengeRespond(userId, challengeId, accept);
        co_await responding;
    } catch (...) {
        // The refreshed list shows whether the answer was taken.
    }
    if (!self)
        co_return;
    auto refreshing = refresh();
    co_await refreshing;
}

} // namespace tanviro
