// The study section end to end: a learner signs up, then, in a second start,
// signs in, studies three cards by keys and takes the last grade back with
// Ctrl+Z (study-session.png), and the application pushes its sync queue.
// Before that, "By lesson" opens the lesson picker (lesson-picker.png): the
// empty review block raises its alert, lesson 1 starts a session.
// Afterwards the vault holds the two kept grades and not the undone one, the
// local service got exactly the two kept review logs, and the queue file is
// empty. The card's pronounce button then opens the pronunciation section on
// the card's word, where Record says recognition is not ready
// (pronunciation.png). The same start then opens the kanji page of 日, whose
// stroke-order diagram, served by the local service, draws its four strokes
// and draws them again on Redraw (kanji-detail.png). Then, in the smallest
// window: Settings with the appearance list open
// (settings-appearance-list.png); "Dictionary" chosen in the "Navigate"
// menu with the keys, after which the menu's title goes back to normal and
// one click opens the menu again; Study, where
// the Kanji chip and Space show a kanji's back (study-kanji-back.png); Dark,
// and the same back again (study-kanji-back-dark.png), then with the
// sidebar's edge dragged to its widest (study-kanji-back-sidebar-wide-dark.png)
// and to its narrowest. With the desktop's Secret Service up from the
// second start on, the session is saved once signed in; then, with the
// service hanging, a level is chosen (its searches never answered),
// "Sign out" in Settings and Ctrl+Q while it reads "Signing out…": the saved
// session is gone, and the next start opens on the sign-in form.

#include "a_phone.h"
#include "api/tanviro_api.h"
#include "bridge/core_bridge.h"
#include "json_file.h"
#include "platform/account/session_vault.h"
#include "platform/files/app_paths.h"
#include "secret_service.h"
#include "service_rows.h"
#include "signed_up_learner.h"
#include "vault_states.h"

#include <QCoro/QCoroTask>
#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <QUuid>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tanviro::e2e {
namespace {

class StudyEndToEnd : public SignedUpLearner
{
protected:
    StudyEndToEnd()
        : SignedUpLearner({QString::fromUtf8("Trần Thị Bình"), QStringLiteral("binh.tran@example.com"),
                           QStringLiteral("secret2")})
    {}
};

TEST_F(StudyEndToEnd, ThreeCardsByKeysWithOneUndoReachTheService)
{
    const PrivateSecretService keyring(dir.filePath(QStringLiteral("keyring")));
    ASSERT_TRUE(keyring.started()) << "gnome-keyring-daemon did not come up on the bus";
    const auto serviceRequest = [this](const QString &request) {
        if (request == QLatin1String("service pause"))
            service->pause();
        else if (request == QLatin1String("service resume"))
            service->resume();
    };
    const ShellRunResult second = start({QStringLiteral("sign-in"),
                                         QStringLiteral("study-by-lesson"),
                                         QStringLiteral("screenshot:lesson-picker.png"),
                                         QStringLiteral("study-pick-lesson:3"),
                                         QStringLiteral("study-pick-lesson:1"),
                                         QStringLiteral("study-with-undo"),
                                         QStringLiteral("screenshot:study-session.png"),
                                         QStringLiteral("await-sync"),
                                         QStringLiteral("pronounce"),
                                         QStringLiteral("pronunciation-record"),
                                         QStringLiteral("screenshot:pronunciation.png"),
                                         QStringLiteral("kanji-detail:日"),
                                         QStringLiteral("screenshot:kanji-detail.png"),
                                         QStringLiteral("smallest-window"),
                                         QStringLiteral("settings"),
                                         QStringLiteral("appearance-list"),
                                         QStringLiteral("screenshot:settings-appearance-list.png"),
                                         QStringLiteral("close-appearance-list"),
                                         QStringLiteral("navigate-menu-keys"),
                                         QStringLiteral("study"),
                                         QStringLiteral("kanji-back"),
                                         QStringLiteral("screenshot:study-kanji-back.png"),
                                         QStringLiteral("settings"),
                                         QStringLiteral("appearance:Dark"),
                                         QStringLiteral("study"),
                                         QStringLiteral("kanji-back"),
                                         QStringLiteral("screenshot:study-kanji-back-dark.png"),
                                         QStringLiteral("sidebar-edge:600"),
                                         QStringLiteral("screenshot:study-kanji-back-sidebar-wide-dark.png"),
                                         QStringLiteral("sidebar-edge:0"),
                                         QStringLiteral("saved-session"),
                                         QStringLiteral("service:pause"),
                                         QStringLiteral("choose-level:N4"),
                                         QStringLiteral("settings"),
                                         QStringLiteral("sign-out-and-quit")},
                                        serviceRequest);
    service->resume();
    ASSERT_TRUE(second.passed) << second.output.toStdString();
    // A quit while the service had answered neither the level's searches nor
    // the sign-out: the session the start had saved is gone.
    EXPECT_TRUE(second.output.contains(QStringLiteral("\nsaved session binh.tran@example.com\n")))
        << second.output.toStdString();
    EXPECT_TRUE(second.output.contains(QStringLiteral("\nquit while signing out\n")))
        << second.output.toStdString();
    SecretServiceSessionVault saved;
    auto loading = saved.load();
    const std::optional<UserDTO> restored = QCoro::waitFor(loading);
    EXPECT_FALSE(restored) << "the session of " << restored->email.toStdString() << " is still saved";
    const ShellRunResult third = start({QStringLiteral("signed-out-at-start")});
    EXPECT_TRUE(third.passed) << third.output.toStdString();
    EXPECT_TRUE(second.output.contains(QStringLiteral("kanji 日 strokes 4 redrawn 1")))
        << second.output.toStdString();
    // The sidebar's edge dragged past either end stops at 270, then at 210.
    EXPECT_TRUE(second.output.contains(QStringLiteral("sidebar 270\nstep sidebar-edge:600: done\n")))
        << second.output.toStdString();
    EXPECT_TRUE(second.output.contains(QStringLiteral("sidebar 210\nstep sidebar-edge:0: done\n")))
        << second.output.toStdString();
    // The card's pronounce button opens the pronunciation section on its
    // word; on Linux, Record says recognition is not ready.
    EXPECT_TRUE(second.output.contains(QStringLiteral("pronounce "))) << second.output.toStdString();
    EXPECT_TRUE(second.output.contains(
        QStringLiteral("record says Speech recognition service is not ready on this device.")))
        << second.output.toStdString();
    // By lesson: the service's three N5 lessons; the empty review block
    // raises the alert, lesson 1 gives a session over its cards.
    EXPECT_TRUE(second.output.contains(QStringLiteral("picker lessons 3"))) << second.output.toStdString();
    EXPECT_TRUE(second.output.contains(QStringLiteral("lesson alert Couldn't load the lesson")))
        << second.output.toStdString();
    static const QRegularExpression session(QStringLiteral("lesson session Lesson 1 · N5 (\\d+)"));
    const QRegularExpressionMatch picked = session.match(second.output);
    ASSERT_TRUE(picked.hasMatch()) << second.output.toStdString();
    EXPECT_GE(picked.captured(1).toInt(), 12) << "the lesson's 12 items, with its collocations and pairs";

    static const QRegularExpression line(QStringLiteral("graded (\\S+) (\\S+) undone (\\S+)"));
    const QRegularExpressionMatch keys = line.match(second.output);
    ASSERT_TRUE(keys.hasMatch()) << second.output.toStdString();
    const QStringList kept{keys.captured(1) + QStringLiteral(":good"),
                           keys.captured(2) + QStringLiteral(":easy")};

    // The push has arrived, within 15 s.
    QDeadlineTimer deadline(15000);
    QStringList logs = serviceLogs(database);
    while (logs.size() < kept.size() && !deadline.hasExpired()) {
        QThread::msleep(200);
        logs = serviceLogs(database);
    }
    EXPECT_EQ(logs, kept) << "the service holds exactly the kept grades";

    const AppPaths paths = AppPaths::under(home);
    ASSERT_TRUE(CoreBridge::initializeVault(paths.vaultFile()).ok()) << paths.vaultFile().toStdString();
    const QStringList reviewed = reviewedVaultStates().keys();
    QStringList keptKeys{keys.captured(1), keys.captured(2)};
    keptKeys.sort();
    EXPECT_EQ(reviewed, keptKeys) << "the vault holds the kept grades";
    EXPECT_FALSE(reviewed.contains(keys.captured(3))) << "the undone card is as it was";

    EXPECT_EQ(queuedLogsIn(paths.pendingSyncFile()), 0u) << "the queue file holds no log";
}

// The learner studies in the window while a phone (a device of another kind,
// signed in to the same account) reviews and resets, and the service holds a
// call of the window now and then (through a relay). The push after a grade
// brings the grade back and moves no row of the list. Two cards of the
// session on screen reviewed on the phone go behind the cards still due at
// the window's next sync, the card in front among them since its answer was
// not shown. A pushed grade keeps its Undo through its own state coming back;
// the phone reviewing or resetting that card ends the Undo, and Ctrl+Z then
// leaves the synced state in the vault and the cache; another card synced
// leaves the Undo, which takes the grade back. A new card reviewed on the
// phone, then graded here and the grade taken back before its log went out,
// takes the phone's review at the next sync. A reset whose call the service
// holds: Study deals a session meanwhile and a card is graded; once the
// service answers, that session has ended, and at the reset's end the session
// has nothing done and no Undo, Ctrl+Z writes nothing, and neither the vault
// nor the cache holds a state from before the reset. A push's reply held
// across a reset lands after it and changes nothing: the card stays New in
// the vault, the cache, the deck and the session, and the queue is empty.
TEST_F(StudyEndToEnd, TheSessionOnScreenFollowsAPhoneAndResetsTheServiceHolds)
{
    bool phoneFailed = false;
    // "elsewhere review <key>...": the phone reviews the cards; "elsewhere
    // reset": it resets the account's progress.
    const auto onAPhone = [this, &phoneFailed](const QString &request) {
        const QStringList words = request.split(QLatin1Char(' '));
        if (words.size() < 2 || words.at(0) != QLatin1String("elsewhere"))
            return;
        const auto act = [](TanviroAPI &phone, const Learner &who, QStringList asked) -> QCoro::Task<bool> {
            try {
                auto signingIn = signInFromAPhone(phone, who.email, who.password);
                co_await signingIn;
                if (asked.at(1) == QLatin1String("reset")) {
                    auto resetting = phone.resetProgress(who.email);
                    co_await resetting;
                    co_return true;
                }
                const QStringList keys = asked.mid(2);
                SyncPushRequest push = pushFromAPhone(who.email);
                for (const QString &key : keys)
                    push.newLogs.emplace_back(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(),
                                              key, Rating::good, QDateTime::currentDateTimeUtc());
                auto pushing = phone.syncPush(std::move(push));
                const SyncPushResponse answer = co_await pushing;
                co_return answer.logsAccepted == keys.size();
            } catch (...) {
                co_return false;
            }
        };
        TanviroAPI phone(service->baseUrl());
        auto acting = act(phone, learner, words);
        phoneFailed = !QCoro::waitFor(acting) || phoneFailed;
    };
    const ShellRunResult run =
        start({QStringLiteral("sign-in"), QStringLiteral("study"), QStringLiteral("reviewed-elsewhere"),
               QStringLiteral("undo-after-sync"), QStringLiteral("reset-held-study"),
               QStringLiteral("push-held-across-reset")},
              onAPhone, {QStringLiteral("--relay")});
    ASSERT_TRUE(run.passed) << run.output.toStdString();
    EXPECT_FALSE(phoneFailed) << "the phone's reviews and reset reached the service";
    const auto said = [&run](const char *line) {
        return run.output.contains(QLatin1Char('\n') + QString::fromUtf8(line) + QLatin1Char('\n'));
    };
    EXPECT_TRUE(said("rows kept")) << run.output.toStdString();

    static const QRegularExpression queues(QStringLiteral("queue before ([^\n]*)\nqueue after ([^\n]*)\n"));
    const QRegularExpressionMatch match = queues.match(run.output);
    ASSERT_TRUE(match.hasMatch()) << run.output.toStdString();
    const QStringList before = match.captured(1).split(QLatin1Char(' '));
    const QStringList after = match.captured(2).split(QLatin1Char(' '));
    ASSERT_GT(before.size(), 3);
    // Every other card of the session is new, so still due: the two go last.
    QStringList expected = before;
    expected.removeAt(2);
    expected.removeAt(0);
    expected << before.at(0) << before.at(2);
    EXPECT_EQ(after, expected);
    EXPECT_TRUE(said("front turned no")) << run.output.toStdString();

    // The Undo of a pushed grade, through the syncs that follow.
    for (const char *change : {"review", "reset"}) {
        SCOPED_TRACE(change);
        const QRegularExpression pushed(
            QStringLiteral("\n%1: graded \\S+ pushed, undo offered yes\n").arg(change));
        EXPECT_TRUE(pushed.match(run.output).hasMatch()) << run.output.toStdString();
        const QRegularExpression synced(
            QStringLiteral("\n%1: synced vault reps (\\d+) cache reps (\\d+), undo offered no\n")
                .arg(change));
        const QRegularExpressionMatch state = synced.match(run.output);
        ASSERT_TRUE(state.hasMatch()) << run.output.toStdString();
        const QString reps =
            QLatin1String(change) == QLatin1String("review") ? QStringLiteral("2") : QStringLiteral("0");
        EXPECT_EQ(state.captured(1), reps);
        EXPECT_EQ(state.captured(2), reps);
        EXPECT_TRUE(run.output.contains(
            QStringLiteral(
                "\n%1: ctrl+z vault reps %2 cache reps %2, vault kept yes cache kept yes done kept yes\n")
                .arg(QLatin1String(change), reps)))
            << run.output.toStdString();
    }
    static const QRegularExpression other(
        QStringLiteral("\nother: graded \\S+ and \\S+ synced [^\n]*, undo offered yes\n"
                       "other: ctrl\\+z \\S+ back in front, [^\n]*, as before the grade yes\n"));
    EXPECT_TRUE(other.match(run.output).hasMatch()) << run.output.toStdString();
    static const QRegularExpression phoneFirst(
        QStringLiteral("\nphone first: \\S+ graded and taken back before its push, synced vault reps 1 cache "
                       "reps 1 session reps 1\n"));
    EXPECT_TRUE(phoneFirst.match(run.output).hasMatch()) << run.output.toStdString();

    // A reset the service holds.
    EXPECT_TRUE(said("service answered: session idle done 0 undo offered no")) << run.output.toStdString();
    EXPECT_TRUE(said("after the reset: done 0 undo offered no")) << run.output.toStdString();
    EXPECT_TRUE(said("ctrl+z after the reset: vault unchanged yes cache unchanged yes"))
        << run.output.toStdString();
    EXPECT_TRUE(said("from before the reset: none")) << run.output.toStdString();

    // A push's reply held across a reset.
    static const QRegularExpression landed(QStringLiteral(
        "\nafter the held reply: vault reps 0 cache reps [-0] deck new session new queued 0 "));
    EXPECT_TRUE(landed.match(run.output).hasMatch()) << run.output.toStdString();
}

} // namespace
} // namespace tanviro::e2e
