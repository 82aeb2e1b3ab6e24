// A learner's own files on a computer that two accounts share, in the real
// window against the local service. The exam history is each account's own,
// as the notebook and the wrong-answer book are: the second account finds no
// exam of the first, and the first finds its exam again, once. A deleted
// account leaves nothing of its own here: the same address signed up again
// finds an empty notebook, wrong-answer book and exam history, and sends the
// service nothing of the deleted account, while the other account's files set
// aside on the computer stay as they were and come back to it. So it is too
// when Tanviro was killed before the service's answer to the deletion came,
// or when the service deleted the account and failed on its way back: the
// next start finishes it. A deletion that never reached the service deletes
// nothing here either, whatever comes after.

#include "a_phone.h"
#include "api/testing/await_outcome.h"
#include "json_file.h"
#include "platform/files/app_paths.h"
#include "saved_elsewhere.h"
#include "secret_service.h"
#include "service_rows.h"
#include "signed_up_learner.h"
#include "stores/documents_account.h"
#include "stores/exam_history.h"
#include "stores/saved_items_store.h"
#include "stores/wrong_answer_book.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <optional>

#include <gtest/gtest.h>

namespace tanviro::e2e {
namespace {

class LearnerFilesEndToEnd : public SignedUpLearner
{
protected:
    LearnerFilesEndToEnd()
        : SignedUpLearner({QString::fromUtf8("Phạm Thị Dung"), QStringLiteral("dung.pham@example.com"),
                           QStringLiteral("secret4")})
    {}

    // A start of the application on the same computer for the other learner.
    ShellRunResult startOther(const QStringList &steps)
    {
        return runShell(home, service->baseUrl(), other, steps);
    }

    // The files of the learner's account set aside on this computer (named
    // by the account's digest), with their bytes.
    QMap<QString, QByteArray> setAsideFiles(const Learner &who) const
    {
        const AppPaths paths = AppPaths::under(home);
        const QString digest = DocumentsAccount::digestOf(who.email);
        QMap<QString, QByteArray> files;
        for (const QString &folder : {paths.supportDir, paths.documentsDir}) {
            const QDir place(folder);
            for (const QString &name : place.entryList({QStringLiteral("*") + digest + QStringLiteral("*")},
                                                       QDir::Files | QDir::Hidden)) {
                QFile file(place.filePath(name));
                files.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
            }
        }
        return files;
    }

    // The learner's own files in place on this computer (the exam history,
    // the notebook, the wrong-answer book and the queue of unsent grades), by
    // name, with their bytes; a missing file as empty.
    QMap<QString, QByteArray> filesInPlace() const
    {
        const AppPaths paths = AppPaths::under(home);
        const QDir support(paths.supportDir);
        const QDir documents(paths.documentsDir);
        QMap<QString, QByteArray> files;
        for (const QString &path :
             {support.filePath(QLatin1String(ExamHistory::fileName)), paths.pendingSyncFile(),
              documents.filePath(QLatin1String(SavedItemsStore::itemsFileName)),
              documents.filePath(QLatin1String(WrongAnswerBook::entriesFileName))}) {
            QFile file(path);
            files.insert(QFileInfo(path).fileName(),
                         file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
        }
        return files;
    }

    // How many rows of the table the service keeps for the address.
    int serviceRowsOf(const char *table, const QString &email) const
    {
        return serviceCount(QStringLiteral("SELECT COUNT(*) FROM %1 t JOIN accounts a ON a.id = t.account_id"
                                           " WHERE a.email_key = '%2'")
                                .arg(QLatin1String(table), email.toLower()));
    }

    // How many accounts the service keeps under the address.
    int serviceAccountsOf(const QString &email) const
    {
        return serviceCount(
            QStringLiteral("SELECT COUNT(*) FROM accounts WHERE email_key = '%1'").arg(email.toLower()));
    }

    // The figure a SELECT COUNT(*) of the service's database gives; -1 without one.
    int serviceCount(const QString &sql) const
    {
        const QList<QStringList> rows = serviceRows(database, sql.toUtf8().constData());
        return rows.isEmpty() ? -1 : rows.first().first().toInt();
    }

    const Learner other{QString::fromUtf8("Trần Văn Bình"), QStringLiteral("binh.tran@example.com"),
                        QStringLiteral("secret5")};
};

// What the sign-in screen says once a start has finished a deletion.
const QString deletionFinished =
    QStringLiteral("sign-in notice The account deletion begun before Tanviro closed was completed on this "
                   "computer.\n");

// What "learner-files" prints for these figures.
QString shown(int exams, int wrong, const char *saved)
{
    return QStringLiteral("learner files exams %1 rows %1 wrong %2 saved %3\n")
        .arg(exams)
        .arg(wrong)
        .arg(QLatin1String(saved));
}

TEST_F(LearnerFilesEndToEnd, EachAccountSeesOnlyItsOwnExamsAndGetsThemBackOnce)
{
    const ShellRunResult first =
        start({QStringLiteral("sign-in"), QStringLiteral("take-exam"), QStringLiteral("learner-files"),
               QStringLiteral("settings"), QStringLiteral("sign-out")});
    ASSERT_TRUE(first.passed) << first.output.toStdString();
    EXPECT_TRUE(first.output.contains(shown(1, 1, "0 items"))) << first.output.toStdString();

    const ShellRunResult second = startOther({QStringLiteral("sign-up"), QStringLiteral("learner-files"),
                                              QStringLiteral("settings"), QStringLiteral("sign-out")});
    ASSERT_TRUE(second.passed) << second.output.toStdString();
    EXPECT_TRUE(second.output.contains(shown(0, 0, "0 items"))) << second.output.toStdString();

    const ShellRunResult back = start({QStringLiteral("sign-in"), QStringLiteral("learner-files")});
    ASSERT_TRUE(back.passed) << back.output.toStdString();
    EXPECT_TRUE(back.output.contains(shown(1, 1, "0 items"))) << back.output.toStdString();
}

TEST_F(LearnerFilesEndToEnd, ADeletedAccountLeavesNothingHereAndItsAddressStartsEmpty)
{
    // Each learner has a word saved on another device, brought by the sign-in,
    // and takes an exam here with one wrong answer; the other learner's go
    // aside here when the first one signs in.
    const ShellRunResult signUp = startOther({QStringLiteral("sign-up")});
    ASSERT_TRUE(signUp.passed) << signUp.output.toStdString();
    for (const Learner *who : {static_cast<const Learner *>(&learner), &other}) {
        const std::unique_ptr<TanviroAPI> api = testSignIn(service->baseUrl(), *who);
        ASSERT_TRUE(api) << who->email.toStdString();
        const QString failure = saveWordElsewhere(*api, who->email);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    }
    const QStringList taking{QStringLiteral("sign-in"), QStringLiteral("take-exam"),
                             QStringLiteral("sync-now"), QStringLiteral("learner-files:attached")};
    const ShellRunResult others =
        startOther(taking + QStringList{QStringLiteral("settings"), QStringLiteral("sign-out")});
    ASSERT_TRUE(others.passed) << others.output.toStdString();
    EXPECT_TRUE(others.output.contains(shown(1, 1, "1 item"))) << others.output.toStdString();
    const ShellRunResult before = start(taking);
    ASSERT_TRUE(before.passed) << before.output.toStdString();
    EXPECT_TRUE(before.output.contains(shown(1, 1, "1 item"))) << before.output.toStdString();
    const QMap<QString, QByteArray> othersAside = setAsideFiles(other);
    ASSERT_GE(othersAside.size(), 3) << "the other learner's notebook, book and exam history set aside";

    // Deleted, then signed up again with the same address; signed in once
    // more, the notebook and the book sync with the new account.
    const ShellRunResult again = start(
        {QStringLiteral("sign-in"), QStringLiteral("delete-account"), QStringLiteral("sign-up"),
         QStringLiteral("learner-files"), QStringLiteral("settings"), QStringLiteral("sign-out"),
         QStringLiteral("sign-in"), QStringLiteral("sync-now"), QStringLiteral("learner-files:attached")});
    ASSERT_TRUE(again.passed) << again.output.toStdString();
    EXPECT_EQ(again.output.count(shown(0, 0, "0 items")), 2) << again.output.toStdString();
    EXPECT_TRUE(setAsideFiles(learner).isEmpty());
    for (const char *table : {"saved_items", "wrong_answers", "review_logs"})
        EXPECT_EQ(serviceRowsOf(table, learner.email), 0) << table;
    EXPECT_EQ(setAsideFiles(other), othersAside) << "the other learner's set-aside files stay as they were";

    const ShellRunResult othersBack =
        startOther({QStringLiteral("sign-in"), QStringLiteral("learner-files:attached")});
    ASSERT_TRUE(othersBack.passed) << othersBack.output.toStdString();
    EXPECT_TRUE(othersBack.output.contains(shown(1, 1, "1 item"))) << othersBack.output.toStdString();
}

// Tanviro is killed while the service's answer to the account's deletion is
// on its way: the service has deleted the account, this computer has removed
// nothing yet. With the desktop's Secret Service keeping the session, the
// next start finds it refused: the deletion is finished here, the sign-in
// screen says so, and the address signing up again starts empty. The same
// kill again, then a start without a Secret Service (no saved session): the
// window opens signed out, and the address signing up again proves the old
// account gone and starts empty as well.
TEST_F(LearnerFilesEndToEnd, AnAccountDeletionCutShortByAKillIsFinishedAtTheNextStart)
{
    std::optional<PrivateSecretService> keyring(std::in_place, dir.filePath(QStringLiteral("keyring")));
    ASSERT_TRUE(keyring->started()) << "gnome-keyring-daemon did not come up on the bus";
    const QStringList relayed{QStringLiteral("--relay")};
    const QString killed = QStringLiteral("\nkilled with the deletion's answer on its way\n");
    const QStringList deleting{QStringLiteral("take-exam"), QStringLiteral("delete-account:killed")};

    const ShellRunResult first = start(QStringList{QStringLiteral("sign-in")} + deleting, {}, relayed);
    ASSERT_TRUE(first.output.contains(killed)) << first.output.toStdString();

    const ShellRunResult restored =
        start(QStringList{QStringLiteral("sign-in-notice"), QStringLiteral("sign-up"),
                          QStringLiteral("learner-files"), QStringLiteral("study")} +
                  deleting,
              {}, relayed);
    EXPECT_TRUE(restored.output.contains(
        QStringLiteral("sign-in notice The account deletion begun before Tanviro closed was completed on "
                       "this computer.\n")))
        << restored.output.toStdString();
    EXPECT_TRUE(restored.output.contains(shown(0, 0, "0 items"))) << restored.output.toStdString();
    ASSERT_TRUE(restored.output.contains(killed)) << restored.output.toStdString();

    keyring.reset();
    const ShellRunResult unsaved = start(
        {QStringLiteral("signed-out-at-start"), QStringLiteral("sign-up"), QStringLiteral("learner-files")});
    ASSERT_TRUE(unsaved.passed) << unsaved.output.toStdString();
    EXPECT_TRUE(unsaved.output.contains(shown(0, 0, "0 items"))) << unsaved.output.toStdString();
    EXPECT_TRUE(setAsideFiles(learner).isEmpty());
}

// The service cannot be reached when the learner asks for the account's
// deletion: the window says so, and nothing was deleted. The learner grades
// three cards, which wait in the queue with the exam's, and quits. The
// account signs in on another computer, which ends the session of this one:
// at the next start the service refuses the restored session for that
// sign-in. The window opens on the sign-in screen with no notice, every file
// of the learner's stays as it was, and signed in again every queued grade
// reaches the service.
TEST_F(LearnerFilesEndToEnd, ADeletionThatNeverReachedTheServiceKeepsEverythingWhenAnotherComputerSignsIn)
{
    const PrivateSecretService keyring(dir.filePath(QStringLiteral("keyring")));
    ASSERT_TRUE(keyring.started()) << "gnome-keyring-daemon did not come up on the bus";
    const std::unique_ptr<TanviroAPI> elsewhere = testSignIn(service->baseUrl(), learner);
    ASSERT_TRUE(elsewhere);
    const QString saving = saveWordElsewhere(*elsewhere, learner.email);
    ASSERT_TRUE(saving.isEmpty()) << saving.toStdString();
    const quint16 port = service->port();
    const ShellRunResult first = start(
        {QStringLiteral("sign-in"), QStringLiteral("take-exam"), QStringLiteral("learner-files:attached"),
         QStringLiteral("service:stop"), QStringLiteral("delete-account:fails"), QStringLiteral("study"),
         QStringLiteral("study-three")},
        [&](const QString &request) {
            if (request == QLatin1String("service stop"))
                service->stop();
        });
    ASSERT_TRUE(first.passed) << first.output.toStdString();
    EXPECT_TRUE(first.output.contains(
        QStringLiteral("deletion failed: Couldn't complete — check your connection and try again.\n")))
        << first.output.toStdString();
    const QMap<QString, QByteArray> kept = filesInPlace();
    const int logsBefore = serviceRowsOf("review_logs", learner.email);
    const std::size_t queued = queuedLogsIn(AppPaths::under(home).pendingSyncFile());
    ASSERT_GE(queued, 3u) << "the three grades wait in the queue";

    service = std::make_unique<ServiceProcess>(database, port);
    ASSERT_TRUE(service->started());
    TanviroAPI otherComputer(service->baseUrl());
    const auto signedIn =
        testing::outcome(signInFromAnotherComputer(otherComputer, learner.email, learner.password));
    ASSERT_TRUE(signedIn.done) << (signedIn.error ? signedIn.error->what() : "");

    const ShellRunResult restarted = start({QStringLiteral("sign-in-notice:none")});
    ASSERT_TRUE(restarted.passed) << restarted.output.toStdString();
    EXPECT_TRUE(restarted.output.contains(QStringLiteral("sign-in notice none\n")))
        << restarted.output.toStdString();
    EXPECT_EQ(filesInPlace(), kept);

    const ShellRunResult back = start(
        {QStringLiteral("sign-in"), QStringLiteral("await-sync"), QStringLiteral("learner-files:attached")});
    ASSERT_TRUE(back.passed) << back.output.toStdString();
    EXPECT_TRUE(back.output.contains(shown(1, 1, "1 item"))) << back.output.toStdString();
    EXPECT_EQ(serviceRowsOf("review_logs", learner.email), logsBefore + int(queued)) << "every queued grade";
}

// The service deletes the account and fails on its way back: the window
// shows the error (500) and the learner stays signed in, the deletion's end
// unknown. In the second case the learner tries again, and the service, for
// which the account and its session are gone, refuses (401). At the next
// start the service refuses the restored session: the deletion is finished
// here, the sign-in screen says so, and the address signing up again starts
// empty.
TEST_F(LearnerFilesEndToEnd, ADeletionAnsweredWithAServerErrorIsFinishedAtTheNextStart)
{
    const PrivateSecretService keyring(dir.filePath(QStringLiteral("keyring")));
    ASSERT_TRUE(keyring.started()) << "gnome-keyring-daemon did not come up on the bus";
    const struct
    {
        const char *name;
        QStringList attempts;
    } cases[] = {
        {"answered 500", {QStringLiteral("delete-account:server-error")}},
        {"then a retry refused",
         {QStringLiteral("delete-account:server-error"), QStringLiteral("delete-account:fails")}},
    };
    // Each case after the first starts signed in: the address signed up again.
    QStringList signingIn{QStringLiteral("sign-in")};
    for (const auto &each : cases) {
        SCOPED_TRACE(each.name);
        const ShellRunResult deleting =
            start(signingIn + QStringList{QStringLiteral("take-exam")} + each.attempts, {},
                  {QStringLiteral("--relay")});
        ASSERT_TRUE(deleting.passed) << deleting.output.toStdString();
        EXPECT_EQ(deleting.output.count(QStringLiteral("deletion failed: ")), each.attempts.size())
            << deleting.output.toStdString();
        const QByteArray accounts = QStringLiteral("SELECT COUNT(*) FROM accounts WHERE email_key = '%1'")
                                        .arg(learner.email.toLower())
                                        .toUtf8();
        EXPECT_EQ(serviceRows(database, accounts.constData()), QList<QStringList>{{QStringLiteral("0")}})
            << "the service deleted the account";

        const ShellRunResult next = start(
            {QStringLiteral("sign-in-notice"), QStringLiteral("sign-up"), QStringLiteral("learner-files")});
        ASSERT_TRUE(next.passed) << next.output.toStdString();
        EXPECT_TRUE(next.output.contains(
            QStringLiteral("sign-in notice The account deletion begun before Tanviro closed was completed on "
                           "this computer.\n")))
            << next.output.toStdString();
        EXPECT_TRUE(next.output.contains(shown(0, 0, "0 items"))) << next.output.toStdString();
        EXPECT_TRUE(setAsideFiles(learner).isEmpty());
        signingIn.clear();
    }
}

// The service deletes the account and the connection closes before its
// answer: the network layer sends the request again by itself. The resend
// meets a service that no longer knows the session (401) or, in the second
// case, cannot connect at all. Either way the deletion may have gone through:
// at the next start the service refuses the restored session, the deletion is
// finished here, the sign-in screen says so, and the address signs up again
// empty. The second case's deletion is asked in the first one's next start.
TEST_F(LearnerFilesEndToEnd, ADeletionWhoseConnectionClosedIsFinishedAtTheNextStartWhateverItsResendMet)
{
    const PrivateSecretService keyring(dir.filePath(QStringLiteral("keyring")));
    ASSERT_TRUE(keyring.started()) << "gnome-keyring-daemon did not come up on the bus";
    const QStringList relayed{QStringLiteral("--relay")};
    const QStringList startingAgain{QStringLiteral("sign-in-notice"), QStringLiteral("sign-up"),
                                    QStringLiteral("learner-files")};

    const ShellRunResult first = start(
        {QStringLiteral("sign-in"), QStringLiteral("take-exam"), QStringLiteral("delete-account:closed")}, {},
        relayed);
    ASSERT_TRUE(first.passed) << first.output.toStdString();
    EXPECT_TRUE(first.output.contains(QStringLiteral("deletion failed: "))) << first.output.toStdString();
    EXPECT_EQ(serviceAccountsOf(learner.email), 0) << "the service deleted the account";

    const ShellRunResult second =
        start(startingAgain + QStringList{QStringLiteral("study"), QStringLiteral("take-exam"),
                                          QStringLiteral("delete-account:closed-refused")},
              {}, relayed);
    ASSERT_TRUE(second.passed) << second.output.toStdString();
    EXPECT_TRUE(second.output.contains(deletionFinished)) << second.output.toStdString();
    EXPECT_TRUE(second.output.contains(shown(0, 0, "0 items"))) << second.output.toStdString();
    EXPECT_TRUE(second.output.contains(
        QStringLiteral("deletion failed: Couldn't complete — check your connection and try again.\n")))
        << second.output.toStdString();
    EXPECT_EQ(serviceAccountsOf(learner.email), 0) << "the service deleted the new account";

    const ShellRunResult third = start(startingAgain);
    ASSERT_TRUE(third.passed) << third.output.toStdString();
    EXPECT_TRUE(third.output.contains(deletionFinished)) << third.output.toStdString();
    EXPECT_TRUE(third.output.contains(shown(0, 0, "0 items"))) << third.output.toStdString();
    EXPECT_TRUE(setAsideFiles(learner).isEmpty());
}

// The service deletes the account and fails on its way back (500): the
// deletion's end is unknown. The learner, still signed in, grades three cards
// that can no longer be sent and signs out. The address then gets a new
// account: signed up here, registered again on the phone and signed in here
// with its password, or made by "Continue with Google". Each new account
// starts empty, and nothing of the deleted one (its notebook, its grades)
// reaches it here or on the service.
TEST_F(LearnerFilesEndToEnd, ANewAccountUnderTheAddressOfAnUnsettledDeletionStartsEmpty)
{
    const struct
    {
        const char *name;
        QStringList wayBack;
    } cases[] = {
        {"signed up here", {QStringLiteral("sign-up"), QStringLiteral("learner-files")}},
        {"registered on the phone, signed in here",
         {QStringLiteral("register-elsewhere"), QStringLiteral("sign-in"),
          QStringLiteral("learner-files:attached")}},
        {"made by \"Continue with Google\"",
         {QStringLiteral("continue-with-google"), QStringLiteral("learner-files:attached")}},
    };
    const QStringList deleting{QStringLiteral("sign-in"),
                               QStringLiteral("learner-files:attached"),
                               QStringLiteral("delete-account:server-error"),
                               QStringLiteral("study"),
                               QStringLiteral("study-three"),
                               QStringLiteral("settings"),
                               QStringLiteral("sign-out")};
    for (const auto &each : cases) {
        SCOPED_TRACE(each.name);
        const std::unique_ptr<TanviroAPI> phone = testSignIn(service->baseUrl(), learner);
        ASSERT_TRUE(phone);
        const QString saving = saveWordElsewhere(*phone, learner.email);
        ASSERT_TRUE(saving.isEmpty()) << saving.toStdString();
        const auto registerElsewhere = [&](const QString &request) {
            if (request != QLatin1String("register elsewhere"))
                return;
            TanviroAPI another(service->baseUrl());
            const auto registered =
                testing::outcome(registerFromAPhone(another, learner.email, learner.password, learner.name));
            EXPECT_TRUE(registered.done) << (registered.error ? registered.error->what() : "");
        };
        const ShellRunResult run =
            start(deleting + each.wayBack, registerElsewhere, {QStringLiteral("--relay")});
        ASSERT_TRUE(run.passed) << run.output.toStdString();
        EXPECT_TRUE(run.output.contains(shown(0, 0, "1 item")))
            << "before the deletion: " << run.output.toStdString();
        EXPECT_TRUE(run.output.contains(shown(0, 0, "0 items"))) << run.output.toStdString();
        EXPECT_TRUE(setAsideFiles(learner).isEmpty());
        EXPECT_EQ(serviceAccountsOf(learner.email), 1);
        for (const char *table : {"saved_items", "wrong_answers", "review_logs"})
            EXPECT_EQ(serviceRowsOf(table, learner.email), 0) << table;
    }
}

// Two learners on one computer. The first one's deletion ends unknown (the
// service deleted the account and failed on its way back). The second one
// then signs in here and asks for their own account's deletion with a wrong
// password, which the service refuses. The first learner's address signing up
// again starts empty: the second learner's deletion touched nothing of the
// first one's.
TEST_F(LearnerFilesEndToEnd, ASecondLearnersDeletionLeavesTheFirstOnesUnsettledDeletionAlone)
{
    TanviroAPI othersPhone(service->baseUrl());
    const auto registered =
        testing::outcome(registerFromAPhone(othersPhone, other.email, other.password, other.name));
    ASSERT_TRUE(registered.done) << (registered.error ? registered.error->what() : "");

    const ShellRunResult first = start({QStringLiteral("sign-in"), QStringLiteral("take-exam"),
                                        QStringLiteral("delete-account:server-error")},
                                       {}, {QStringLiteral("--relay")});
    ASSERT_TRUE(first.passed) << first.output.toStdString();
    EXPECT_EQ(serviceAccountsOf(learner.email), 0) << "the service deleted the account";

    const ShellRunResult second =
        startOther({QStringLiteral("sign-in"), QStringLiteral("delete-account:wrong-password")});
    ASSERT_TRUE(second.passed) << second.output.toStdString();
    EXPECT_TRUE(second.output.contains(QStringLiteral("deletion failed: "))) << second.output.toStdString();
    EXPECT_EQ(serviceAccountsOf(other.email), 1) << "the service refused the second learner's deletion";

    const ShellRunResult again = start({QStringLiteral("sign-up"), QStringLiteral("learner-files")});
    ASSERT_TRUE(again.passed) << again.output.toStdString();
    EXPECT_TRUE(again.output.contains(shown(0, 0, "0 items"))) << again.output.toStdString();
    EXPECT_TRUE(setAsideFiles(learner).isEmpty());
    EXPECT_EQ(serviceRowsOf("review_logs", learner.email), 0);
}

} // namespace
} // namespace tanviro::e2e
