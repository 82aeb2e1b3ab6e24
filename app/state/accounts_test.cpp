// Several learners on one machine: each account's queued reviews, notebook,
// wrong-answer book and exam history stay its own across sign-ins, sign-outs
// and registration, a deleted account leaves none of them behind, and
// sign-out waits for no push.
#include "state/accounts_test_support.h"

#include "platform/files/file_problems.h"
#include "platform/testing/unchangeable_file.h"
#include "stores/account_files.h"

#include <QFileInfo>

namespace tanviro {
namespace {

using testing::AccountsFixture;
using testing::kAccountsPushReply;
using testing::reply;
using testing::run;
using testing::settle;
using testing::userJson;
using testing::userOf;
using testing::waitUntil;

TEST_F(AccountsFixture, EachAccountsLogsReachItOnceWhateverSignsInBetween)
{
    const QString x = QStringLiteral("x@x.vn");
    const QString y = QStringLiteral("y@x.vn");
    // Who signs in, then how many grades fail to go out while signed in
    // (offline) and how many are given after signing out.
    const struct
    {
        QString account;
        int offline;
        int signedOut;
    } steps[] = {{x, 2, 1}, {y, 1, 2}, {x, 0, 1}, {y, 1, 0}, {x, 0, 0}, {y, 0, 0}};

    AppModel &m = makeModel();
    QMap<QString, QSet<QString>> owed;   // logs each account has yet to receive
    QMap<QString, QStringList> received; // what each account received
    owed[x].insert(grade(m));            // before anybody signed in: the first account's
    for (const auto &step : steps) {
        SCOPED_TRACE(step.account.toStdString());
        setOnline(true);
        answerSignIn(step.account);
        fake.clear();
        run(m.login(step.account, QStringLiteral("secret")));
        ASSERT_TRUE(m.isLoggedIn());
        const QStringList pushed = pushedFor(step.account);
        EXPECT_EQ(QSet<QString>(pushed.cbegin(), pushed.cend()), owed[step.account]);
        EXPECT_EQ(pushed.size(), owed[step.account].size()) << "a log went out twice in one push";
        received[step.account] += pushed;
        owed[step.account].clear();
        EXPECT_EQ(m.pendingSyncCount(), 0);

        setOnline(false);
        for (int i = 0; i < step.offline; ++i) {
            owed[step.account].insert(grade(m));
            run(m.flushSync());
        }
        run(m.logout());
        for (int i = 0; i < step.signedOut; ++i)
            owed[step.account].insert(grade(m));
    }
    for (const QString &account : {x, y}) {
        EXPECT_TRUE(owed[account].isEmpty()) << account.toStdString();
        const QSet<QString> once(received[account].cbegin(), received[account].cend());
        EXPECT_EQ(once.size(), received[account].size()) << account.toStdString() << " received a log twice";
    }
    EXPECT_EQ(received[x].size(), 5);
    EXPECT_EQ(received[y].size(), 4);
    // What is still set aside (the queue of the account signed out last) holds nothing undelivered.
    const QDir data(QFileInfo(m.sync().filePath()).absolutePath());
    for (const QString &name : data.entryList({QStringLiteral("pending_sync.json.*")}, QDir::Files)) {
        SyncStore aside(data.filePath(name), settings);
        run(aside.load());
        EXPECT_TRUE(run(aside.pending()).empty()) << name.toStdString();
    }
}

TEST_F(AccountsFixture, AQueueSetAsideTwiceKeepsBothSetsOfLogs)
{
    // A set-aside left by an earlier version of the program: the same owner's
    // next set-aside joins it instead of replacing it.
    const QString x = QStringLiteral("x@x.vn");
    settings.setText(QString::fromLatin1(SyncStore::accountKey), x);
    AppModel &m = makeModel();
    const QString aside = SyncStore::setAsidePath(m.sync().filePath(), x);
    SyncStore earlier(aside, settings);
    run(earlier.enqueue(QStringLiteral("vocab:old"), Rating::hard, clock.now()));
    const QString current = grade(m);

    setOnline(true);
    answerSignIn(QStringLiteral("y@x.vn"));
    run(m.login(QStringLiteral("y@x.vn"), QStringLiteral("secret")));
    run(m.logout());
    answerSignIn(x);
    fake.clear();
    run(m.login(x, QStringLiteral("secret")));
    const QStringList pushed = pushedFor(x);
    EXPECT_EQ(pushed.size(), 2);
    EXPECT_TRUE(pushed.contains(current));
}

TEST_F(AccountsFixture, ANewAccountNeverSeesNorTakesThePreviousLearnersNotebookAndBook)
{
    const QString x = QStringLiteral("x@x.vn");
    const QString y = QStringLiteral("y@x.vn");
    setOnline(true);
    AppModel &m = makeModel();
    answerSignIn(x);
    run(m.login(x, QStringLiteral("secret")));
    m.savedItems().toggle(SavedKind::vocab, QStringLiteral("1"), QStringLiteral("語"), QString(),
                          QStringLiteral("từ"), QStringLiteral("N5"));
    m.wrongBook().record({questionOf(7)}, {1});
    run(m.logout());

    fake.answerJson("POST", "/api/v1/auth/register", userJson(y));
    run(m.registerAccount(y, QStringLiteral("secret"), QStringLiteral("Y")));
    ASSERT_TRUE(m.isLoggedIn());
    // Shown at once: nothing of X's. Attached only at the next activation.
    EXPECT_EQ(m.savedItems().count(), 0);
    EXPECT_EQ(m.wrongBook().total(), 0);
    EXPECT_FALSE(m.savedItems().userId());
    m.savedItems().toggle(SavedKind::vocab, QStringLiteral("2"), QStringLiteral("本"), QString(),
                          QStringLiteral("sách"), QStringLiteral("N5"));
    run(m.configureUserStores());
    EXPECT_EQ(m.savedItems().userId(), y);
    ASSERT_EQ(m.savedItems().count(), 1);
    EXPECT_EQ(m.savedItems().items().first().key, "2");

    // Each learner finds their own again.
    run(m.logout());
    answerSignIn(x);
    run(m.login(x, QStringLiteral("secret")));
    ASSERT_EQ(m.savedItems().count(), 1);
    EXPECT_EQ(m.savedItems().items().first().key, "1");
    EXPECT_EQ(m.wrongBook().total(), 1);
    run(m.logout());
    answerSignIn(y);
    run(m.login(y, QStringLiteral("secret")));
    ASSERT_EQ(m.savedItems().count(), 1);
    EXPECT_EQ(m.savedItems().items().first().key, "2");
    EXPECT_EQ(m.wrongBook().total(), 0);
}

TEST_F(AccountsFixture, SignOutWaitsForNoPushAndShowsThatItIsUnderWay)
{
    const QString x = QStringLiteral("x@x.vn");
    setOnline(true);
    AppModel &m = makeModel();
    answerSignIn(x);
    run(m.login(x, QStringLiteral("secret")));
    const QString queued = grade(m);
    // A network that stalls every push; the service's own sign-out answers late.
    fake.answer("POST", "/api/v1/sync/push", reply(200, kAccountsPushReply, true));
    fake.answer("POST", "/api/v1/auth/logout", reply(200, R"({"success":true})", true));
    fake.clear();
    auto signingOut = m.logout();
    ASSERT_TRUE(fake.waitForHeld(1));
    EXPECT_EQ(fake.nextHeld(), "POST /api/v1/auth/logout");
    EXPECT_TRUE(m.signingOut());
    EXPECT_TRUE(m.isLoggedIn());
    fake.releaseAll();
    run(std::move(signingOut));
    EXPECT_FALSE(m.isLoggedIn());
    EXPECT_FALSE(m.signingOut());
    EXPECT_TRUE(pushedFor(x).isEmpty());
    // The log stays with its account for its next sign-in.
    const auto logs = run(m.sync().pending());
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs.front().id, queued);
}

TEST_F(AccountsFixture, ADeletedAccountNoLongerOwnsTheQueue)
{
    const QString x = QStringLiteral("x@x.vn");
    setOnline(false);
    AppModel &m = makeModel();
    answerSignIn(x);
    run(m.login(x, QStringLiteral("secret")));
    grade(m);
    fake.answerJson("DELETE", "/api/v1/user/x@x.vn", R"({"success":true})");
    run(m.deleteAccount(QStringLiteral("secret"), std::nullopt));
    ASSERT_FALSE(m.isLoggedIn());
    EXPECT_FALSE(m.sync().belongsTo(x));
    EXPECT_TRUE(run(m.sync().pending()).empty());

    // The next account finds nothing of the deleted one, here or set aside.
    setOnline(true);
    answerSignIn(QStringLiteral("y@x.vn"));
    run(m.login(QStringLiteral("y@x.vn"), QStringLiteral("secret")));
    EXPECT_TRUE(m.sync().belongsTo(QStringLiteral("y@x.vn")));
    EXPECT_FALSE(QFile::exists(SyncStore::setAsidePath(m.sync().filePath(), x)));
}

TEST_F(AccountsFixture, AnAccountDeletedAfterItSignedOutLeavesTheNextLearnerAsTheyAre)
{
    const QString x = QStringLiteral("x@x.vn");
    const QString y = QStringLiteral("y@x.vn");
    setOnline(false);
    AppModel &m = makeModel();
    signIn(m, x);
    grade(m);
    keepWordAndMiss(m, QStringLiteral("1"), 7);
    // The service takes its time over X's deletion; X signs out meanwhile and
    // Y signs in, grades and keeps a word.
    fake.answer("DELETE", "/api/v1/user/x@x.vn", reply(200, R"({"status":"deleted"})", true));
    auto deleting = m.deleteAccount(QStringLiteral("secret"), std::nullopt);
    ASSERT_TRUE(fake.waitForHeld(1));
    run(m.logout());
    signIn(m, y);
    const QString ofY = grade(m);
    keepWordAndMiss(m, QStringLiteral("2"), 8);
    const int todayOfY = m.streak().todayCount();

    fake.releaseAll();
    run(std::move(deleting));
    ASSERT_TRUE(m.isLoggedIn());
    EXPECT_EQ(m.user()->email, y);
    const auto logs = run(m.sync().pending());
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs.front().id, ofY);
    EXPECT_TRUE(run(m.reviewCache().snapshot()).contains(QStringLiteral("vocab:2")));
    EXPECT_EQ(m.streak().todayCount(), todayOfY);
    EXPECT_EQ(m.savedItems().count(), 1);
    EXPECT_EQ(m.wrongBook().total(), 1);
    // X's own files, set aside when Y signed in, its queue among them, are gone.
    EXPECT_TRUE(filesNamingAccount(x).isEmpty());
}

TEST_F(AccountsFixture, TheExamHistoryIsEachAccountsOwnAndComesBackOnce)
{
    const QString x = QStringLiteral("x@x.vn");
    const QString y = QStringLiteral("y@x.vn");
    setOnline(true);
    AppModel &m = makeModel();
    signIn(m, x);
    const ExamResult ofX = finishExam(m, 0, 1);
    run(m.logout());

    signIn(m, y);
    EXPECT_TRUE(run(m.examHistory().recent(10)).isEmpty());
    EXPECT_EQ(run(m.examHistory().bestPercent(QStringLiteral("N5"))), std::nullopt);
    const ExamResult ofY = finishExam(m, 15, 2);
    run(m.logout());

    signIn(m, x);
    EXPECT_EQ(run(m.examHistory().recent(10)), QList<ExamResult>{ofX});
    run(m.logout());
    signIn(m, x); // the same account again: nothing moves
    EXPECT_EQ(run(m.examHistory().recent(10)), QList<ExamResult>{ofX});
    run(m.logout());
    signIn(m, y);
    EXPECT_EQ(run(m.examHistory().recent(10)), QList<ExamResult>{ofY});
}

TEST_F(AccountsFixture, ADeletedAccountLeavesNothingOfItsOwnAndItsAddressStartsEmpty)
{
    const QString x = QStringLiteral("x@x.vn");
    const QString y = QStringLiteral("y@x.vn");
    setOnline(true);
    AppModel &m = makeModel();
    // Y's notebook, book and exam, set aside here when X signs in.
    signIn(m, y);
    keepWordAndMiss(m, QStringLiteral("2"), 8);
    const ExamResult ofY = finishExam(m, 15, 1);
    run(m.logout());
    signIn(m, x);
    keepWordAndMiss(m, QStringLiteral("1"), 7);
    finishExam(m, 0, 2);
    // A copy of X's notebook kept beside an earlier set-aside of it.
    const QString keptBeside =
        QDir(paths.documentsDir)
            .filePath(DocumentsAccount::archivedName(QStringLiteral("saved-items.json"),
                                                     DocumentsAccount::digestOf(x) + QStringLiteral("-1")));
    QFile copy(keptBeside);
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write(R"([{"kind":"vocab","key":"0","title":"古","subtitle":"","meaning":"cũ","level":"N5",)"
               R"("addedAt":"2026-01-01T08:00:00Z"}])");
    copy.close();
    const QMap<QString, QByteArray> ofYAside = filesNamingAccount(y);
    ASSERT_GE(ofYAside.size(), 3) << "the notebook, the book and the history of Y set aside";

    // A refused deletion changes nothing here.
    fake.answer("DELETE", "/api/v1/user/x@x.vn", reply(401, R"({"error":"invalid_credentials"})"));
    EXPECT_TRUE(testing::outcome(m.deleteAccount(QStringLiteral("wrong"), std::nullopt)).error);
    EXPECT_TRUE(m.isLoggedIn());
    EXPECT_EQ(m.savedItems().count(), 1);
    EXPECT_EQ(m.wrongBook().total(), 1);
    EXPECT_EQ(run(m.examHistory().count()), 1);
    EXPECT_TRUE(QFile::exists(keptBeside));

    fake.answerJson("DELETE", "/api/v1/user/x@x.vn", R"({"status":"deleted"})");
    run(m.deleteAccount(QStringLiteral("secret"), std::nullopt));
    ASSERT_FALSE(m.isLoggedIn());
    EXPECT_EQ(m.savedItems().count(), 0);
    EXPECT_EQ(m.wrongBook().total(), 0);
    EXPECT_EQ(run(m.examHistory().count()), 0);
    EXPECT_TRUE(filesNamingAccount(x).isEmpty());
    for (const QString &name : {QStringLiteral("saved-items.json"), QStringLiteral("wrong-answers.json")})
        EXPECT_FALSE(QFile::exists(QDir(paths.documentsDir).filePath(name))) << name.toStdString();
    EXPECT_FALSE(QFile::exists(m.examHistory().filePath()));
    EXPECT_EQ(filesNamingAccount(y), ofYAside) << "another account's set-aside files stay as they were";

    // The same address registers again: it finds and sends nothing of the deleted account.
    fake.answerJson("POST", "/api/v1/auth/register", userJson(x));
    fake.answerJson("GET", "/api/v1/saved", R"({"items":[]})");
    fake.answerJson("POST", "/api/v1/saved", R"({"items":[]})");
    fake.answerJson("GET", "/api/v1/wrongbook", R"({"items":[]})");
    fake.answerJson("POST", "/api/v1/wrongbook", R"({"items":[]})");
    fake.clear();
    run(m.registerAccount(x, QStringLiteral("secret"), QStringLiteral("X")));
    ASSERT_TRUE(m.isLoggedIn());
    EXPECT_EQ(m.savedItems().count(), 0);
    EXPECT_EQ(m.wrongBook().total(), 0);
    EXPECT_TRUE(run(m.examHistory().recent(10)).isEmpty());
    run(m.configureUserStores());
    ASSERT_TRUE(testing::waitUntil([&] {
        return !m.savedItems().syncing() && !m.wrongBook().syncing() && !m.savedItems().dirty() &&
               !m.wrongBook().dirty();
    }));
    int pushes = 0;
    for (const auto &request : fake.requests()) {
        if (request.method != "POST" ||
            (request.rawPath != "/api/v1/saved" && request.rawPath != "/api/v1/wrongbook"))
            continue;
        ++pushes;
        EXPECT_TRUE(nlohmann::json::parse(request.body.toStdString())["items"].empty())
            << request.rawPath.constData() << " " << request.body.constData();
    }
    EXPECT_EQ(pushes, 2);
    EXPECT_EQ(m.savedItems().count(), 0);
    EXPECT_EQ(m.wrongBook().total(), 0);

    // Y's own come back to Y.
    run(m.logout());
    signIn(m, y);
    ASSERT_EQ(m.savedItems().count(), 1);
    EXPECT_EQ(m.savedItems().items().first().key, "2");
    EXPECT_EQ(m.wrongBook().total(), 1);
    EXPECT_EQ(run(m.examHistory().recent(10)), QList<ExamResult>{ofY});
}

// Whose queue it is is kept with the queue. A restored session keeps its
// queued grades and its last sync time when the settings file was set aside;
// a start after a sign-in cut short, whose queue is still another account's,
// sets that queue aside for its account and goes on with its own. Either
// way, the next learner's sync carries none of those grades and asks for
// every state of its own, and each account gets its own grades.
TEST_F(AccountsFixture, ARestoredSessionsQueueStaysItsOwnWhateverTheSettingsOrASignInCutShortLeft)
{
    const QString x = QStringLiteral("x@x.vn");
    const QString y = QStringLiteral("y@x.vn");
    for (const bool settingsLost : {true, false}) {
        SCOPED_TRACE(settingsLost ? "the settings file set aside" : "a sign-in cut short");
        model.reset();
        settle(20);
        paths = AppPaths::under(QDir(m_dir.path()).filePath(settingsLost ? "lost" : "cut"));
        settings = InMemorySettingsStore();
        vault.setStoredJson(std::nullopt);

        AppModel &first = signedInModel(x);
        setOnline(false);
        QString ofX = grade(first);
        // The learner signed in when Tanviro starts again.
        QString restored = x;
        if (!settingsLost) {
            // Y's sign-in saved its session, and Tanviro was quit before it
            // took the queue over.
            run(first.logout());
            restored = y;
            vault.setStoredJson(sessionRecordJson(userOf(y)));
        }
        model.reset();
        settle(20);
        if (settingsLost)
            settings = InMemorySettingsStore();
        setOnline(true);
        fake.answerJson("GET", "/api/v1/user/devices", "[]");
        fake.clear();
        // No moment is given to the start: waiting for the pending work waits for its loading.
        AppModel &m = makeModel(userOf(restored), false);
        run(m.finishPendingWork());
        EXPECT_TRUE(m.sync().belongsTo(restored));
        if (settingsLost) {
            EXPECT_TRUE(m.lastSyncedAt()) << "the time of the last sync stays with the queue";
            EXPECT_EQ(m.pendingSyncCount(), 1);
            // X syncs, and grades once more while the network is down.
            run(m.flushSync());
            EXPECT_EQ(pushedFor(x), QStringList{ofX});
            setOnline(false);
            ofX = grade(m);
            run(m.flushSync());
            run(m.logout());
        } else {
            // Y's grades reach Y; X's wait for X.
            const QString ofY = grade(m);
            run(m.flushSync());
            EXPECT_EQ(pushedFor(y), QStringList{ofY});
            EXPECT_EQ(m.pendingSyncCount(), 0);
            run(m.logout());
        }

        // Another learner signs in and syncs at once.
        const QString next = QStringLiteral("z@x.vn");
        setOnline(true);
        fake.clear();
        signIn(m, next);
        EXPECT_TRUE(pushedFor(next).isEmpty());
        for (const auto &request : fake.requests()) {
            if (request.rawPath == "/api/v1/sync/push")
                EXPECT_FALSE(nlohmann::json::parse(request.body.toStdString()).contains("last_synced_at"))
                    << "the next learner asks for every state of its own";
        }
        run(m.logout());
        fake.clear();
        signIn(m, x);
        EXPECT_EQ(pushedFor(x), QStringList{ofX});
    }
}

// A queue whose record names an owner Tanviro never writes (a path, the
// parent folder, a name longer than a file's) is nobody's to send: at a
// sign-in or at a restored start its logs stay on disk, in a copy the
// learner is told of, and reach no account, and the learner signing in goes
// on with a queue of their own. The queue of an account that never signed in
// here is set aside for it as any other account's, without a word.
TEST_F(AccountsFixture, AQueueOfAnOwnerNoAccountHasKeepsItsLogsOnDiskAndSendsThemNowhere)
{
    const QString x = QStringLiteral("x@x.vn");
    const QString z = QStringLiteral("z@x.vn");
    const struct
    {
        const char *name;
        std::string owner;
        bool damaged;
    } owners[] = {
        {"a path", "x/../../y", true},
        {"the parent folder", "..", true},
        {"300 characters", std::string(300, 'a'), true},
        {"an account that never signed in here", AccountFiles::digestOf(z).toStdString(), false},
    };
    for (const bool restored : {false, true}) {
        for (const auto &owner : owners) {
            SCOPED_TRACE(std::string(restored ? "a restored start, " : "a sign-in, ") + owner.name);
            newComputer();
            nlohmann::json queue = nlohmann::json::array();
            queue.push_back({{"queue_of", owner.owner}, {"last_synced_at", 1772352000}});
            for (const char *id : {"A", "B"})
                queue.push_back(
                    {{"id", id}, {"item_key", "vocab:9"}, {"rating", "good"}, {"reviewed_at", 1772352930}});
            const QByteArray bytes = QByteArray::fromStdString(queue.dump());
            ASSERT_TRUE(QDir().mkpath(paths.supportDir));
            QFile file(paths.pendingSyncFile());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
            file.close();

            setOnline(true);
            fake.clear();
            AppModel *m = nullptr;
            if (restored) {
                fake.answerJson("GET", "/api/v1/user/devices", "[]");
                m = &makeModel(userOf(x), false);
                run(m->finishPendingWork());
                run(m->flushSync());
            } else {
                m = &makeModel();
                signIn(*m, x);
            }
            EXPECT_TRUE(m->sync().belongsTo(x));
            const QString ofX = grade(*m);
            run(m->flushSync());
            EXPECT_EQ(pushedFor(x), QStringList{ofX}) << "only the learner's own grade reaches the account";

            const QList<FileProblems::SetAside> setAsides = m->fileProblems().setAsides();
            if (owner.damaged) {
                ASSERT_EQ(setAsides.size(), 1);
                QFile copy(setAsides.first().copy);
                ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
                EXPECT_EQ(copy.readAll(), bytes) << "every log stays on disk as it was";
                EXPECT_TRUE(m->damagedFilesNotice().contains(QFileInfo(copy).fileName()))
                    << m->damagedFilesNotice().toStdString();
                EXPECT_TRUE(
                    m->damagedFilesNotice().contains(QStringLiteral("your reviews waiting to be synced")));
            } else {
                EXPECT_TRUE(setAsides.isEmpty());
                EXPECT_TRUE(m->damagedFilesNotice().isEmpty());
                SyncStore aside(SyncStore::setAsidePath(m->sync().filePath(), z), settings);
                run(aside.load());
                EXPECT_TRUE(aside.belongsTo(z));
                EXPECT_EQ(run(aside.pending()).size(), 2u);
            }
        }
    }
}

// A queue whose record cannot be read (a damaged file; Tanviro never writes
// one) goes to no account, not even to the one whose digest the broken
// record still shows at a restored start or a sign-in of its own: nobody can
// show the logs are its. The file is kept aside whole and told, and the last
// sync time the settings kept of it goes to no account either: the account
// signing in asks for every state of its own.
TEST_F(AccountsFixture, AQueueWhoseRecordCannotBeReadGoesToNoAccountAndHandsItsTimeToNoOne)
{
    const QString a = QStringLiteral("a@x.vn");
    const QString b = QStringLiteral("b@x.vn");
    const QByteArray digest = AccountFiles::digestOf(a).toLatin1();
    const QByteArray owner = "\"queue_of\":\"";
    const struct
    {
        const char *name;
        QByteArray record;
    } shapes[] = {
        {"a time with no value", "{" + owner + digest + "\",\"last_synced_at\":}"},
        {"an invalid UTF-8 byte in the owner",
         "{\"last_synced_at\":1772352000," + owner + digest.left(9) + "\xff" + digest.mid(10) + "\"}"},
        {"a raw NUL in the owner", "{\"last_synced_at\":1772352000," + owner + digest.left(9) +
                                       QByteArray(1, '\0') + digest.mid(10) + "\"}"},
        {"a time of 1e400", "{\"last_synced_at\":1e400," + owner + digest + "\"}"},
    };
    const struct
    {
        const char *name;
        QString account;
        bool restored;
    } starts[] = {{"A's restored start", a, true}, {"A's sign-in", a, false}, {"B's sign-in", b, false}};
    for (const auto &shape : shapes) {
        for (const auto &start : starts) {
            SCOPED_TRACE(std::string(start.name) + ", " + shape.name);
            newComputer();
            // A syncs (the settings keep a copy of its last sync time), then
            // grades offline; the start after it finds the record damaged.
            AppModel &first = signedInModel(a);
            setOnline(false);
            grade(first);
            model.reset();
            settle(20);
            ASSERT_TRUE(settings.value(QString::fromLatin1(SyncStore::lastSyncedAtKey)));
            QFile file(paths.pendingSyncFile());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            QByteArray bytes = file.readAll();
            file.close();
            const qsizetype recordEnd = bytes.indexOf("},{");
            ASSERT_GT(recordEnd, 0) << bytes.constData();
            bytes.replace(1, recordEnd, shape.record);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
            file.close();

            setOnline(true);
            fake.answerJson("GET", "/api/v1/user/devices", "[]");
            fake.clear();
            AppModel *m = nullptr;
            if (start.restored) {
                m = &makeModel(userOf(a), false);
                run(m->finishPendingWork());
                run(m->flushSync());
            } else {
                m = &makeModel();
                signIn(*m, start.account);
            }
            EXPECT_TRUE(pushedFor(start.account).isEmpty()) << "the damaged queue's log reached the account";
            int pushes = 0;
            for (const auto &request : fake.requests()) {
                if (request.rawPath != "/api/v1/sync/push")
                    continue;
                ++pushes;
                EXPECT_FALSE(nlohmann::json::parse(request.body.toStdString()).contains("last_synced_at"))
                    << "a last sync time went with it: " << request.body.constData();
            }
            EXPECT_GT(pushes, 0);
            EXPECT_EQ(m->pendingSyncCount(), 0);
            EXPECT_EQ(m->syncStatus(), SyncStatus::synced);
            const QList<FileProblems::SetAside> setAsides = m->fileProblems().setAsides();
            ASSERT_EQ(setAsides.size(), 1);
            QFile copy(setAsides.first().copy);
            ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
            EXPECT_EQ(copy.readAll(), bytes) << "the damaged file stays on disk as it was";
            EXPECT_TRUE(m->damagedFilesNotice().contains(QStringLiteral("your reviews waiting to be synced")))
                << m->damagedFilesNotice().toStdString();
        }
    }
}

// A's queue cannot move out of the file's way for a while (an immutable
// file, a read-only data folder), or moves beside a folder in the way of its
// set-aside name. B signs in (and is told Tanviro cannot save), grades, syncs
// and signs out; A signs in before the file can move. A's grade goes out with
// A's sign-in, once; the regular retry then moves what waits, the notice
// goes, and a restored start of A finds nothing of A's left in any file.
TEST_F(AccountsFixture, AQueueSetAsideAlwaysGoesBackToItsOwnAccount)
{
    const QString a = QStringLiteral("a@x.vn");
    const QString b = QStringLiteral("b@x.vn");
    for (const auto &way : testing::keptFromMovingWays) {
        SCOPED_TRACE(way.name);
        newComputer();
        AppModel &m = signedInModel(a);
        setOnline(false);
        const QString ofA = grade(m);
        run(m.logout());

        std::optional<testing::Unchangeable> stuck;
        if (!testing::keepFromMoving(way.way, paths.pendingSyncFile(),
                                     SyncStore::setAsidePath(paths.pendingSyncFile(), a), stuck))
            GTEST_SKIP() << "the system lets this process make no file unchangeable";

        setOnline(true);
        fake.clear();
        signIn(m, b);
        if (stuck)
            EXPECT_TRUE(waitUntil([&] {
                return m.saveProblem().endsWith("Your latest reviews are kept until it can.");
            })) << m.saveProblem().toStdString();
        const QString ofB = grade(m);
        run(m.flushSync());
        EXPECT_EQ(pushedFor(b), QStringList{ofB});
        run(m.logout());

        signIn(m, a);
        EXPECT_EQ(pushedFor(a), QStringList{ofA}) << "A's grade goes out with A's sign-in";
        EXPECT_EQ(m.pendingSyncCount(), 0);
        EXPECT_EQ(m.syncStatus(), SyncStatus::synced);

        // The file can move and be written again: the regular retry moves
        // what waits and writes A's queue, and the notice goes.
        stuck.reset();
        clock.advance(AppModel::writeRetryInterval);
        EXPECT_TRUE(waitUntil([&] { return m.fileProblems().failedWrites().isEmpty(); }));
        EXPECT_TRUE(waitUntil([&] { return m.saveProblem().isEmpty(); }));
        run(m.flushSync());
        EXPECT_EQ(pushedFor(a), QStringList{ofA}) << "A's grade went out once";

        model.reset();
        settle(20);
        fake.clear();
        fake.answerJson("GET", "/api/v1/user/devices", "[]");
        AppModel &restored = makeModel(userOf(a), false);
        run(restored.finishPendingWork());
        run(restored.flushSync());
        EXPECT_TRUE(pushedFor(a).isEmpty());
        EXPECT_EQ(restored.pendingSyncCount(), 0);
        EXPECT_TRUE(queueFilesHolding(ofA).isEmpty()) << queueFilesHolding(ofA).join(' ').toStdString();
    }
}

// The regular retry goes on while a queue waits to move out of the file's
// way, whoever is signed in, or no one: A's queue cannot move when B signs
// in; B grades, syncs, and signs out or deletes B's account. Once the file
// can move, the next retry moves A's queue aside, the notice goes, and A's
// grade reaches A at A's next sign-in.
TEST_F(AccountsFixture, TheRegularRetryGoesOnWhileAQueueWaitsToMoveAside)
{
    const QString a = QStringLiteral("a@x.vn");
    const QString b = QStringLiteral("b@x.vn");
    for (const bool deleted : {true, false}) {
        SCOPED_TRACE(deleted ? "B deletes B's account" : "B signs out");
        newComputer();
        AppModel &m = signedInModel(a);
        setOnline(false);
        const QString ofA = grade(m);
        run(m.logout());

        std::optional<testing::Unchangeable> stuck(paths.pendingSyncFile());
        if (!stuck->held())
            GTEST_SKIP() << "the system lets this process make no file unchangeable";
        setOnline(true);
        signIn(m, b);
        grade(m);
        run(m.flushSync());
        if (deleted) {
            fake.answerJson("DELETE", "/api/v1/user/b@x.vn", R"({"success":true})");
            run(m.deleteAccount(QStringLiteral("secret"), std::nullopt));
        } else {
            run(m.logout());
        }
        ASSERT_FALSE(m.isLoggedIn());
        EXPECT_EQ(m.pendingSyncCount(), 0);
        clock.advance(AppModel::writeRetryInterval);
        settle();
        EXPECT_FALSE(m.saveProblem().isEmpty()) << "told while the file cannot move";

        stuck.reset();
        clock.advance(AppModel::writeRetryInterval);
        EXPECT_TRUE(waitUntil([&] { return m.saveProblem().isEmpty(); })) << m.saveProblem().toStdString();
        EXPECT_TRUE(m.fileProblems().failedWrites().isEmpty());
        SyncStore aside(SyncStore::setAsidePath(paths.pendingSyncFile(), a), settings);
        run(aside.load());
        EXPECT_TRUE(aside.belongsTo(a));
        EXPECT_EQ(run(aside.pending()).size(), 1u);

        fake.clear();
        signIn(m, a);
        EXPECT_EQ(pushedFor(a), QStringList{ofA});
    }
}

// A deletes the account while its queue cannot be removed (an immutable
// file, a read-only data folder): none of it counts as pending, the learner
// is told the file cannot be saved, and it is removed as soon as it can be,
// by the regular retry, also after a quit and a signed-out start, which
// never counts it either, or when a restored start finishes a deletion a
// kill cut short. B signing in afterwards finds nothing of A's, here or set
// aside.
TEST_F(AccountsFixture, ADeletedAccountsStuckQueueGoesWhenTheFileCanBeWritten)
{
    const QString a = QStringLiteral("a@x.vn");
    const QString b = QStringLiteral("b@x.vn");
    enum class Deletion { thisRun, thenAQuit, finishedAtARestoredStart };
    const struct
    {
        const char *name;
        Deletion deletion;
    } deletions[] = {{"the same run", Deletion::thisRun},
                     {"a quit and a signed-out start", Deletion::thenAQuit},
                     {"cut short, finished at a restored start", Deletion::finishedAtARestoredStart}};
    for (const auto &deletion : deletions) {
        for (const bool folder : {false, true}) {
            SCOPED_TRACE(std::string(deletion.name) +
                         (folder ? ", a read-only data folder" : ", an immutable file"));
            AppModel *m = nullptr;
            QString ofA;
            std::optional<testing::Unchangeable> stuck;
            if (deletion.deletion == Deletion::finishedAtARestoredStart) {
                deletionCutShort(a);
                ofA = run(SyncStore(paths.pendingSyncFile(), settings).pending()).front().id;
                stuck.emplace(folder ? paths.supportDir : paths.pendingSyncFile());
                if (!stuck->held())
                    GTEST_SKIP() << "the system lets this process make no file unchangeable";
                fake.answerJson("GET", "/api/v1/user/devices", R"({"error":"unauthorized"})", 401);
                m = &startAgain();
                ASSERT_TRUE(waitUntil([&] { return m->authError().has_value(); }));
                run(m->finishPendingWork());
            } else {
                newComputer();
                m = &signedInModel(a);
                setOnline(false);
                ofA = grade(*m);
                stuck.emplace(folder ? paths.supportDir : paths.pendingSyncFile());
                if (!stuck->held())
                    GTEST_SKIP() << "the system lets this process make no file unchangeable";
                fake.answerJson("DELETE", "/api/v1/user/a@x.vn", R"({"success":true})");
                run(m->deleteAccount(QStringLiteral("secret"), std::nullopt));
            }
            ASSERT_FALSE(ofA.isEmpty());
            ASSERT_FALSE(m->isLoggedIn());
            EXPECT_EQ(m->pendingSyncCount(), 0);
            EXPECT_TRUE(waitUntil([&] { return !m->saveProblem().isEmpty(); }));
            if (deletion.deletion == Deletion::thenAQuit) {
                model.reset();
                settle(20);
                m = &makeModel();
                run(m->finishPendingWork());
                EXPECT_EQ(m->pendingSyncCount(), 0) << "a start counts none of it";
                EXPECT_TRUE(waitUntil([&] { return !m->saveProblem().isEmpty(); }));
            }
            stuck.reset();
            clock.advance(AppModel::writeRetryInterval);
            EXPECT_TRUE(waitUntil([&] { return m->saveProblem().isEmpty(); }))
                << m->saveProblem().toStdString();
            EXPECT_TRUE(
                waitUntil([&] { return !settings.value(QString::fromLatin1(SyncStore::deletedQueueKey)); }));

            setOnline(true);
            fake.clear();
            signIn(*m, b);
            EXPECT_TRUE(pushedFor(b).isEmpty());
            EXPECT_EQ(m->pendingSyncCount(), 0);
            EXPECT_TRUE(filesNamingAccount(a).isEmpty());
            EXPECT_TRUE(queueFilesHolding(ofA).isEmpty()) << queueFilesHolding(ofA).join(' ').toStdString();
        }
    }
}

} // namespace
} // namespace tanviro
