// Sync push on the service: logs counted once, cards moved like the device's
// vault moves them, last writer wins, and "changed since" by the service clock;
// the daily card counts the devices report.

#include "testing/service_fixture.h"

#include "tanviro/tanviro.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <chrono>
#include <limits>

namespace tanviro::service::testing {
namespace {

using namespace std::chrono_literals;

// Signs up one account before each test and sends every push under the same client id, so tests
// differ only in the logs, card updates and last sync time they pass. Review times are counted
// from `t0`, about nine days before the fixture's clock starts on 1 March 2026, so a log a few
// days after `t0` still lies before service time.
class SyncPushTest : public ServiceFixture
{
protected:
    // The base set-up has to run first, since it starts the service and creates the `api` that the
    // sign-up goes through. The token is then put on that client for the pushes.
    void SetUp() override
    {
        ServiceFixture::SetUp();
        api->setSessionToken(signUp(QStringLiteral("an@example.vn")).sessionToken);
    }

    // Sends one push through the REST client and waits for its outcome. A failed push is reported
    // as a test failure with the error's text and yields an empty response, so the calling test
    // carries on and compares against no cards.
    SyncPushResponse push(std::vector<SyncReviewLog> logs,
                          std::optional<QDateTime> lastSyncedAt = std::nullopt,
                          std::vector<CardSyncDTO> updates = {})
    {
        SyncPushRequest request;
        request.clientId = QStringLiteral("device-a");
        request.userId = QStringLiteral("an@example.vn");
        request.lastSyncedAt = lastSyncedAt;
        request.newLogs = std::move(logs);
        request.localCardUpdates = std::move(updates);
        request.deviceType = QStringLiteral("macos");
        auto done = outcome(api->syncPush(request));
        EXPECT_TRUE(done.value) << (done.error ? done.error->errorDescription().toStdString() : "");
        return done.value.value_or(SyncPushResponse{});
    }

    static SyncReviewLog log(const char *id, const char *key, const char *rating, const QDateTime &at)
    {
        SyncReviewLog entry;
        entry.id = QString::fromLatin1(id);
        // Keys can hold Japanese, as in "kanji:学", so they are read as UTF-8; ids and ratings are
        // plain ASCII here.
        entry.itemKey = QString::fromUtf8(key);
        entry.rating = QString::fromLatin1(rating);
        entry.reviewedAt = at;
        return entry;
    }

    // Copies out the first card with this key. An empty result means the reply left the card out,
    // which is different from a card that came back with zero reps.
    static std::optional<CardSyncDTO> cardIn(const SyncPushResponse &response, const QString &key)
    {
        for (const CardSyncDTO &card : response.updatedCards) {
            if (card.itemKey == key)
                return card;
        }
        return std::nullopt;
    }

    const QDateTime t0 = QDateTime(QDate(2026, 2, 20), QTime(9, 0), Qt::UTC);
};

// Of three logs, one counts. The second "l1" is dropped by its id alone although its rating and
// time differ, and "meh" is not a known grade, so "vocab:2" gets no card at all.
TEST_F(SyncPushTest, LogsCountOnceAndUnknownGradesAreNotTaken)
{
    const SyncPushResponse first =
        push({log("l1", "vocab:1", "good", t0), log("l1", "vocab:1", "again", t0.addSecs(60)),
              log("l2", "vocab:2", "meh", t0)});
    EXPECT_EQ(first.logsAccepted, 1);
    ASSERT_EQ(first.updatedCards.size(), 1U);
    EXPECT_EQ(first.updatedCards[0].reps, 1);
    EXPECT_EQ(first.sessionActive, std::optional<bool>(true));

    // A retry of the same log in a later push adds nothing. The push names no last sync time, so
    // the reply still carries the card and its reps can be seen to have stayed at 1.
    const SyncPushResponse again = push({log("l1", "vocab:1", "good", t0)});
    EXPECT_EQ(again.logsAccepted, 0);
    EXPECT_EQ(cardIn(again, QStringLiteral("vocab:1"))->reps, 1);
}

// Gives the same three reviews to the device's own vault, through the C interface, and to the
// service, then compares the two cards. A change to the scheduling on one side alone shows up
// here.
TEST_F(SyncPushTest, CardsMoveAsTheDeviceVaultMovesThem)
{
    const QTemporaryDir vaultDir;
    const QByteArray vaultPath = QDir(vaultDir.path()).filePath(QStringLiteral("vault.sqlite")).toUtf8();
    // The C functions return a string that the caller has to free. The answers of this call and of
    // the reviews below are not read, so they go straight to the free function.
    tanviro_free_string(tanviro_init_db(vaultPath.constData()));
    const struct
    {
        const char *id;
        const char *rating;
        // The same grade in the vault's form: the service takes the word and the vault the number,
        // so both columns must agree in each row.
        int grade;
        QDateTime at;
    } reviews[] = {
        {"r1", "good", 3, t0}, {"r2", "again", 1, t0.addDays(3)}, {"r3", "easy", 4, t0.addDays(4)}};
    std::vector<SyncReviewLog> logs;
    for (const auto &review : reviews) {
        logs.push_back(log(review.id, "vocab:7", review.rating, review.at));
        // The vault gets each review at once, in time order, with its time in seconds; the
        // service's logs are only gathered here and sent together later.
        tanviro_free_string(tanviro_vault_review("vocab", "7", "本", "N5", static_cast<uint8_t>(review.grade),
                                                 static_cast<double>(review.at.toSecsSinceEpoch())));
    }
    // Pushed newest first: the service still applies them in review order.
    std::reverse(logs.begin(), logs.end());
    const std::optional<CardSyncDTO> served = cardIn(push(logs), QStringLiteral("vocab:7"));
    ASSERT_TRUE(served);

    char *answer = tanviro_vault_state("vocab", "7");
    const nlohmann::json device = nlohmann::json::parse(answer)["data"];
    // The parsed JSON holds its own copies, so the C string can be freed before the comparisons.
    tanviro_free_string(answer);
    EXPECT_EQ(served->reps, device["reps"].get<qint64>());
    EXPECT_EQ(served->lapses, device["lapses"].get<qint64>());
    EXPECT_EQ(served->fsrsState, device["fsrs_state"].get<qint64>());
    // Stability and difficulty are fractions worked out on each side, so a small difference is
    // allowed; the counts and the state must match exactly.
    EXPECT_NEAR(served->stability, device["stability"].get<double>(), 1e-4);
    EXPECT_NEAR(served->difficulty, device["difficulty"].get<double>(), 1e-4);
    // The vault gives the due time as a double. The cast drops any part of a second, so both sides
    // are compared in whole seconds.
    EXPECT_EQ(served->dueDate.toSecsSinceEpoch(), static_cast<qint64>(device["due_unix"].get<double>()));
    // "r3" was sent first but has the latest time, so it must be the last review applied.
    EXPECT_EQ(served->lastReview, std::optional<QDateTime>(reviews[2].at));
}

TEST_F(SyncPushTest, OlderLogsAndOlderDeviceStatesLoseToNewerOnes)
{
    // Puts the card's update time at `t0` plus two days, the mark that the older log and the stale
    // state below have to lose against.
    push({log("late", "vocab:1", "good", t0.addDays(2))});
    const SyncPushResponse older = push({log("early", "vocab:1", "again", t0)});
    EXPECT_EQ(older.logsAccepted, 1); // kept, but the card does not move
    const CardSyncDTO card = *cardIn(older, QStringLiteral("vocab:1"));
    EXPECT_EQ(card.reps, 1);
    EXPECT_EQ(card.lapses, 0);
    // A review stamps the card with its own time, not with the service clock, which stands at 1
    // March. Later logs and device states are compared with this stamp.
    EXPECT_EQ(card.updatedAt, t0.addDays(2));

    // One day older than the stored card (`t0` plus one day against plus two), so its 40 reps must
    // not replace the stored 1.
    CardSyncDTO stale = card;
    stale.reps = 40;
    stale.updatedAt = t0.addDays(1);
    // Carries the same date as the stale state but a key the service has no card for. With nothing
    // to lose against it is stored as sent, which shows that the date alone does not get an update
    // refused.
    CardSyncDTO fresh = card;
    fresh.itemKey = QStringLiteral("vocab:2");
    fresh.reps = 9;
    fresh.updatedAt = t0.addDays(1);
    const SyncPushResponse updated = push({}, std::nullopt, {stale, fresh});
    EXPECT_EQ(cardIn(updated, QStringLiteral("vocab:1"))->reps, 1);
    EXPECT_EQ(cardIn(updated, QStringLiteral("vocab:2"))->reps, 9);
}

TEST_F(SyncPushTest, ChangesSinceLastSyncFollowTheServiceClockNotDeviceTimes)
{
    const SyncPushResponse start = push({});
    const QDateTime lastSync = start.serverTime;
    // The manual clock moves only when a test advances it, so the reply's time can be compared
    // exactly.
    EXPECT_EQ(lastSync, clock.now());

    // Another device with a clock three hours behind reviews after that sync.
    clock.advance(5min);
    // The service clock reads 08:05 and the review is stamped 05:05, before the last sync at
    // 08:00. Choosing changes by review time would leave this card out of the pull below for good.
    push({log("slow", "vocab:3", "good", clock.now().addSecs(-3 * 3600))}, lastSync);
    // "vocab:9" was never reviewed here. Deleting it must still leave a deletion for other devices
    // to pick up, as one of them may hold the card.
    auto reset = outcome(api->deleteCard(QStringLiteral("an@example.vn"), QStringLiteral("vocab:9")));
    ASSERT_TRUE(reset.value);

    // Asks again from the first sync time, as a device would that has seen neither the review nor
    // the deletion.
    const SyncPushResponse pulled = push({}, lastSync);
    EXPECT_TRUE(cardIn(pulled, QStringLiteral("vocab:3")));
    EXPECT_EQ(pulled.deletedCards, std::optional<QStringList>(QStringList{QStringLiteral("vocab:9")}));

    // Nothing changed since that reply, even in the same millisecond.
    const SyncPushResponse quiet = push({}, pulled.serverTime);
    EXPECT_TRUE(quiet.updatedCards.empty());
    // The list is present but empty, which is not the same as a reply without the field.
    EXPECT_EQ(quiet.deletedCards, std::optional<QStringList>(QStringList{}));
}

// A reset starts every card over instead of deleting it: the next sync of
// any device, since its last one or a first one, brings each card never
// reviewed and stamped at the reset, which its vault takes over any review
// before then, so the card stays in its deck. A card deleted on the service
// stays deleted; a review given before the reset and pushed after it is kept
// but moves nothing.
TEST_F(SyncPushTest, AResetStartsEveryCardOverAndKeepsTheDeletions)
{
    const QString email = QStringLiteral("an@example.vn");
    const SyncPushResponse studied = push(
        {log("a", "vocab:1", "good", t0), log("b", "kanji:学", "hard", t0), log("c", "vocab:9", "good", t0)});
    ASSERT_TRUE(outcome(api->deleteCard(email, QStringLiteral("vocab:9"))).value);
    // Moves the reset a minute past the push and the deletion, so the dates checked below can only
    // have come from the reset itself.
    clock.advance(1min);
    ASSERT_TRUE(outcome(api->resetProgress(email)).value);
    const QDateTime resetAt = clock.now();

    // With a last sync time the reset has to count as a change to both cards; without one
    // everything is sent. Both ways must give the same answer.
    for (const std::optional<QDateTime> &since :
         {std::optional<QDateTime>(studied.serverTime), std::optional<QDateTime>()}) {
        SCOPED_TRACE(since ? "since the last sync" : "a first sync");
        const SyncPushResponse after = push({}, since);
        EXPECT_EQ(after.deletedCards, std::optional<QStringList>(QStringList{QStringLiteral("vocab:9")}));
        // "vocab:1" and "kanji:学" remain; "vocab:9" was deleted before the reset, and the reset
        // must not bring it back.
        ASSERT_EQ(after.updatedCards.size(), 2U);
        for (const CardSyncDTO &card : after.updatedCards) {
            EXPECT_EQ(card.reps, 0);
            EXPECT_EQ(card.lapses, 0);
            EXPECT_EQ(card.fsrsState, 0);
            EXPECT_EQ(card.stability, 0);
            EXPECT_FALSE(card.lastReview);
            EXPECT_EQ(card.dueDate, resetAt);
            EXPECT_EQ(card.updatedAt, resetAt);
        }
    }

    // "d" was given on 20 February, before the reset stamp of 1 March 08:01, so it is accepted
    // without moving the card. "e" comes a minute after the stamp and counts as a first review,
    // although it is also a minute ahead of the service clock.
    const SyncPushResponse later = push(
        {log("d", "vocab:1", "easy", t0.addSecs(30)), log("e", "kanji:学", "good", resetAt.addSecs(60))});
    EXPECT_EQ(later.logsAccepted, 2);
    EXPECT_EQ(cardIn(later, QStringLiteral("vocab:1"))->reps, 0);
    EXPECT_EQ(cardIn(later, QStringLiteral("kanji:学"))->reps, 1);
}

TEST_F(SyncPushTest, NotebookAndWrongBookMergePerItemLaterDateWins)
{
    SavedItemDTO kept;
    kept.id = QStringLiteral("vocab:1");
    kept.kind = QStringLiteral("vocab");
    kept.key = QStringLiteral("1");
    kept.title = QStringLiteral("学生");
    kept.addedAt = t0.addDays(1);
    SavedItemDTO older = kept;
    older.title = QStringLiteral("old");
    older.addedAt = t0;
    // Only the id differs from `kept`; kind and key are the same. The two items expected after the
    // merge show that items are told apart by id.
    SavedItemDTO other = kept;
    other.id = QStringLiteral("vocab:2");

    auto first = outcome(api->savedPush(QStringLiteral("an@example.vn"), {kept}));
    ASSERT_TRUE(first.value);
    auto merged = outcome(api->savedPush(QStringLiteral("an@example.vn"), {older, other}));
    ASSERT_TRUE(merged.value);
    ASSERT_EQ(merged.value->size(), 2U);
    EXPECT_EQ((*merged.value)[0], kept);
    // An edited note keeps the date the item was saved, and still wins.
    SavedItemDTO noted = kept;
    // The date stays equal to the stored one, so this checks the tie: with equal dates the item
    // pushed last replaces the stored one.
    noted.note = QStringLiteral("gakusei: student");
    auto edited = outcome(api->savedPush(QStringLiteral("an@example.vn"), {noted}));
    ASSERT_TRUE(edited.value);
    EXPECT_EQ((*edited.value)[0], noted);

    WrongAnswerEntry entry;
    entry.question.id = 4;
    entry.question.options = {QStringLiteral("a")};
    entry.wrongCount = 2;
    entry.lastWrongAt = t0;
    WrongAnswerEntry later = entry;
    later.wrongCount = 3;
    later.lastWrongAt = t0.addDays(1);
    // The newer entry goes first, so the older one arrives last and must still lose. The count
    // stays at 3: it is neither set back to 2 nor added up to 5.
    ASSERT_TRUE(outcome(api->wrongbookPush(QStringLiteral("an@example.vn"), {later})).value);
    auto book = outcome(api->wrongbookPush(QStringLiteral("an@example.vn"), {entry}));
    ASSERT_TRUE(book.value);
    ASSERT_EQ(book.value->size(), 1U);
    EXPECT_EQ(book.value->front().wrongCount, 3);
}

// A date without a written form is refused before anything is stored, also
// when only the reply would hold it (the due date after a review on the last
// days of the year 9999): the account's later pushes go on as before.
TEST_F(SyncPushTest, DatesPastTheYear9999AreRefusedAndLeaveNothingBehind)
{
    const QByteArray token = api->sessionToken().value_or(QString()).toUtf8();
    // The pushes are built as JSON text instead of through the client's types, so that the dates
    // and their offsets reach the service exactly as spelled.
    const auto body = [](const nlohmann::json &logs, const nlohmann::json &updates) {
        return nlohmann::json{{"client_id", "device-a"},
                              {"user_id", "an@example.vn"},
                              {"device_type", "macos"},
                              {"new_logs", logs},
                              {"local_card_updates", updates}};
    };
    // Sent first beside a bad log and later on its own. If the refused push had kept it, the first
    // round of the loop at the end would accept 0 logs instead of 1.
    const nlohmann::json goodLog = {
        {"id", "ok-1"}, {"item_key", "vocab:2"}, {"rating", "good"}, {"reviewed_at", "2026-02-20T09:00:00Z"}};
    const struct
    {
        const char *name;
        // The offsets matter in two cases: 23:00 at -05:00 and 20:00 at -08:00 on 31 December 9999
        // are both 04:00 UTC on 1 January 10000, though the written year is still 9999.
        nlohmann::json push;
    } cases[] = {
        {"a review on 9999-12-30", body({{{"id", "late-1"},
                                          {"item_key", "vocab:1"},
                                          {"rating", "good"},
                                          {"reviewed_at", "9999-12-30T00:00:00Z"}}},
                                        nlohmann::json::array())},
        {"a review in the year 10000 once in UTC, beside a good one",
         body(nlohmann::json::array({goodLog,
                                     {{"id", "late-2"},
                                      {"item_key", "vocab:1"},
                                      {"rating", "good"},
                                      {"reviewed_at", "9999-12-31T23:00:00-05:00"}}}),
              nlohmann::json::array())},
        {"a card update due in the year 10000",
         body(nlohmann::json::array(), {{{"item_key", "vocab:1"},
                                         {"stability", 3},
                                         {"difficulty", 5},
                                         {"fsrs_state", 2},
                                         {"reps", 1},
                                         {"lapses", 0},
                                         {"due_date", "9999-12-31T20:00:00-08:00"},
                                         {"last_review", "2026-02-20T09:00:00Z"},
                                         {"updated_at", "2026-02-20T09:00:00Z"}}})},
    };
    for (const auto &c : cases) {
        const RawReply refused = postJson("/api/v1/sync/push", c.push, token);
        EXPECT_EQ(refused.status, 400) << c.name;
        EXPECT_EQ(refused.error(), "date_out_of_range") << c.name;
    }
    // Nothing of them was kept, here or after a restart.
    for (int run = 0; run < 2; ++run) {
        const RawReply next = postJson(
            "/api/v1/sync/push", body(nlohmann::json::array({goodLog}), nlohmann::json::array()), token);
        ASSERT_EQ(next.status, 200) << next.body.data();
        // The first round stores the log. The second runs on a restarted service and gets 0,
        // because the id was read back from the database.
        EXPECT_EQ(next.json()["logs_accepted"], run == 0 ? 1 : 0);
        // A single card means that none of the refused pushes left a "vocab:1" behind.
        ASSERT_EQ(next.json()["updated_cards"].size(), 1U) << next.body.data();
        EXPECT_EQ(next.json()["updated_cards"][0]["item_key"], "vocab:2");
        // The old service has to be gone before the new one is built, because startService()
        // constructs the new one before it replaces the pointer, and both would then have the same
        // database file open. The account's token goes on working after the restart.
        service.reset();
        startService();
    }
}

// A day keeps the largest count any device reported for it (the weekly
// figures come from them); a figure the sync push would not take is refused
// with 400 and nothing is stored.
TEST_F(SyncPushTest, ADayKeepsItsLargestReportedCountAndBadFiguresAreRefused)
{
    const QByteArray token = api->sessionToken().value_or(QString()).toUtf8();
    // Date and count are taken as JSON values, so a row can send forms that a typed client could
    // not, such as 2.5 or 9.0.
    const auto report = [&](const nlohmann::json &date, const nlohmann::json &count) {
        return postJson("/api/v1/stats/daily",
                        {{"userId", "an@example.vn"}, {"date", date}, {"cardsCount", count}}, token);
    };
    // The rows run in order and build on each other: 30, 0 and 12 leave the first day at 30, while
    // 4 and then 9.0 raise the second to 9.
    const struct
    {
        nlohmann::json date;
        nlohmann::json count;
        int status;
    } reports[] = {
        {"2026-03-01", 30, 200},          // the phone
        {"2026-03-01", 0, 200},           // a device that has not studied today
        {"2026-03-01", 12, 200},          //
        {"2026-03-02", 4, 200},           //
        {"2026-03-02", 9.0, 200},         // a whole number written with a point
        {"not a date", 5, 400},           //
        {"2026-02-30", 5, 400},           // no such day
        {"2026-3-3", 5, 400},             // not the day key's form
        {"2026-03-03T00:00:00Z", 5, 400}, //
        {"0000-01-01", 5, 400},           //
        {"2026-03-03", -7, 400},          //
        {"2026-03-03", 2.5, 400},         //
        {"2026-03-03", 100'000, 200},     // the most a day can count
        {"2026-03-04", 100'001, 400},     //
        {"2026-03-04", std::numeric_limits<qint64>::max(), 400},
        {std::string(1 << 20, '2'), 5, 400},
    };
    for (const auto &r : reports) {
        const RawReply reply = report(r.date, r.count);
        // The date is cut to 40 characters in the message because the last row's is a string of
        // 1,048,576 digits.
        EXPECT_EQ(reply.status, r.status) << r.date.dump().substr(0, 40) << " " << r.count.dump();
        if (r.status == 400) {
            EXPECT_FALSE(reply.error().empty());
        }
    }

    QStringList stored;
    {
        // Reads the table through a named connection of its own, beside the running service. The
        // inner block ends the database handle and the query before removeDatabase(), which needs
        // the connection to be out of use.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("daily-figures"));
        db.setDatabaseName(folder.filePath(QStringLiteral("service.sqlite")));
        ASSERT_TRUE(db.open());
        QSqlQuery query(QStringLiteral("SELECT day, cards_count FROM daily_stats ORDER BY day"), db);
        while (query.next())
            stored.append(query.value(0).toString() + QLatin1Char('=') + query.value(1).toString());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("daily-figures"));
    // 4 March is missing because both of its reports were refused, and 3 March holds only the one
    // figure that was taken.
    EXPECT_EQ(stored, (QStringList{QStringLiteral("2026-03-01=30"), QStringLiteral("2026-03-02=9"),
                                   QStringLiteral("2026-03-03=100000")}));
}

} // namespace
} // namespace tanviro::service::testing
