// Two devices against the local service program: device A (the application
// state in this process, with its own vault) registers, studies while the
// service is down and syncs after it restarts; device B (the same state in
// the second-device program, with a vault of its own) signs in and must find
// A's progress. A second sign-in of a provider account signs A out.

#include "a_phone.h"
#include "api/api_error.h"
#include "api/tanviro_api.h"
#include "api/testing/await_outcome.h"
#include "holding_relay.h"
#include "holding_session_vault.h"
#include "platform/account/session_vault.h"
#include "platform/files/app_paths.h"
#include "platform/files/settings_store.h"
#include "platform/testing/file_size_limit.h"
#include "platform/time/clock.h"
#include "service_process.h"
#include "state/app_model.h"
#include "stores/exam_history.h"
#include "stores/learner_test_support.h"
#include "stores/review_cache.h"
#include "stores/saved_items_store.h"
#include "stores/streak_store.h"
#include "stores/study_store.h"
#include "stores/sync_store.h"
#include "stores/wrong_answer_book.h"
#include "vault_states.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tanviro::e2e {
namespace {

using namespace std::chrono_literals;

const QString password = QStringLiteral("secret1");
// What the sign-in screen shows after another device took the session over.
const QString replacedNotice = QString::fromUtf8("Phiên đăng nhập trên thiết bị này đã kết thúc do tài khoản "
                                                 "vừa đăng nhập trên thiết bị khác cùng hệ điều hành.");

void settle(int ms = 50)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

bool waitUntil(const std::function<bool()> &done, int ms = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void run(QCoro::Task<void> task)
{
    QCoro::waitFor(task);
}

// The number of items of the level in the sample content, by file.
qsizetype sampleItemsOf(const QString &level)
{
    qsizetype count = 0;
    for (const char *name : {"vocab.json", "kanji.json", "grammar.json"}) {
        QFile file(QDir(QStringLiteral(TANVIRO_SAMPLE_CONTENT_DIR)).filePath(QString::fromLatin1(name)));
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        for (const nlohmann::json &item : nlohmann::json::parse(file.readAll().toStdString())) {
            const std::string wanted = level.toStdString();
            const bool inLevel = item.contains("levels") ? item["levels"].get<std::vector<std::string>>() ==
                                                               std::vector<std::string>{wanted}
                                                         : item.value("level", std::string()) == wanted;
            count += inLevel ? 1 : 0;
        }
    }
    return count;
}

// What the second-device program reported.
struct DeviceReport
{
    bool signedIn = false;
    QString authError;
    QString syncStatus;
    QMap<QString, VaultItemState> states;
    QMap<QString, MemoryState> deck; // the reviewed cards of its deck, loaded after the sign-in
    QStringList listed;              // every card of that deck
};

// Runs the second device on its data folder: it signs in with the given
// options (--password P or --provider NAME) and reports its vault.
std::optional<DeviceReport> runSecondDevice(const QUrl &api, const QString &dataDir, const QString &email,
                                            const QStringList &signIn)
{
    QProcess device;
    device.start(QStringLiteral(TANVIRO_E2E_DEVICE_BINARY),
                 QStringList{QStringLiteral("--api"), api.toString(), QStringLiteral("--data"), dataDir,
                             QStringLiteral("--email"), email} +
                     signIn);
    if (!device.waitForFinished(30000)) {
        device.kill();
        device.waitForFinished();
        ADD_FAILURE() << "the second device did not finish";
        return std::nullopt;
    }
    if (device.exitStatus() != QProcess::NormalExit || device.exitCode() != 0) {
        ADD_FAILURE() << "the second device failed: " << device.readAllStandardError().toStdString();
        return std::nullopt;
    }
    const nlohmann::json report =
        nlohmann::json::parse(device.readAllStandardOutput().toStdString(), nullptr, false);
    if (report.is_discarded() || !report.is_object()) {
        ADD_FAILURE() << "the second device's report is not JSON";
        return std::nullopt;
    }
    DeviceReport result{report.value("signed_in", false),
                        QString::fromStdString(report.value("auth_error", std::string())),
                        QString::fromStdString(report.value("sync_status", std::string())),
                        statesFromJson(report.value("states", nlohmann::json::array())),
                        {},
                        {}};
    const nlohmann::json deck = report.value("deck", nlohmann::json::object());
    for (const auto &[key, memory] : deck.items())
        result.deck.insert(QString::fromStdString(key), MemoryState::fromJson(memory));
    for (const auto &key : report.value("listed", nlohmann::json::array()))
        result.listed.append(QString::fromStdString(key.get<std::string>()));
    return result;
}

// The same schedule, with the service's and the vault's time and float rounding.
void expectSameStates(const QMap<QString, VaultItemState> &expected,
                      const QMap<QString, VaultItemState> &actual)
{
    EXPECT_EQ(actual.keys(), expected.keys());
    for (const VaultItemState &want : expected) {
        const QString key = want.itemType + QLatin1Char(':') + want.itemKey;
        SCOPED_TRACE(key.toStdString());
        const auto found = actual.constFind(key);
        if (found == actual.cend())
            continue;
        EXPECT_EQ(found->reps, want.reps);
        EXPECT_EQ(found->lapses, want.lapses);
        EXPECT_EQ(found->fsrsState, want.fsrsState);
        EXPECT_NEAR(found->stability, want.stability, 1e-4 * std::max(1.0, want.stability));
        EXPECT_NEAR(found->difficulty, want.difficulty, 1e-4 * std::max(1.0, want.difficulty));
        EXPECT_NEAR(found->dueUnix, want.dueUnix, 1.0);
        ASSERT_TRUE(found->lastReviewUnix && want.lastReviewUnix);
        EXPECT_NEAR(*found->lastReviewUnix, *want.lastReviewUnix, 1.0);
    }
}

// The reps of every card the service holds for the learner, by item key, as a
// phone (a device of another kind, which signs nobody out) pulls them; none
// when the phone could not sign in or pull.
QCoro::Task<std::optional<QMap<QString, qint64>>> pulledByAPhone(QUrl service, QString email)
{
    TanviroAPI api(service);
    try {
        auto signingIn = signInFromAPhone(api, email, password);
        co_await signingIn;
        auto pulling = api.syncPush(pushFromAPhone(email));
        const SyncPushResponse answer = co_await pulling;
        QMap<QString, qint64> reps;
        for (const CardSyncDTO &card : answer.updatedCards)
            reps.insert(card.itemKey, card.reps);
        co_return reps;
    } catch (...) {
        co_return std::nullopt;
    }
}

// Each card has one review in the learner's account on the service, as a
// phone signed in as the learner pulls it.
void expectReviewedOnceThere(const QUrl &service, const QString &email, const QList<Card> &cards)
{
    auto pulling = pulledByAPhone(service, email);
    const auto onTheService = QCoro::waitFor(pulling);
    ASSERT_TRUE(onTheService) << "a phone signed in as " << email.toStdString() << " and pulled";
    for (const Card &card : cards)
        EXPECT_EQ(onTheService->value(card.itemKey), 1) << card.itemKey.toStdString();
}

// Device A: the application state of this process on its own folders, with a
// manual clock (study times, and the sync debounce, move only when told).
class SyncEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    void TearDown() override
    {
        model.reset();
        settle(20);
    }

    QString pathOf(const QString &name) const { return QDir(folder.path()).filePath(name); }

    // `timeout`: how long the client waits for an answer; `restored`: the
    // learner the session vault kept; `vaultName`: how the vault is opened
    // (empty: its file, to read and write).
    AppModel &startDeviceA(const QUrl &base, std::chrono::milliseconds timeout = std::chrono::seconds(60),
                           std::optional<UserDTO> restored = std::nullopt,
                           const QString &vaultName = QString())
    {
        api = std::make_unique<TanviroAPI>(base, nullptr, timeout);
        AppModel::Environment environment{AppPaths::under(pathOf(QStringLiteral("a"))),
                                          settings,
                                          clock,
                                          sessionVault,
                                          std::move(restored),
                                          api.get(),
                                          nullptr,
                                          QStringLiteral("device A")};
        environment.vaultName = vaultName;
        model = std::make_unique<AppModel>(std::move(environment));
        settle();
        return *model;
    }

    // Device A quits, and starts again on the same folders with the learner
    // its session vault kept.
    AppModel &restartDeviceA(const QUrl &base, const QString &vaultName = QString())
    {
        model.reset();
        settle(20);
        auto loading = sessionVault.load();
        return startDeviceA(base, std::chrono::seconds(60), QCoro::waitFor(loading), vaultName);
    }

    // Cards of the deck: the first `count` of the kind's prefix.
    QList<Card> deckCards(const QString &prefix, int count) const
    {
        QList<Card> cards;
        for (const Card &card : model->dueQueue().cards()) {
            if (card.itemKey.startsWith(prefix) && cards.size() < count)
                cards.append(card);
        }
        return cards;
    }

    // The reps of the card in the deck; -1 when the deck lacks it.
    qint64 repsInTheDeck(const QString &itemKey) const
    {
        for (const Card &card : model->dueQueue().cards()) {
            if (card.itemKey == itemKey)
                return card.memory.reps;
        }
        return -1;
    }

    // Grades each card Good, one after the other, and waits until their logs
    // are queued.
    void gradeGood(AppModel &m, const QList<Card> &cards)
    {
        StudyStore study(clock, m.vaultCalls());
        study.onCardRated = [&m](const Card &card, Rating rating) { m.recordReview(card, rating); };
        study.start(cards, StudyStore::Mode::flashcard);
        for (qsizetype i = 0; i < cards.size(); ++i)
            study.rate(Rating::good, clock.now());
        run(m.finishPendingWork());
    }

    // Whether each card has its review here: in the vault, the review cache
    // and the deck.
    void expectReviewedHere(const QList<Card> &cards, const char *when)
    {
        SCOPED_TRACE(when);
        const QMap<QString, VaultItemState> vault = reviewedVaultStates();
        auto reading = model->reviewCache().snapshot();
        const QHash<QString, MemoryState> cached = QCoro::waitFor(reading);
        for (const Card &card : cards) {
            SCOPED_TRACE(card.itemKey.toStdString());
            EXPECT_GT(vault.value(card.itemKey).reps, 0) << "the vault";
            EXPECT_GT(cached.value(card.itemKey).reps, 0) << "the review cache";
            EXPECT_GT(repsInTheDeck(card.itemKey), 0) << "the deck";
        }
    }

    void resetEndsAfterItsLearnerLeft(bool refused);

    QTemporaryDir folder;
    InMemorySettingsStore settings;
    ManualClock clock{QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch(), Qt::UTC).addDays(-3)};
    HoldingSessionVault sessionVault;
    std::unique_ptr<TanviroAPI> api;
    std::unique_ptr<AppModel> model;
};

TEST_F(SyncEndToEnd, ProgressStudiedOfflineReachesASecondDevice)
{
    const QString email = QStringLiteral("An.Nguyen@example.vn");
    const QString database = pathOf(QStringLiteral("service.sqlite"));
    auto service = std::make_unique<ServiceProcess>(database);
    ASSERT_TRUE(service->started());
    const QUrl base = service->baseUrl();
    AppModel &a = startDeviceA(base);

    // Device A registers with the code the service prints, and loads the N5 deck.
    run(a.registerAccount(email, password, QStringLiteral("An")));
    ASSERT_TRUE(a.isLoggedIn()) << a.authErrorText().toStdString();
    EXPECT_EQ(a.user()->provider, QStringLiteral("local"));
    ASSERT_TRUE(a.devVerificationCode());
    const QString code = *a.devVerificationCode();
    EXPECT_TRUE(waitUntil([&] { return service->standardError().contains(code.toUtf8()); }));
    const auto verified = testing::outcome(a.verifyEmailCode(code));
    ASSERT_TRUE(verified.done) << (verified.error ? verified.error->message().toStdString() : "");
    EXPECT_EQ(a.user()->emailVerified, true);
    EXPECT_FALSE(a.pendingVerificationEmail());

    run(a.loadDeck());
    EXPECT_FALSE(a.isOfflineDeck());
    EXPECT_EQ(a.deckCount(), sampleItemsOf(QStringLiteral("N5")));
    const QList<Card> words = deckCards(QStringLiteral("vocab:"), 2);
    const QList<Card> kanji = deckCards(QStringLiteral("kanji:"), 1);
    const QList<Card> grammar = deckCards(QStringLiteral("grammar:"), 1);
    ASSERT_EQ(words.size() + kanji.size() + grammar.size(), 4);

    // The service stops; A studies: two sessions two days apart, with a card
    // failed while new and one failed after it was learnt.
    ASSERT_TRUE(service->stop());
    service.reset();
    StudyStore study(clock);
    study.onCardRated = [&](const Card &card, Rating rating) { a.recordReview(card, rating); };
    // Each grade is queued (at the clock's time) before the clock moves on.
    int graded = 0;
    const auto grade = [&](Rating rating, std::chrono::milliseconds pause) {
        study.rate(rating, clock.now());
        ++graded;
        EXPECT_TRUE(waitUntil([&] { return a.pendingSyncCount() == graded; }));
        clock.advance(pause);
    };
    study.start({words[0], kanji[0], grammar[0], words[1]}, StudyStore::Mode::flashcard);
    grade(Rating::good, 30s);
    grade(Rating::again, 30s);
    grade(Rating::easy, 30s);
    grade(Rating::hard, 10min);
    grade(Rating::good, 48h); // the kanji again, from the end of the queue
    settle();                 // the waiting push fails: the service is down
    study.start({words[0]}, StudyStore::Mode::flashcard);
    grade(Rating::again, 10min);
    grade(Rating::good, 10s);
    EXPECT_TRUE(waitUntil([&] { return a.pendingSyncCount() == 7 && a.syncStatus() == SyncStatus::error; }));
    EXPECT_TRUE(a.isLoggedIn());

    const QMap<QString, VaultItemState> studied = reviewedVaultStates();
    ASSERT_EQ(studied.size(), 4);
    EXPECT_EQ(studied[words[0].itemKey].reps, 3);
    EXPECT_EQ(studied[words[0].itemKey].lapses, 1);
    EXPECT_EQ(studied[kanji[0].itemKey].reps, 2);
    EXPECT_EQ(studied[kanji[0].itemKey].lapses, 0);

    // The service comes back on the same port and file, and A syncs.
    service = std::make_unique<ServiceProcess>(database, base.port());
    ASSERT_TRUE(service->started());
    EXPECT_EQ(service->baseUrl(), base);
    run(a.syncNow());
    EXPECT_EQ(a.syncStatus(), SyncStatus::synced);
    EXPECT_EQ(a.pendingSyncCount(), 0);
    EXPECT_TRUE(a.lastSyncedAt());
    settle();
    // The service's steps from the logs agree with the ones A made.
    expectSameStates(studied, reviewedVaultStates());

    // Device B signs in; its first push brings A's states.
    const auto b =
        runSecondDevice(base, pathOf(QStringLiteral("b")), email, {QStringLiteral("--password"), password});
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->signedIn) << b->authError.toStdString();
    EXPECT_EQ(b->syncStatus, QStringLiteral("synced"));
    expectSameStates(studied, b->states);
    // B's deck shows A's progress.
    EXPECT_EQ(b->deck.keys(), studied.keys());
    for (const VaultItemState &want : studied) {
        const MemoryState shown = b->deck.value(want.itemType + QLatin1Char(':') + want.itemKey);
        EXPECT_EQ(shown.reps, want.reps);
        EXPECT_EQ(shown.lapses, want.lapses);
        EXPECT_NEAR(shown.stability, want.stability, 1e-4 * std::max(1.0, want.stability));
    }

    // B took A's session over; a password account stays signed in on A.
    run(a.syncNow());
    EXPECT_EQ(a.syncStatus(), SyncStatus::error);
    EXPECT_TRUE(a.isLoggedIn());
    EXPECT_FALSE(a.authError());
    EXPECT_TRUE(service->stop());
}

// A reset keeps every card of the level. On this device the three words
// studied before come back as New in a deck of the whole level, and again
// after another account came and went; a second device that held their old
// progress lists them as New after its next sync. A card deleted on the
// service before the reset still leaves the deck at the reset's sync. The
// second device has its deck on screen before each sync, as a window has:
// the grades, and then the reset, reach that deck without another load.
TEST_F(SyncEndToEnd, AResetKeepsEveryCardOfTheLevelAsNewOnEveryDevice)
{
    const QString email = QStringLiteral("chi@example.vn");
    ServiceProcess service(pathOf(QStringLiteral("service.sqlite")));
    ASSERT_TRUE(service.started());
    const QUrl base = service.baseUrl();
    AppModel &a = startDeviceA(base);
    run(a.registerAccount(email, password, QStringLiteral("Chi")));
    ASSERT_TRUE(a.isLoggedIn()) << a.authErrorText().toStdString();
    run(a.loadDeck());
    ASSERT_EQ(a.deckCount(), sampleItemsOf(QStringLiteral("N5")));
    QStringList level;
    for (const Card &card : a.dueQueue().cards())
        level.append(card.itemKey);
    const QList<Card> studied = deckCards(QStringLiteral("vocab:"), 3);
    const QList<Card> kanji = deckCards(QStringLiteral("kanji:"), 1);
    ASSERT_EQ(studied.size() + kanji.size(), 4);
    const QString deleted = kanji.first().itemKey;

    StudyStore study(clock);
    study.onCardRated = [&](const Card &card, Rating rating) { a.recordReview(card, rating); };
    study.start(studied, StudyStore::Mode::flashcard);
    for (int i = 0; i < 3; ++i)
        study.rate(Rating::good, clock.now());
    ASSERT_TRUE(waitUntil([&] { return a.pendingSyncCount() == 3; }));
    // The push's reply brings the three grades back as the service worked
    // them out: nothing changes here, so the deck on screen is not published
    // again (its list would re-sort under the learner).
    int published = 0;
    const QMetaObject::Connection counting =
        QObject::connect(&a, &AppModel::deckChanged, [&published] { ++published; });
    run(a.flushSync());
    run(a.finishPendingWork());
    QObject::disconnect(counting);
    EXPECT_EQ(published, 0);
    ASSERT_EQ(a.pendingSyncCount(), 0);
    ASSERT_EQ(reviewedVaultStates().size(), 3);

    // The second device takes the three states (and the session: one a system).
    const QStringList deckFirst{QStringLiteral("--password"), password, QStringLiteral("--deck-first")};
    const auto held = runSecondDevice(base, pathOf(QStringLiteral("b")), email, deckFirst);
    ASSERT_TRUE(held);
    ASSERT_EQ(held->deck.size(), 3) << "the deck it shows has the grades";

    // Deck of the level, in its order: every card, none reviewed.
    const auto expectFreshLevel = [&](const QStringList &listed, const QString &when) {
        SCOPED_TRACE(when.toStdString());
        QStringList expected = level;
        expected.removeAll(deleted);
        QStringList got = listed;
        got.removeAll(deleted); // a later deck load lists the deleted word again
        EXPECT_EQ(got.join(QLatin1Char(' ')).toStdString(), expected.join(QLatin1Char(' ')).toStdString());
        for (const Card &card : a.dueQueue().cards())
            EXPECT_FALSE(card.memory.isReviewed()) << card.itemKey.toStdString();
        EXPECT_TRUE(reviewedVaultStates().isEmpty());
    };
    const auto listedOnA = [&] {
        QStringList keys;
        for (const Card &card : a.dueQueue().cards())
            keys.append(card.itemKey);
        return keys;
    };

    run(a.login(email, password));
    ASSERT_TRUE(a.isLoggedIn()) << a.authErrorText().toStdString();
    run(a.deleteCard(deleted));
    run(a.resetProgress());
    EXPECT_EQ(a.syncStatus(), SyncStatus::synced);
    run(a.finishPendingWork()); // the reply's states and deletions
    EXPECT_FALSE(listedOnA().contains(deleted));
    expectFreshLevel(listedOnA(), QStringLiteral("after the reset"));

    run(a.logout());
    run(a.registerAccount(QStringLiteral("dung@example.vn"), password, QStringLiteral("Dũng")));
    ASSERT_TRUE(a.isLoggedIn()) << a.authErrorText().toStdString();
    run(a.logout());
    run(a.login(email, password));
    ASSERT_TRUE(a.isLoggedIn()) << a.authErrorText().toStdString();
    run(a.finishPendingWork());
    run(a.loadDeck());
    expectFreshLevel(listedOnA(), QStringLiteral("signed in again after another account"));

    const auto b = runSecondDevice(base, pathOf(QStringLiteral("b")), email, deckFirst);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->syncStatus, QStringLiteral("synced"));
    EXPECT_TRUE(b->states.isEmpty()) << "the second device's vault holds no review";
    EXPECT_TRUE(b->deck.isEmpty()) << "the second device lists no card reviewed";
    for (const Card &card : studied)
        EXPECT_TRUE(b->listed.contains(card.itemKey)) << card.itemKey.toStdString();
    EXPECT_TRUE(service.stop());
}

TEST_F(SyncEndToEnd, ASecondSignInOfAProviderAccountSignsTheFirstOut)
{
    const QString email = QStringLiteral("binh@example.vn");
    ServiceProcess service(pathOf(QStringLiteral("service.sqlite")));
    ASSERT_TRUE(service.started());
    AppModel &a = startDeviceA(service.baseUrl());
    run(a.loginOAuth(QStringLiteral("google"), email, QStringLiteral("Bình"), QStringLiteral("token-a"),
                     std::nullopt));
    ASSERT_TRUE(a.isLoggedIn()) << a.authErrorText().toStdString();
    EXPECT_EQ(a.syncStatus(), SyncStatus::synced);
    run(a.loadDeck());
    ASSERT_GT(a.deckCount(), 0);
    StudyStore study(clock);
    study.onCardRated = [&](const Card &card, Rating rating) { a.recordReview(card, rating); };
    study.start({a.dueQueue().cards().first()}, StudyStore::Mode::flashcard);
    study.rate(Rating::good, clock.now());
    ASSERT_TRUE(waitUntil([&] { return a.pendingSyncCount() == 1; }));

    const auto b = runSecondDevice(service.baseUrl(), pathOf(QStringLiteral("b")), email,
                                   {QStringLiteral("--provider"), QStringLiteral("google")});
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->signedIn) << b->authError.toStdString();

    // A's next push finds its session ended: A is signed out with the notice,
    // and its review stays queued.
    run(a.flushSync());
    EXPECT_FALSE(a.isLoggedIn());
    EXPECT_EQ(a.authErrorText(), replacedNotice);
    EXPECT_FALSE(sessionVault.storedJson());
    EXPECT_FALSE(a.api().sessionToken());
    EXPECT_EQ(a.pendingSyncCount(), 1);
    EXPECT_TRUE(service.stop());
}

// Learner X confirms a reset while the service holds the call, signs out, and
// learner Y signs in on the same computer, syncs Y's progress and grades a
// card. Then X's reset ends: refused, as X's session has ended, or timed out.
// It was X's and changes nothing of Y's here: Y's cards keep their reviews in
// the vault, the review cache and the deck, and Y's day keeps its count, at
// the reset's end, after Y's next sync and after a restart. No reset call goes
// out for Y, and the service keeps Y's progress.
void SyncEndToEnd::resetEndsAfterItsLearnerLeft(bool refused)
{
    using namespace std::chrono_literals;
    const QString x = QStringLiteral("xuan@example.vn");
    const QString y = QStringLiteral("yen@example.vn");
    ServiceProcess service(pathOf(QStringLiteral("service.sqlite")));
    ASSERT_TRUE(service.started());
    HoldingRelay relay(service.baseUrl());
    // A call no answer reaches ends on its own after the client's time-out.
    AppModel &a = startDeviceA(relay.baseUrl(), refused ? 60s : 8s);

    // Y studies two words here, and their reviews reach the service.
    run(a.registerAccount(y, password, QStringLiteral("Yến")));
    ASSERT_TRUE(a.isLoggedIn()) << a.authErrorText().toStdString();
    run(a.loadDeck());
    const QList<Card> words = deckCards(QStringLiteral("vocab:"), 3);
    ASSERT_EQ(words.size(), 3);
    gradeGood(a, {words[0], words[1]});
    run(a.flushSync());
    ASSERT_EQ(a.pendingSyncCount(), 0);
    run(a.logout());

    // X confirms a reset; the service holds its call while X signs out.
    run(a.registerAccount(x, password, QStringLiteral("Xuân")));
    ASSERT_TRUE(a.isLoggedIn()) << a.authErrorText().toStdString();
    relay.holdNext(HoldingRelay::Hold::request, QStringLiteral("/reset "));
    auto resetting = a.resetProgress();
    ASSERT_TRUE(waitUntil([&] { return relay.holding(); }));
    run(a.logout());

    // Y signs in again, syncs, grades the third word and has the deck on screen.
    run(a.login(y, password));
    ASSERT_TRUE(a.isLoggedIn()) << a.authErrorText().toStdString();
    ASSERT_EQ(a.syncStatus(), SyncStatus::synced);
    clock.advance(1min);
    gradeGood(a, {words[2]});
    run(a.loadDeck());
    const int todayCount = a.streak().todayCount();
    ASSERT_GT(todayCount, 0);
    ASSERT_FALSE(resetting.isReady()) << "X's reset still waits for the service";

    if (refused)
        relay.release();
    run(std::move(resetting));
    run(a.finishPendingWork());
    EXPECT_TRUE(a.isLoggedIn());
    expectReviewedHere(words, "at the end of X's reset");
    EXPECT_EQ(a.streak().todayCount(), todayCount);

    run(a.syncNow());
    run(a.finishPendingWork());
    EXPECT_EQ(a.syncStatus(), SyncStatus::synced);
    EXPECT_EQ(a.pendingSyncCount(), 0);
    expectReviewedHere(words, "after Y's next sync");

    AppModel &again = restartDeviceA(relay.baseUrl());
    ASSERT_TRUE(again.isLoggedIn());
    run(again.loadDeck());
    run(again.syncNow());
    run(again.finishPendingWork());
    expectReviewedHere(words, "after a restart");

    EXPECT_EQ(relay.bodiesSent(QStringLiteral("/reset ")).size(), refused ? 1 : 0)
        << "X's call alone, which the service refused or never saw";
    for (const QString &account : {y, QString(y).replace(QLatin1Char('@'), QStringLiteral("%40"))})
        EXPECT_TRUE(relay.bodiesSent(account + QStringLiteral("/reset")).isEmpty()) << "none for Y";
    expectReviewedOnceThere(service.baseUrl(), y, words);
    EXPECT_TRUE(service.stop());
}

TEST_F(SyncEndToEnd, AResetRefusedAfterItsLearnerSignedOutChangesNothingOfTheNextHere)
{
    resetEndsAfterItsLearnerLeft(true);
}

TEST_F(SyncEndToEnd, AResetTimedOutAfterItsLearnerSignedOutChangesNothingOfTheNextHere)
{
    resetEndsAfterItsLearnerLeft(false);
}

// The data folder takes no writes while the learner grades two words: its
// vault refuses every write as read-only and every other file of it fails to
// be written, as in a folder the process may not write (made so here with
// SQLite's read-only mode and a file size limit, which hold for any user,
// root included). The reviews still reach the service, but the reply's
// states of the two words cannot be stored here. Once the folder takes writes
// again and the application starts anew, the next sync asks for them again:
// the vault and the deck hold the service's states of both words.
TEST_F(SyncEndToEnd, AReplyTheVaultCouldNotStoreIsAskedForAgainOnceItCan)
{
    ServiceProcess service(pathOf(QStringLiteral("service.sqlite")));
    ASSERT_TRUE(service.started());
    AppModel &first = startDeviceA(service.baseUrl());
    run(first.registerAccount(QStringLiteral("giang@example.vn"), password, QStringLiteral("Giang")));
    ASSERT_TRUE(first.isLoggedIn()) << first.authErrorText().toStdString();
    run(first.loadDeck());
    const QList<Card> words = deckCards(QStringLiteral("vocab:"), 2);
    ASSERT_EQ(words.size(), 2);

    const QString vaultFile = AppPaths::under(pathOf(QStringLiteral("a"))).vaultFile();
    {
        AppModel &readOnly =
            restartDeviceA(service.baseUrl(), QStringLiteral("file:%1?mode=ro").arg(vaultFile));
        ASSERT_TRUE(readOnly.isLoggedIn());
        EXPECT_FALSE(readOnly.vaultNotice().isEmpty()) << "the banner says the vault keeps no review";
        run(readOnly.loadDeck());
        const testing::FileSizeLimit full(10);
        StudyStore study(clock, readOnly.vaultCalls());
        study.onCardRated = [&](const Card &card, Rating rating) { readOnly.recordReview(card, rating); };
        study.start(words, StudyStore::Mode::flashcard);
        study.rate(Rating::good, clock.now());
        study.rate(Rating::good, clock.now());
        run(readOnly.finishPendingWork());
        run(readOnly.flushSync());
        run(readOnly.finishPendingWork());
        EXPECT_EQ(readOnly.syncStatus(), SyncStatus::synced) << "the service took both reviews";
        EXPECT_EQ(readOnly.pendingSyncCount(), 0);
        EXPECT_TRUE(reviewedVaultStates().isEmpty());
    }

    AppModel &writable = restartDeviceA(service.baseUrl());
    ASSERT_TRUE(writable.isLoggedIn());
    run(writable.syncNow());
    run(writable.finishPendingWork());
    EXPECT_EQ(writable.syncStatus(), SyncStatus::synced);
    run(writable.loadDeck());
    const QMap<QString, VaultItemState> stored = reviewedVaultStates();
    for (const Card &word : words) {
        SCOPED_TRACE(word.itemKey.toStdString());
        EXPECT_EQ(stored.value(word.itemKey).reps, 1) << "the vault";
        EXPECT_EQ(repsInTheDeck(word.itemKey), 1) << "the deck";
    }
    EXPECT_TRUE(service.stop());
}

// The learner asks for the account's deletion, and the service never takes
// the request: it is held on its way past the client's time-out, and the
// deletion's end is unknown here. The account then signs in on another
// computer, which ends this one's session. At the next start the service
// refuses the restored session for that sign-in: the learner is signed out
// with no notice, and everything of the account stays (the progress in the
// vault, the queued grade, the exam history, the notebook and the
// wrong-answer book). Signed in again, the grade reaches the service.
TEST_F(SyncEndToEnd, ADeletionThatTimedOutIsNotFinishedWhenAnotherComputerSignsIn)
{
    const QString email = QStringLiteral("lan@example.vn");
    ServiceProcess service(pathOf(QStringLiteral("service.sqlite")));
    ASSERT_TRUE(service.started());
    HoldingRelay relay(service.baseUrl());
    AppModel &a = startDeviceA(relay.baseUrl(), 8s);
    run(a.registerAccount(email, password, QStringLiteral("Lan")));
    ASSERT_TRUE(a.isLoggedIn()) << a.authErrorText().toStdString();
    run(a.loadDeck());
    const QList<Card> words = deckCards(QStringLiteral("vocab:"), 2);
    ASSERT_EQ(words.size(), 2);
    // The first grade reaches the service, the second waits in the queue.
    StudyStore study(clock, a.vaultCalls());
    study.onCardRated = [&](const Card &card, Rating rating) { a.recordReview(card, rating); };
    study.start(words, StudyStore::Mode::flashcard);
    study.rate(Rating::good, clock.now());
    run(a.finishPendingWork());
    run(a.flushSync());
    study.rate(Rating::good, clock.now());
    run(a.finishPendingWork());
    ASSERT_EQ(a.pendingSyncCount(), 1);
    a.savedItems().toggle(SavedKind::vocab, words[0].itemKey.section(QLatin1Char(':'), 1),
                          words[0].expression, QString(), words[0].meaning, QStringLiteral("N5"));
    a.wrongBook().record({testing::question(7)}, {2}); // a wrong answer
    const ExamResult exam{QUuid::createUuid(), QStringLiteral("N5"), std::nullopt, 14, 15, 600, {},
                          clock.now()};
    run(a.examHistory().add(exam));

    relay.holdNext(HoldingRelay::Hold::request, QStringLiteral("DELETE /api/v1/user/"));
    const auto deleting = testing::outcome(a.deleteAccount(password, std::nullopt));
    ASSERT_TRUE(deleting.error);
    EXPECT_EQ(deleting.error->message(), QStringLiteral("The request timed out."));
    EXPECT_TRUE(a.isLoggedIn());
    EXPECT_TRUE(relay.bodiesSent(QStringLiteral("DELETE ")).isEmpty()) << "the service never took it";

    TanviroAPI otherComputer(service.baseUrl());
    const auto signedIn = testing::outcome(signInFromAnotherComputer(otherComputer, email, password));
    ASSERT_TRUE(signedIn.done) << (signedIn.error ? signedIn.error->what() : "");

    AppModel &again = restartDeviceA(relay.baseUrl());
    ASSERT_TRUE(waitUntil([&] { return !again.isLoggedIn(); })) << "the service refused the session";
    run(again.finishPendingWork());
    settle(200);
    EXPECT_FALSE(again.authError());
    EXPECT_FALSE(sessionVault.storedJson());
    EXPECT_EQ(reviewedVaultStates().size(), 2);
    EXPECT_EQ(again.pendingSyncCount(), 1);
    EXPECT_EQ(QCoro::waitFor(again.examHistory().count()), 1);
    EXPECT_EQ(again.savedItems().count(), 1);
    EXPECT_EQ(again.wrongBook().total(), 1);

    run(again.login(email, password));
    ASSERT_TRUE(again.isLoggedIn()) << again.authErrorText().toStdString();
    EXPECT_EQ(again.pendingSyncCount(), 0);
    expectReviewedOnceThere(service.baseUrl(), email, words);
    EXPECT_TRUE(service.stop());
}

// Account A asks for its deletion, and its success comes late: meanwhile the
// learner signs out and C, another learner of this computer whose grades
// wait here in C's own queue, signs in. The success lands inside C's sign-in
// (C's session is being saved) and runs to its end there. C's sign-in is left
// alone: C stays signed in, C's queued grades reach C's account, the queue
// stays C's (a grade C gives later goes to C, never to the next learner here),
// and C's progress (the cards C graded here, today's count) and last sync
// time stay.
TEST_F(SyncEndToEnd, ALateDeletionSuccessLeavesAnotherLearnersSignInAlone)
{
    const QString deleted = QStringLiteral("hoa@example.vn");
    const QString learner = QStringLiteral("cuc@example.vn");
    const QString next = QStringLiteral("dao@example.vn");
    ServiceProcess service(pathOf(QStringLiteral("service.sqlite")));
    ASSERT_TRUE(service.started());
    HoldingRelay relay(service.baseUrl());
    AppModel &a = startDeviceA(relay.baseUrl());

    // C studies here first; two grades wait in C's queue as C signs out.
    run(a.registerAccount(learner, password, QStringLiteral("Cúc")));
    ASSERT_TRUE(a.isLoggedIn()) << a.authErrorText().toStdString();
    run(a.loadDeck());
    const QList<Card> words = deckCards(QStringLiteral("vocab:"), 3);
    ASSERT_EQ(words.size(), 3);
    gradeGood(a, {words[0], words[1]});
    ASSERT_EQ(a.pendingSyncCount(), 2);
    run(a.logout());

    // A signs up (C's queue goes aside) and asks for its deletion: the service
    // deletes the account, and its answer is held on the way.
    run(a.registerAccount(deleted, password, QStringLiteral("Hoa")));
    ASSERT_TRUE(a.isLoggedIn()) << a.authErrorText().toStdString();
    relay.holdNext(HoldingRelay::Hold::reply, QStringLiteral("DELETE /api/v1/user/"));
    auto deleting = a.deleteAccount(password, std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return relay.holding(); }));
    run(a.logout());

    sessionVault.holdSaves();
    auto signingIn = a.login(learner, password);
    ASSERT_TRUE(waitUntil([&] { return sessionVault.holdingASave(); })) << "C's sign-in saves its session";
    relay.release();
    const auto deletion = testing::outcome(std::move(deleting));
    ASSERT_TRUE(deletion.done) << (deletion.error ? deletion.error->what() : "");
    run(a.finishPendingWork());
    sessionVault.releaseSaves();
    run(std::move(signingIn));
    run(a.finishPendingWork());

    ASSERT_TRUE(a.isLoggedIn());
    EXPECT_EQ(a.userEmail(), learner);
    EXPECT_TRUE(sessionVault.storedJson());
    EXPECT_TRUE(a.sync().belongsTo(learner));
    EXPECT_EQ(a.pendingSyncCount(), 0);
    EXPECT_TRUE(a.lastSyncedAt());
    EXPECT_EQ(a.streak().todayCount(), 2);
    EXPECT_EQ(reviewedVaultStates().size(), 2);
    expectReviewedOnceThere(service.baseUrl(), learner, {words[0], words[1]});

    // C's next grade waits in C's queue as C signs out; the next learner who
    // signs up here and syncs gets none of it, and C gets it at C's next sign-in.
    gradeGood(a, {words[2]});
    run(a.logout());
    run(a.registerAccount(next, password, QStringLiteral("Đào")));
    ASSERT_TRUE(a.isLoggedIn()) << a.authErrorText().toStdString();
    EXPECT_EQ(a.pendingSyncCount(), 0);
    auto pullingNext = pulledByAPhone(service.baseUrl(), next);
    const auto nextOnTheService = QCoro::waitFor(pullingNext);
    ASSERT_TRUE(nextOnTheService) << "a phone signed in as that learner and pulled";
    EXPECT_TRUE(nextOnTheService->isEmpty()) << "no grade of C reached that learner";
    run(a.logout());
    run(a.login(learner, password));
    ASSERT_TRUE(a.isLoggedIn()) << a.authErrorText().toStdString();
    EXPECT_EQ(a.pendingSyncCount(), 0);
    expectReviewedOnceThere(service.baseUrl(), learner, words);
    EXPECT_TRUE(service.stop());
}

// What this computer holds for the learner signed in (or nobody's, signed out).
struct HeldHere
{
    bool signedIn = false;
    int saved = 0;
    int missed = 0;
    qsizetype exams = 0;
    int queued = 0;
    qsizetype reviewed = 0; // cards the vault holds a review of
    int streak = 0;
    int today = 0; // cards graded today
    std::optional<QDateTime> lastSynced;

    friend bool operator==(const HeldHere &, const HeldHere &) = default;
    friend std::ostream &operator<<(std::ostream &out, const HeldHere &held)
    {
        return out << (held.signedIn ? "signed in" : "signed out") << ", saved " << held.saved << ", missed "
                   << held.missed << ", exams " << held.exams << ", queued " << held.queued << ", reviewed "
                   << held.reviewed << ", streak " << held.streak << ", today " << held.today
                   << ", last sync "
                   << (held.lastSynced ? held.lastSynced->toString(Qt::ISODate).toStdString() : "none");
    }
};

HeldHere heldHere(AppModel &m)
{
    return {m.isLoggedIn(),        m.savedItems().count(),
            m.wrongBook().total(), QCoro::waitFor(m.examHistory().count()),
            m.pendingSyncCount(),  reviewedVaultStates().size(),
            m.streak().streak(),   m.streak().todayCount(),
            m.lastSyncedAt()};
}

// Account A asks for its deletion, and its success comes late. Meanwhile the
// learner signs out and the address signs in again here: as a new account B
// signed up with it (the service deleted A, the reply is held on its way), or
// as A itself (the request waits before the service; as the sign-out and the
// new sign-in end the session it carries, the relay answers it with a success
// in the service's place). That account keeps a word, misses a question,
// finishes an exam and grades two cards, whose logs wait in the queue.
struct LateDeletion
{
    const char *name;
    HoldingRelay::Hold held; // what of the deletion waits
    bool sameAccount;        // A signs in again, else B signs up

    friend void PrintTo(const LateDeletion &row, std::ostream *out) { *out << row.name; }
};

std::string lateDeletionName(const ::testing::TestParamInfo<LateDeletion> &row)
{
    return row.param.name;
}

class ADeletionsLateSuccess : public SyncEndToEnd, public ::testing::WithParamInterface<LateDeletion>
{
};

// Its success is A's alone. When B signed up, B's sign-up finished A's
// deletion already: B keeps everything (its word, its wrong answer, its exam,
// its queued grades, the progress, the streak and the last sync time) and
// stays signed in; its grades, a later one queued while another learner signs
// in here among them, reach the service in B's account and never in that
// learner's. When A signed in again, the success ends A's session as it would
// have ended the one it was sent from, and nothing of A's stays here for the
// next learner.
TEST_P(ADeletionsLateSuccess, RemovesOnlyWhatIsTheDeletedAccounts)
{
    const LateDeletion &row = GetParam();
    const QString email = QStringLiteral("hoa@example.vn");
    const QString next = QStringLiteral("cuc@example.vn"); // another learner of this computer
    ServiceProcess service(pathOf(QStringLiteral("service.sqlite")));
    ASSERT_TRUE(service.started());
    HoldingRelay relay(service.baseUrl());
    AppModel &a = startDeviceA(relay.baseUrl());
    run(a.registerAccount(email, password, QStringLiteral("Hoa")));
    ASSERT_TRUE(a.isLoggedIn()) << a.authErrorText().toStdString();
    run(a.loadDeck());
    const QList<Card> words = deckCards(QStringLiteral("vocab:"), 3);
    ASSERT_EQ(words.size(), 3);

    const QByteArray deleted = R"({"status":"deleted"})";
    relay.holdNext(row.held, QStringLiteral("DELETE /api/v1/user/"),
                   row.held == HoldingRelay::Hold::request
                       ? "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                             QByteArray::number(deleted.size()) + "\r\nConnection: close\r\n\r\n" + deleted
                       : QByteArray());
    auto deleting = a.deleteAccount(password, std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return relay.holding(); }));
    run(a.logout());
    if (row.sameAccount)
        run(a.login(email, password));
    else
        run(a.registerAccount(email, password, QStringLiteral("Hoa")));
    ASSERT_TRUE(a.isLoggedIn()) << a.authErrorText().toStdString();
    a.savedItems().toggle(SavedKind::vocab, words[0].itemKey.section(QLatin1Char(':'), 1),
                          words[0].expression, QString(), words[0].meaning, QStringLiteral("N5"));
    a.wrongBook().record({testing::question(7)}, {2});
    run(a.examHistory().add(
        {QUuid::createUuid(), QStringLiteral("N5"), std::nullopt, 14, 15, 600, {}, clock.now()}));
    gradeGood(a, {words[0], words[1]});
    const HeldHere before = heldHere(a);
    ASSERT_EQ(before, (HeldHere{true, 1, 1, 1, 2, 2, 1, 2, before.lastSynced}));
    ASSERT_TRUE(before.lastSynced);

    relay.release();
    const auto deletion = testing::outcome(std::move(deleting));
    ASSERT_TRUE(deletion.done) << (deletion.error ? deletion.error->what() : "");
    run(a.finishPendingWork());
    EXPECT_EQ(heldHere(a), row.sameAccount ? HeldHere{} : before);
    EXPECT_EQ(a.api().sessionToken().has_value(), !row.sameAccount);
    EXPECT_EQ(sessionVault.storedJson().has_value(), !row.sameAccount);
    EXPECT_FALSE(a.authError());

    if (!row.sameAccount) {
        // B's third grade waits in its queue when B signs out.
        gradeGood(a, {words[2]});
        run(a.logout());
    }
    // Another learner signs up here, and syncs at once.
    run(a.registerAccount(next, password, QStringLiteral("Cúc")));
    ASSERT_TRUE(a.isLoggedIn()) << a.authErrorText().toStdString();
    EXPECT_EQ(a.pendingSyncCount(), 0);
    auto pullingNext = pulledByAPhone(service.baseUrl(), next);
    const auto nextOnTheService = QCoro::waitFor(pullingNext);
    ASSERT_TRUE(nextOnTheService) << "a phone signed in as that learner and pulled";
    EXPECT_TRUE(nextOnTheService->isEmpty()) << "no grade of the address reached that learner";
    if (!row.sameAccount) {
        run(a.logout());
        run(a.login(email, password));
        ASSERT_TRUE(a.isLoggedIn()) << a.authErrorText().toStdString();
        EXPECT_EQ(a.pendingSyncCount(), 0);
        expectReviewedOnceThere(service.baseUrl(), email, words);
    }
    EXPECT_TRUE(service.stop());
}

INSTANTIATE_TEST_SUITE_P(
    SyncEndToEnd, ADeletionsLateSuccess,
    ::testing::Values(LateDeletion{"AfterANewAccountOfTheAddressSignedUp", HoldingRelay::Hold::reply, false},
                      LateDeletion{"AfterTheSameAccountSignedInAgain", HoldingRelay::Hold::request, true}),
    lateDeletionName);

} // namespace
} // namespace tanviro::e2e
