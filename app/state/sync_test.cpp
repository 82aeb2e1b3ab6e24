#include "state/app_model_test_support.h"

#include "bridge/core_bridge.h"
#include "passive/passive_snapshot.h"
#include "passive/widget_review_queue.h"
#include "platform/files/file_problems.h"
#include "platform/testing/file_size_limit.h"
#include "records/dictionary.h"
#include "stores/account_files.h"
#include "stores/review_cache.h"
#include "stores/saved_items_store.h"
#include "stores/streak_store.h"
#include "stores/study_store.h"
#include "stores/sync_store.h"
#include "stores/wrong_answer_book.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <span>

#include <algorithm>

namespace tanviro {
namespace {

using testing::AppModelFixture;
using testing::gradedState;
using testing::run;
using testing::settle;
using testing::syncedState;
using testing::userOf;
using testing::waitUntil;
using testing::wordCard;

const QByteArray kPushReply =
    R"({"server_time":"2026-03-01T09:00:00Z","logs_accepted":1,"updated_cards":[]})";

int pushes(const testing::FakeService &fake)
{
    int count = 0;
    for (const auto &request : fake.requests())
        count += request.rawPath == "/api/v1/sync/push";
    return count;
}

// The body of the last push; the daily figures of the grades may arrive after it.
nlohmann::json lastPush(const testing::FakeService &fake)
{
    for (auto it = fake.requests().crbegin(); it != fake.requests().crend(); ++it) {
        if (it->rawPath == "/api/v1/sync/push")
            return nlohmann::json::parse(it->body.toStdString());
    }
    return nullptr;
}

struct StoringAReply
{
    const char *name;
    enum class Vault { writable, readOnly, unopenable } vault;
    bool diskFull; // while the reply is stored
    enum class Brings { anotherDevicesState, theLearnersOwnGrade, aCardTheVaultNeverTakes, aDeletion } brings;
    bool stored;
};

class SyncFixture : public AppModelFixture
{
protected:
    // Stores each case's reply through a push and checks where the last sync
    // time stands after it, and what the next push asks from.
    void storeReplies(std::span<const StoringAReply> cases)
    {
        using Vault = StoringAReply::Vault;
        using Brings = StoringAReply::Brings;
        const QDateTime before(QDate(2026, 3, 1), QTime(7, 0), Qt::UTC);
        const QDateTime replied(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);
        int folder = 0;
        for (const StoringAReply &each : cases) {
            SCOPED_TRACE(each.name);
            model.reset();
            paths = AppPaths::under(QDir(m_dir.path()).filePath(QString::number(++folder)));
            QDir().mkpath(paths.supportDir);
            vaultName.clear();
            const Card card = wordCard(QStringLiteral("1"), clock.now());
            if (each.vault == Vault::readOnly) {
                ASSERT_TRUE(CoreBridge::initializeVault(paths.vaultFile()));
                ASSERT_TRUE(CoreBridge::vaultUpsert(card));
                vaultName = QStringLiteral("file:%1?mode=ro").arg(paths.vaultFile());
            } else if (each.vault == Vault::unopenable) {
                QFile garbage(paths.vaultFile());
                ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
                garbage.write(QByteArray(4096, 'x'));
            }
            // The learner's own last sync time, kept where a queue file from
            // before the queue recorded its owner left it.
            settings.setText(QString::fromLatin1(SyncStore::accountKey), QStringLiteral("an@x.vn"));
            settings.setNumber(QString::fromLatin1(SyncStore::lastSyncedAtKey),
                               double(before.toSecsSinceEpoch()));
            AppModel &m = signedIn();
            ASSERT_EQ(CoreBridge::vaultReady(), each.vault != Vault::unopenable);
            if (each.vault == Vault::writable) {
                ASSERT_TRUE(CoreBridge::vaultUpsert(card));
            }
            run(m.reviewCache().save(card));

            nlohmann::json reply = {{"server_time", "2026-03-01T09:00:00Z"}, {"logs_accepted", 0}};
            reply["updated_cards"] = nlohmann::json::array();
            switch (each.brings) {
            case Brings::anotherDevicesState:
                reply["updated_cards"].push_back(
                    syncedState(card.itemKey, 3, "2026-03-01T07:59:00Z", "2026-03-01T07:59:00Z"));
                break;
            case Brings::theLearnersOwnGrade:
                ASSERT_TRUE(CoreBridge::vaultReview(card, Rating::good, clock.now()));
                reply["updated_cards"].push_back(gradedState(card.itemKey));
                break;
            case Brings::aCardTheVaultNeverTakes:
                reply["updated_cards"].push_back(syncedState(QStringLiteral("collocation:5"), 3,
                                                             "2026-03-01T07:59:00Z", "2026-03-01T07:59:00Z"));
                break;
            case Brings::aDeletion:
                reply["deleted_cards"] = nlohmann::json::array({card.itemKey.toStdString()});
                break;
            }
            fake.answerJson("POST", "/api/v1/sync/push", QByteArray::fromStdString(reply.dump()));
            {
                std::optional<testing::FileSizeLimit> full;
                if (each.diskFull)
                    full.emplace(10);
                run(m.syncNow());
                run(m.finishPendingWork());
            }
            EXPECT_EQ(m.syncStatus(), SyncStatus::synced) << "the service took the push all the same";
            const QDateTime expected = each.stored ? replied : before;
            EXPECT_EQ(m.lastSyncedAt(), expected);

            fake.clear();
            fake.answerJson("POST", "/api/v1/sync/push", kPushReply);
            run(m.syncNow());
            const nlohmann::json body = lastPush(fake);
            ASSERT_TRUE(body.is_object() && body["last_synced_at"].is_string()) << body.dump();
            EXPECT_EQ(QDateTime::fromString(QString::fromStdString(body["last_synced_at"].get<std::string>()),
                                            Qt::ISODateWithMs),
                      expected)
                << "the next push asks from there";
        }
    }

    AppModel &signedIn()
    {
        fake.answerJson("GET", "/api/v1/user/devices", "[]");
        fake.answerJson("POST", "/api/v1/sync/push", kPushReply);
        fake.answerJson("POST", "/api/v1/stats/daily", R"({"success":true})");
        AppModel &m = makeModel(userOf(QStringLiteral("an@x.vn")));
        run(m.sync().adoptAccount(QStringLiteral("an@x.vn")));
        settle(100);
        fake.clear();
        return m;
    }

    // The words "vocab:1" to "vocab:3", never reviewed.
    QList<Card> threeWords() const
    {
        QList<Card> words;
        for (int id = 1; id <= 3; ++id)
            words.append(wordCard(QString::number(id), clock.now()));
        return words;
    }

    // The service's deck of the level: the words, no kanji, no grammar.
    void serveDeck(const QList<Card> &words)
    {
        std::vector<VocabDTO> listed;
        for (const Card &card : words) {
            VocabDTO word;
            word.id = card.itemKey.section(QLatin1Char(':'), 1).toLongLong();
            word.expression = card.expression;
            word.glossVi = {card.meaning};
            word.levels = {QStringLiteral("N5")};
            listed.push_back(word);
        }
        fake.answerJson("GET", "/api/v1/vocab/search", testing::wireList(listed));
        fake.answerJson("GET", "/api/v1/kanji/search", "[]");
        fake.answerJson("GET", "/api/v1/grammar/search", "[]");
    }
};

TEST_F(SyncFixture, TenGradesWithinTheDebounceGiveOnePushAfterTheLast)
{
    AppModel &m = signedIn();
    // When each push began on the test's clock: a debounce's wait ends inside
    // advance(), and its push begins there or not at all.
    QList<QDateTime> pushesBegun;
    QObject::connect(&m, &AppModel::syncStatusChanged, [&] {
        if (m.syncStatus() == SyncStatus::syncing)
            pushesBegun.append(clock.now());
    });
    QDateTime tenth;
    for (int i = 0; i < 10; ++i) {
        tenth = clock.now();
        m.recordReview(wordCard(QString::number(i), clock.now()), Rating::good);
        clock.advance(std::chrono::milliseconds(300));
    }
    ASSERT_TRUE(waitUntil([&] { return m.pendingSyncCount() == 10; }));
    clock.advance(std::chrono::milliseconds(3000)); // 3.3 s after the tenth
    settle();
    EXPECT_TRUE(pushesBegun.isEmpty());
    EXPECT_EQ(pushes(fake), 0);
    clock.advance(std::chrono::milliseconds(800));
    EXPECT_EQ(pushesBegun, QList<QDateTime>{tenth.addMSecs(4100)});
    ASSERT_TRUE(waitUntil([&] { return m.syncStatus() == SyncStatus::synced; }));
    EXPECT_EQ(pushes(fake), 1);
    const nlohmann::json body = lastPush(fake);
    ASSERT_TRUE(body.is_object());
    EXPECT_EQ(body["new_logs"].size(), 10u);
    EXPECT_EQ(body["user_id"], "an@x.vn");
    EXPECT_EQ(body["device_type"], "macos");
    EXPECT_TRUE(waitUntil([&] { return m.pendingSyncCount() == 0; }));
    EXPECT_EQ(m.streak().todayCount(), 10);
    EXPECT_EQ(pushesBegun.size(), 1);
    // Daily figures went out with the count that includes each review; they
    // travel apart from the push and may come after it.
    QList<int> counts;
    ASSERT_TRUE(waitUntil([&] {
        counts.clear();
        for (const auto &request : fake.requests()) {
            if (request.rawPath == "/api/v1/stats/daily")
                counts.append(nlohmann::json::parse(request.body.toStdString())["cardsCount"].get<int>());
        }
        return counts.size() >= 10;
    }));
    std::sort(counts.begin(), counts.end());
    EXPECT_EQ(counts, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(SyncFixture, AFlushCancelsTheWaitingPush)
{
    AppModel &m = signedIn();
    m.recordReview(wordCard(QStringLiteral("1"), clock.now()), Rating::good);
    ASSERT_TRUE(waitUntil([&] { return m.pendingSyncCount() == 1; }));
    run(m.flushSync());
    EXPECT_EQ(pushes(fake), 1);
    clock.advance(std::chrono::milliseconds(5000));
    settle();
    EXPECT_EQ(pushes(fake), 1);
}

TEST_F(AppModelFixture, SignedOutNothingReachesTheService)
{
    AppModel &m = makeModel();
    m.recordReview(wordCard(QStringLiteral("1"), clock.now()), Rating::good);
    ASSERT_TRUE(waitUntil([&] { return m.pendingSyncCount() == 1; }));
    clock.advance(std::chrono::milliseconds(5000));
    settle();
    run(m.syncNow());
    run(m.deleteCard(QStringLiteral("vocab:1")));
    run(m.resetProgress());
    for (const auto &request : fake.requests())
        EXPECT_FALSE(request.rawPath.contains("user") || request.rawPath.contains("sync") ||
                     request.rawPath.contains("stats"))
            << request.rawPath.toStdString();
    EXPECT_EQ(run(m.sync().pendingCount()), 1); // kept for the first account
}

TEST_F(SyncFixture, ServerStatesAndDeletionsReachVaultCacheAndDeck)
{
    AppModel &m = signedIn();
    const Card one = wordCard(QStringLiteral("1"), clock.now());
    const Card two = wordCard(QStringLiteral("2"), clock.now());
    ASSERT_TRUE(CoreBridge::vaultUpsert(one));
    run(m.reviewCache().save(one));
    run(m.reviewCache().save(two));
    QList<QList<Card>> published;
    QObject::connect(&m, &AppModel::deckChanged, [&](const QList<Card> &cards) { published.append(cards); });

    fake.answerJson("POST", "/api/v1/sync/push", R"({"server_time":"2026-03-01T09:00:00Z","logs_accepted":0,
        "updated_cards":[{"item_key":"vocab:1","stability":5.5,"difficulty":4,"fsrs_state":2,"reps":6,"lapses":1,
                          "due_date":"2026-03-09T00:00:00Z","last_review":"2026-02-28T00:00:00Z",
                          "updated_at":"2026-02-28T00:00:00Z"},
                         {"item_key":"vocab:","stability":1,"difficulty":1,"fsrs_state":1,"reps":1,"lapses":0,
                          "due_date":"2026-03-09T00:00:00Z","updated_at":"2026-02-28T00:00:00Z"}],
        "deleted_cards":["vocab:2","kanji:無"]})");
    run(m.syncNow());
    run(m.finishPendingWork());
    ASSERT_EQ(published.size(), 1);
    // The never-reviewed vault row takes the service's history; the cache follows the vault.
    const auto state = CoreBridge::vaultState(QStringLiteral("vocab"), QStringLiteral("1"));
    ASSERT_TRUE(state && state.value());
    EXPECT_EQ(state.value()->reps, 6);
    const auto cached = run(m.reviewCache().memory(QStringLiteral("vocab:1")));
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->reps, 6);
    EXPECT_FALSE(run(m.reviewCache().memory(QStringLiteral("vocab:2"))));
    EXPECT_TRUE(published.first().isEmpty());
}

// A reply whose states (or deletions) could not be stored here leaves the
// last sync time where it was, so the next push asks for them again: the
// vault can only be read or the disk is full, or, while the vault cannot be
// opened, the review cache's file is full. What is stored as far as it can be
// moves the time on: another device's state, the learner's own grade the
// vault keeps its row against, a card of a type the vault never takes, and,
// while the vault cannot be opened, a state the review cache's file took.
TEST_F(SyncFixture, AReplyThatCouldNotBeStoredIsAskedForAgain)
{
    using Vault = StoringAReply::Vault;
    using Brings = StoringAReply::Brings;
    const StoringAReply cases[] = {
        {"another device's state", Vault::writable, false, Brings::anotherDevicesState, true},
        {"the learner's own grade", Vault::writable, false, Brings::theLearnersOwnGrade, true},
        {"a card the vault never takes", Vault::writable, false, Brings::aCardTheVaultNeverTakes, true},
        {"a vault that can only be read", Vault::readOnly, false, Brings::anotherDevicesState, false},
        {"a full disk", Vault::writable, true, Brings::anotherDevicesState, false},
        {"a deletion on a full disk", Vault::writable, true, Brings::aDeletion, false},
    };
    storeReplies(cases);
}

// A suite of its own: once a vault has opened, it stays open for the process,
// and the suites' cases may share one.
class SyncWithoutAVault : public SyncFixture
{
};

TEST_F(SyncWithoutAVault, AReplyTheReviewCacheCouldNotStoreIsAskedForAgain)
{
    using Vault = StoringAReply::Vault;
    using Brings = StoringAReply::Brings;
    const StoringAReply cases[] = {
        {"no vault, the cache's file took it", Vault::unopenable, false, Brings::anotherDevicesState, true},
        {"no vault, the cache's file full", Vault::unopenable, true, Brings::anotherDevicesState, false},
    };
    storeReplies(cases);
}

TEST_F(SyncFixture, AGradeJustBeforeQuittingReachesTheQueueFile)
{
    AppModel &m = signedIn();
    m.recordReview(wordCard(QStringLiteral("1"), clock.now()), Rating::good);
    // What the application waits for when it quits, before the model goes.
    run(m.finishPendingWork());
    model.reset();
    SyncStore reread(paths.pendingSyncFile(), settings);
    run(reread.load());
    const auto logs = run(reread.pending());
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs.front().itemKey, "vocab:1");
}

// Grades given faster than the event loop turns (keys sent one after another)
// are queued in their order, and an undo withdraws the grade it follows.
TEST_F(SyncFixture, GradesQueueInTheirOrderAndAnUndoWithdrawsTheGradeBeforeIt)
{
    AppModel &m = signedIn();
    for (const char *id : {"1", "2", "3"})
        m.recordReview(wordCard(QString::fromLatin1(id), clock.now()), Rating::good);
    m.recordReview(wordCard(QStringLiteral("4"), clock.now()), Rating::again);
    run(m.unrecordReview(QStringLiteral("vocab:4")));
    run(m.finishPendingWork());
    QStringList keys;
    for (const SyncReviewLog &log : run(m.sync().pending()))
        keys.append(log.itemKey);
    EXPECT_EQ(keys.join(QLatin1Char(' ')).toStdString(), "vocab:1 vocab:2 vocab:3");
}

TEST_F(SyncFixture, AGradeGivenWhileAPullIsAppliedIsNeverOverwrittenByAnOlderState)
{
    AppModel &m = signedIn();
    Card card = wordCard(QStringLiteral("1"), clock.now());
    run(m.reviewCache().save(card));
    fake.answerJson("POST", "/api/v1/sync/push", R"({"server_time":"2026-03-01T09:00:00Z","logs_accepted":0,
        "updated_cards":[{"item_key":"vocab:1","stability":9,"difficulty":4,"fsrs_state":2,"reps":9,"lapses":3,
                          "due_date":"2026-03-20T00:00:00Z","last_review":"2026-02-27T00:00:00Z",
                          "updated_at":"2026-02-27T00:00:00Z"}]})");
    auto pulling = m.syncNow();
    ASSERT_TRUE(fake.waitForRequests(1)); // the reply's state is on its way into the vault
    card.memory = StudyStore::nextMemory(card, Rating::good, clock.now());
    m.recordReview(card, Rating::good);
    run(std::move(pulling));
    run(m.finishPendingWork());

    // Whichever came first, the grade is what the vault and the cache keep.
    const auto state = CoreBridge::vaultState(QStringLiteral("vocab"), QStringLiteral("1"));
    ASSERT_TRUE(state && state.value());
    EXPECT_EQ(state.value()->lastReviewUnix, double(clock.now().toSecsSinceEpoch()));
    const auto cached = run(m.reviewCache().memory(QStringLiteral("vocab:1")));
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->lastReview, clock.now());
}

// This device graded three words; the learner then reset the progress on
// another device at 09:00, and graded the third word here once more at 10:00.
// The next sync brings the three never reviewed, stamped at the reset: the
// next deck lists the first two as New (the vault and the review cache both
// give up the grades from before the reset) and keeps the later grade.
TEST_F(SyncFixture, CardsResetOnAnotherDeviceAreListedAsNewAfterTheNextSync)
{
    AppModel &m = signedIn();
    StudyStore study(clock, m.vaultCalls());
    study.onCardRated = [&](const Card &card, Rating rating) { m.recordReview(card, rating); };
    const QList<Card> words = threeWords();
    study.start(words, StudyStore::Mode::flashcard);
    for (int i = 0; i < 3; ++i)
        study.rate(Rating::good, clock.now());
    clock.advance(std::chrono::hours(2));
    study.start({words[2]}, StudyStore::Mode::flashcard);
    study.rate(Rating::good, clock.now());
    run(m.finishPendingWork());

    nlohmann::json reply = {{"server_time", "2026-03-01T10:30:00Z"}, {"logs_accepted", 4}};
    for (const Card &word : std::as_const(words))
        reply["updated_cards"].push_back({{"item_key", word.itemKey.toStdString()},
                                          {"stability", 0},
                                          {"difficulty", 0},
                                          {"fsrs_state", 0},
                                          {"reps", 0},
                                          {"lapses", 0},
                                          {"due_date", "2026-03-01T09:00:00Z"},
                                          {"updated_at", "2026-03-01T09:00:00Z"}});
    fake.answerJson("POST", "/api/v1/sync/push", QByteArray::fromStdString(reply.dump()));
    run(m.syncNow());
    run(m.finishPendingWork());

    serveDeck(words);
    run(m.loadDeck());
    QStringList reviewed;
    for (const Card &card : m.dueQueue().cards())
        reviewed.append(card.itemKey + QLatin1Char(' ') + QString::number(card.memory.reps));
    EXPECT_EQ(reviewed, (QStringList{QStringLiteral("vocab:1 0"), QStringLiteral("vocab:2 0"),
                                     QStringLiteral("vocab:3 2")}));
}

// The deck is on screen (loaded at 08:00, two of its three words graded here
// before that) when a sync brings a review of the first word made on another
// device at 09:00, the second word's progress reset there at 09:00, and an
// older review of the third: the deck shows the first two as the vault and
// the cache now hold them, without a new load, and the third as it was.
TEST_F(SyncFixture, ASyncsStatesReachTheDeckAlreadyLoaded)
{
    AppModel &m = signedIn();
    StudyStore study(clock, m.vaultCalls());
    study.onCardRated = [&](const Card &card, Rating rating) { m.recordReview(card, rating); };
    const QList<Card> words = threeWords();
    study.start({words[1], words[2]}, StudyStore::Mode::flashcard);
    study.rate(Rating::good, clock.now());
    study.rate(Rating::good, clock.now());
    run(m.finishPendingWork());
    serveDeck(words);
    run(m.loadDeck());
    const QList<Card> loaded = m.dueQueue().cards();
    ASSERT_EQ(loaded.size(), 3);
    ASSERT_TRUE(loaded[1].memory.isReviewed() && loaded[2].memory.isReviewed());
    QList<QList<Card>> published;
    QObject::connect(&m, &AppModel::deckChanged, [&](const QList<Card> &cards) { published.append(cards); });

    clock.advance(std::chrono::hours(2));
    nlohmann::json reply = {{"server_time", "2026-03-01T10:00:00Z"}, {"logs_accepted", 2}};
    reply["updated_cards"] = {
        syncedState(words[0].itemKey, 4, "2026-03-01T09:00:00Z", "2026-03-01T09:00:00Z"),
        syncedState(words[1].itemKey, 0, "2026-03-01T09:00:00Z", std::nullopt),
        syncedState(words[2].itemKey, 7, "2026-02-27T00:00:00Z", "2026-02-27T00:00:00Z")};
    fake.answerJson("POST", "/api/v1/sync/push", QByteArray::fromStdString(reply.dump()));
    fake.clear();
    run(m.syncNow());
    run(m.finishPendingWork());

    ASSERT_EQ(published.size(), 1);
    const QList<Card> shown = m.dueQueue().cards();
    EXPECT_EQ(shown, published.first());
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0].memory.reps, 4);
    EXPECT_EQ(shown[0].memory.lastReview, QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC));
    EXPECT_FALSE(shown[1].memory.isReviewed()) << "the reset reaches the deck";
    EXPECT_EQ(shown[1].memory.reps, 0);
    EXPECT_EQ(shown[2].memory, loaded[2].memory) << "an older review leaves the card as it was";
    for (const auto &request : fake.requests())
        EXPECT_FALSE(request.rawPath.startsWith("/api/v1/vocab/search")) << "no new load";
}

// The deck is on screen when the learner grades its first word; the push's
// reply brings that grade's own state back. It changes nothing here, so the
// deck is not published again (the study list would re-sort under the
// learner after every push). A newer review of another word made on another
// device, in the same reply, still reaches the deck.
TEST_F(SyncFixture, TheLearnersOwnGradeComingBackLeavesTheDeckAsItIs)
{
    const struct
    {
        const char *name;
        bool withAnotherDevicesReview;
    } cases[] = {{"the grade's own state alone", false}, {"and another device's review", true}};
    for (const auto &each : cases) {
        SCOPED_TRACE(each.name);
        model.reset();
        AppModel &m = signedIn();
        // Words of each case's own, since the vault outlives the model.
        const int id = each.withAnotherDevicesReview ? 21 : 11;
        const QList<Card> words = {wordCard(QString::number(id), clock.now()),
                                   wordCard(QString::number(id + 1), clock.now())};
        serveDeck(words);
        run(m.loadDeck());
        const QList<Card> loaded = m.dueQueue().cards();
        ASSERT_EQ(loaded.size(), 2);
        StudyStore study(clock, m.vaultCalls());
        study.onCardRated = [&](const Card &card, Rating rating) { m.recordReview(card, rating); };
        study.start(loaded, StudyStore::Mode::flashcard);
        study.rate(Rating::good, clock.now());
        run(m.finishPendingWork());
        QList<QList<Card>> published;
        QObject::connect(&m, &AppModel::deckChanged,
                         [&](const QList<Card> &cards) { published.append(cards); });

        clock.advance(std::chrono::seconds(4));
        nlohmann::json reply = {{"server_time", "2026-03-01T08:00:04Z"}, {"logs_accepted", 1}};
        reply["updated_cards"].push_back(gradedState(words[0].itemKey));
        if (each.withAnotherDevicesReview)
            reply["updated_cards"].push_back(
                syncedState(words[1].itemKey, 3, "2026-03-01T07:59:00Z", "2026-03-01T07:59:00Z"));
        fake.answerJson("POST", "/api/v1/sync/push", QByteArray::fromStdString(reply.dump()));
        run(m.syncNow());
        run(m.finishPendingWork());

        const QList<Card> shown = m.dueQueue().cards();
        ASSERT_EQ(shown.size(), 2);
        EXPECT_EQ(shown[0].memory, loaded[0].memory) << "the learner's own grade leaves the deck's copy";
        if (!each.withAnotherDevicesReview) {
            EXPECT_TRUE(published.isEmpty()) << "nothing changed here, nothing is published";
            continue;
        }
        EXPECT_EQ(published.size(), 1);
        EXPECT_EQ(shown[1].memory.reps, 3) << "the other device's review reaches the deck";
    }
}

// A push is on its way with two grades when the learner resets the progress;
// its reply, which still holds the grades' states, lands after the reset's
// end. It changes nothing: the vault, the cache and the deck keep the cards
// New. The logs it acknowledges have left the queue, and no push sends them
// again.
TEST_F(SyncFixture, AReplyToAPushSentBeforeAResetChangesNothingAfterIt)
{
    AppModel &m = signedIn();
    const QList<Card> words = threeWords();
    serveDeck(words);
    run(m.loadDeck());
    StudyStore study(clock, m.vaultCalls());
    study.onCardRated = [&](const Card &card, Rating rating) { m.recordReview(card, rating); };
    study.start(m.dueQueue().cards(), StudyStore::Mode::flashcard);
    study.rate(Rating::good, clock.now());
    study.rate(Rating::good, clock.now());
    run(m.finishPendingWork());
    nlohmann::json held = {{"server_time", "2026-03-01T08:00:04Z"}, {"logs_accepted", 2}};
    for (const Card &word : {words[0], words[1]})
        held["updated_cards"].push_back(gradedState(word.itemKey));
    fake.answer("POST", "/api/v1/sync/push",
                testing::reply(200, QByteArray::fromStdString(held.dump()), true));
    auto pushing = m.syncNow();
    ASSERT_TRUE(fake.waitForHeld());

    clock.advance(std::chrono::minutes(10));
    fake.answerJson("POST", "/api/v1/user/an@x.vn/reset", "{}");
    fake.answerJson("POST", "/api/v1/sync/push", kPushReply);
    run(m.resetProgress());
    fake.releaseAll();
    run(std::move(pushing));
    run(m.finishPendingWork());

    for (const Card &word : words) {
        SCOPED_TRACE(word.itemKey.toStdString());
        const auto state = CoreBridge::vaultState(QStringLiteral("vocab"), word.itemKey.section(':', 1));
        ASSERT_TRUE(state && state.value());
        EXPECT_EQ(state.value()->reps, 0);
        const auto cached = run(m.reviewCache().memory(word.itemKey));
        EXPECT_FALSE(cached && cached->isReviewed());
    }
    for (const Card &card : m.dueQueue().cards())
        EXPECT_FALSE(card.memory.isReviewed()) << card.itemKey.toStdString();
    EXPECT_EQ(run(m.sync().pendingCount()), 0);
    fake.clear();
    run(m.syncNow());
    const nlohmann::json body = lastPush(fake);
    ASSERT_TRUE(body.is_object());
    EXPECT_TRUE(body["new_logs"].empty());
    // The late reply's server time is not taken as what this computer holds:
    // the next push asks for every state of the account.
    EXPECT_FALSE(body.contains("last_synced_at") && !body["last_synced_at"].is_null()) << body.dump();
}

// A last sync time that no push can carry (past the year 9999, before the
// year 1), in the queue's record or in the settings' copy, is no time: the
// next push asks for every state and carries the queued log, and a later
// grade goes out too.
TEST_F(SyncFixture, ALastSyncTimeOutOfRangeNeverStopsSyncing)
{
    const QString an = QStringLiteral("an@x.vn");
    int folder = 0;
    for (const bool inTheRecord : {true, false}) {
        for (const double seconds : {1e15, -1e308}) {
            SCOPED_TRACE(QStringLiteral("%1 in the %2")
                             .arg(seconds)
                             .arg(inTheRecord ? "record" : "settings")
                             .toStdString());
            model.reset();
            paths = AppPaths::under(QDir(m_dir.path()).filePath(QString::number(++folder)));
            settings = InMemorySettingsStore();
            nlohmann::json queue = nlohmann::json::array();
            if (inTheRecord) {
                queue.push_back(
                    {{"queue_of", AccountFiles::digestOf(an).toStdString()}, {"last_synced_at", seconds}});
            } else {
                settings.setText(QString::fromLatin1(SyncStore::accountKey), an);
                settings.setNumber(QString::fromLatin1(SyncStore::lastSyncedAtKey), seconds);
            }
            queue.push_back(
                {{"id", "A"}, {"item_key", "vocab:1"}, {"rating", "good"}, {"reviewed_at", 1772352930}});
            ASSERT_TRUE(QDir().mkpath(paths.supportDir));
            QFile file(paths.pendingSyncFile());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray::fromStdString(queue.dump()));
            file.close();

            AppModel &m = signedIn();
            EXPECT_FALSE(m.lastSyncedAt());
            run(m.flushSync());
            EXPECT_EQ(m.syncStatus(), SyncStatus::synced);
            nlohmann::json body = lastPush(fake);
            ASSERT_TRUE(body.is_object());
            EXPECT_FALSE(body.contains("last_synced_at")) << body.dump();
            ASSERT_EQ(body["new_logs"].size(), 1u) << body.dump();
            EXPECT_EQ(body["new_logs"][0]["id"], "A");
            EXPECT_EQ(m.pendingSyncCount(), 0);

            m.recordReview(wordCard(QStringLiteral("2"), clock.now()), Rating::good);
            run(m.finishPendingWork());
            run(m.flushSync());
            body = lastPush(fake);
            ASSERT_EQ(body["new_logs"].size(), 1u) << body.dump();
            EXPECT_EQ(body["new_logs"][0]["item_key"], "vocab:2");
            EXPECT_EQ(body["last_synced_at"], "2026-03-01T09:00:00.000Z");
            EXPECT_EQ(m.pendingSyncCount(), 0);
        }
    }
}

TEST_F(SyncFixture, AnotherAccountsLogsNeverGoOutUnderThisOne)
{
    AppModel &m = signedIn();
    m.recordReview(wordCard(QStringLiteral("1"), clock.now()), Rating::good);
    ASSERT_TRUE(waitUntil([&] { return m.pendingSyncCount() == 1; }));
    run(m.sync().adoptAccount(QStringLiteral("other@x.vn")));
    run(m.syncNow());
    const nlohmann::json body = lastPush(fake);
    ASSERT_TRUE(body.is_object());
    EXPECT_TRUE(body["new_logs"].empty());
}

TEST_F(SyncFixture, RemoteSignOutOnPushLeavesStatusIdle)
{
    AppModel &m = makeModel(userOf(QStringLiteral("g@x.vn"), QStringLiteral("google")));
    fake.answerJson("POST", "/api/v1/sync/push", R"({"error":"session_terminated_by_new_device"})", 401);
    settle(100);
    run(m.syncNow());
    EXPECT_FALSE(m.isLoggedIn());
    EXPECT_EQ(m.syncStatus(), SyncStatus::idle);
    EXPECT_TRUE(m.authError());

    fake.answerJson("POST", "/api/v1/sync/push", R"({"error":"down"})", 500);
    model.reset();
    AppModel &other = makeModel(userOf(QStringLiteral("g@x.vn"), QStringLiteral("google")));
    run(other.syncNow());
    EXPECT_TRUE(other.isLoggedIn());
    EXPECT_EQ(other.syncStatus(), SyncStatus::error);
}

struct ALatePush
{
    const char *name;
    testing::CannedReply ofX; // what X's push ends with
    testing::CannedReply ofY; // what Y's first push ends with
    bool xEndsFirst;
    const char *providerOfY;
};

// Learner X's push is slow to come back; X signs out and Y signs in on the
// same computer while it is out, and Y's own first push goes out too. Whatever
// X's push ends with, before or after Y's, it was X's: no state of its reply
// reaches the vault, and Y's last sync time, Sync row and session stay as Y's
// own push left them. So Y's next push asks for all of Y's progress, which
// then reaches the vault.
TEST_F(SyncFixture, APushEndingAfterItsLearnerLeftChangesNothingOfTheNext)
{
    const QString x = QStringLiteral("x@x.vn");
    const QString y = QStringLiteral("y@x.vn");
    nlohmann::json ofX = {{"server_time", "2026-03-05T00:00:00Z"}, {"logs_accepted", 1}};
    ofX["updated_cards"] = nlohmann::json::array(
        {syncedState(QStringLiteral("vocab:9"), 4, "2026-03-04T00:00:00Z", "2026-03-04T00:00:00Z")});
    const ALatePush cases[] = {
        {"X's reply, then Y's push fails", testing::reply(200, QByteArray::fromStdString(ofX.dump()), true),
         testing::reply(500, R"({"error":"down"})", true), true, "local"},
        {"Y's push, then X's ends by another device's sign-in",
         testing::reply(401, R"({"error":"session_terminated_by_new_device"})", true),
         testing::reply(200, kPushReply, true), false, "google"},
        {"Y's push, then X's fails", testing::reply(500, R"({"error":"down"})", true),
         testing::reply(200, kPushReply, true), false, "local"},
    };
    int folder = 0;
    for (const ALatePush &each : cases) {
        SCOPED_TRACE(each.name);
        model.reset();
        paths = AppPaths::under(QDir(m_dir.path()).filePath(QString::number(++folder)));
        for (const char *key : {SyncStore::lastSyncedAtKey, SyncStore::accountKey})
            settings.remove(QString::fromLatin1(key));
        fake.answerJson("POST", "/api/v1/sync/push", kPushReply);
        fake.answerJson("POST", "/api/v1/stats/daily", R"({"success":true})");
        fake.answerJson("POST", "/api/v1/auth/logout", R"({"success":true})");
        fake.answerJson("POST", "/api/v1/auth/login", testing::userJson(x));
        AppModel &m = makeModel();
        run(m.login(x, QStringLiteral("secret")));
        ASSERT_TRUE(m.isLoggedIn());
        m.recordReview(wordCard(QStringLiteral("1"), clock.now()), Rating::good);
        run(m.finishPendingWork());

        fake.answer("POST", "/api/v1/sync/push", each.ofX);
        auto pushingX = m.syncNow();
        ASSERT_TRUE(fake.waitForHeld(1));
        run(m.logout());
        fake.answer("POST", "/api/v1/sync/push", each.ofY);
        fake.answerJson("POST", "/api/v1/auth/login",
                        testing::userJson(y, QString::fromLatin1(each.providerOfY)));
        auto signingInY = m.login(y, QStringLiteral("secret"));
        ASSERT_TRUE(fake.waitForHeld(2));
        if (each.xEndsFirst) {
            ASSERT_TRUE(fake.releaseNext());
            run(std::move(pushingX));
            ASSERT_TRUE(fake.releaseNext());
            run(std::move(signingInY));
        } else {
            ASSERT_TRUE(fake.releaseLast());
            run(std::move(signingInY));
            ASSERT_TRUE(fake.releaseNext());
            run(std::move(pushingX));
        }
        run(m.finishPendingWork());

        ASSERT_TRUE(m.isLoggedIn()) << "X's refusal never signs Y out";
        EXPECT_EQ(m.user()->email, y);
        EXPECT_FALSE(m.authError());
        const bool yWentThrough = each.ofY.status == 200;
        EXPECT_EQ(m.syncStatus(), yWentThrough ? SyncStatus::synced : SyncStatus::error);
        const std::optional<QDateTime> ofYAt =
            yWentThrough ? std::optional(QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC)) : std::nullopt;
        EXPECT_EQ(m.lastSyncedAt(), ofYAt);
        EXPECT_EQ(m.sync().lastSyncedAt(), ofYAt);
        const auto ofXHere = CoreBridge::vaultState(QStringLiteral("vocab"), QStringLiteral("9"));
        EXPECT_FALSE(ofXHere && ofXHere.value() && ofXHere.value()->reps > 0) << "X's state stays out";

        // Y's next sync asks from Y's own last sync, and brings Y's progress.
        nlohmann::json ofYNow = {{"server_time", "2026-03-01T10:00:00Z"}, {"logs_accepted", 0}};
        ofYNow["updated_cards"] = nlohmann::json::array(
            {syncedState(QStringLiteral("vocab:5"), 3, "2026-03-01T07:30:00Z", "2026-03-01T07:30:00Z")});
        fake.answerJson("POST", "/api/v1/sync/push", QByteArray::fromStdString(ofYNow.dump()));
        fake.clear();
        run(m.syncNow());
        run(m.finishPendingWork());
        const nlohmann::json body = lastPush(fake);
        ASSERT_TRUE(body.is_object());
        EXPECT_EQ(body["user_id"], y.toStdString());
        if (yWentThrough)
            EXPECT_EQ(body["last_synced_at"], "2026-03-01T09:00:00.000Z") << body.dump();
        else
            EXPECT_FALSE(body.contains("last_synced_at") && !body["last_synced_at"].is_null()) << body.dump();
        EXPECT_EQ(m.syncStatus(), SyncStatus::synced);
        const auto ofYHere = CoreBridge::vaultState(QStringLiteral("vocab"), QStringLiteral("5"));
        ASSERT_TRUE(ofYHere && ofYHere.value());
        EXPECT_EQ(ofYHere.value()->reps, 3);
    }
}

} // namespace
} // namespace tanviro

namespace tanviro {
namespace {

class WidgetFixture : public SyncFixture
{
};

TEST_F(WidgetFixture, DrainedWidgetGradesBecomeReviewsAndUnknownOnesWait)
{
    AppModel &m = signedIn();
    const PassiveSnapshot snapshot = PassiveSnapshot::in(paths);
    const Card known = wordCard(QStringLiteral("7"), clock.now());
    const Card other = wordCard(QStringLiteral("8"), clock.now());
    snapshot.write({known, other}, 64);
    const WidgetReviewQueue queue = WidgetReviewQueue::in(paths);
    const QDateTime at = clock.now().addSecs(-600);
    queue.append({QStringLiteral("vocab:7"), 3, at});
    queue.append({QStringLiteral("vocab:7"), 0, at});
    queue.append({QStringLiteral("vocab:7"), 5, at});
    queue.append({QStringLiteral("vocab:99"), 3, at});

    m.drainWidgetReviews();
    const QList<WidgetReview> left = queue.pending();
    ASSERT_EQ(left.size(), 3);
    EXPECT_EQ(left[0].rating, 0);
    EXPECT_EQ(left[2].itemKey, "vocab:99");
    // The deck was empty: the snapshot loses the reviewed card.
    const QList<Card> rest = snapshot.read();
    ASSERT_EQ(rest.size(), 1);
    EXPECT_EQ(rest[0].itemKey, "vocab:8");
    ASSERT_TRUE(waitUntil([&] { return m.pendingSyncCount() == 1; }));
    // The log keeps the widget's time; the cached card the vault's new state.
    const auto logs = run(m.sync().pending());
    EXPECT_EQ(logs[0].reviewedAt, at);
    const auto cached = run(m.reviewCache().memory(QStringLiteral("vocab:7")));
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->reps, 1);
    EXPECT_EQ(cached->lastReview, at);
}

// A damaged widget file still gives its whole grades, and the learner is told
// where the file went.
TEST_F(WidgetFixture, ADamagedWidgetFileGivesItsWholeGradesAndIsTold)
{
    AppModel &m = signedIn();
    PassiveSnapshot::in(paths).write(
        {wordCard(QStringLiteral("7"), clock.now()), wordCard(QStringLiteral("8"), clock.now())}, 64);
    const WidgetReviewQueue queue = WidgetReviewQueue::in(paths);
    QDir().mkpath(paths.sharedDir);
    QFile file(queue.filePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        R"([{"itemKey":"vocab:7","rating":3,"at":1772350000},{"itemKey":"vocab:8","rating":"x","at":1},)"
        R"({"itemKey":"vocab:8","rating":4,"at":1772350001},{"itemKey":"vocab:)");
    file.close();

    m.drainWidgetReviews();
    ASSERT_TRUE(waitUntil([&] { return m.pendingSyncCount() == 2; }));
    ASSERT_TRUE(waitUntil([&] { return !m.damagedFilesNotice().isEmpty(); }));
    EXPECT_TRUE(m.damagedFilesNotice().contains(QStringLiteral("the reviews you gave in a widget")))
        << m.damagedFilesNotice().toStdString();
    ASSERT_EQ(m.fileProblems().setAsides().size(), 1);
    EXPECT_TRUE(QFile::exists(m.fileProblems().setAsides().first().copy));
    EXPECT_FALSE(QFile::exists(queue.filePath()));
}

TEST_F(WidgetFixture, NotificationGradesReachQueueStreakAndCache)
{
    AppModel &m = signedIn();
    const Card card = wordCard(QStringLiteral("3"), clock.now());
    PassiveSnapshot::in(paths).write({card}, 64);
    ASSERT_TRUE(CoreBridge::vaultReview(card, Rating::good, clock.now()));
    m.recordNotificationGrade(QStringLiteral("vocab:3"), Rating::good);
    ASSERT_TRUE(waitUntil([&] { return m.pendingSyncCount() == 1; }));
    EXPECT_EQ(m.streak().todayCount(), 1);
    const auto cached = run(m.reviewCache().memory(QStringLiteral("vocab:3")));
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->reps, 1);
    m.recordNotificationGrade(QStringLiteral("vocab:404"), Rating::good); // unknown card: nothing
    testing::settle();
    EXPECT_EQ(m.pendingSyncCount(), 1);

    // A card that neither the deck nor the snapshot holds any more: the
    // vault's row, where the notifier reviewed it, stands in for it.
    Card gone = wordCard(QStringLiteral("4"), clock.now());
    ASSERT_TRUE(CoreBridge::vaultReview(gone, Rating::good, clock.now()));
    m.recordNotificationGrade(QStringLiteral("vocab:4"), Rating::good);
    ASSERT_TRUE(waitUntil([&] { return m.pendingSyncCount() == 2; }));
    EXPECT_EQ(m.streak().todayCount(), 2);
    const auto logs = run(m.sync().pending());
    EXPECT_EQ(logs.back().itemKey, "vocab:4");
    EXPECT_EQ(logs.back().rating, "good");
}

TEST_F(WidgetFixture, SignInAttachesTheUserStoresAndSignOutDetachesThem)
{
    AppModel &m = signedIn(); // the launch check succeeded
    EXPECT_EQ(m.savedItems().userId(), "an@x.vn");
    EXPECT_EQ(m.wrongBook().userId(), "an@x.vn");
    fake.answerJson("POST", "/api/v1/auth/logout", "{}");
    run(m.logout());
    EXPECT_FALSE(m.savedItems().userId());
    EXPECT_FALSE(m.wrongBook().userId());
}

} // namespace
} // namespace tanviro
