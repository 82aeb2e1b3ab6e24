#include "shell_steps.h"

#include "account_steps.h"
#include "course_steps.h"
#include "dictionary_steps.h"
#include "entry/app_shell.h"
#include "exam_steps.h"
#include "games_steps.h"
#include "kanji_steps.h"
#include "lesson_steps.h"
#include "passive_steps.h"
#include "platform/account/session_vault.h"
#include "practice_steps.h"
#include "progress_steps.h"
#include "pronunciation_steps.h"
#include "quit_steps.h"
#include "rapid_steps.h"
#include "saved_steps.h"
#include "study_steps.h"
#include "study_sync_steps.h"
#include "worksheet_steps.h"
#include "writer_steps.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTextStream>

namespace tanviro::e2e {

namespace {

// Waits until the named object shows after a submit on the sign-in screen; a
// message on its error line ends the wait at once and says why.
void awaitAfterSubmit(ShellDriver &driver, const QString &name)
{
    const QString errorLine = QStringLiteral("errorLine");
    driver.waitUntil(
        [&] { return ShellDriver::shown(driver.find(name)) || ShellDriver::shown(driver.find(errorLine)); },
        QStringLiteral("\"%1\" to show").arg(name));
    if (ShellDriver::shown(driver.find(errorLine)))
        throw StepFailure(
            QStringLiteral("the sign-in screen says: %1").arg(driver.text(errorLine)).toStdString());
}

// Types the e-mail into the focused e-mail field, Return, the password,
// Return (which submits).
void typeCredentials(ShellDriver &driver, const Learner &learner)
{
    driver.type(learner.email);
    driver.press(Qt::Key_Return);
    driver.type(learner.password);
    driver.press(Qt::Key_Return);
}

// Signs a new account up from the sign-in screen with keys (Return moves from
// field to field and submits), then types the code the local service shows
// on the verification sheet and reaches the sidebar.
void signUp(ShellDriver &driver, const Learner &learner, const QString &)
{
    driver.waitForShown(QStringLiteral("authPage"));
    driver.click(QStringLiteral("modeToggle"));
    driver.click(QStringLiteral("nameField"));
    driver.type(learner.name);
    driver.press(Qt::Key_Return);
    typeCredentials(driver, learner);
    awaitAfterSubmit(driver, QStringLiteral("verificationSheet"));
    static const QRegularExpression sixDigits(QStringLiteral("\\b(\\d{6})\\b"));
    QString code;
    driver.waitUntil(
        [&] {
            const QRegularExpressionMatch match = sixDigits.match(driver.text(QStringLiteral("devCodeLine")));
            code = match.captured(1);
            return match.hasMatch();
        },
        QStringLiteral("the code on the verification sheet"));
    driver.type(code);
    driver.click(QStringLiteral("verify-code-submit"));
    driver.waitForGone(QStringLiteral("verificationSheet"));
    driver.waitForShown(QStringLiteral("row-study"));
}

// Signs in from the sign-in screen with keys and reaches the sidebar.
void signIn(ShellDriver &driver, const Learner &learner, const QString &)
{
    driver.waitForShown(QStringLiteral("authPage"));
    driver.click(QStringLiteral("emailField"));
    typeCredentials(driver, learner);
    awaitAfterSubmit(driver, QStringLiteral("row-study"));
}

// Saves the window under the given file name.
void screenshot(ShellDriver &driver, const Learner &, const QString &fileName)
{
    if (fileName.isEmpty())
        throw StepFailure("screenshot needs a file name: screenshot:NAME.png");
    driver.screenshot(fileName);
}

// "Open Tanviro" brings the open window forward; closing the last window
// asks the application to end when the desktop has no tray (else it runs on);
// then "Open Tanviro" opens a new window, still signed in.
void closeAndReopen(ShellDriver &driver, const Learner &, const QString &)
{
    MainWindows &windows = driver.shell().windows();
    QQuickWindow *first = driver.window();
    driver.chooseFromTray(QStringLiteral("trayOpen"));
    if (windows.count() != 1 || driver.window() != first)
        throw StepFailure("\"Open Tanviro\" did not bring the open window forward");

    const bool trayShown = driver.shell().tray()->property("available").toBool();
    if (QGuiApplication::quitOnLastWindowClosed() == trayShown)
        throw StepFailure(trayShown ? "closing the last window would end the application despite the tray"
                                    : "closing the last window would not end the application without a tray");
    bool lastClosed = false;
    const QMetaObject::Connection watch =
        QObject::connect(qGuiApp, &QGuiApplication::lastWindowClosed, [&lastClosed] { lastClosed = true; });
    first->close();
    driver.waitUntil([&] { return windows.count() == 0 && (trayShown || lastClosed); },
                     QStringLiteral("the window to close"));
    QObject::disconnect(watch);

    driver.chooseFromTray(QStringLiteral("trayOpen"));
    driver.waitUntil([&] { return windows.count() == 1; }, QStringLiteral("a new window"));
    driver.waitForShown(QStringLiteral("row-study"));
}

// Chooses "Dictionary" in the "Navigate" menu with the keys, the pointer
// resting on the menu's title after the click that opened it: once the menu
// closes, the title is lit no more, and one click opens the menu again
// (Escape closes it).
void navigateMenuByKeys(ShellDriver &driver, const Learner &, const QString &)
{
    const QString title = QStringLiteral("navigateMenuTitle");
    const QString menu = QStringLiteral("navigateMenu");
    driver.click(title);
    driver.waitForShown(menu);
    for (int item = 0; item < 4; ++item)
        driver.press(Qt::Key_Down);
    driver.press(Qt::Key_Return);
    driver.waitForShown(QStringLiteral("page-dictionary"));
    driver.waitForGone(menu);
    driver.waitUntil(
        [&] {
            const QObject *lit = driver.find(title);
            return lit && !lit->property("highlighted").toBool();
        },
        QStringLiteral("the \"Navigate\" title to go back to normal"), 2000);
    driver.click(title);
    driver.waitForShown(menu, 2000);
    driver.press(Qt::Key_Escape);
    driver.waitForGone(menu);
}

// Ctrl+, opens Settings.
void openSettings(ShellDriver &driver, const Learner &, const QString &)
{
    driver.press(Qt::Key_Comma, Qt::ControlModifier);
    driver.waitForShown(QStringLiteral("page-settings"));
}

// Closes the appearance list with Escape when it is open: an open list keeps
// the keys, the window's shortcuts too.
void closeAppearanceList(ShellDriver &driver, const Learner &, const QString &)
{
    QObject *picker = driver.find(QStringLiteral("appearancePicker-box"));
    auto *popup = picker ? picker->property("popup").value<QObject *>() : nullptr;
    if (popup && popup->property("visible").toBool()) {
        driver.press(Qt::Key_Escape);
        driver.waitUntil([popup] { return !popup->property("visible").toBool(); },
                         QStringLiteral("the appearance list to close"));
    }
}

// Chooses the appearance of the given title ("Dark") in Settings with keys:
// (its open list closed first) Tab to the picker, then Down until it shows
// the title; the window follows.
void chooseAppearance(ShellDriver &driver, const Learner &learner, const QString &title)
{
    const QString picker = QStringLiteral("appearancePicker-box");
    closeAppearanceList(driver, learner, {});
    tabTo(driver, picker);
    for (int presses = 0; presses < 3 && driver.text(picker, "displayText") != title; ++presses)
        driver.press(Qt::Key_Down);
    if (driver.text(picker, "displayText") != title)
        throw StepFailure(QStringLiteral("the appearance picker has no \"%1\"").arg(title).toStdString());
    if (title == QLatin1String("Dark"))
        driver.waitUntil([&] { return driver.window()->color().lightness() < 64; },
                         QStringLiteral("the window to turn dark"));
}

// Opens the appearance list in Settings (Tab to it, then Space).
void openAppearanceList(ShellDriver &driver, const Learner &, const QString &)
{
    const QString picker = QStringLiteral("appearancePicker-box");
    tabTo(driver, picker);
    driver.press(Qt::Key_Space);
    auto *popup = driver.find(picker)->property("popup").value<QObject *>();
    driver.waitUntil([popup] { return popup && popup->property("opened").toBool(); },
                     QStringLiteral("the appearance list to open"));
}

// Makes the window as small as it goes (its content 1020 × 600).
void smallestWindow(ShellDriver &driver, const Learner &, const QString &)
{
    QQuickWindow *front = driver.window();
    // The window's own content, below its menu bar.
    auto *content = front->property("contentItem").value<QQuickItem *>();
    if (!content)
        throw StepFailure("the window has no content item");
    front->resize(front->minimumSize());
    driver.waitUntil([content] { return content->size() == QSizeF(1020, 600); },
                     QStringLiteral("the window at its smallest"));
}

// Drags the sidebar's edge with the mouse, from its line to `argument` (an x
// in the window), and prints the column's width ("sidebar 270").
void dragSidebarEdge(ShellDriver &driver, const Learner &, const QString &argument)
{
    bool isNumber = false;
    const int to = argument.toInt(&isNumber);
    if (!isNumber)
        throw StepFailure("sidebar-edge needs an x: sidebar-edge:400");
    auto *sidebar = qobject_cast<QQuickItem *>(driver.waitForShown(QStringLiteral("sidebarColumn")));
    if (!sidebar)
        throw StepFailure("the sidebar is not an item");
    const QPointF line = sidebar->mapToScene(QPointF(sidebar->width() - 1, sidebar->height() / 2));
    const QPointF end(to, line.y());
    driver.stroke({line, (line + end) / 2, end});
    QObject *split = driver.find(QStringLiteral("workingSplit"));
    driver.waitUntil([&] { return split && !split->property("resizing").toBool(); },
                     QStringLiteral("the drag to end"));
    QTextStream(stdout) << "sidebar " << sidebar->width() << Qt::endl;
}

// "Sign out" in Settings (Tab, then Space; an open appearance list, which
// keeps the keys, closed first) brings back the sign-in screen. The row turns
// into "Signing out…" while the service ends the session; it waits for no
// push, so the sign-in screen follows as soon as the service answers.
void signOut(ShellDriver &driver, const Learner &learner, const QString &)
{
    startSigningOut(driver, learner);
    driver.waitForShown(QStringLiteral("authPage"));
}

} // namespace

void startSigningOut(ShellDriver &driver, const Learner &learner)
{
    const QString row = QStringLiteral("signOut");
    const QString authPage = QStringLiteral("authPage");
    closeAppearanceList(driver, learner, {});
    tabTo(driver, row);
    driver.press(Qt::Key_Space);
    try {
        driver.waitUntil(
            [&] {
                const QObject *button = driver.find(row);
                return ShellDriver::shown(driver.find(authPage)) ||
                       (button && !button->property("enabled").toBool());
            },
            QStringLiteral("the sign-out row to start signing out"));
    } catch (const StepFailure &failure) {
        // Says where the key went, for a run that cannot be repeated.
        const QObject *button = driver.find(row);
        const QQuickItem *focused = driver.window()->activeFocusItem();
        throw StepFailure(
            QStringLiteral("%1 (row pressed: %2, focus on \"%3\", signing out: %4)")
                .arg(QString::fromStdString(failure.what()),
                     button && button->property("pressed").toBool() ? QStringLiteral("yes")
                                                                    : QStringLiteral("no"),
                     focused ? focused->objectName() : QString(),
                     driver.shell().model().signingOut() ? QStringLiteral("yes") : QStringLiteral("no"))
                .toStdString());
    }
}

void tabTo(ShellDriver &driver, const QString &name)
{
    driver.waitForShown(name);
    for (int presses = 0; presses < 80; ++presses) {
        const QQuickItem *focused = driver.window()->activeFocusItem();
        if (focused && focused->objectName() == name)
            return;
        driver.press(Qt::Key_Tab);
    }
    throw StepFailure(QStringLiteral("Tab never reaches \"%1\"").arg(name).toStdString());
}

void chooseLevel(ShellDriver &driver, const QString &level)
{
    driver.click(QStringLiteral("level-") + level);
    driver.waitUntil([&] { return driver.shell().model().selectedLevel() == level; },
                     QStringLiteral("the level %1").arg(level));
}

namespace {

// "choose-level:N4": chooses the level given in the sidebar.
void chooseLevelStep(ShellDriver &driver, const Learner &, const QString &level)
{
    chooseLevel(driver, level);
}

// Prints the learner whose session a start would restore from the desktop's
// Secret Service: "saved session <e-mail>", or "saved session none".
void savedSession(ShellDriver &, const Learner &, const QString &)
{
    SecretServiceSessionVault vault;
    auto loading = vault.load();
    const std::optional<UserDTO> user = QCoro::waitFor(loading);
    QTextStream(stdout) << "saved session " << (user ? user->email : QStringLiteral("none")) << Qt::endl;
}

// The window opens on the sign-in form: no session was restored.
void signedOutAtStart(ShellDriver &driver, const Learner &, const QString &)
{
    if (driver.shell().model().isLoggedIn())
        throw StepFailure("the start restored a signed-in session");
    driver.waitForShown(QStringLiteral("authPage"));
}

// "service:stop", "service:start" (and "service:pause", "service:resume"):
// asks the test to stop or start the local service and waits until it has.
void askForService(ShellDriver &, const Learner &, const QString &argument)
{
    askTheTest(QStringLiteral("service ") + argument);
}

} // namespace

void askTheTest(const QString &request)
{
    QTextStream(stdout) << shellRequestPrefix << request << Qt::endl;
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly) || input.readLine().trimmed() != "done")
        throw StepFailure("the test did not answer the request");
}

const std::map<QString, ShellStep> &shellSteps()
{
    static const std::map<QString, ShellStep> steps{
        {QStringLiteral("sign-up"), signUp},
        {QStringLiteral("sign-in"), signIn},
        {QStringLiteral("screenshot"), screenshot},
        {QStringLiteral("close-and-reopen"), closeAndReopen},
        {QStringLiteral("tray-quit"), quitFromTray},
        {QStringLiteral("quit-keys"), quitByKeys},
        {QStringLiteral("quit-with-a-full-disk"), quitWithAFullDisk},
        {QStringLiteral("settings"), openSettings},
        {QStringLiteral("navigate-menu-keys"), navigateMenuByKeys},
        {QStringLiteral("appearance"), chooseAppearance},
        {QStringLiteral("sign-out"), signOut},
        {QStringLiteral("sign-out-and-quit"), signOutAndQuit},
        {QStringLiteral("choose-level"), chooseLevelStep},
        {QStringLiteral("saved-session"), savedSession},
        {QStringLiteral("signed-out-at-start"), signedOutAtStart},
        {QStringLiteral("study-with-undo"), studyWithUndo},
        {QStringLiteral("study-three"), studyGradeThree},
        {QStringLiteral("progress"), progressOpen},
        {QStringLiteral("progress-skill"), progressSkill},
        {QStringLiteral("await-sync"), awaitSync},
        {QStringLiteral("reviewed-elsewhere"), reviewedElsewhere},
        {QStringLiteral("undo-after-sync"), undoAfterSync},
        {QStringLiteral("reset-held-study"), resetHeldStudy},
        {QStringLiteral("push-held-across-reset"), pushHeldAcrossReset},
        {QStringLiteral("kanji-back"), kanjiBack},
        {QStringLiteral("study"), openStudy},
        {QStringLiteral("smallest-window"), smallestWindow},
        {QStringLiteral("sidebar-edge"), dragSidebarEdge},
        {QStringLiteral("appearance-list"), openAppearanceList},
        {QStringLiteral("close-appearance-list"), closeAppearanceList},
        {QStringLiteral("study-by-lesson"), studyOpenLessonPicker},
        {QStringLiteral("study-pick-lesson"), studyPickLesson},
        {QStringLiteral("kanji-detail"), kanjiDetail},
        {QStringLiteral("take-exam"), takeExam},
        {QStringLiteral("review-exam"), reviewExam},
        {QStringLiteral("sync-now"), syncNow},
        {QStringLiteral("service"), askForService},
        {QStringLiteral("course-open"), courseOpen},
        {QStringLiteral("course-second-book"), courseSecondBook},
        {QStringLiteral("course-reopen"), courseReopen},
        {QStringLiteral("course-level"), courseLevel},
        {QStringLiteral("course-open-lesson"), courseOpenLesson},
        {QStringLiteral("lesson-expand-next"), lessonExpandNext},
        {QStringLiteral("lesson-study"), lessonStudy},
        {QStringLiteral("lesson-kanji-sheet"), lessonKanjiSheet},
        {QStringLiteral("lesson-quiz-answer"), lessonQuizAnswer},
        {QStringLiteral("new-exam"), newExam},
        {QStringLiteral("setup-exam"), setupExam},
        {QStringLiteral("submit-exam-from-column"), submitExamFromColumn},
        {QStringLiteral("search-exams"), searchExams},
        {QStringLiteral("exam-away-and-back"), examAwayAndBack},
        {QStringLiteral("dictionary-search"), dictionarySearch},
        {QStringLiteral("dictionary-kanji"), dictionaryKanji},
        {QStringLiteral("dictionary-conjugate"), dictionaryConjugate},
        {QStringLiteral("dictionary-kana"), dictionaryKana},
        {QStringLiteral("dictionary-rules"), dictionaryRules},
        {QStringLiteral("games-open"), gamesOpen},
        {QStringLiteral("games-grab"), gamesGrab},
        {QStringLiteral("games-connect"), gamesConnect},
        {QStringLiteral("games-rush"), gamesRush},
        {QStringLiteral("games-battle"), gamesBattle},
        {QStringLiteral("worksheet-open"), worksheetOpen},
        {QStringLiteral("worksheet-export"), worksheetExport},
        {QStringLiteral("worksheet-lesson"), worksheetLesson},
        {QStringLiteral("worksheet-filter"), worksheetFilter},
        {QStringLiteral("worksheet-share-menu"), worksheetShareMenu},
        {QStringLiteral("worksheet-save-copy"), worksheetSaveCopy},
        {QStringLiteral("worksheet-level"), worksheetLevel},
        {QStringLiteral("reading-fallback"), readingFallback},
        {QStringLiteral("dialogue-turn"), dialogueTurn},
        {QStringLiteral("passive-card"), passiveCard},
        {QStringLiteral("passive-compositor"), passiveCompositor},
        {QStringLiteral("passive-quit"), passiveQuit},
        {QStringLiteral("passive-settings"), passiveSettings},
        {QStringLiteral("pronounce"), pronounceStudyCard},
        {QStringLiteral("pronunciation-record"), pronunciationRecord},
        {QStringLiteral("writer-draw"), writerDraw},
        {QStringLiteral("rapid-hold-up"), rapidHoldUp},
        {QStringLiteral("rapid-deck"), rapidDeck},
        {QStringLiteral("rapid-swipe-again"), rapidSwipeAgain},
        {QStringLiteral("rapid-pace-kept"), rapidPaceKept},
        {QStringLiteral("saved-note"), savedNote},
        {QStringLiteral("learner-files"), learnerFiles},
        {QStringLiteral("delete-account"), deleteAccount},
        {QStringLiteral("sign-in-notice"), signInNotice},
        {QStringLiteral("continue-with-google"), continueWithGoogle},
        {QStringLiteral("register-elsewhere"), registerElsewhere},
    };
    return steps;
}

} // namespace tanviro::e2e
