// The application end to end against the local service program, on an X
// server of its own and a private session bus without a keyring: the first
// start signs a new learner up and verifies the e-mail with the code the
// service shows; the second start, on the same computer, finds no saved
// session, signs in, saves the main window as shell-main.png, grabs the
// target of a karuta game (games-karuta.png), closes the window and opens a
// new one from the tray menu, where the karuta best is kept, matches a pair
// of kanji connect, opens the worksheet on the level's kanji and exports it
// (worksheet.png; the file, in the run's cache folder, is read back with
// pdfinfo), then opens Settings with Ctrl+, chooses the dark appearance
// (settings-e2e-dark.png) and signs out.

#include "service_process.h"
#include "shell_run.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tanviro::e2e {
namespace {

TEST(ShellEndToEnd, SignUpVerifyThenSignInReachTheSidebar)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "run under xvfb-run (the test's launcher)";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ServiceProcess service(dir.filePath(QStringLiteral("service.sqlite")));
    ASSERT_TRUE(service.started());
    const Learner learner{QString::fromUtf8("Nguyễn Văn An"), QStringLiteral("an.nguyen@example.com"),
                          QStringLiteral("secret1")};
    const QString home = dir.filePath(QStringLiteral("home"));

    const ShellRunResult first = runShell(home, service.baseUrl(), learner, {QStringLiteral("sign-up")});
    ASSERT_TRUE(first.passed) << first.output.toStdString();

    const ShellRunResult second = runShell(
        home, service.baseUrl(), learner,
        {QStringLiteral("sign-in"), QStringLiteral("screenshot:shell-main.png"), QStringLiteral("games-open"),
         QStringLiteral("games-grab"), QStringLiteral("screenshot:games-karuta.png"),
         QStringLiteral("games-battle:answer"), QStringLiteral("screenshot:games-battle.png"),
         QStringLiteral("close-and-reopen"), QStringLiteral("games-open"), QStringLiteral("games-connect"),
         QStringLiteral("games-rush"), QStringLiteral("games-battle"), QStringLiteral("worksheet-open"),
         QStringLiteral("worksheet-export"), QStringLiteral("screenshot:worksheet.png"),
         QStringLiteral("settings"), QStringLiteral("appearance:Dark"),
         QStringLiteral("screenshot:settings-e2e-dark.png"), QStringLiteral("sign-out")});
    ASSERT_TRUE(second.passed) << second.output.toStdString();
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
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"),
                  {QDir(home).filePath(QStringLiteral("cache/tanviro/worksheets/tanviro-luyenviet-N5.pdf"))});
    ASSERT_TRUE(pdfinfo.waitForFinished(30000));
    const QString info = QString::fromUtf8(pdfinfo.readAllStandardOutput());
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("794 x 1123 pts"))) << info.toStdString();
}

} // namespace
} // namespace tanviro::e2e
