/*
 * Keeps the friend code, weekly ranking and challenges, and runs the card's actions against the
 * service. Each action starts a coroutine that makes its call, reports through the social message
 * where it has something to say, and then runs the refresh given at construction, which brings the
 * new figures back in through load. Coroutines hold a QPointer to the object and test it after an
 * await before touching a member. The user id is taken before the first await, so a later sign-out
 * does not change whose call it is.
 */
#include "stats/stats_friends.h"

#include "api/tanviro_api.h"
#include "state/app_model.h"
#include "stats/stats_page_rules.h"
#include "stats/stats_rules.h"

namespace tanviro {

namespace {

// A failed request gives the empty value.
template <typename T> QCoro::Task<T> statsOrEmpty(QCoro::Task<T> request)
{
    // Catching here lets load await three requests without one failure ending the others. The
    // request is a by-value parameter, so it lives in this coroutine's frame until it is done.
    try {
        co_return co_await request;
    } catch (...) {
        co_return T{};
    }
}

} // namespace

StatsFriends::StatsFriends(Refresh refresh, QObject *parent) : QObject(parent), m_refresh(std::move(refresh))
{}

void StatsFriends::setApp(AppModel *app)
{
    if (m_app == app)
        return;
    if (m_app)
        disconnect(m_app, nullptr, this, nullptr);
    m_app = app;
    if (m_app)
        connect(m_app, &AppModel::userChanged, this, &StatsFriends::changed);
    Q_EMIT changed();
}

void StatsFriends::setFriendCodeInput(const QString &text)
{
    // An unchanged text raises no signal, which keeps a two-way binding with the input field from
    // looping.
    if (m_friendCodeInput == text)
        return;
    m_friendCodeInput = text;
    Q_EMIT friendCodeInputChanged();
}

void StatsFriends::setSocialMessage(const QString &text)
{
    if (m_socialMessage == text)
        return;
    m_socialMessage = text;
    Q_EMIT socialMessageChanged();
}

QVariantList StatsFriends::leaderRows() const
{
    // The rows depend on m_challenging as well as on the board, so whoever changes that set must
    // emit changed.
    return stats::variants(stats::leaderRows(m_weeklyBoard, userId(), m_challenging));
}

QVariantList StatsFriends::challengeRows() const
{
    return stats::variants(stats::challengeRows(m_challenges));
}

QString StatsFriends::userId() const
{
    return m_app && m_app->user() ? m_app->user()->email : QString();
}

QCoro::Task<void> StatsFriends::load(QString userId, std::function<bool()> current)
{
    QPointer<StatsFriends> self(this);
    QPointer<AppModel> app = m_app;
    const auto kept = [&] { return self && app && current(); };
    if (!app)
        co_return;
    // QCoro tasks start when they are made, so all three requests are under way before the first
    // await. Awaiting them one by one only fixes the order in which the results are kept: a
    // challenge list that arrives first waits for the code and the ranking.
    auto invite = statsOrEmpty(app->api().friendsInvite(userId));
    auto weekly = statsOrEmpty(app->api().friendsWeekly(userId));
    auto challenges = statsOrEmpty(app->api().challengesList(userId));
    QString code = co_await invite;
    if (!kept())
        co_return;
    // A failed request arrives as an empty value and replaces what was kept before.
    m_inviteCode = std::move(code);
    Q_EMIT changed();
    std::vector<WeeklyRankEntryDTO> board = co_await weekly;
    if (!kept())
        co_return;
    m_weeklyBoard = std::move(board);
    Q_EMIT changed();
    std::vector<ChallengeEntryDTO> list = co_await challenges;
    if (!kept())
        co_return;
    m_challenges = std::move(list);
    Q_EMIT changed();
}

void StatsFriends::addFriend()
{
    const QString code = stats::friendCode(m_friendCodeInput);
    const QString user = userId();
    if (user.isEmpty() || !stats::sendableFriendCode(code)) {
        setSocialMessage(stats::tr(QT_TRANSLATE_NOOP("StatsPage", "Enter a valid 6-character invite code.")));
        return;
    }
    // The handle can be dropped because a QCoro task runs on to its end without it.
    [[maybe_unused]] auto task = runAddFriend(user, code);
}

QCoro::Task<void> StatsFriends::runAddFriend(QString userId, QString code)
{
    QPointer<StatsFriends> self(this);
    std::optional<FriendEntryDTO> added;
    try {
        // m_app is set here: addFriend requires a user id, which is empty without an application,
        // and the coroutine runs up to its first await within that call.
        auto accepting = m_app->api().friendsAccept(userId, code);
        added = co_await accepting;
    } catch (...) {
        // A failed call reads as a code the service does not know.
    }
    if (!self)
        co_return;
    if (!added) {
        setSocialMessage(stats::tr(QT_TRANSLATE_NOOP("StatsPage", "Friend code not found.")));
        co_return;
    }
    setSocialMessage(stats::tr(QT_TRANSLATE_NOOP("StatsPage", "Now friends with %1!")).arg(added->name));
    // The input is cleared only on success, so a refused code stays in the field to be corrected.
    setFriendCodeInput(QString());
    auto refreshing = m_refresh();
    co_await refreshing;
}

void StatsFriends::challenge(const QString &friendId, const QString &name)
{
    const QString user = userId();
    if (user.isEmpty() || m_challenging.contains(friendId))
        return;
    // Marked before the call starts, so a second press for the same friend returns early, while
    // other friends can still be challenged.
    m_challenging.insert(friendId);
    Q_EMIT changed();
    [[maybe_unused]] auto task = runChallenge(user, friendId, name);
}

QCoro::Task<void> StatsFriends::runChallenge(QString userId, QString friendId, QString name)
{
    QPointer<StatsFriends> self(this);
    bool sent = true;
    try {
        auto creating = m_app->api().challengeCreate(userId, friendId, 7);
        co_await creating;
    } catch (...) {
        sent = false;
    }
    if (!self)
        co_return;
    setSocialMessage(sent ? stats::tr(QT_TRANSLATE_NOOP("StatsPage", "7-day challenge sent to %1!")).arg(name)
                          : stats::tr(QT_TRANSLATE_NOOP("StatsPage", "Couldn't send the challenge.")));
    auto refreshing = m_refresh();
    co_await refreshing;
    if (!self)
        co_return;
    // The mark is taken off only after the refresh, and on failure too, so the friend can be
    // challenged again. The object is tested once more above because the refresh is another await.
    m_challenging.remove(friendId);
    Q_EMIT changed();
}

void StatsFriends::respond(qint64 challengeId, bool accept)
{
    const QString user = userId();
    if (!m_app)
        return;
    [[maybe_unused]] auto task = runRespond(user, challengeId, accept);
}

QCoro::Task<void> StatsFriends::runRespond(QString userId, qint64 challengeId, bool accept)
{
    QPointer<StatsFriends> self(this);
    try {
        auto responding = m_app->api().challengeRespond(userId, challengeId, accept);
        co_await responding;
    } catch (...) {
        // The refreshed list shows whether the answer was taken.
    }
    // Success and failure go the same way from here, and no social message is set for an answer.
    if (!self)
        co_return;
    auto refreshing = m_refresh();
    co_await refreshing;
}

} // namespace tanviro
