// The application end to end against the local service program, on an X
// server of its own and a private session bus without a keyring: the first
// start signs a new learner up and verifies the e-mail with the code the
// service shows, and Ctrl+Q ends it; the second start, on the same computer, finds no saved
// session, signs in, saves the main window as shell-main.png, grades three
// cards by keys and opens Progress (progress-overview.png) with its kanji and
// exam pages, grabs the
// target of a karuta game (games-karuta.png), closes the window and opens a
// new one from the tray menu, where the karuta best is kept, matches a pair
// of kanji connect, opens the worksheet on the level's kanji and exports it
// (worksheet.png; the file, in the run's cache folder, is read back with
// pdfinfo), opens its Share menu, saves a copy through the file dialog
// (worksheet-save-dialog.png), picks lesson 1, types a filter and clears
// it, and changes the level to N4 (whose kanji are every level's) and back,
// and writes 二 stroke by stroke (writer-done.png). After the games,
// a due card floats in the passive panel at a 2 s pace (passive-panel.png)
// and its "Remembered" reaches the service, and the rapid review's ↑ held
// for a second on its first revealed card leaves one "easy" log
// (rapid-review.png); its deck column then takes the kanji deck and lesson 1
// through the lesson picker, at the 8s pace without loop, to the finish view
// (rapid-deck.png) and "Swipe again"; an item the test saved through the service before the
// start gets a note in the Saved section (saved.png), which the service then
// holds; then it opens Settings with Ctrl+, chooses the dark
// appearance (settings-e2e-dark.png), follows "Smart floating cards" to the
// passive settings and back (passive-settings-e2e-dark.png) and signs out. At
// the end, with a card floating and no tray, closing the window quits the
// application. A third start in the same home folder finds the 8s pace chip
// selected; then, as on a desktop with a tray, its window is closed and the
// tray's Quit on a full disk asks in a new window, answered by keys, and
// Ctrl+Q asks there too. No run
// logs a script error of the screens, at its end included.

#include "api/tanviro_api.h"
#include "api/testing/await_outcome.h"
#include "saved_elsewhere.h"
#include "service_process.h"
#include "service_rows.h"
#include "shell_run.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace tanviro::e2e {
namespace {

// A time zone where it is early afternoon now, so that the default passive
// hours (8 to 22) are open for the whole run.
QByteArray afternoonZone()
{
    const int offset = 13 - QDateTime::currentDateTimeUtc().time().hour(); // -10 to 13
    if (offset == 0)
        return "Etc/GMT";
    // The Etc zones count the other way: Etc/GMT-5 is five hours ahead.
    return QStringLiteral("Etc/GMT%1%2").arg(offset > 0 ? '-' : '+').arg(std::abs(offset)).toLatin1();
}

TEST(ShellEndToEnd, SignUpVerifyThenSignInReachTheSidebar)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "run under xvfb-run (the test's launcher)";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString database = dir.filePath(QStringLiteral("service.sqlite"));
    ServiceProcess service(database);
    ASSERT_TRUE(service.started());
    const Learner learner{QString::fromUtf8("Nguyễn Văn An"), QStringLiteral("an.nguyen@example.com"),
                          QStringLiteral("secret1")};
    const QString home = dir.filePath(QStringLiteral("home"));

    const ShellRunResult first =
        runShell(home, service.baseUrl(), learner, {QStringLiteral("sign-up"), QStringLiteral("quit-keys")});
    ASSERT_TRUE(first.passed) << first.output.toStdString();
    EXPECT_TRUE(first.output.contains("\nquit by keys\n")) << first.output.toStdString();

    // Saved elsewhere: one item in the service's notebook before the start.
    const std::unique_ptr<TanviroAPI> api = testSignIn(service.baseUrl(), learner);
    ASSERT_TRUE(api);
    const QString savedElsewhere = saveWordElsewhere(*api, learner.email);
    ASSERT_TRUE(savedElsewhere.isEmpty()) << savedElsewhere.toStdString();

    qputenv("TZ", afternoonZone());
    const ShellRunResult second = runShell(home, service.baseUrl(), learner,
                                           {QStringLiteral("sign-in"),
                                            QStringLiteral("screenshot:shell-main.png"),
                                            QStringLiteral("study-three"),
                                            QStringLiteral("progress"),
                                            QStringLiteral("screenshot:progress-overview.png"),
                                            QStringLiteral("progress-skill:kanji"),
                                            QStringLiteral("progress-skill:exam"),
                                            QStringLiteral("games-open"),
                                            QStringLiteral("games-grab"),
                                            QStringLiteral("screenshot:games-karuta.png"),
                                            QStringLiteral("games-battle:answer"),
                                            QStringLiteral("screenshot:games-battle.png"),
                                            QStringLiteral("close-and-reopen"),
                                            QStringLiteral("games-open"),
                                            QStringLiteral("games-connect"),
                                            QStringLiteral("games-rush"),
                                            QStringLiteral("games-battle"),
                                            QStringLiteral("worksheet-open"),
                                            QStringLiteral("worksheet-export"),
                                            QStringLiteral("screenshot:worksheet.png"),
                                            QStringLiteral("worksheet-share-menu"),
                                            QStringLiteral("worksheet-save-copy:my-sheet"),
                                            QStringLiteral("worksheet-lesson:1"),
                                            QStringLiteral("worksheet-filter:a"),
                                            QStringLiteral("worksheet-level:N4"),
                                            QStringLiteral("worksheet-level:N5"),
                                            QString::fromUtf8("writer-draw:二"),
                                            QStringLiteral("screenshot:writer-done.png"),
                                            QStringLiteral("passive-card"),
                                            QStringLiteral("passive-compositor"),
                                            QStringLiteral("await-sync"),
                                            QStringLiteral("rapid-hold-up"),
                                            QStringLiteral("screenshot:rapid-review.png"),
                                            QStringLiteral("rapid-deck"),
                                            QStringLiteral("screenshot:rapid-deck.png"),
                                            QStringLiteral("rapid-swipe-again"),
                                            QString::fromUtf8("saved-note:vocab:本"),
                                            QStringLiteral("screenshot:saved.png"),
                                            QStringLiteral("settings"),
                                            QStringLiteral("appearance:Dark"),
                                            QStringLiteral("screenshot:settings-e2e-dark.png"),
                                            QStringLiteral("passive-settings:passive-settings-e2e-dark.png"),
                                            QStringLiteral("sign-out"),
                                            QStringLiteral("passive-quit"),
                                            QStringLiteral("tray-quit")});
    qunsetenv("TZ");
    ASSERT_TRUE(second.passed) << second.output.toStdString();
    // Progress: the three cards graded by keys are today's count, on the
    // chart and against the goal; the stand-in has no friends to list.
    static const QRegularExpression gradedThree(QStringLiteral("^graded (\\S+) (\\S+) (\\S+)$"),
                                                QRegularExpression::MultilineOption);
    const QRegularExpressionMatch studied = gradedThree.match(second.output);
    ASSERT_TRUE(studied.hasMatch()) << second.output.toStdString();
    EXPECT_TRUE(second.output.contains(
        QStringLiteral("progress Today: 3 cards | Today 3/20 cards | board Share your friend code above to "
                       "compete on 7-day review counts and challenge friends. | challenges 0")))
        << second.output.toStdString();
    EXPECT_TRUE(second.output.contains("progress page kanji Kanji analysis")) << second.output.toStdString();
    EXPECT_TRUE(second.output.contains("progress page exam JLPT exam report")) << second.output.toStdString();
    // Passive learning: one card graded "Remembered" from the panel, and the service holds its log.
    static const QRegularExpression passive(QStringLiteral("passive card (\\S+) at 840,20 graded"));
    const QRegularExpressionMatch graded = passive.match(second.output);
    ASSERT_TRUE(graded.hasMatch()) << second.output.toStdString();
    const QString log = graded.captured(1) + QStringLiteral(":good");
    QDeadlineTimer deadline(15000);
    while (!serviceLogs(database).contains(log) && !deadline.hasExpired())
        QThread::msleep(200);
    QStringList good = serviceLogs(database).filter(QStringLiteral(":good"));
    for (const QString &key : {studied.captured(1), studied.captured(3)})
        good.removeOne(key + QStringLiteral(":good"));
    EXPECT_EQ(good, QStringList{log});
    EXPECT_TRUE(second.output.contains("passive quit with the card hidden")) << second.output.toStdString();
    EXPECT_TRUE(second.output.contains("\ntray quit\n")) << second.output.toStdString();
    // Rapid review: ↑ held for a second marks the shown card once.
    static const QRegularExpression marked(QStringLiteral("rapid marked (\\S+) marks (\\d+)"));
    const QRegularExpressionMatch rapid = marked.match(second.output);
    ASSERT_TRUE(rapid.hasMatch()) << second.output.toStdString();
    EXPECT_EQ(rapid.captured(2), QStringLiteral("1"));
    const QStringList logs = serviceLogs(dir.filePath(QStringLiteral("service.sqlite")));
    // (The second card graded by keys went "easy" too.)
    const int easyByKeys = rapid.captured(1) == studied.captured(2) ? 1 : 0;
    EXPECT_EQ(logs.count(rapid.captured(1) + QStringLiteral(":easy")), 1 + easyByKeys)
        << logs.join(u' ').toStdString();
    // Then the kanji deck, lesson 1 at the 8s pace without loop to its finish view, and "Swipe again".
    static const QRegularExpression deck(QStringLiteral(
        "rapid kanji (\\d+) lesson (.+) cards (\\d+) finished Swiped through all (\\d+) cards"));
    const QRegularExpressionMatch lesson = deck.match(second.output);
    ASSERT_TRUE(lesson.hasMatch()) << second.output.toStdString();
    EXPECT_GT(lesson.captured(1).toInt(), 0);
    EXPECT_EQ(lesson.captured(2), QString::fromUtf8("Lesson 1 · N5"));
    EXPECT_EQ(lesson.captured(3), lesson.captured(4));
    EXPECT_TRUE(second.output.contains("rapid again at 0 playing true")) << second.output.toStdString();
    // The saved notebook: the note written in the application reached the service.
    EXPECT_TRUE(second.output.contains(QString::fromUtf8("saved note vocab:本 Ghi chu tu e2e")))
        << second.output.toStdString();
    const auto pulled = testing::outcome(api->savedPull(learner.email));
    ASSERT_TRUE(pulled.value) << (pulled.error ? pulled.error->message().toStdString() : "");
    ASSERT_EQ(pulled.value->size(), 1u);
    EXPECT_EQ(pulled.value->front().note, std::optional<QString>(QStringLiteral("Ghi chu tu e2e")));
    // Games: six N5 cards; a right grab is the best, kept when the window is made anew.
    EXPECT_TRUE(second.output.contains("games karuta tiles 6 best Best 0")) << second.output.toStdString();
    EXPECT_TRUE(second.output.contains("games grabbed score 10 best Best 10")) << second.output.toStdString();
    EXPECT_TRUE(second.output.contains("games karuta tiles 6 best Best 10")) << second.output.toStdString();
    EXPECT_TRUE(second.output.contains("games connect 10 left -> 9 left")) << second.output.toStdString();
    EXPECT_TRUE(second.output.contains("games rush score 120")) << second.output.toStdString();
    // The battle's first right answer is its best, kept when the window is made anew.
    EXPECT_TRUE(second.output.contains("games battle score 120 best 120")) << second.output.toStdString();
    EXPECT_TRUE(second.output.contains("games battle score 0 best 120")) << second.output.toStdString();
    // The worksheet: the stand-in's N5 kanji on two pages, written to the cache folder.
    EXPECT_TRUE(second.output.contains("worksheet kanji 10 pages 2")) << second.output.toStdString();
    EXPECT_TRUE(second.output.contains("worksheet file tanviro-luyenviet-N5.pdf"))
        << second.output.toStdString();
    // Its copy, saved through the file dialog where the learner named it.
    EXPECT_TRUE(
        second.output.contains("worksheet copy offered tanviro-luyenviet-N5.pdf saved my-sheet.pdf same"))
        << second.output.toStdString();
    // Lesson 1's kanji, then a level change from the lesson: N4 has none, so every level's.
    EXPECT_TRUE(second.output.contains("worksheet lesson 1 kanji 4")) << second.output.toStdString();
    EXPECT_TRUE(second.output.contains("worksheet N4 lesson 0 kanji 10")) << second.output.toStdString();
    EXPECT_TRUE(second.output.contains("worksheet N5 lesson 0 kanji 10")) << second.output.toStdString();
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"),
                  {QDir(home).filePath(QStringLiteral("cache/tanviro/worksheets/tanviro-luyenviet-N5.pdf"))});
    ASSERT_TRUE(pdfinfo.waitForFinished(30000));
    const QString info = QString::fromUtf8(pdfinfo.readAllStandardOutput());
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("794 x 1123 pts"))) << info.toStdString();
    // A later start in the same home folder keeps the 8s pace.
    const ShellRunResult third = runShell(home, service.baseUrl(), learner,
                                          {QStringLiteral("sign-in"), QStringLiteral("rapid-pace-kept"),
                                           QStringLiteral("quit-with-a-full-disk")});
    ASSERT_TRUE(third.passed) << third.output.toStdString();
    EXPECT_TRUE(third.output.contains("rapid pace 8s selected")) << third.output.toStdString();
    // The tray's Quit on a full disk asked in a new window, Ctrl+Q and the
    // tray's Quit again from it, and once more after "Try again" on the disk
    // still full.
    EXPECT_TRUE(third.output.contains("\nfull-disk quit asked 4 times\n")) << third.output.toStdString();
    // Writing: 二 drawn along its medians with the mouse.
    EXPECT_TRUE(second.output.contains(
        QString::fromUtf8("writer 二 strokes 2 errors 0: Perfect — no stroke errors!")))
        << second.output.toStdString();
}

} // namespace
} // namespace tanviro::e2e
