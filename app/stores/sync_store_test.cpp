#include "stores/sync_store.h"

#include "api/tanviro_api.h"
#include "api/testing/await_outcome.h"
#include "api/testing/fake_service.h"
#include "platform/files/file_problems.h"
#include "platform/files/settings_store.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/unchangeable_file.h"
#include "stores/account_files.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tanviro {
namespace {

using testing::CannedReply;
using testing::FakeService;
using testing::outcome;

const QDateTime kAt = QDateTime::fromMSecsSinceEpoch(1'772'352'930'250, Qt::UTC);
const QByteArray kReply =
    R"({"server_time":"2026-03-01T08:15:30.500Z","logs_accepted":2,"updated_cards":[]})";

// The push's reply, held until the test lets it go.
CannedReply heldReply()
{
    CannedReply reply;
    reply.body = kReply;
    reply.hold = true;
    return reply;
}

// A reply's store step that answers at once.
QCoro::Task<bool> answered(bool stored)
{
    co_return stored;
}

template <typename T> T run(QCoro::Task<T> task)
{
    return QCoro::waitFor(task);
}
void run(QCoro::Task<void> task)
{
    QCoro::waitFor(task);
}

class SyncStoreTest : public ::testing::Test
{
protected:
    QString path() const { return QDir(dir.path()).filePath("pending_sync.json"); }
    void write(const QByteArray &bytes)
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray read() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The ids of the logs the file holds, in its order.
    QStringList idsInFile() const
    {
        QStringList ids;
        for (const auto &element : nlohmann::json::parse(read().toStdString(), nullptr, false)) {
            if (element.contains("id"))
                ids.append(QString::fromStdString(element["id"].get<std::string>()));
        }
        return ids;
    }

    // The item keys of the queue in `file`, as a store started on it reads
    // them, when it is `account`'s.
    static std::optional<QStringList> queueIn(const QString &file, const QString &account)
    {
        InMemorySettingsStore none;
        SyncStore reread(file, none);
        run(reread.load());
        if (!reread.belongsTo(account))
            return std::nullopt;
        QStringList itemKeys;
        for (const SyncReviewLog &log : run(reread.pending()))
            itemKeys.append(log.itemKey);
        return itemKeys;
    }

    QTemporaryDir dir;
    InMemorySettingsStore settings;
};

TEST_F(SyncStoreTest, QueueSurvivesARestartWithIdsAndTimes)
{
    {
        SyncStore store(path(), settings);
        run(store.enqueue(QStringLiteral("vocab:1"), Rating::good, kAt));
        run(store.enqueue(QStringLiteral("kanji:学"), Rating::again, kAt.addMSecs(1)));
        run(store.enqueue(QStringLiteral("grammar:3"), Rating::easy, kAt.addSecs(2)));
    }
    SyncStore first(path(), settings);
    run(first.load());
    const auto logs = run(first.pending());
    ASSERT_EQ(logs.size(), 3u);
    EXPECT_EQ(logs[0].itemKey, "vocab:1");
    EXPECT_EQ(logs[0].rating, "good");
    EXPECT_EQ(logs[0].reviewedAt, kAt);
    EXPECT_EQ(logs[1].reviewedAt, kAt.addMSecs(1));
    EXPECT_EQ(logs[1].rating, "again");
    EXPECT_EQ(logs[0].id, logs[0].id.toUpper());
    EXPECT_EQ(logs[0].id.size(), 36);
    EXPECT_FALSE(read().contains("duration_ms"));
    EXPECT_FALSE(read().contains('\n'));
}

TEST_F(SyncStoreTest, DamagedFilesCostOnlyWhatIsDamaged)
{
    write(R"([{"id":"A","item_key":"vocab:1","rating":"good","reviewed_at":1772352930.25},
              {"id":"B","item_key":"vocab:2","rating":"good"},
              {"id":"C","item_key":"vocab:3","rating":"whatever","reviewed_at":1772352931,"duration_ms":900}])");
    SyncStore store(path(), settings);
    run(store.load());
    const auto logs = run(store.pending());
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0].id, "A");
    EXPECT_EQ(logs[1].durationMs, 900);

    write(R"({"not":"a queue"})");
    SyncStore other(path(), settings);
    run(other.load());
    EXPECT_FALSE(QFile::exists(path())); // set aside
    run(other.enqueue(QStringLiteral("vocab:9"), Rating::hard, kAt));
    const QStringList aside = QDir(dir.path()).entryList({QStringLiteral("pending_sync.json.unreadable-*")});
    ASSERT_EQ(aside.size(), 1);
    QFile kept(QDir(dir.path()).filePath(aside.first()));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), R"({"not":"a queue"})");
}

// A damaged queue (cut short by a crash or a full disk, a broken byte) keeps
// every whole log, before and after the damage; the damaged file itself goes
// aside untouched.
TEST_F(SyncStoreTest, ADamagedQueueKeepsEveryWholeLogBeforeAndAfterTheDamage)
{
    const QByteArray whole = R"([{"id":"A","item_key":"vocab:1","rating":"good","reviewed_at":1772352930},)"
                             R"({"id":"B","item_key":"vocab:2","rating":"hard","reviewed_at":1772352931},)"
                             R"({"id":"C","item_key":"vocab:3","rating":"easy","reviewed_at":1772352932}])";
    const struct
    {
        const char *name;
        QByteArray bytes;
        QStringList kept;
    } cases[] = {
        {"cut before the closing bracket", whole.chopped(1), {"A", "B", "C"}},
        {"cut inside the third log", whole.left(whole.indexOf("\"C\"") + 10), {"A", "B"}},
        {"garbage after the first log", whole.left(whole.indexOf("{\"id\":\"B\"")) + "\x01\x02", {"A"}},
        {"invalid UTF-8 inside the second log",
         QByteArray(whole).replace("vocab:2", "vocab:\xff"),
         {"A", "C"}},
        {"a stray byte between the first two logs",
         QByteArray(whole).replace("},{\"id\":\"B\"", "},\x7f{\"id\":\"B\""),
         {"A", "B", "C"}},
    };
    for (const auto &c : cases) {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("pending_sync.json"));
        {
            QFile damaged(file);
            ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
            damaged.write(c.bytes);
        }
        FileProblems problems;
        SyncStore store(file, settings, &problems);
        run(store.load());
        QStringList ids;
        for (const SyncReviewLog &log : run(store.pending()))
            ids.append(log.id);
        EXPECT_EQ(ids, c.kept) << c.name;

        // The kept logs are in the new file; the damaged one is aside as it was.
        SyncStore reread(file, settings);
        EXPECT_EQ(run(reread.pendingCount()), c.kept.size()) << c.name;
        ASSERT_EQ(problems.setAsides().size(), 1) << c.name;
        QFile aside(problems.setAsides().first().copy);
        ASSERT_TRUE(aside.open(QIODevice::ReadOnly)) << c.name;
        EXPECT_EQ(aside.readAll(), c.bytes) << c.name;
    }
}

// A queue file that cannot be written keeps its logs in memory; the next
// write that goes through (the retry when quitting) writes them all.
TEST_F(SyncStoreTest, LogsAFailedWriteLackedReachTheFileWhenItCanBeWrittenAgain)
{
    FileProblems problems;
    SyncStore store(path(), settings, &problems);
    {
        const testing::FileSizeLimit full(10);
        run(store.enqueue(QStringLiteral("vocab:1"), Rating::good, kAt));
        run(store.enqueue(QStringLiteral("vocab:2"), Rating::good, kAt));
    }
    EXPECT_FALSE(QFile::exists(path()));
    ASSERT_EQ(problems.failedWrites().size(), 1);
    EXPECT_EQ(problems.failedWrites().first().file, path());
    EXPECT_EQ(problems.failedWrites().first().reason, QStringLiteral("File too large"));
    EXPECT_EQ(run(store.pendingCount()), 2);

    run(store.retryFailedWrite());
    EXPECT_TRUE(problems.failedWrites().isEmpty());
    SyncStore reread(path(), settings);
    EXPECT_EQ(run(reread.pendingCount()), 2);
}

TEST_F(SyncStoreTest, ALogQueuedBeforeTheLoadKeepsTheLogsAlreadyInTheFile)
{
    {
        SyncStore earlier(path(), settings);
        run(earlier.enqueue(QStringLiteral("vocab:1"), Rating::good, kAt));
        run(earlier.enqueue(QStringLiteral("vocab:2"), Rating::good, kAt));
    }
    SyncStore store(path(), settings);
    run(store.enqueue(QStringLiteral("vocab:3"), Rating::good, kAt));
    run(store.load());
    EXPECT_EQ(run(store.pendingCount()), 3);
    EXPECT_EQ(nlohmann::json::parse(read().toStdString()).size(), 3u);
}

TEST_F(SyncStoreTest, PushTakesOutOnlyTheLogsItSent)
{
    FakeService fake;
    fake.answer("POST", "/api/v1/sync/push", heldReply());
    TanviroAPI api(fake.url());
    SyncStore store(path(), settings);
    run(store.enqueue(QStringLiteral("vocab:1"), Rating::good, kAt));
    run(store.enqueue(QStringLiteral("vocab:2"), Rating::good, kAt));

    int stores = 0;
    QStringList deleted;
    auto push = store.push(api, QStringLiteral("an@x.vn"), QStringLiteral("DEV"), QStringLiteral("DEV"),
                           QStringLiteral("macos"), [&](std::vector<CardSyncDTO>, QStringList keys) {
                               ++stores;
                               deleted = keys;
                               return answered(true);
                           });
    ASSERT_TRUE(fake.waitForHeld());
    // Graded while the push waits: must survive its success.
    run(store.enqueue(QStringLiteral("vocab:3"), Rating::again, kAt));
    EXPECT_FALSE(run(store.removeNewestUnsent(QStringLiteral("vocab:2")))); // in flight
    fake.releaseNext();
    EXPECT_EQ(QCoro::waitFor(push), 2);
    const auto left = run(store.pending());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].itemKey, "vocab:3");
    EXPECT_EQ(stores, 1);
    EXPECT_TRUE(deleted.isEmpty());
    EXPECT_EQ(store.lastSyncedAt(), QDateTime::fromMSecsSinceEpoch(1'772'352'930'500, Qt::UTC));
    EXPECT_DOUBLE_EQ(*settings.number(QStringLiteral("tanviro_last_synced_at")), 1772352930.5);

    const nlohmann::json sent = nlohmann::json::parse(fake.requests().first().body.toStdString());
    EXPECT_EQ(sent["new_logs"].size(), 2u);
    EXPECT_EQ(sent["client_id"], "DEV");
    EXPECT_FALSE(sent.contains("last_synced_at") && !sent["last_synced_at"].is_null());
}

TEST_F(SyncStoreTest, AFailedPushChangesNothingButItsLogsCountAsSent)
{
    FakeService fake;
    fake.answerJson("POST", "/api/v1/sync/push", R"({"error":"down"})", 500);
    TanviroAPI api(fake.url());
    SyncStore store(path(), settings);
    run(store.enqueue(QStringLiteral("vocab:1"), Rating::good, kAt));
    const QByteArray before = read();
    auto failing = [&]() -> QCoro::Task<bool> {
        try {
            auto call =
                store.push(api, QStringLiteral("u"), QStringLiteral("D"), std::nullopt, std::nullopt, {});
            co_await call;
        } catch (const APIError &) {
            co_return true;
        }
        co_return false;
    };
    auto attempt = failing();
    EXPECT_TRUE(QCoro::waitFor(attempt));
    EXPECT_EQ(run(store.pendingCount()), 1);
    EXPECT_EQ(read(), before);
    EXPECT_FALSE(store.lastSyncedAt());

    // Taken back, the failed push's log is known to have been sent: the
    // service may hold it. A log no push carried is not.
    run(store.enqueue(QStringLiteral("vocab:2"), Rating::good, kAt));
    for (const char *key : {"vocab:1", "vocab:2"}) {
        SCOPED_TRACE(key);
        const auto withdrawn = run(store.removeNewestUnsent(QString::fromLatin1(key)));
        ASSERT_TRUE(withdrawn);
        EXPECT_EQ(withdrawn->log.itemKey, QString::fromLatin1(key));
        EXPECT_EQ(withdrawn->log.reviewedAt, kAt);
        EXPECT_EQ(withdrawn->sentBefore, key == std::string_view("vocab:1"));
    }
    EXPECT_EQ(run(store.pendingCount()), 0);
}

// The reply's server time becomes the last push time only once its states
// and deletions are stored here: a reply that could not be stored is asked
// for again, from the time before it.
TEST_F(SyncStoreTest, TheLastPushTimeMovesOnlyWithAStoredReply)
{
    FakeService fake;
    fake.answerJson(
        "POST", "/api/v1/sync/push",
        R"({"server_time":"2026-03-01T08:15:30Z","logs_accepted":0,"updated_cards":[],"deleted_cards":["vocab:1"]})");
    TanviroAPI api(fake.url());
    const QDateTime earlier = QDateTime::fromSecsSinceEpoch(1'772'352'000, Qt::UTC);
    for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "stored" : "not stored");
        settings.setNumber(QStringLiteral("tanviro_last_synced_at"), double(earlier.toSecsSinceEpoch()));
        SyncStore store(path(), settings);
        QStringList deleted;
        auto push = store.push(api, QStringLiteral("u"), QStringLiteral("D"), std::nullopt, std::nullopt,
                               [&](std::vector<CardSyncDTO>, QStringList keys) {
                                   deleted = keys;
                                   return answered(stored);
                               });
        QCoro::waitFor(push);
        EXPECT_EQ(deleted, QStringList{QStringLiteral("vocab:1")});
        EXPECT_TRUE(idsInFile().isEmpty()) << "the logs the service took leave the queue all the same";
        const QDateTime next = stored ? QDateTime(QDate(2026, 3, 1), QTime(8, 15, 30), Qt::UTC) : earlier;
        EXPECT_EQ(store.lastSyncedAt(), next);
        EXPECT_EQ(settings.number(QStringLiteral("tanviro_last_synced_at")), double(next.toSecsSinceEpoch()));
    }
}

TEST_F(SyncStoreTest, AnotherAccountSetsTheQueueAside)
{
    settings.setNumber(QStringLiteral("tanviro_last_synced_at"), 1772352930.0);
    SyncStore store(path(), settings);
    EXPECT_TRUE(store.lastSyncedAt());
    run(store.enqueue(QStringLiteral("vocab:1"), Rating::good, kAt));
    run(store.adoptAccount(QStringLiteral("x@x.vn"))); // a queue without owner goes to the first account
    EXPECT_EQ(run(store.pendingCount()), 1);
    run(store.adoptAccount(QStringLiteral("x@x.vn")));
    EXPECT_EQ(run(store.pendingCount()), 1);
    run(store.adoptAccount(QStringLiteral("y@x.vn")));
    EXPECT_EQ(run(store.pendingCount()), 0);
    EXPECT_FALSE(store.lastSyncedAt());
    EXPECT_FALSE(settings.value(QStringLiteral("tanviro_last_synced_at")));
    EXPECT_TRUE(QFile::exists(SyncStore::setAsidePath(path(), QStringLiteral("x@x.vn"))));
    EXPECT_TRUE(store.belongsTo(QStringLiteral("y@x.vn")));

    run(store.clear());
    EXPECT_FALSE(QFile::exists(path()));
}

// A push sent for an account before the queue is made that account's (a
// sign-in takes the queue over after a few steps) carries none of the logs
// of the account that owns it; they wait for their own account.
TEST_F(SyncStoreTest, APushCarriesOnlyTheLogsOfItsOwnAccount)
{
    FakeService fake;
    fake.answerJson("POST", "/api/v1/sync/push", kReply);
    TanviroAPI api(fake.url());
    SyncStore store(path(), settings);
    run(store.adoptAccount(QStringLiteral("x@x.vn")));
    run(store.enqueue(QStringLiteral("vocab:1"), Rating::good, kAt));

    for (const char *account : {"y@x.vn", "x@x.vn"}) {
        SCOPED_TRACE(account);
        auto pushing = store.push(api, QString::fromLatin1(account), QStringLiteral("D"), std::nullopt,
                                  std::nullopt, {});
        QCoro::waitFor(pushing);
        const nlohmann::json sent = nlohmann::json::parse(fake.requests().last().body.toStdString());
        EXPECT_EQ(sent["new_logs"].size(), account == std::string_view("x@x.vn") ? 1u : 0u);
    }
    EXPECT_EQ(run(store.pendingCount()), 0);
}

// The owner and the last push time are kept with the queue: a store on the
// same file finds them without the settings (a settings file set aside), and
// the next account that adopts the queue sets it aside with them and asks for
// every state of its own. A file written before they were kept takes both from
// the settings, and records them at the next adoption.
TEST_F(SyncStoreTest, TheOwnerAndTheLastPushTimeTravelWithTheQueue)
{
    FakeService fake;
    fake.answerJson("POST", "/api/v1/sync/push", kReply);
    TanviroAPI api(fake.url());
    const QString x = QStringLiteral("x@x.vn");
    const QDateTime pushed(QDate(2026, 3, 1), QTime(8, 15, 30, 500), Qt::UTC);
    {
        SyncStore store(path(), settings);
        run(store.adoptAccount(x));
        QCoro::waitFor(store.push(api, x, QStringLiteral("D"), std::nullopt, std::nullopt, {}));
        run(store.enqueue(QStringLiteral("vocab:1"), Rating::good, kAt));
    }
    InMemorySettingsStore lost;
    SyncStore store(path(), lost);
    run(store.load());
    EXPECT_TRUE(store.belongsTo(x));
    EXPECT_EQ(store.lastSyncedAt(), pushed);
    EXPECT_EQ(lost.number(QString::fromLatin1(SyncStore::lastSyncedAtKey)),
              double(pushed.toMSecsSinceEpoch()) / 1000.0);

    // Another account's push carries neither the logs nor the last push time.
    fake.clear();
    QCoro::waitFor(
        store.push(api, QStringLiteral("y@x.vn"), QStringLiteral("D"), std::nullopt, std::nullopt, {}));
    nlohmann::json sent = nlohmann::json::parse(fake.requests().last().body.toStdString());
    EXPECT_TRUE(sent["new_logs"].empty());
    EXPECT_FALSE(sent.contains("last_synced_at")) << sent.dump();
    EXPECT_EQ(store.lastSyncedAt(), pushed) << "the owner's time stays";

    run(store.adoptAccount(QStringLiteral("y@x.vn")));
    EXPECT_FALSE(store.lastSyncedAt());
    SyncStore aside(SyncStore::setAsidePath(path(), x), lost);
    run(aside.load());
    EXPECT_TRUE(aside.belongsTo(x));
    EXPECT_EQ(run(aside.pending()).size(), 1u);

    // A queue of logs alone, with its owner and time in the settings.
    write(R"([{"id":"A","item_key":"vocab:1","rating":"good","reviewed_at":1772352930}])");
    InMemorySettingsStore before;
    before.setText(QString::fromLatin1(SyncStore::accountKey), x);
    before.setNumber(QString::fromLatin1(SyncStore::lastSyncedAtKey), 1772352000.0);
    SyncStore old(path(), before);
    run(old.load());
    EXPECT_TRUE(old.belongsTo(x));
    EXPECT_EQ(old.lastSyncedAt(), QDateTime::fromSecsSinceEpoch(1772352000, Qt::UTC));
    run(old.adoptAccount(x));
    EXPECT_FALSE(before.text(QString::fromLatin1(SyncStore::accountKey))) << "the file keeps it now";
    SyncStore reopened(path(), lost);
    run(reopened.load());
    EXPECT_TRUE(reopened.belongsTo(x));
    EXPECT_EQ(reopened.lastSyncedAt(), QDateTime::fromSecsSinceEpoch(1772352000, Qt::UTC));
    EXPECT_EQ(run(reopened.pending()).size(), 2u) << "with the log x's queue had set aside before";
    EXPECT_FALSE(QFile::exists(SyncStore::setAsidePath(path(), x)));
}

// Whose the queue is, is decided in the step that forgets it: an account
// that took the queue over before that step keeps it, whatever was read
// before (both asked in one pass, the forgetting second).
TEST_F(SyncStoreTest, AForgottenAccountLeavesTheQueueOfTheAccountThatTookItOver)
{
    const QString x = QStringLiteral("x@x.vn");
    const QString y = QStringLiteral("y@x.vn");
    SyncStore store(path(), settings);
    run(store.adoptAccount(y));
    run(store.enqueue(QStringLiteral("vocab:y"), Rating::good, kAt));
    run(store.adoptAccount(x));
    run(store.enqueue(QStringLiteral("vocab:x"), Rating::good, kAt));

    auto adopting = store.adoptAccount(y);
    auto forgetting = store.forgetAccount(x);
    run(std::move(adopting));
    EXPECT_FALSE(run(std::move(forgetting))) << "the queue in place was y's by then";
    EXPECT_TRUE(store.belongsTo(y));
    const auto logs = run(store.pending());
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs.front().itemKey, "vocab:y");
    EXPECT_FALSE(QFile::exists(SyncStore::setAsidePath(path(), x))) << "x's own queue is gone";

    // The owner's own queue goes with it.
    EXPECT_TRUE(run(store.forgetAccount(y)));
    EXPECT_FALSE(store.belongsTo(y));
    EXPECT_TRUE(run(store.pending()).empty());
    EXPECT_FALSE(QFile::exists(path()));
}

// An owner in the queue's record that Tanviro never writes (neither null nor
// an account's digest) names no file: nobody can show that the logs are
// theirs, so the file is kept aside whole under a name of Tanviro's own, the
// learner is told as for any file set aside, and the next account's queue
// starts without those logs or that record's last push time.
TEST_F(SyncStoreTest, AnOwnerOfAnotherFormNamesNoFileAndItsLogsGoToNoAccount)
{
    const QString digestOfX = AccountFiles::digestOf(QStringLiteral("x@x.vn"));
    const struct
    {
        const char *name;
        nlohmann::json owner;
    } cases[] = {
        {"a path", "x/../../y"},
        {"the parent folder", ".."},
        {"longer than a file name", std::string(300, 'a')},
        {"a digest in capitals", digestOfX.toUpper().toStdString()},
        {"a number", 5},
    };
    FakeService fake;
    fake.answerJson("POST", "/api/v1/sync/push", kReply);
    TanviroAPI api(fake.url());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QDir data(folder.filePath(QStringLiteral("data")));
        ASSERT_TRUE(data.mkpath(QStringLiteral(".")));
        const QString file = data.filePath(QStringLiteral("pending_sync.json"));
        nlohmann::json queue = nlohmann::json::array();
        queue.push_back({{"queue_of", c.owner}, {"last_synced_at", 1772352000}});
        queue.push_back(
            {{"id", "A"}, {"item_key", "vocab:1"}, {"rating", "good"}, {"reviewed_at", 1772352930}});
        const QByteArray bytes = QByteArray::fromStdString(queue.dump());
        {
            QFile written(file);
            ASSERT_TRUE(written.open(QIODevice::WriteOnly));
            written.write(bytes);
        }
        FileProblems problems;
        InMemorySettingsStore fresh;
        SyncStore store(file, fresh, &problems);
        run(store.adoptAccount(QStringLiteral("y@x.vn")));
        EXPECT_TRUE(store.belongsTo(QStringLiteral("y@x.vn")));
        EXPECT_FALSE(store.lastSyncedAt());
        fake.clear();
        QCoro::waitFor(
            store.push(api, QStringLiteral("y@x.vn"), QStringLiteral("D"), std::nullopt, std::nullopt, {}));
        const nlohmann::json sent = nlohmann::json::parse(fake.requests().last().body.toStdString());
        EXPECT_TRUE(sent["new_logs"].empty()) << sent.dump();
        EXPECT_FALSE(sent.contains("last_synced_at")) << sent.dump();

        ASSERT_EQ(problems.setAsides().size(), 1);
        EXPECT_EQ(problems.setAsides().first().file, file);
        QFile kept(problems.setAsides().first().copy);
        EXPECT_EQ(QFileInfo(kept).absolutePath(), data.absolutePath());
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), bytes);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("data")})
            << "nothing is written outside the data folder";
    }
}

// A last push time that no push can carry (not a date from the year 1 to
// 9999) is no time, in the queue's record as in the settings' copy: the
// queue asks for every state, and the copy no longer holds it.
TEST_F(SyncStoreTest, ALastPushTimeNoPushCanCarryIsNoTime)
{
    const QString x = QStringLiteral("x@x.vn");
    const struct
    {
        const char *name;
        nlohmann::json seconds;
        bool kept;
    } cases[] = {
        {"1e15", 1e15, false},
        {"1e308", 1e308, false},
        {"-1e308", -1e308, false},
        {"2^63 - 1", std::numeric_limits<qint64>::max(), false},
        {"a second into the year 10000", 253402300800.0, false},
        {"a second before the year 1", -62135596801.0, false},
        {"a text", "1772352000", false},
        {"the last second of the year 9999", 253402300799.0, true},
        {"the first second of the year 1", -62135596800.0, true},
    };
    for (const bool inTheRecord : {true, false}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(inTheRecord ? "in the record: " : "in the settings: ") + c.name);
            InMemorySettingsStore kept;
            nlohmann::json queue = nlohmann::json::array();
            if (inTheRecord) {
                queue.push_back(
                    {{"queue_of", AccountFiles::digestOf(x).toStdString()}, {"last_synced_at", c.seconds}});
            } else {
                kept.setText(QString::fromLatin1(SyncStore::accountKey), x);
                kept.setValue(QString::fromLatin1(SyncStore::lastSyncedAtKey), c.seconds);
            }
            queue.push_back(
                {{"id", "A"}, {"item_key", "vocab:1"}, {"rating", "good"}, {"reviewed_at", 1772352930}});
            write(QByteArray::fromStdString(queue.dump()));
            SyncStore store(path(), kept);
            run(store.load());
            EXPECT_TRUE(store.belongsTo(x));
            EXPECT_EQ(run(store.pendingCount()), 1);
            EXPECT_EQ(store.lastSyncedAt().has_value(), c.kept);
            if (c.kept)
                EXPECT_EQ(store.lastSyncedAt()->toMSecsSinceEpoch(), qint64(c.seconds.get<double>() * 1000));
            EXPECT_EQ(kept.value(QString::fromLatin1(SyncStore::lastSyncedAtKey)).has_value(), c.kept);
        }
    }
}

// A last push time belongs to its account. A queue of nobody's (a null
// owner, no record) goes to the account that takes it, and so does none of
// its time, wherever that was kept: that account asks for every state of its
// own. A queue whose record cannot be read gives neither its logs nor a time.
TEST_F(SyncStoreTest, AQueueOfNobodysHandsItsLastPushTimeToNoAccount)
{
    FakeService fake;
    fake.answerJson("POST", "/api/v1/sync/push", kReply);
    TanviroAPI api(fake.url());
    const QByteArray log = R"({"id":"A","item_key":"vocab:1","rating":"good","reviewed_at":1772352930})";
    const struct
    {
        const char *name;
        QByteArray bytes;
        bool timeInTheSettings;
        int sent;
    } cases[] = {
        {"a null owner with a time", R"([{"queue_of":null,"last_synced_at":1772352000},)" + log + "]", false,
         1},
        {"logs alone, the time in the settings", "[" + log + "]", true, 1},
        {"a record that cannot be read, the time in the settings",
         R"([{"queue_of":null,"last_synced_at":},)" + log + "]", true, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        write(c.bytes);
        InMemorySettingsStore kept;
        if (c.timeInTheSettings)
            kept.setNumber(QString::fromLatin1(SyncStore::lastSyncedAtKey), 1772352000.0);
        SyncStore store(path(), kept);
        run(store.adoptAccount(QStringLiteral("x@x.vn")));
        EXPECT_FALSE(store.lastSyncedAt());
        EXPECT_FALSE(kept.value(QString::fromLatin1(SyncStore::lastSyncedAtKey)));
        fake.clear();
        QCoro::waitFor(
            store.push(api, QStringLiteral("x@x.vn"), QStringLiteral("D"), std::nullopt, std::nullopt, {}));
        const nlohmann::json sent = nlohmann::json::parse(fake.requests().last().body.toStdString());
        EXPECT_FALSE(sent.contains("last_synced_at")) << sent.dump();
        EXPECT_EQ(sent["new_logs"].size(), std::size_t(c.sent)) << sent.dump();
    }
}

// A queue set aside always goes back to its own account. X's queue cannot
// move out of the file's way for a while (an immutable file or data folder),
// or moves beside a folder in the way of its set-aside name; Y takes the
// queue over, grades and pushes; then X takes it back, in the same run or at
// a start, before the file can move. X's grade goes out with X's next push,
// once, and once the file can move nothing of X's is left in any file.
TEST_F(SyncStoreTest, AQueueSetAsideAlwaysGoesBackToItsOwnAccount)
{
    const QString x = QStringLiteral("x@x.vn");
    const QString y = QStringLiteral("y@x.vn");
    FakeService fake;
    fake.answerJson("POST", "/api/v1/sync/push", kReply);
    TanviroAPI api(fake.url());
    const auto pushFor = [&](SyncStore &store, const QString &account) {
        fake.clear();
        QCoro::waitFor(store.push(api, account, QStringLiteral("D"), std::nullopt, std::nullopt, {}));
        QStringList keys;
        const nlohmann::json sent = nlohmann::json::parse(fake.requests().last().body.toStdString());
        for (const auto &log : sent["new_logs"])
            keys.append(QString::fromStdString(log["item_key"].get<std::string>()));
        return keys;
    };
    for (const bool restarted : {false, true}) {
        for (const auto &way : testing::keptFromMovingWays) {
            SCOPED_TRACE(std::string(restarted ? "a start, " : "the same run, ") + way.name);
            QTemporaryDir folder;
            const QDir data(folder.filePath(QStringLiteral("data")));
            ASSERT_TRUE(data.mkpath(QStringLiteral(".")));
            const QString file = data.filePath(QStringLiteral("pending_sync.json"));
            FileProblems problems;
            InMemorySettingsStore kept;
            auto store = std::make_unique<SyncStore>(file, kept, &problems);
            run(store->adoptAccount(x));
            run(store->enqueue(QStringLiteral("vocab:x1"), Rating::good, kAt));

            std::optional<testing::Unchangeable> stuck;
            if (!testing::keepFromMoving(way.way, file, SyncStore::setAsidePath(file, x), stuck))
                GTEST_SKIP() << "the system lets this process make no file unchangeable";

            run(store->adoptAccount(y));
            EXPECT_EQ(problems.failedWrites().isEmpty(), !stuck);
            run(store->enqueue(QStringLiteral("vocab:y1"), Rating::good, kAt));
            EXPECT_EQ(pushFor(*store, y), QStringList{QStringLiteral("vocab:y1")});
            if (restarted) {
                store.reset();
                store = std::make_unique<SyncStore>(file, kept, &problems);
            }
            run(store->adoptAccount(x));
            EXPECT_EQ(run(store->pendingCount()), 1);
            EXPECT_EQ(pushFor(*store, x), QStringList{QStringLiteral("vocab:x1")});
            EXPECT_EQ(run(store->pendingCount()), 0);

            // The file can move and be written again: the retry moves what
            // waits and writes X's queue; nothing of X's is sent again.
            stuck.reset();
            run(store->retryFailedWrite());
            EXPECT_TRUE(problems.failedWrites().isEmpty());
            EXPECT_TRUE(pushFor(*store, x).isEmpty());
            EXPECT_EQ(queueIn(file, x), QStringList());
            for (const QString &name : data.entryList(QDir::Files | QDir::Hidden)) {
                QFile each(data.filePath(name));
                ASSERT_TRUE(each.open(QIODevice::ReadOnly));
                EXPECT_FALSE(each.readAll().contains("vocab:x1")) << name.toStdString();
            }
        }
    }
}

// A queue that is in no file (its account's grades while the file held
// another account's queue that could not move) goes straight to where its
// account's queue is set aside when a third account takes over: joined with
// an earlier copy of it, or kept beside a folder in the way. It comes back,
// copies and all, when its account takes the queue again.
TEST_F(SyncStoreTest, AQueueKeptOnlyInMemoryGoesStraightAsideAndComesBack)
{
    const QString x = QStringLiteral("x@x.vn");
    const QString y = QStringLiteral("y@x.vn");
    const QString z = QStringLiteral("z@x.vn");
    const struct
    {
        const char *name;
        bool earlierCopy;
        QStringList aside; // y's queue where it is set aside
    } cases[] = {
        {"nothing set aside before", false, {"vocab:y1", "vocab:y2"}},
        {"an earlier copy of Y's", true, {"vocab:y0", "vocab:y1", "vocab:y2"}},
    };
    FakeService fake;
    fake.answerJson("POST", "/api/v1/sync/push", kReply);
    TanviroAPI api(fake.url());
    for (const auto &c : cases) {
        for (const bool folderInTheWay : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (folderInTheWay ? ", a folder in the way" : ""));
            QTemporaryDir folder;
            const QString file = folder.filePath(QStringLiteral("pending_sync.json"));
            const QString asideOfY = SyncStore::setAsidePath(file, y);
            const QString copyOfY = folderInTheWay ? asideOfY + QStringLiteral("-1") : asideOfY;
            // The logs the copies of Y's queue hold (each once: a copy may
            // still hold a log another copy took since).
            const auto setAsideOfY = [&] {
                QStringList itemKeys;
                for (const QString &name :
                     QDir(folder.path())
                         .entryList({QFileInfo(asideOfY).fileName() + "*"}, QDir::Files, QDir::Name))
                    itemKeys += queueIn(folder.filePath(name), y).value_or(QStringList{"not Y's"});
                itemKeys.sort();
                itemKeys.removeDuplicates();
                return itemKeys;
            };
            if (c.earlierCopy) {
                SyncStore earlier(copyOfY, settings);
                run(earlier.adoptAccount(y));
                run(earlier.enqueue(QStringLiteral("vocab:y0"), Rating::good, kAt));
            }
            if (folderInTheWay)
                ASSERT_TRUE(QDir().mkpath(asideOfY));
            FileProblems problems;
            InMemorySettingsStore kept;
            SyncStore store(file, kept, &problems);
            run(store.adoptAccount(x));
            run(store.enqueue(QStringLiteral("vocab:x1"), Rating::good, kAt));
            testing::Unchangeable stuck(file);
            if (!stuck.held())
                GTEST_SKIP() << "the system lets this process make no file unchangeable";

            run(store.adoptAccount(y));
            run(store.enqueue(QStringLiteral("vocab:y1"), Rating::good, kAt));
            run(store.enqueue(QStringLiteral("vocab:y2"), Rating::good, kAt));
            EXPECT_EQ(run(store.unsavedReviews()), (QStringList{"vocab:y1", "vocab:y2"}));
            run(store.adoptAccount(z));
            EXPECT_EQ(setAsideOfY(), c.aside);
            EXPECT_TRUE(run(store.unsavedReviews()).isEmpty());

            run(store.adoptAccount(y));
            EXPECT_EQ(run(store.pendingCount()), c.aside.size());
            fake.clear();
            QCoro::waitFor(store.push(api, y, QStringLiteral("D"), std::nullopt, std::nullopt, {}));
            const nlohmann::json sent = nlohmann::json::parse(fake.requests().last().body.toStdString());
            EXPECT_EQ(sent["new_logs"].size(), std::size_t(c.aside.size())) << sent.dump();
            EXPECT_EQ(setAsideOfY(), QStringList()) << "what was sent leaves the copies too";

            stuck.release();
            run(store.retryFailedWrite());
            EXPECT_TRUE(problems.failedWrites().isEmpty());
            EXPECT_TRUE(
                QDir(folder.path()).entryList({QFileInfo(asideOfY).fileName() + "*"}, QDir::Files).isEmpty());
            EXPECT_EQ(queueIn(file, y), QStringList());
            EXPECT_EQ(queueIn(SyncStore::setAsidePath(file, x), x), QStringList{QStringLiteral("vocab:x1")});
        }
    }
}

// The queue of a deleted account that its file could not lose (an immutable
// file), in place or on its way out after another account took the queue
// over, is nobody's pending reviews, also at a later start, and goes once
// the file can be removed. What names it is its bytes: another queue written
// there since is read as it is.
TEST_F(SyncStoreTest, ADeletedAccountsQueueGoesWhenItCanAndIsNeverReadAgain)
{
    const QString x = QStringLiteral("x@x.vn");
    const QString deletedKey = QString::fromLatin1(SyncStore::deletedQueueKey);
    for (const bool tookOver : {false, true}) {
        for (const bool replaced : {false, true}) {
            SCOPED_TRACE(std::string(tookOver ? "another account took the queue over, " : "") +
                         (replaced ? "another queue written there since" : "the deleted account's queue"));
            QTemporaryDir folder;
            const QString file = folder.filePath(QStringLiteral("pending_sync.json"));
            InMemorySettingsStore kept;
            {
                FileProblems problems;
                SyncStore store(file, kept, &problems);
                run(store.adoptAccount(x));
                run(store.enqueue(QStringLiteral("vocab:x1"), Rating::good, kAt));
                const testing::Unchangeable stuck(file);
                if (!stuck.held())
                    GTEST_SKIP() << "the system lets this process make no file unchangeable";
                if (tookOver)
                    run(store.adoptAccount(QStringLiteral("y@x.vn")));
                EXPECT_EQ(run(store.forgetAccount(x)), !tookOver);
                EXPECT_EQ(run(store.pendingCount()), 0);
                EXPECT_FALSE(problems.failedWrites().isEmpty()) << "told until the file can go";
                EXPECT_TRUE(kept.text(deletedKey));
            }
            if (replaced) {
                SyncStore other(file, kept);
                ASSERT_TRUE(QFile::remove(file));
                run(other.enqueue(QStringLiteral("vocab:y1"), Rating::good, kAt));
            }
            FileProblems problems;
            SyncStore started(file, kept, &problems);
            {
                const testing::Unchangeable stuck(file);
                run(started.load());
                EXPECT_EQ(run(started.pendingCount()), replaced ? 1 : 0);
                EXPECT_EQ(problems.failedWrites().isEmpty(), replaced);
            }
            run(started.retryFailedWrite());
            EXPECT_TRUE(problems.failedWrites().isEmpty());
            EXPECT_FALSE(kept.value(deletedKey));
            SyncStore reread(file, kept);
            EXPECT_EQ(run(reread.pendingCount()), replaced ? 1 : 0);
        }
    }
}

// A queue that cannot be set aside for its owner when another account takes
// the queue over stays in its file as it is, logs and record (but for the
// logs a push of its own took out meanwhile): the other account's grades are
// kept in memory, as when the file cannot be written (and told so), and go
// out with its pushes. Once the queue has gone, aside or with its deleted
// account, the other account's queue takes the file.
TEST_F(SyncStoreTest, AQueueThatCannotBeSetAsideKeepsItsLogs)
{
    const QString x = QStringLiteral("x@x.vn");
    const QString y = QStringLiteral("y@x.vn");
    const QStringList ofY2{QStringLiteral("vocab:y2")};
    for (const bool deleted : {false, true}) {
        SCOPED_TRACE(deleted ? "x's account is deleted" : "x's queue can go aside again");
        QTemporaryDir folder;
        // A queue file whose set-aside name just fits the file system's limit
        // of 255 bytes: a copy kept beside an earlier one ("<name>-1") does not.
        const QString file = folder.filePath(QString(190 - 5, QLatin1Char('q')) + QStringLiteral(".json"));
        const QString aside = SyncStore::setAsidePath(file, x);
        ASSERT_EQ(QFileInfo(aside).fileName().size(), 255);
        FakeService fake;
        fake.answer("POST", "/api/v1/sync/push", heldReply());
        TanviroAPI api(fake.url());
        FileProblems problems;
        InMemorySettingsStore fresh;
        SyncStore store(file, fresh, &problems);
        run(store.adoptAccount(x));
        run(store.enqueue(QStringLiteral("vocab:x1"), Rating::good, kAt));
        auto pushingX1 = store.push(api, x, QStringLiteral("D"), std::nullopt, std::nullopt, {});
        ASSERT_TRUE(fake.waitForHeld());
        run(store.enqueue(QStringLiteral("vocab:x2"), Rating::good, kAt));
        const auto readQueue = [&file] {
            QFile queue(file);
            return queue.open(QIODevice::ReadOnly) ? queue.readAll() : QByteArray();
        };
        QByteArray ofX = readQueue();
        // An earlier set-aside of x's queue that cannot be read: the queue
        // cannot join it, nor be kept beside it.
        {
            QFile earlier(aside);
            ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
            earlier.write("not a queue");
        }

        run(store.adoptAccount(y));
        EXPECT_TRUE(store.belongsTo(y));
        EXPECT_EQ(readQueue(), ofX);
        ASSERT_EQ(problems.failedWrites().size(), 1);
        EXPECT_EQ(problems.failedWrites().first().file, file);
        EXPECT_TRUE(problems.failedWrites().first().reason.endsWith(QStringLiteral("File name too long")))
            << problems.failedWrites().first().reason.toStdString();
        fake.releaseAll();
        QCoro::waitFor(pushingX1);
        EXPECT_EQ(queueIn(file, x), QStringList{QStringLiteral("vocab:x2")}) << "x1 went out once";
        ofX = readQueue();

        fake.answerJson("POST", "/api/v1/sync/push", kReply);
        run(store.enqueue(QStringLiteral("vocab:y"), Rating::good, kAt));
        EXPECT_EQ(readQueue(), ofX) << "y's grade is never written into x's queue";
        EXPECT_EQ(run(store.unsavedReviews()), QStringList{QStringLiteral("vocab:y")});
        for (const QString &account : {x, y}) {
            fake.clear();
            QCoro::waitFor(store.push(api, account, QStringLiteral("D"), std::nullopt, std::nullopt, {}));
            const nlohmann::json sent = nlohmann::json::parse(fake.requests().last().body.toStdString());
            ASSERT_EQ(sent["new_logs"].size(), account == y ? 1u : 0u) << sent.dump();
            if (account == y)
                EXPECT_EQ(sent["new_logs"][0]["item_key"], "vocab:y");
        }
        run(store.enqueue(QStringLiteral("vocab:y2"), Rating::good, kAt));
        run(store.retryFailedWrite());
        EXPECT_EQ(readQueue(), ofX) << "still in the way";
        EXPECT_EQ(queueIn(file, x), QStringList{QStringLiteral("vocab:x2")})
            << "what a start meanwhile finds";

        if (deleted) {
            EXPECT_FALSE(run(store.forgetAccount(x)));
            EXPECT_FALSE(QFile::exists(aside));
        } else {
            ASSERT_TRUE(QFile::remove(aside));
        }
        run(store.retryFailedWrite());
        EXPECT_TRUE(problems.failedWrites().isEmpty());
        EXPECT_EQ(queueIn(file, y), ofY2);
        if (deleted)
            EXPECT_FALSE(QFile::exists(aside));
        else
            EXPECT_EQ(queueIn(aside, x), QStringList{QStringLiteral("vocab:x2")});
    }
}

} // namespace
} // namespace tanviro
