// Several learners on one machine: each account's queued reviews, notebook,
// wrong-answer book and exam history stay its own across sign-ins, sign-outs
// and registration, a deleted account leaves none of them behind, and
// sign-out waits for no push.
#include "state/app_model_test_support.h"

#include "api/testing/await_outcome.h"
#include "bridge/core_bridge.h"
#include "records/exam.h"
#include "stores/documents_account.h"
#include "stores/exam_history.h"
#include "stores/learner_test_support.h"
#include "stores/review_cache.h"
#include "stores/saved_items_store.h"
#include "stores/streak_store.h"
#include "stores/study_store.h"
#include "stores/sync_store.h"
#include "stores/wrong_answer_book.h"

namespace tanviro {
namespace {

using testing::AppModelFixture;
using testing::dropped;
using testing::reply;
using testing::run;
using testing::userJson;

const QByteArray kAccountsPushReply =
    R"({"server_time":"2026-03-01T09:00:00Z","logs_accepted":0,"updated_cards":[]})";

// What this computer holds of an account whose deletion a kill cut short:
// a word graded into the vault (its log queued until a push), a word kept, a
// question missed and an exam finished.
struct Held
{
    int saved = 0;
    int missed = 0;
    qsizetype exams = 0;
    std::size_t queued = 0;
    qint64 vaultReps = -1; // -1: the vault has no row of the graded word
    bool cached = false;

    friend bool operator==(const Held &, const Held &) = default;
    friend std::ostream &operator<<(std::ostream &out, const Held &held)
    {
        return out << "saved " << held.saved << ", missed " << held.missed << ", exams " << held.exams
                   << ", queued " << held.queued << ", vault reps " << held.vaultReps << ", cached "
                   << held.cached;
    }
};
const Held everything{1, 1, 1, 1, 1, true};
const Held nothing{0, 0, 0, 0, -1, false};

class AccountsFixture : public AppModelFixture
{
protected:
    void answerSignIn(const QString &email)
    {
        fake.answerJson("POST", "/api/v1/auth/login", userJson(email));
        fake.answerJson("POST", "/api/v1/auth/logout", R"({"success":true})");
    }

    void setOnline(bool online)
    {
        if (online)
            fake.answerJson("POST", "/api/v1/sync/push", kAccountsPushReply);
        else
            fake.answer("POST", "/api/v1/sync/push", dropped());
    }

    // Grades one new card and answers its log's id once it is queued.
    QString grade(AppModel &m)
    {
        Card card;
        card.itemKey = QStringLiteral("vocab:%1").arg(++m_cards);
        card.expression = QStringLiteral("語");
        card.level = QStringLiteral("N5");
        card.memory = MemoryState::fresh(clock.now());
        m.recordReview(card, Rating::good);
        run(m.finishPendingWork());
        const auto logs = run(m.sync().pending());
        return logs.empty() ? QString() : logs.back().id;
    }

    // The ids of the logs the pushes since the last clear carried for `email`.
    QStringList pushedFor(const QString &email) const
    {
        QStringList ids;
        for (const auto &request : fake.requests()) {
            if (request.rawPath != "/api/v1/sync/push")
                continue;
            const auto body = nlohmann::json::parse(request.body.toStdString());
            if (body["user_id"] != email.toStdString())
                continue;
            for (const auto &log : body["new_logs"])
                ids.append(QString::fromStdString(log["id"].get<std::string>()));
        }
        return ids;
    }

    void signIn(AppModel &m, const QString &email)
    {
        answerSignIn(email);
        run(m.login(email, QStringLiteral("secret")));
        ASSERT_TRUE(m.isLoggedIn());
    }

    // A finished N5 exam of `correct` out of 15, `minute` minutes after the hour.
    ExamResult finishExam(AppModel &m, qint64 correct, int minute)
    {
        ExamResult result{QUuid::createUuid(),
                          QStringLiteral("N5"),
                          std::nullopt,
                          correct,
                          15,
                          600,
                          {},
                          clock.now().addSecs(60 * minute)};
        run(m.examHistory().add(result));
        return result;
    }

    // Saves the word `id` and misses the question `questionId`.
    void keepWordAndMiss(AppModel &m, const QString &id, qint64 questionId)
    {
        m.savedItems().toggle(SavedKind::vocab, id, QStringLiteral("語"), QString(), QStringLiteral("từ"),
                              QStringLiteral("N5"));
        ExamQuestionDTO question;
        question.id = questionId;
        question.level = QStringLiteral("N5");
        question.task = QStringLiteral("vocab");
        question.options = {QStringLiteral("a"), QStringLiteral("b")};
        question.correctAnswer = 1;
        m.wrongBook().record({question}, {1});
    }

    // Every file of the account on this computer, in place or set aside
    // (named by its digest), with its bytes.
    QMap<QString, QByteArray> filesNamingAccount(const QString &email) const
    {
        const QString digest = DocumentsAccount::digestOf(email);
        QMap<QString, QByteArray> files;
        for (const QString &folder : {paths.supportDir, paths.documentsDir}) {
            const QDir dir(folder);
            for (const QString &name : dir.entryList({QStringLiteral("*") + digest + QStringLiteral("*")},
                                                     QDir::Files | QDir::Hidden)) {
                QFile file(dir.filePath(name));
                files.insert(dir.filePath(name),
                             file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
            }
        }
        return files;
    }

    // What this computer holds of the account of deletionCutShort.
    Held heldHere(AppModel &m)
    {
        const auto state = CoreBridge::vaultState(QStringLiteral("vocab"), QStringLiteral("1"));
        return {m.savedItems().count(),
                m.wrongBook().total(),
                run(m.examHistory().count()),
                run(m.sync().pending()).size(),
                state && state.value() ? state.value()->reps : -1,
                run(m.reviewCache().snapshot()).contains(QStringLiteral("vocab:1"))};
    }

    // On a computer of its own (new folders and settings, nothing in the
    // session vault), `email` signs in, grades "vocab:1", keeps a word,
    // misses a question and finishes an exam, then asks for the account's
    // deletion. The service deletes it, and Tanviro is killed before its
    // answer is here: the model goes with the call under way, and what it
    // has written stays as it is.
    void deletionCutShort(const QString &email)
    {
        model.reset();
        paths = AppPaths::under(QDir(m_dir.path()).filePath(QString::number(++m_computers)));
        settings = InMemorySettingsStore();
        vault.setStoredJson(std::nullopt);
        setOnline(true);
        AppModel &m = makeModel();
        signIn(m, email);
        ASSERT_TRUE(CoreBridge::vaultReady());
        Card word = testing::wordCard(QStringLiteral("1"), clock.now());
        ASSERT_TRUE(CoreBridge::vaultUpsert(word));
        StudyStore study(clock, m.vaultCalls());
        study.onCardRated = [&m](const Card &card, Rating rating) { m.recordReview(card, rating); };
        study.start({word}, StudyStore::Mode::flashcard);
        study.rate(Rating::good, clock.now());
        keepWordAndMiss(m, QStringLiteral("7"), 7);
        finishExam(m, 3, 1);
        run(m.finishPendingWork());
        ASSERT_EQ(heldHere(m), everything);

        fake.answer("DELETE", QByteArray("/api/v1/user/") + email.toUtf8(),
                    reply(200, R"({"status":"deleted"})", true));
        auto deleting = m.deleteAccount(QStringLiteral("secret"), std::nullopt);
        ASSERT_TRUE(fake.waitForHeld(1));
        model.reset();
        fake.releaseAll();
        fake.clear();
    }

    // The next start on that computer, with the session its vault kept.
    AppModel &startAgain()
    {
        auto loading = vault.load();
        return makeModel(run(std::move(loading)));
    }

    int m_cards = 0;
    int m_computers = 0;
};

// What the sign-in screen says once a start has finished such a deletion.
const QString deletionCompleted =
    QStringLiteral("The account deletion begun before Tanviro closed was completed on this computer.");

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
    ExamQuestionDTO question;
    question.id = 7;
    question.level = QStringLiteral("N5");
    question.task = QStringLiteral("vocab");
    question.options = {QStringLiteral("a"), QStringLiteral("b")};
    question.correctAnswer = 1;
    m.wrongBook().record({question}, {1});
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
    EXPECT_FALSE(settings.text(QString::fromLatin1(SyncStore::accountKey)));
    EXPECT_TRUE(run(m.sync().pending()).empty());

    // The next account finds nothing of the deleted one, here or set aside.
    setOnline(true);
    answerSignIn(QStringLiteral("y@x.vn"));
    run(m.login(QStringLiteral("y@x.vn"), QStringLiteral("secret")));
    EXPECT_EQ(settings.text(QString::fromLatin1(SyncStore::accountKey)), "y@x.vn");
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

// Tanviro was killed after the service deleted the account and before its
// answer came. At the next start the service refuses the restored session:
// the deletion went through, and it is finished here. Nothing of the account
// stays (its files, its queued review, the progress in the vault and the
// review cache, its session), the sign-in screen says so, and the address
// registering again starts empty and sends nothing of the deleted account.
TEST_F(AccountsFixture, ADeletionCutShortByAKillIsFinishedWhenTheServiceRefusesTheSession)
{
    const QString x = QStringLiteral("x@x.vn");
    deletionCutShort(x);
    ASSERT_TRUE(vault.storedJson()) << "the session was kept";
    fake.answerJson("GET", "/api/v1/user/devices", R"({"error":"unauthorized"})", 401);
    AppModel &m = startAgain();
    ASSERT_TRUE(testing::waitUntil([&] { return m.authError().has_value(); }));
    run(m.finishPendingWork());
    EXPECT_FALSE(m.isLoggedIn());
    EXPECT_EQ(m.authErrorText(), deletionCompleted);
    EXPECT_FALSE(vault.storedJson());
    EXPECT_EQ(heldHere(m), nothing);
    EXPECT_EQ(m.streak().todayCount(), 0);
    EXPECT_TRUE(filesNamingAccount(x).isEmpty());
    EXPECT_FALSE(settings.text(QString::fromLatin1(AppModel::accountDeletionKey))) << "said once";

    fake.answerJson("POST", "/api/v1/auth/register", userJson(x));
    fake.clear();
    run(m.registerAccount(x, QStringLiteral("secret"), QStringLiteral("X")));
    ASSERT_TRUE(m.isLoggedIn());
    EXPECT_EQ(m.savedItems().count(), 0);
    EXPECT_EQ(m.wrongBook().total(), 0);
    EXPECT_EQ(run(m.examHistory().count()), 0);
    EXPECT_TRUE(pushedFor(x).isEmpty());
}

struct DeletionNotThrough
{
    const char *name;
    bool sessionKept;
    std::function<void(testing::FakeService &)> service;
    // What follows the start (a sign-in), if anything.
    std::function<void(AppModel &)> then;
    bool recordStays;
};

// Tanviro was killed while the service was asked to delete the account, and
// at the next start the account shows that it is still there (its restored
// session holds, or it signs in again), or the service cannot be reached:
// nothing of it goes. Once the service has shown the account still there,
// the deletion is no longer under way; while it cannot be reached, it is.
TEST_F(AccountsFixture, ADeletionCutShortKeepsEverythingWhileTheAccountIsThere)
{
    const QString x = QStringLiteral("x@x.vn");
    const DeletionNotThrough cases[] = {
        {"the restored session holds",
         true,
         [](testing::FakeService &service) { service.answerJson("GET", "/api/v1/user/devices", "[]"); },
         {},
         false},
        {"the service cannot be reached",
         true,
         [](testing::FakeService &service) { service.answer("GET", "/api/v1/user/devices", dropped()); },
         {},
         true},
        {"no saved session, then signed in again",
         false,
         {},
         [this, x](AppModel &m) {
             answerSignIn(x);
             run(m.login(x, QStringLiteral("secret")));
         },
         false},
    };
    for (const DeletionNotThrough &each : cases) {
        SCOPED_TRACE(each.name);
        deletionCutShort(x);
        if (!each.sessionKept)
            vault.setStoredJson(std::nullopt);
        if (each.service)
            each.service(fake);
        AppModel &m = startAgain();
        if (each.then)
            each.then(m);
        run(m.finishPendingWork());
        EXPECT_TRUE(m.isLoggedIn());
        EXPECT_FALSE(m.authError());
        Held kept = everything;
        kept.queued = each.then ? 0 : 1; // a sign-in pushes the queued review
        EXPECT_EQ(heldHere(m), kept);
        EXPECT_EQ(settings.text(QString::fromLatin1(AppModel::accountDeletionKey)).has_value(),
                  each.recordStays);
    }
}

// The same kill on a computer where no session is kept (no Secret Service):
// the next start opens signed out, with everything of the deleted account
// still here. The address registering again proves the old account gone: what
// it held here goes before the new account is set up, which starts empty and
// sends nothing of it.
TEST_F(AccountsFixture, ADeletionCutShortWithoutASavedSessionIsFinishedWhenItsAddressRegisters)
{
    const QString x = QStringLiteral("x@x.vn");
    deletionCutShort(x);
    vault.setStoredJson(std::nullopt);
    AppModel &m = startAgain();
    ASSERT_FALSE(m.isLoggedIn());
    ASSERT_EQ(m.savedItems().count(), 1) << "still here until the service shows the deletion";

    fake.answerJson("POST", "/api/v1/auth/register", userJson(x));
    fake.clear();
    run(m.registerAccount(x, QStringLiteral("secret"), QStringLiteral("X")));
    ASSERT_TRUE(m.isLoggedIn());
    run(m.finishPendingWork());
    EXPECT_EQ(heldHere(m), nothing);
    EXPECT_TRUE(pushedFor(x).isEmpty()) << "the deleted account's review goes to no new account";
    EXPECT_FALSE(settings.text(QString::fromLatin1(AppModel::accountDeletionKey)));
    EXPECT_FALSE(m.authError());
}

// A deletion the service refused (a wrong password) leaves no deletion under
// way: a session refused at a later start, for whatever reason, then removes
// nothing. One whose answer never came (the connection dropped) may have gone
// through, and stays recorded for the next start to settle.
TEST_F(AccountsFixture, ADeletionIsUnderWayUntilTheServiceAnswers)
{
    const QString x = QStringLiteral("x@x.vn");
    setOnline(true);
    AppModel &m = makeModel();
    signIn(m, x);
    const struct
    {
        const char *name;
        testing::CannedReply answer;
        bool underWay;
    } answers[] = {{"refused", reply(401, R"({"error":"invalid_credentials"})"), false},
                   {"no answer", dropped(), true}};
    for (const auto &each : answers) {
        SCOPED_TRACE(each.name);
        fake.answer("DELETE", "/api/v1/user/x@x.vn", each.answer);
        EXPECT_TRUE(testing::outcome(m.deleteAccount(QStringLiteral("secret"), std::nullopt)).error);
        EXPECT_TRUE(m.isLoggedIn());
        EXPECT_EQ(settings.text(QString::fromLatin1(AppModel::accountDeletionKey)),
                  each.underWay ? std::optional(x) : std::nullopt);
    }
}

// How the service meets one attempt at deleting the account.
enum class DeletionMet {
    unreachable,    // it takes no connection
    refused,        // 401, as for a wrong password
    serverError,    // 500, as after a commit that failed to answer
    gatewayTimeOut, // 504 from a gateway before it
    noAnswerInTime, // it holds the request past the client's time-out
};

// The record of a deletion says only that its end is unknown. An attempt
// that never reached the service, or that the service refused (a 4xx),
// deleted nothing and clears the record it made; after a server error, a
// gateway's time-out or no answer in time the account may be gone, and the
// record stays. A retry's answer clears no record an earlier attempt left: the
// service refuses a retry after a deletion that went through as it refuses a
// wrong password.
TEST_F(AccountsFixture, ADeletionsRecordGoesOnlyWhenItsOwnAttemptDeletedNothing)
{
    using namespace std::chrono_literals;
    const QString x = QStringLiteral("x@x.vn");
    api = std::make_unique<TanviroAPI>(fake.url(), nullptr, 1s);
    setOnline(true);
    AppModel &m = makeModel();
    signIn(m, x);
    const auto attempt = [&](DeletionMet met) {
        const QByteArray path = "/api/v1/user/x@x.vn";
        switch (met) {
        case DeletionMet::unreachable:
            fake.setReachable(false);
            break;
        case DeletionMet::refused:
            fake.answer("DELETE", path, reply(401, R"({"error":"invalid_credentials"})"));
            break;
        case DeletionMet::serverError:
            fake.answer("DELETE", path, reply(500, R"({"error":"internal"})"));
            break;
        case DeletionMet::gatewayTimeOut:
            fake.answer("DELETE", path, reply(504, "Gateway Time-out"));
            break;
        case DeletionMet::noAnswerInTime:
            fake.answer("DELETE", path, reply(200, R"({"status":"deleted"})", true));
            break;
        }
        const auto result = testing::outcome(m.deleteAccount(QStringLiteral("secret"), std::nullopt));
        fake.setReachable(true);
        EXPECT_TRUE(result.error) << "the attempt failed";
    };
    using enum DeletionMet;
    const struct
    {
        const char *name;
        std::vector<DeletionMet> attempts;
        bool recordStays;
    } cases[] = {
        {"never reached the service", {unreachable}, false},
        {"a server error", {serverError}, true},
        {"a gateway's time-out", {gatewayTimeOut}, true},
        {"no answer in time", {noAnswerInTime}, true},
        {"a server error, then a refused retry", {serverError, refused}, true},
        {"a server error, then the service unreachable", {serverError, unreachable}, true},
        {"unreachable, then refused", {unreachable, refused}, false},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.name);
        settings.remove(QString::fromLatin1(AppModel::accountDeletionKey));
        for (const DeletionMet met : each.attempts)
            attempt(met);
        EXPECT_TRUE(m.isLoggedIn());
        EXPECT_EQ(settings.text(QString::fromLatin1(AppModel::accountDeletionKey)),
                  each.recordStays ? std::optional(x) : std::nullopt);
    }
    fake.releaseAll();
}

// A deletion answered with a server error may have gone through. A request
// of the account's session sent once that answer is here and answered with
// success (a push, the notebook's sync, the wrong-answer book's sync) shows
// the account there: the record goes. One already out while the deletion was
// (sent before it, or while it was out) does not count, as the service may
// have answered it before it deleted.
TEST_F(AccountsFixture, OnlyARequestSentAfterAnUnsettledDeletionShowsTheAccountThere)
{
    const QString x = QStringLiteral("x@x.vn");
    setOnline(true);
    AppModel &m = makeModel();
    signIn(m, x);
    const auto storesIdle = [&] { return !m.savedItems().syncing() && !m.wrongBook().syncing(); };
    ASSERT_TRUE(testing::waitUntil(storesIdle));
    // Each request: answered with success (its first call held when asked),
    // started, and awaited to its end.
    struct Request
    {
        const char *name;
        std::function<void(bool held)> answer;
        std::function<std::function<void()>()> start;
    };
    const QByteArray emptyList = R"({"items":[]})";
    const auto listSync = [&](const QByteArray &synced, const QByteArray &failing) {
        return [&, synced, failing](bool held) {
            fake.answer("GET", synced, reply(200, emptyList, held));
            fake.answerJson("POST", synced, emptyList);
            fake.answer("GET", failing, reply(500, R"({"error":"internal"})"));
        };
    };
    const auto syncLists = [&]() -> std::function<void()> {
        run(m.configureUserStores());
        return [&] { ASSERT_TRUE(testing::waitUntil(storesIdle)); };
    };
    const Request requests[] = {
        {"a push",
         [&](bool held) { fake.answer("POST", "/api/v1/sync/push", reply(200, kAccountsPushReply, held)); },
         [&]() -> std::function<void()> {
             auto pushing = std::make_shared<QCoro::Task<void>>(m.flushSync());
             return [pushing] { run(std::move(*pushing)); };
         }},
        {"the notebook's sync", listSync("/api/v1/saved", "/api/v1/wrongbook"), syncLists},
        {"the wrong-answer book's sync", listSync("/api/v1/wrongbook", "/api/v1/saved"), syncLists},
    };
    enum class Sent { after, whileOut, before };
    const auto deleteAnswered500 = [&](bool held) {
        fake.answer("DELETE", "/api/v1/user/x@x.vn", reply(500, R"({"error":"internal"})", held));
        return testing::outcomeOf(m.deleteAccount(QStringLiteral("secret"), std::nullopt));
    };
    for (const Request &request : requests) {
        for (const Sent sent : {Sent::after, Sent::whileOut, Sent::before}) {
            SCOPED_TRACE(request.name);
            SCOPED_TRACE(sent == Sent::after      ? "sent after"
                         : sent == Sent::whileOut ? "sent while out"
                                                  : "before");
            settings.remove(QString::fromLatin1(AppModel::accountDeletionKey));
            request.answer(sent == Sent::before);
            std::function<void()> finishing;
            if (sent == Sent::before) {
                finishing = request.start();
                ASSERT_TRUE(fake.waitForHeld(1));
            }
            auto deleting = deleteAnswered500(sent == Sent::whileOut);
            if (sent == Sent::whileOut) {
                ASSERT_TRUE(fake.waitForHeld(1));
                request.start()();
                fake.releaseAll();
            }
            EXPECT_TRUE(QCoro::waitFor(deleting).error);
            if (sent == Sent::before) {
                fake.releaseAll();
                finishing();
            } else if (sent == Sent::after) {
                request.start()();
            }
            ASSERT_TRUE(m.isLoggedIn());
            EXPECT_EQ(settings.text(QString::fromLatin1(AppModel::accountDeletionKey)).has_value(),
                      sent != Sent::after);
        }
    }
}

// A deletion whose end is unknown, then a start whose launch check the service
// refuses because another computer has signed in to the account (401 with
// "session_terminated_by_new_device", or the Vietnamese notice's words): the
// account is there, as a deleted account's sessions end with it. The deletion
// is not finished: its record goes, and the session ends here as any refused
// one does, with no notice and everything of the account kept.
TEST_F(AccountsFixture, ALaunchCheckEndedByAnotherSignInFinishesNoDeletion)
{
    const QString x = QStringLiteral("x@x.vn");
    for (const QByteArray &body : {QByteArray(R"({"error":"session_terminated_by_new_device"})"),
                                   QByteArray(R"({"message":"Phiên đăng nhập đã kết thúc"})")}) {
        SCOPED_TRACE(body.constData());
        deletionCutShort(x);
        fake.answerJson("GET", "/api/v1/user/devices", body, 401);
        AppModel &m = startAgain();
        ASSERT_TRUE(testing::waitUntil([&] { return !m.isLoggedIn(); }));
        run(m.finishPendingWork());
        EXPECT_FALSE(m.authError());
        EXPECT_FALSE(vault.storedJson());
        EXPECT_EQ(heldHere(m), everything);
        EXPECT_EQ(m.streak().todayCount(), 1);
        EXPECT_FALSE(settings.text(QString::fromLatin1(AppModel::accountDeletionKey)));
    }
}

} // namespace
} // namespace tanviro
