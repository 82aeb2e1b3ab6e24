/*
 * Runs the store's sync against a fake service over the real API client, and checks both sides:
 * the requests the service received and the files and list the store ends with. A test sets what
 * the service answers, calls configure to start the loop, waits until the store stops syncing and
 * then counts pulls and pushes. Replies can be held back, which lets a test change items, switch
 * accounts or destroy the store while a pull is out. The first test calls merge directly and needs
 * no service.
 */
#include "api/tanviro_api.h"
#include "platform/time/clock.h"
#include "stores/learner_test_support.h"
#include "stores/saved_items_store.h"

#include <gtest/gtest.h>

#include <memory>

using namespace tanviro;
using namespace tanviro::testing;
using Kind = SavedItemsStore::Kind;

namespace {

const QString userA = QStringLiteral("an@example.vn");
const QString userB = QStringLiteral("binh@example.vn");
// Part of the names of files set aside for userA. It is written out, not taken from digestOf, so
// that a changed digest shows up as a file not found.
const QString digestA = QStringLiteral("6a2bbfe4a1cca4892e5ea4997473175cbcaa7734b161d71a09b9f4555090669f");

// The id is built from kind and key, as the store builds its own, so a record and a local item of
// the same kind and key meet in merge. The default date is a month before the fixture's clock,
// which sorts such records below items saved in the test.
SavedItemDTO record(const QString &key, std::optional<QString> note = std::nullopt,
                    std::optional<QDateTime> addedAt = utc(2026, 2, 1),
                    const QString &kind = QStringLiteral("vocab"),
                    const QString &title = QStringLiteral("title"))
{
    return SavedItemDTO{kind + QLatin1Char(':') + key,
                        kind,
                        key,
                        title,
                        QStringLiteral("sub"),
                        QStringLiteral("m"),
                        QStringLiteral("N5"),
                        std::move(note),
                        addedAt};
}

QStringList ids(const QList<SavedItem> &items)
{
    QStringList out;
    for (const SavedItem &item : items)
        out.append(item.id());
    return out;
}

struct SavedSyncTest : ::testing::Test
{
    QTemporaryDir dir;
    ManualClock clock{utc(2026, 3, 1, 8)};
    FakeService service;
    TanviroAPI api{service.url()};

    // Both requests get an answer up front, so a test sets only the replies it cares about.
    SavedSyncTest()
    {
        serverHolds({});
        service.answerJson("POST", "/api/v1/saved", savedReply({}));
    }

    // With hold set, the reply waits until releaseAll. Calling this again changes the answer for
    // later pulls.
    void serverHolds(const std::vector<SavedItemDTO> &items, bool hold = false)
    {
        service.answer(
            "GET", "/api/v1/saved",
            CannedReply{200, savedReply(items), {{"Content-Type", "application/json"}}, false, false, hold});
    }

    // Safe to call right after configure, because kick marks the store as syncing before it
    // returns. A store whose loop never started counts as settled at once.
    static bool settled(const SavedItemsStore &store)
    {
        return settle([&] { return !store.syncing(); });
    }

    int pulls() const { return countRequests(service, "GET", "/api/v1/saved"); }
    int pushes() const { return countRequests(service, "POST", "/api/v1/saved"); }

    // The items of the last push, by id.
    QStringList pushedIds() const
    {
        // Works only while the last request is a push, which holds after a completed pass since
        // each pass pulls first. A pull has no items to parse.
        QStringList out;
        const auto body = nlohmann::json::parse(service.lastRequest().body.toStdString());
        for (const auto &item : body.at("items"))
            out.append(QString::fromStdString(item.at("id").get<std::string>()));
        return out;
    }
};

} // namespace

TEST_F(SavedSyncTest, MergeFollowsTombstonesNotesAndDates)
{
    SavedItemsStore store(clock, dir.path());
    store.toggle(Kind::vocab, "1", "local", "", "", "");
    clock.advance(std::chrono::seconds(1));
    store.toggle(Kind::vocab, "2", "local", "", "", "");
    store.setNote(QStringLiteral("vocab:2"), QStringLiteral("mine"));
    clock.advance(std::chrono::seconds(1));
    store.toggle(Kind::vocab, "3", "local", "", "", "");
    store.toggle(Kind::vocab, "3", "local", "", "", ""); // removed: tombstoned
    clock.advance(std::chrono::seconds(1));
    store.toggle(Kind::vocab, "4", "local", "", "", "");
    // The item had no note to begin with, but clearing it is still recorded as an edit.
    store.setNote(QStringLiteral("vocab:4"), std::nullopt); // cleared here
    clock.advance(std::chrono::seconds(7));
    // The local items date from 08:00:00 (1), 08:00:01 (2) and 08:00:03 (4), and now is 08:00:10.
    const QDateTime now = clock.now();

    store.merge({
        record("3", QStringLiteral("server"), now), // tombstoned: ignored
        record("1", QStringLiteral(""), utc(2026, 1, 1), "vocab",
               "server"),                                               // replaces the noteless item whole
        record("2", QStringLiteral("server"), now),                     // a local note is kept
        record("4", QStringLiteral("old"), now),                        // cleared here: left alone
        record("5", std::nullopt, std::nullopt),                        // no date: now
        record("7", std::nullopt, now), record("8", std::nullopt, now), // equal dates keep pull order
        record("9", std::nullopt, now.addMSecs(20750)),                 // milliseconds are cut
        record("6", std::nullopt, now, "phrase"),                       // unknown kind
    });
    // By date: 9 at 08:00:30, then 5, 7 and 8 at 08:00:10 in pull order, 4 at 08:00:03, 2 at
    // 08:00:01, and 1 last with the January date it took from the service.
    EXPECT_EQ(ids(store.items()),
              (QStringList{"vocab:9", "vocab:5", "vocab:7", "vocab:8", "vocab:4", "vocab:2", "vocab:1"}));
    const SavedItem &replaced = store.items().last();
    EXPECT_EQ(replaced.title, QStringLiteral("server"));
    // An empty note from the service is still a note, unlike a missing one, and so it was enough
    // to replace the local item.
    EXPECT_EQ(replaced.note, QStringLiteral(""));
    EXPECT_EQ(replaced.addedAt, utc(2026, 1, 1));
    // 20,750 ms ahead of now becomes 20 s.
    EXPECT_EQ(store.items().at(0).addedAt, now.addSecs(20));
    EXPECT_EQ(store.items().at(4).note, std::nullopt);
    EXPECT_EQ(store.items().at(5).note, QStringLiteral("mine"));
    EXPECT_TRUE(store.noteEdits().contains(QStringLiteral("vocab:4")));

    // What was merged is on disk, and reading it back gives the same list.
    EXPECT_EQ(SavedItemsStore(clock, dir.path()).items(), store.items());

    // Once the service holds the item without a note, the edit is done; the
    // list is unchanged and so not written.
    QFile::remove(dir.filePath(QStringLiteral("saved-items.json")));
    // Neither copy has a note, so the held item stays as it is. Merge then takes its short way out
    // and writes the note edits alone.
    store.merge({record("4", std::nullopt, now)});
    EXPECT_TRUE(store.noteEdits().isEmpty());
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("saved-note-edits.json"))), QByteArray("[]"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("saved-items.json"))));
}

TEST_F(SavedSyncTest, ItemsSavedSignedOutReachTheFirstAccount)
{
    SavedItemsStore store(clock, dir.path());
    store.toggle(Kind::kanji, "食", "食", "", "", "");
    // Without a client and a user id, kick returns before it starts a loop.
    EXPECT_FALSE(store.syncing());
    EXPECT_EQ(service.requests().size(), 0);

    serverHolds({record("1")});
    store.configure(&api, userA);
    ASSERT_TRUE(settled(store));
    EXPECT_EQ(pulls(), 1);
    EXPECT_EQ(pushes(), 1);
    EXPECT_EQ(service.requests().at(0).query, (QList<QPair<QString, QString>>{{"user_id", userA}}));
    // The push carries the whole merged list, not just what is new to the service. The kanji from
    // March comes before the pulled record from February.
    EXPECT_EQ(pushedIds(), (QStringList{"kanji:食", "vocab:1"}));
    EXPECT_FALSE(store.dirty());
}

TEST_F(SavedSyncTest, ChangesDuringAPullCauseExactlyOneMorePass)
{
    SavedItemsStore store(clock, dir.path());
    serverHolds({}, true);
    store.configure(&api, userA);
    // The loop is already running, so this only marks the store dirty again.
    store.toggle(Kind::vocab, "1", "a", "", "", ""); // a second kick: no second loop
    ASSERT_TRUE(service.waitForHeld());
    store.toggle(Kind::vocab, "2", "b", "", "", "");
    store.toggle(Kind::vocab, "3", "c", "", "", "");
    // Gives a wrongly started second pull the chance to go out before the count.
    QCoreApplication::processEvents();
    EXPECT_EQ(pulls(), 1);

    // Must come before releaseAll: the second pull would otherwise be held as well, and the store
    // would never settle.
    serverHolds({});
    service.releaseAll();
    ASSERT_TRUE(settled(store));
    // Three changes set one flag, and the next pass clears it once, so they share a single extra
    // pass.
    EXPECT_EQ(pulls(), 2);
    EXPECT_EQ(pushes(), 2);
    // All three have the same date, so the stable sort keeps the local order with the latest save
    // in front.
    EXPECT_EQ(pushedIds(), (QStringList{"vocab:3", "vocab:2", "vocab:1"}));
}

TEST_F(SavedSyncTest, AFailedPushIsRetriedByTheNextChange)
{
    SavedItemsStore store(clock, dir.path());
    serverHolds({record("1")});
    service.answer("POST", "/api/v1/saved", CannedReply{500, "down", {}, false});
    store.configure(&api, userA);
    ASSERT_TRUE(settled(store));
    // A failed pass sets the flag again and ends the loop. Nothing retries by itself; the next
    // kick does.
    EXPECT_TRUE(store.dirty());
    // The pull was merged and saved before the push failed.
    EXPECT_EQ(ids(SavedItemsStore(clock, dir.path()).items()), QStringList{"vocab:1"});

    service.answerJson("POST", "/api/v1/saved", savedReply({}));
    store.toggle(Kind::vocab, "2", "b", "", "", "");
    ASSERT_TRUE(settled(store));
    EXPECT_FALSE(store.dirty());
    // The retry is a whole new pass that pulls again before it pushes.
    EXPECT_EQ(pulls(), 2);
    EXPECT_EQ(pushes(), 2);
}

TEST_F(SavedSyncTest, ClearedNotesAndRemovedItemsStayGone)
{
    SavedItemsStore store(clock, dir.path());
    const std::vector<SavedItemDTO> server{record("1", QStringLiteral("note")), record("2")};
    serverHolds(server);
    store.configure(&api, userA);
    ASSERT_TRUE(settled(store));
    ASSERT_EQ(store.items().size(), 2);

    // The service still holds the note and the item.
    store.setNote(QStringLiteral("vocab:1"), QStringLiteral("   "));
    store.remove(QStringLiteral("vocab:2"));
    ASSERT_TRUE(settled(store));
    ASSERT_EQ(ids(store.items()), QStringList{"vocab:1"});
    EXPECT_EQ(store.items().at(0).note, std::nullopt);
    const auto pushed = nlohmann::json::parse(service.lastRequest().body.toStdString()).at("items");
    ASSERT_EQ(pushed.size(), 1u);
    // The key is left out of the record, not sent as null or as empty text.
    EXPECT_FALSE(pushed.at(0).contains("note"));

    // A restart keeps the edit; the service catching up ends it.
    SavedItemsStore restarted(clock, dir.path());
    serverHolds({record("1")});
    restarted.configure(&api, userA);
    ASSERT_TRUE(settled(restarted));
    EXPECT_EQ(restarted.items().at(0).note, std::nullopt);
    EXPECT_TRUE(restarted.noteEdits().isEmpty());
}

TEST_F(SavedSyncTest, ASecondAccountGetsNoneOfTheFirstOnes)
{
    SavedItemsStore store(clock, dir.path());
    store.toggle(Kind::vocab, "a", "a", "", "", "");
    store.configure(&api, userA);
    ASSERT_TRUE(settled(store));
    // Without a user id configure claims nothing, so the files still belong to the first account.
    store.configure(nullptr, std::nullopt); // signed out: the notebook stays
    store.toggle(Kind::vocab, "b", "b", "", "", "");
    EXPECT_EQ(store.items().size(), 2);
    store.configure(&api, userA); // the same account again: nothing set aside
    ASSERT_TRUE(settled(store));
    EXPECT_EQ(store.items().size(), 2);

    serverHolds({record("z")});
    // The claim moves the first account's files aside before the pass for the second one starts,
    // so nothing of theirs can be merged or pushed.
    store.configure(&api, userB);
    ASSERT_TRUE(settled(store));
    EXPECT_EQ(ids(store.items()), QStringList{"vocab:z"});
    EXPECT_EQ(pushedIds(), QStringList{"vocab:z"});
    const QString aside = dir.filePath(QStringLiteral("saved-items.") + digestA + QStringLiteral(".json"));
    EXPECT_EQ(ids(SavedItemsStore(clock, dir.path()).items()), QStringList{"vocab:z"});
    // Saved while signed out, but after the first account had claimed the files, so it stays with
    // that account.
    EXPECT_TRUE(readAll(aside).contains("\"key\":\"b\""));
    EXPECT_TRUE(
        QFile::exists(dir.filePath(QStringLiteral("saved-tombstones.") + digestA + QStringLiteral(".json"))));
    // The record names B as the owner of each notebook file.
    const QByteArray record = readAll(dir.filePath(QStringLiteral("documents-account.txt")));
    for (const char *file : {"saved-items.json", "saved-tombstones.json", "saved-note-edits.json"})
        EXPECT_TRUE(
            record.contains(file + QByteArray(" ") + DocumentsAccount::digestOf(userB).toLatin1() + '\n'))
            << record.toStdString();
}

TEST_F(SavedSyncTest, APullForThePreviousAccountIsDropped)
{
    SavedItemsStore store(clock, dir.path());
    serverHolds({record("secret")}, true);
    store.configure(&api, userA);
    ASSERT_TRUE(service.waitForHeld());

    // Set before the switch, so that the pull for the second account is answered at once.
    serverHolds({record("b")});
    // The new user id raises the generation, which marks the pull still out as stale. No second
    // loop starts; the running one makes another pass with the new id.
    store.configure(&api, userB);
    service.releaseAll();
    ASSERT_TRUE(settled(store));
    EXPECT_EQ(ids(store.items()), QStringList{"vocab:b"});
    // The stale pass ends without a push; only the pass for the second account sends one.
    ASSERT_EQ(pushes(), 1);
    EXPECT_EQ(pushedIds(), QStringList{"vocab:b"});
    EXPECT_FALSE(service.lastRequest().body.contains("an@example.vn"));
}

TEST_F(SavedSyncTest, ALoopOutlivingItsStoreTouchesNothing)
{
    auto store = std::make_unique<SavedItemsStore>(clock, dir.path());
    serverHolds({record("1")}, true);
    store->configure(&api, userA);
    ASSERT_TRUE(service.waitForHeld());
    // The loop holds the store through a QPointer, which turns null here while the pull is still
    // out.
    store.reset();
    service.releaseAll();
    // The condition never comes true, so the whole wait is spent running events, and the loop has
    // time to resume and end.
    settle([] { return false; }, 200);
    EXPECT_EQ(pushes(), 0);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("saved-items.json"))));
}
