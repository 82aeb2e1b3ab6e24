// What the learner is told about the learner's files: a write that fails (once,
// gone when writing works again), files set aside at a start, a closed vault;
// what a failed write kept in memory reaches the file at quitting or at the
// next retry, and what is still not saved.
#include "state/app_model_test_support.h"

#include "bridge/core_bridge.h"
#include "platform/files/file_problems.h"
#include "platform/testing/file_size_limit.h"
#include "state/file_notices.h"
#include "state/reporting_bridge_calls.h"
#include "stores/exam_history.h"
#include "stores/learner_test_support.h"
#include "stores/review_cache.h"
#include "stores/saved_items_store.h"
#include "stores/study_store.h"
#include "stores/study_test_support.h"
#include "stores/sync_store.h"
#include "stores/wrong_answer_book.h"

#include <QFile>
#include <QSignalSpy>

#include <algorithm>

namespace tanviro {
namespace {

using testing::AppModelFixture;
using testing::FileSizeLimit;
using testing::run;
using testing::settle;
using testing::userOf;
using testing::waitUntil;
using testing::wordCard;

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(FileNotices, NameTheFolderTheReasonTheDataAndTheCopies)
{
    const QString home = QDir::homePath();
    EXPECT_EQ(saveProblemNotice({home + QStringLiteral("/.local/share/tanviro/review_cache.json"),
                                 QStringLiteral("No space left on device")}),
              QStringLiteral("Tanviro cannot save to ~/.local/share/tanviro: No space left on device. "
                             "Your latest reviews are kept until it can."));
    EXPECT_EQ(saveProblemNotice(
                  {QStringLiteral("/srv/data/settings.json"), QStringLiteral("Read-only file system")}),
              QStringLiteral("Tanviro cannot save to /srv/data: Read-only file system. "
                             "Your latest reviews are kept until it can."));
    // The vault's banner says what becomes of the reviews: nothing here contradicts it.
    EXPECT_EQ(saveProblemNotice(
                  {QStringLiteral("/srv/data/pending_sync.json"), QStringLiteral("Permission denied")}, true),
              QStringLiteral("Tanviro cannot save to /srv/data: Permission denied."));

    const QString data = home + QStringLiteral("/.local/share/tanviro/");
    EXPECT_EQ(damagedFilesNotice({{data + "exam_history.json", data + "exam_history.json.unreadable-1"}}),
              QStringLiteral("Some of your data could not be read: your exam history. Nothing was "
                             "deleted: the file was kept under a new name: "
                             "~/.local/share/tanviro/exam_history.json.unreadable-1."));
    EXPECT_EQ(
        damagedFilesNotice({{data + "documents/saved-items.json", data + "documents/saved-items.json.u1"},
                            {data + "documents/saved-tombstones.json", data + "documents/s.u2"},
                            {data + "pending_sync.json", data + "pending_sync.json.u3"},
                            {data + "odd.json", data + "odd.json.u4"}}),
        QStringLiteral("Some of your data could not be read: your saved items, your reviews waiting to be "
                       "synced and odd.json. Nothing was deleted: each file was kept under a new name: "
                       "~/.local/share/tanviro/documents/saved-items.json.u1, "
                       "~/.local/share/tanviro/documents/s.u2, ~/.local/share/tanviro/pending_sync.json.u3, "
                       "~/.local/share/tanviro/odd.json.u4."));
    EXPECT_TRUE(damagedFilesNotice({}).isEmpty());

    const QString docs = data + "documents/";
    EXPECT_EQ(unsavedDataLines({{3, "review", "reviews", data + "pending_sync.json"},
                                {1, "note", "notes", docs + "saved-items.json"},
                                {1, "exam result", "exam results", data + "exam_history.json"},
                                {0, "your settings", "", "/srv/config/tanviro/settings.json"}},
                               {{docs + "saved-items.json", "Read-only file system"},
                                {data + "review_cache.json", "Disk quota exceeded"},
                                {data + "pending_sync.json", "No space left on device"}}),
              (QStringList{"3 reviews, 1 exam result: No space left on device (~/.local/share/tanviro)",
                           "1 note: Read-only file system (~/.local/share/tanviro/documents)",
                           "your settings: it could not be written (/srv/config/tanviro)"}));

    // The review cache and the vault lack different cards: one count.
    EXPECT_EQ(
        unsavedDataLines({{1, "studied card", "studied cards", data + "review_cache.json"},
                          {1, "exam result", "exam results", data + "exam_history.json"},
                          {2, "studied card", "studied cards", data + "user_vault.sqlite"}},
                         {{data + "user_vault.sqlite", "No space left on device"}}),
        QStringList{"3 studied cards, 1 exam result: No space left on device (~/.local/share/tanviro)"});

    EXPECT_EQ(vaultNotice(data + "user_vault.sqlite",
                          QStringLiteral("Failed to open vault: file is not a database")),
              QStringLiteral("Your reviews are not being stored: Tanviro cannot open its card vault "
                             "~/.local/share/tanviro/user_vault.sqlite (file is not a database). "
                             "The file was left as it is."));
}

// The queue and the review cache cannot be written while a grade is given:
// the learner is told once, and what the writes lacked reaches the files when
// they can be written again by the time the application quits.
TEST_F(AppModelFixture, AFailingWriteIsToldOnceAndItsLogsReachTheQueueAtQuitting)
{
    AppModel &m = makeModel();
    QSignalSpy told(&m, &AppModel::saveProblemChanged);
    {
        const FileSizeLimit full(10);
        m.recordReview(wordCard(QStringLiteral("1"), clock.now()), Rating::good);
        m.recordReview(wordCard(QStringLiteral("2"), clock.now()), Rating::good);
        run(m.finishPendingWork());
        ASSERT_TRUE(waitUntil([&] { return !m.saveProblem().isEmpty(); }));
    }
    EXPECT_EQ(m.saveProblem(), QStringLiteral("Tanviro cannot save to %1: File too large. "
                                              "Your latest reviews are kept until it can.")
                                   .arg(homeShortPath(paths.supportDir)));
    EXPECT_EQ(told.count(), 1);
    EXPECT_EQ(run(m.sync().pendingCount()), 2) << "the queue keeps the logs in memory";

    // Dismissed, it stays away while writes still fail.
    m.dismissSaveProblem();
    EXPECT_TRUE(m.saveProblem().isEmpty());

    run(m.retryFailedWrites()); // what quitting does after the pending work
    settle();
    model.reset();
    SyncStore reread(paths.pendingSyncFile(), settings);
    run(reread.load());
    EXPECT_EQ(run(reread.pendingCount()), 2);
}

TEST_F(AppModelFixture, TheSaveNoticeGoesWhenAWriteSucceedsAgain)
{
    AppModel &m = makeModel();
    {
        const FileSizeLimit full(10);
        m.recordReview(wordCard(QStringLiteral("1"), clock.now()), Rating::good);
        run(m.finishPendingWork());
        ASSERT_TRUE(waitUntil([&] { return !m.saveProblem().isEmpty(); }));
    }
    m.recordReview(wordCard(QStringLiteral("2"), clock.now()), Rating::good);
    run(m.finishPendingWork());
    EXPECT_TRUE(waitUntil([&] { return m.saveProblem().isEmpty(); }));
    EXPECT_TRUE(m.fileProblems().failedWrites().isEmpty());
}

// Reviews, an exam result, a note and a wrong answer given while the disk is
// full: each store keeps them, the quit is told what is missing and where,
// and once there is room again the next retry writes every one of them, the
// notice goes, and a restart reads them all back.
TEST_F(AppModelFixture, EveryStoreKeepsWhatAFullDiskRefusedAndWritesItAtTheNextRetry)
{
    AppModel &m = makeModel();
    m.savedItems().toggle(SavedKind::vocab, QStringLiteral("本"), QStringLiteral("本"),
                          QStringLiteral("ほん"), QStringLiteral("sách"), QStringLiteral("N5"));
    const QString saved = m.savedItems().items().first().id();
    {
        const FileSizeLimit full(10);
        m.savedItems().setNote(saved, QStringLiteral("ghi chú"));
        m.wrongBook().record({testing::question(1)}, {std::nullopt});
        run(m.examHistory().add(ExamResult{
            QUuid::createUuid(), QStringLiteral("N5"), std::nullopt, 8, 10, 600, {}, clock.now()}));
        m.recordReview(wordCard(QStringLiteral("1"), clock.now()), Rating::good);
        m.recordReview(wordCard(QStringLiteral("2"), clock.now()), Rating::good);
        run(m.finishPendingWork());
        ASSERT_TRUE(waitUntil([&] { return !m.saveProblem().isEmpty(); }));
        const QStringList unsaved = run(m.unsavedWork());
        EXPECT_EQ(unsaved, (QStringList{QStringLiteral("2 reviews, 1 exam result: File too large (%1)")
                                            .arg(homeShortPath(paths.supportDir)),
                                        QStringLiteral("1 note, 1 wrong answer: File too large (%1)")
                                            .arg(homeShortPath(paths.documentsDir))}));
        // The notice names the folder of the write that failed last.
        EXPECT_TRUE(waitUntil([&] {
            return m.saveProblem().contains(homeShortPath(paths.supportDir) + ':');
        })) << m.saveProblem().toStdString();
    }
    clock.advance(AppModel::writeRetryInterval - std::chrono::seconds(1));
    settle();
    EXPECT_FALSE(m.saveProblem().isEmpty()) << "no retry before the interval";
    clock.advance(std::chrono::seconds(1));
    ASSERT_TRUE(waitUntil([&] { return m.saveProblem().isEmpty(); }));
    EXPECT_TRUE(m.fileProblems().failedWrites().isEmpty());
    EXPECT_TRUE(run(m.unsavedWork()).isEmpty());
    model.reset();

    SyncStore queue(paths.pendingSyncFile(), settings);
    run(queue.load());
    EXPECT_EQ(run(queue.pendingCount()), 2);
    ExamHistory history(QDir(paths.supportDir).filePath(QStringLiteral("exam_history.json")));
    EXPECT_EQ(run(history.count()), 1);
    SavedItemsStore notebook(clock, paths.documentsDir);
    ASSERT_EQ(notebook.items().size(), 1);
    EXPECT_EQ(notebook.items().first().note, std::optional<QString>(QStringLiteral("ghi chú")));
    WrongAnswerBook book(clock, paths.documentsDir);
    EXPECT_EQ(book.total(), 1);
}

// A grade on a full disk fails in the vault as in the stores. With room
// again, a card graded again is written by its own review and the stores by
// theirs, yet the notice stays while the vault still lacks the other card's
// grade; the next retry writes that grade from the review cache, leaves the
// card graded again as the vault has it, and the notice goes.
TEST_F(AppModelFixture, AReviewTheVaultRefusedReachesItAtTheNextRetryAndTheNoticeWaitsForIt)
{
    AppModel &m = makeModel();
    const Card one = wordCard(QStringLiteral("1"), clock.now());
    const Card two = wordCard(QStringLiteral("2"), clock.now());
    ASSERT_TRUE(CoreBridge::vaultUpsert(one));
    ASSERT_TRUE(CoreBridge::vaultUpsert(two));
    // What a study session does with a grade.
    const auto grade = [&](Card card) {
        card.memory = StudyStore::nextMemory(card, Rating::good, clock.now(), m.vaultCalls());
        m.recordReview(card, Rating::good);
        run(m.finishPendingWork());
        return card;
    };
    const auto vaultMemory = [](const Card &card) {
        const auto id = VaultItemId::of(card);
        const auto state = CoreBridge::vaultState(id.itemType, id.itemKey);
        return state && state.value() ? state.value()->memoryState() : MemoryState();
    };
    const auto vaultFails = [&] {
        for (const FileProblems::FailedWrite &failed : m.fileProblems().failedWrites()) {
            if (failed.file == paths.vaultFile())
                return true;
        }
        return false;
    };

    Card graded;
    Card gradedTwo;
    {
        const FileSizeLimit full(10);
        graded = grade(one);
        gradedTwo = grade(two);
        ASSERT_TRUE(waitUntil([&] { return !m.saveProblem().isEmpty(); }));
    }
    ASSERT_TRUE(vaultFails()) << "the vault refused the grades";
    EXPECT_EQ(vaultMemory(one).reps, 0);

    clock.advance(std::chrono::seconds(5));
    grade(gradedTwo); // the review cache has it twice reviewed, the vault once
    const MemoryState twoInVault = vaultMemory(two);
    ASSERT_EQ(twoInVault.reps, 1) << "the vault's own review of the card";
    settle();
    EXPECT_TRUE(vaultFails()) << "the first card's grade is still missing in the vault";
    EXPECT_EQ(m.fileProblems().failedWrites().size(), 1) << "the stores are written";
    EXPECT_FALSE(m.saveProblem().isEmpty());

    clock.advance(AppModel::writeRetryInterval);
    ASSERT_TRUE(waitUntil([&] { return m.saveProblem().isEmpty(); }));
    EXPECT_TRUE(m.fileProblems().failedWrites().isEmpty());
    const MemoryState oneInVault = vaultMemory(one);
    EXPECT_EQ(oneInVault.reps, graded.memory.reps);
    EXPECT_EQ(oneInVault.stability, graded.memory.stability);
    EXPECT_EQ(oneInVault.due.toSecsSinceEpoch(), graded.memory.due.toSecsSinceEpoch());
    ASSERT_TRUE(oneInVault.lastReview);
    EXPECT_EQ(oneInVault.lastReview->toSecsSinceEpoch(), graded.memory.lastReview->toSecsSinceEpoch());
    const MemoryState twoAfter = vaultMemory(two);
    EXPECT_EQ(twoAfter.reps, twoInVault.reps) << "the card graded again is left as the vault has it";
    EXPECT_EQ(twoAfter.due, twoInVault.due);
}

// The vault's memory of a card wins over the review cache's at the next
// start: a grade the vault still refuses is lost at quitting even where the
// stores have it. The quit names it, in the vault's folder, unless the line
// of a review or of the review cache names it already.
TEST_F(AppModelFixture, AGradeTheVaultStillRefusesIsNamedAsUnsavedOnce)
{
    AppModel &m = makeModel();
    ASSERT_EQ(m.reviewCache().filePath(), paths.reviewCacheFile());
    const Card one = wordCard(QStringLiteral("1"), clock.now());
    ASSERT_TRUE(CoreBridge::vaultUpsert(one));
    const QString folder = homeShortPath(paths.supportDir);
    {
        const FileSizeLimit full(10);
        Card card = one;
        card.memory = StudyStore::nextMemory(card, Rating::good, clock.now(), m.vaultCalls());
        m.recordReview(card, Rating::good);
        run(m.finishPendingWork());
        ASSERT_TRUE(std::ranges::any_of(m.fileProblems().failedWrites(), [&](const auto &failed) {
            return failed.file == paths.vaultFile();
        })) << "the vault refused the grade";
        EXPECT_EQ(run(m.unsavedWork()),
                  QStringList{QStringLiteral("1 review: File too large (%1)").arg(folder)});
    }
    {
        // Room for the queue and the review cache, not for the vault's journal.
        const FileSizeLimit roomForTheStores(4096);
        // The review cache's file is a folder for now: the cache still lacks the card.
        QDir().mkpath(paths.reviewCacheFile());
        const QStringList unsaved = run(m.saveEverything());
        QDir(paths.reviewCacheFile()).removeRecursively();
        EXPECT_TRUE(run(m.sync().unsavedReviews()).isEmpty());
        ASSERT_EQ(unsaved.size(), 1) << unsaved.join('\n').toStdString();
        EXPECT_TRUE(unsaved.first().startsWith(QStringLiteral("1 studied card: ")))
            << unsaved.first().toStdString();

        // What a quit asks about with only the vault's write failing.
        EXPECT_EQ(run(m.saveEverything()),
                  QStringList{QStringLiteral("1 studied card: disk I/O error (%1)").arg(folder)});
    }
    EXPECT_TRUE(run(m.saveEverything()).isEmpty());
}

// The reporting bridge over a vault whose every call fails until told otherwise.
class VaultReporting : public ::testing::Test
{
protected:
    void SetUp() override
    {
        inner.ready = true;
        inner.failing = true;
    }

    testing::ScriptedBridge inner;
    FileProblems problems;
    ReportingBridgeCalls bridge{inner, problems, QStringLiteral("/data/tanviro/user_vault.sqlite")};
};

TEST_F(VaultReporting, AReviewTheVaultRefusesIsAFailedWriteOfTheVault)
{
    // Cards of types the vault never takes: refused with any message, they
    // are no failed write and wait for no retry.
    for (const char *key : {"collocation:N5:1:ご飯:ご飯を食べる", "pair:N5:1:開く_開ける"}) {
        Card extra = testing::studyCard(QStringLiteral("x"));
        extra.itemKey = QString::fromUtf8(key);
        EXPECT_FALSE(bridge.vaultReview(extra, Rating::good, testing::kStudyNow).ok());
    }
    EXPECT_TRUE(problems.failedWrites().isEmpty());
    EXPECT_TRUE(bridge.refusedReviews().isEmpty());

    const Card card = testing::studyCard(QStringLiteral("1"));
    EXPECT_FALSE(bridge.vaultReview(card, Rating::good, testing::kStudyNow).ok());
    const QList<FileProblems::FailedWrite> expected{
        {QStringLiteral("/data/tanviro/user_vault.sqlite"), QStringLiteral("disk I/O error")}};
    EXPECT_EQ(problems.failedWrites(), expected);

    inner.failing = false;
    QTemporaryDir folder; // the next review reaches a vault of its own
    ASSERT_TRUE(CoreBridge::initializeVault(folder.filePath(QStringLiteral("user_vault.sqlite"))));
    EXPECT_TRUE(bridge.vaultReview(card, Rating::good, testing::kStudyNow).ok());
    EXPECT_TRUE(problems.failedWrites().isEmpty());
}

// Which refused reviews still wait: a write the vault refuses again keeps
// them, a card refused again after the memories were read waits for the next
// call, and the vault's file counts as written once none is left.
TEST_F(VaultReporting, RefusedReviewsWaitUntilTheVaultTakesTheirLatestMemory)
{
    QTemporaryDir folder;
    ASSERT_TRUE(CoreBridge::initializeVault(folder.filePath(QStringLiteral("user_vault.sqlite"))));
    const Card first = testing::studyCard(QStringLiteral("1"));
    const Card second = testing::studyCard(QStringLiteral("2"));
    const QDateTime now = testing::kStudyNow;
    const MemoryState memory = StudyStore::fixedRuleMemory(first.memory, Rating::good, now);
    const QHash<QString, MemoryState> memories{{first.itemKey, memory}, {second.itemKey, memory}};

    EXPECT_FALSE(bridge.vaultReview(first, Rating::good, now).ok());
    EXPECT_FALSE(bridge.vaultReview(second, Rating::good, now).ok());
    const ReportingBridgeCalls::Refusals read = bridge.refusedReviews();
    ASSERT_EQ(read.size(), 2);
    EXPECT_FALSE(bridge.vaultReview(second, Rating::good, now).ok()); // after the read

    bridge.writeRefusedAgain(read, memories, now.addSecs(30)); // still refused
    EXPECT_EQ(bridge.refusedReviews().size(), 2);
    EXPECT_EQ(problems.failedWrites().size(), 1);

    inner.failing = false;
    bridge.writeRefusedAgain(read, memories, now.addSecs(60));
    EXPECT_EQ(bridge.refusedReviews().keys(), QStringList{second.itemKey});
    EXPECT_EQ(problems.failedWrites().size(), 1) << "the second card still waits";
    const auto written = CoreBridge::vaultState(QStringLiteral("vocab"), QStringLiteral("1"));
    ASSERT_TRUE(written && written.value());
    EXPECT_EQ(written.value()->reps, memory.reps);

    bridge.writeRefusedAgain(bridge.refusedReviews(), memories, now.addSecs(90));
    EXPECT_TRUE(bridge.refusedReviews().isEmpty());
    EXPECT_TRUE(problems.failedWrites().isEmpty());
}

// The vault takes words, kanji and grammar only. A lesson's collocation and
// word pair cards studied to the summary with the vault open are graded by
// the fixed rule: no save notice, nothing for the quit to ask about, not even
// after the retry's tick, and their reviews reach the review cache and the
// service like the word's.
TEST_F(AppModelFixture, ALessonsCollocationAndPairCardsStudyWithoutASaveNotice)
{
    testing::answerLesson(fake, 1, {testing::lessonCollocation(1, "ご飯", "ご飯を食べる", 1)});
    fake.answerJson("GET", "/api/v1/user/devices", "[]");
    fake.answerJson("POST", "/api/v1/sync/push",
                    R"({"server_time":"2026-03-01T09:00:00Z","logs_accepted":3,"updated_cards":[]})");
    fake.answerJson("POST", "/api/v1/stats/daily", R"({"success":true})");
    AppModel &m = makeModel(userOf(QStringLiteral("an@x.vn")));
    run(m.sync().adoptAccount(QStringLiteral("an@x.vn")));
    ASSERT_TRUE(CoreBridge::vaultReady());
    const QList<Card> deck = run(m.lessonDeck(QStringLiteral("N5"), 1, true));
    QStringList keys;
    for (const Card &card : deck)
        keys.append(card.itemKey);
    ASSERT_EQ(keys,
              (QStringList{QStringLiteral("vocab:11"), QStringLiteral("collocation:N5:1:ご飯:ご飯を食べる"),
                           QStringLiteral("pair:N5:1:開く_開ける")}));

    StudyStore study(clock, m.vaultCalls());
    study.onCardRated = [&](const Card &card, Rating rating) { m.recordReview(card, rating); };
    study.start(deck, StudyStore::Mode::flashcard);
    for (int i = 0; i < 3; ++i)
        study.rate(Rating::good, clock.now());
    ASSERT_EQ(study.phase(), StudyStore::Phase::summary());
    run(m.finishPendingWork());
    clock.advance(AppModel::writeRetryInterval);
    settle();

    EXPECT_EQ(m.saveProblem(), QString());
    EXPECT_TRUE(m.fileProblems().failedWrites().isEmpty());
    EXPECT_EQ(run(m.saveEverything()), QStringList()) << "the quit asks nothing";
    for (const QString &key : std::as_const(keys)) {
        const std::optional<MemoryState> cached = run(m.reviewCache().memory(key));
        ASSERT_TRUE(cached) << key.toStdString();
        EXPECT_EQ(cached->reps, 1) << key.toStdString();
    }
    // The fixed rule's memory for a first "good": one day.
    EXPECT_EQ(run(m.reviewCache().memory(keys[1]))->stability, 1.0);

    // The retry's tick came after the push's debounce.
    ASSERT_TRUE(waitUntil([&] { return m.syncStatus() == SyncStatus::synced && m.pendingSyncCount() == 0; }));
    QStringList pushed;
    for (const auto &request : fake.requests()) {
        if (request.rawPath != "/api/v1/sync/push")
            continue;
        const nlohmann::json body = nlohmann::json::parse(request.body.toStdString());
        for (const nlohmann::json &log : body["new_logs"])
            pushed.append(QString::fromStdString(log["item_key"].get<std::string>()));
    }
    EXPECT_EQ(pushed, keys);
}

TEST_F(AppModelFixture, AVaultThatCannotBeOpenedIsToldWhileTheModelLives)
{
    writeFile(paths.vaultFile(), QByteArray(4096, 'x'));
    AppModel &m = makeModel();
    EXPECT_TRUE(m.vaultNotice().contains(QStringLiteral("file is not a database")))
        << m.vaultNotice().toStdString();
}

// A vault the process may only read (mode=ro: how SQLite opens a
// write-protected file) is told at the start, with its path; its cards still
// show, a grade still reaches the sync queue, and the banner says what
// becomes of the reviews given now, as the queue's file, the sign-in and the
// last push stand. No notice promises that the vault or the files will keep
// them.
TEST_F(AppModelFixture, AVaultThatCanOnlyBeReadIsToldAtTheStartAndGradesStillReachTheQueue)
{
    ASSERT_TRUE(CoreBridge::initializeVault(paths.vaultFile()));
    ASSERT_TRUE(CoreBridge::vaultUpsert(wordCard(QStringLiteral("1"), clock.now())));
    vaultName = QStringLiteral("file:%1?mode=ro").arg(paths.vaultFile());
    fake.answerJson("GET", "/api/v1/user/devices", "[]");
    fake.answerJson("POST", "/api/v1/stats/daily", R"({"success":true})");
    fake.answerJson("POST", "/api/v1/auth/logout", "{}");
    AppModel &m = makeModel(testing::userOf(QStringLiteral("an@x.vn")));
    run(m.sync().adoptAccount(QStringLiteral("an@x.vn")));
    const auto banner = [&](UnkeptReview review) { return readOnlyVaultNotice(paths.vaultFile(), review); };
    EXPECT_EQ(m.vaultNotice(), banner(UnkeptReview::sent));
    EXPECT_TRUE(m.vaultNotice().contains(homeShortPath(paths.vaultFile())));
    const auto shown = CoreBridge::vaultState(QStringLiteral("vocab"), QStringLiteral("1"));
    EXPECT_TRUE(shown && shown.value()) << "its cards still show";

    // What a study session does with a grade: the vault refuses it, the queue takes it.
    const Card card = wordCard(QStringLiteral("1"), clock.now());
    EXPECT_FALSE(m.vaultCalls().vaultReview(card, Rating::good, clock.now()).ok());
    m.recordReview(card, Rating::good);
    run(m.finishPendingWork());
    settle();
    EXPECT_TRUE(m.saveProblem().isEmpty()) << m.saveProblem().toStdString();
    EXPECT_TRUE(m.fileProblems().failedWrites().isEmpty());

    // The queue's file cannot be written either: reviews given now are sent
    // while the application is open, and lost at quitting once the service
    // cannot be reached. The save notice under the banner keeps no promise.
    {
        const FileSizeLimit full(10);
        m.recordReview(wordCard(QStringLiteral("2"), clock.now()), Rating::good);
        run(m.finishPendingWork());
        ASSERT_TRUE(waitUntil([&] { return m.vaultNotice() == banner(UnkeptReview::sentWhileOpen); }));
        ASSERT_TRUE(waitUntil([&] { return !m.saveProblem().isEmpty(); }));
        EXPECT_EQ(m.saveProblem(), QStringLiteral("Tanviro cannot save to %1: File too large.")
                                       .arg(homeShortPath(paths.supportDir)));
        run(m.syncNow()); // the service has no answer for the push
        ASSERT_EQ(m.syncStatus(), SyncStatus::error);
        EXPECT_EQ(m.vaultNotice(), banner(UnkeptReview::lostAtQuit));
    }
    m.recordReview(wordCard(QStringLiteral("3"), clock.now()), Rating::good);
    run(m.finishPendingWork());
    ASSERT_TRUE(waitUntil([&] { return m.vaultNotice() == banner(UnkeptReview::sent); }));

    // Signed out, the queue keeps them for the next sign-in, in its file while it can.
    run(m.logout());
    EXPECT_EQ(m.vaultNotice(), banner(UnkeptReview::waitsForSignIn));
    {
        const FileSizeLimit full(10);
        m.recordReview(wordCard(QStringLiteral("4"), clock.now()), Rating::good);
        run(m.finishPendingWork());
        ASSERT_TRUE(waitUntil([&] { return m.vaultNotice() == banner(UnkeptReview::lostAtQuit); }));
    }
    run(m.retryFailedWrites()); // what quitting does

    model.reset();
    SyncStore reread(paths.pendingSyncFile(), settings);
    run(reread.load());
    EXPECT_EQ(run(reread.pendingCount()), 4);
    auto state = CoreBridge::vaultState(QStringLiteral("vocab"), QStringLiteral("1"));
    ASSERT_TRUE(state && state.value());
    EXPECT_EQ(state.value()->reps, 0) << "the vault took nothing";
}

// A signed-in learner on a data folder where every write fails: the vault
// may only be read (its banner shows), or the disk is full. A grade's review
// reaches the service or waits unsent; then the application quits.
class UnwritableFolder : public AppModelFixture
{
protected:
    AppModel &signedIn(bool readOnlyVault)
    {
        EXPECT_TRUE(CoreBridge::initializeVault(paths.vaultFile()));
        for (const char *id : {"1", "2"})
            EXPECT_TRUE(CoreBridge::vaultUpsert(wordCard(QString::fromLatin1(id), clock.now())));
        if (readOnlyVault)
            vaultName = QStringLiteral("file:%1?mode=ro").arg(paths.vaultFile());
        fake.answerJson("GET", "/api/v1/user/devices", "[]");
        fake.answerJson("POST", "/api/v1/stats/daily", R"({"success":true})");
        AppModel &m = makeModel(testing::userOf(QStringLiteral("an@x.vn")));
        run(m.sync().adoptAccount(QStringLiteral("an@x.vn")));
        EXPECT_EQ(!m.vaultNotice().isEmpty(), readOnlyVault);
        return m;
    }

    // What a study session does with a grade, the push, and the quit's question.
    QStringList gradeThenQuit(AppModel &m, const QString &id, bool pushed)
    {
        if (pushed)
            fake.answerJson("POST", "/api/v1/sync/push",
                            R"({"server_time":"2026-03-01T09:00:00Z","logs_accepted":1,"updated_cards":[]})");
        else
            fake.answer("POST", "/api/v1/sync/push", testing::dropped());
        const FileSizeLimit full(10);
        Card card = wordCard(id, clock.now());
        card.memory = StudyStore::nextMemory(card, Rating::good, clock.now(), m.vaultCalls());
        m.recordReview(card, Rating::good);
        run(m.finishPendingWork());
        run(m.syncNow());
        EXPECT_EQ(m.syncStatus(), pushed ? SyncStatus::synced : SyncStatus::error);
        return run(m.saveEverything());
    }
};

// The banner of a vault that can only be read has told the learner that no
// review is kept here: the quit names only a review still unsent, never a
// card whose review the service took.
TEST_F(UnwritableFolder, WithTheReadOnlyBannerTheQuitNamesOnlyReviewsStillUnsent)
{
    AppModel &m = signedIn(true);
    EXPECT_EQ(gradeThenQuit(m, QStringLiteral("1"), true), QStringList()) << "the service took the review";
    EXPECT_EQ(
        gradeThenQuit(m, QStringLiteral("2"), false),
        QStringList{QStringLiteral("1 review: File too large (%1)").arg(homeShortPath(paths.supportDir))});
}

// Without that banner (a full disk, where the vault's refusal is the last
// failure) the quit asks about what the files lack, sent or not.
TEST_F(UnwritableFolder, OnAFullDiskTheQuitNamesWhatTheFilesLackSentOrNot)
{
    AppModel &m = signedIn(false);
    const QString folder = homeShortPath(paths.supportDir);
    EXPECT_EQ(gradeThenQuit(m, QStringLiteral("1"), true),
              QStringList{QStringLiteral("1 studied card: disk I/O error (%1)").arg(folder)});
    EXPECT_EQ(gradeThenQuit(m, QStringLiteral("2"), false),
              QStringList{QStringLiteral("1 review, 1 studied card: disk I/O error (%1)").arg(folder)});
}

// A vault file of zero bytes (a write cut short, a kill before the first
// write) is set aside untouched and told; a new vault starts.
TEST_F(AppModelFixture, AVaultOfZeroBytesIsSetAsideAndToldAndANewOneStarts)
{
    writeFile(paths.vaultFile(), QByteArray());
    AppModel &m = makeModel();
    EXPECT_TRUE(m.vaultNotice().isEmpty()) << m.vaultNotice().toStdString();
    ASSERT_EQ(m.fileProblems().setAsides().size(), 1);
    const FileProblems::SetAside aside = m.fileProblems().setAsides().first();
    EXPECT_EQ(aside.file, paths.vaultFile());
    EXPECT_TRUE(QFileInfo(aside.copy).isFile());
    EXPECT_EQ(QFileInfo(aside.copy).size(), 0);
    EXPECT_TRUE(m.damagedFilesNotice().contains(QStringLiteral("your card vault")))
        << m.damagedFilesNotice().toStdString();
    EXPECT_GT(QFileInfo(paths.vaultFile()).size(), 0) << "a new vault";
    EXPECT_TRUE(m.vaultCalls()
                    .vaultReview(wordCard(QStringLiteral("1"), clock.now()), Rating::good, clock.now())
                    .ok());
}

// Files found damaged at a start are named in one notice, with their copies.
TEST_F(AppModelFixture, FilesSetAsideAtAStartAreToldInOneNotice)
{
    const QString history = QDir(paths.supportDir).filePath(QStringLiteral("exam_history.json"));
    const QString saved = QDir(paths.documentsDir).filePath(QStringLiteral("saved-items.json"));
    writeFile(history, "[{\"level\":");
    writeFile(saved, QByteArray()); // a write cut short
    AppModel &m = makeModel();
    ASSERT_TRUE(waitUntil([&] { return m.fileProblems().setAsides().size() == 2; }));
    settle();

    const QString notice = m.damagedFilesNotice();
    EXPECT_TRUE(notice.startsWith(
        QStringLiteral("Some of your data could not be read: your saved items and your exam history.")))
        << notice.toStdString();
    EXPECT_TRUE(notice.contains(QStringLiteral("Nothing was deleted"))) << notice.toStdString();
    for (const FileProblems::SetAside &aside : m.fileProblems().setAsides()) {
        EXPECT_TRUE(notice.contains(homeShortPath(aside.copy))) << notice.toStdString();
        EXPECT_TRUE(QFile::exists(aside.copy));
    }
    m.dismissDamagedFilesNotice();
    EXPECT_TRUE(m.damagedFilesNotice().isEmpty());
}

} // namespace
} // namespace tanviro
