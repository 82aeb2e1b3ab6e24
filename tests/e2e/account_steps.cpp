/*
 * Drives the running application through its own pages the way a learner would, for the account
 * scenarios: reading the learner's files, deleting the account, signing in and checking the
 * notice. Each step gets the shell driver, the learner and an argument that picks a variant, and
 * it waits for a page or control before acting on it. Results leave as single lines on standard
 * output, while a missing item or a refused sign-in ends the step with a StepFailure. Deletion
 * also uses the driver's relay to disturb the service's answer, and one step hands its work to the
 * test.
 */
#include "account_steps.h"

#include "entry/app_shell.h"
#include "holding_relay.h"
#include "progress_steps.h"
#include "stores/saved_items_store.h"
#include "stores/wrong_answer_book.h"

#include <QTest>
#include <QTextStream>

#include <csignal>

namespace tanviro::e2e {

namespace {

// The named item inside `parent`, which must be there.
QObject *childOf(QObject *parent, const QString &name)
{
    // A null parent takes the same path as a missing child, so both end in the StepFailure below
    // and callers never get null.
    QObject *child = parent ? parent->findChild<QObject *>(name) : nullptr;
    if (!child)
        throw StepFailure(QStringLiteral("no \"%1\" on the page").arg(name).toStdString());
    return child;
}

// The figure of a key figure card of Progress's exam page.
QString examFigure(ShellDriver &driver, int index)
{
    // The lookup starts from the indexed card, not the page, so the index alone decides which
    // card's value is read.
    return childOf(driver.waitForShown(QStringLiteral("examKpi-%1").arg(index)), QStringLiteral("kpiValue"))
        ->property("text")
        .toString();
}

// What a service that failed on its way back answers.
QByteArray serverErrorReply()
{
    // The length is taken from the body, here 21 bytes, so the header stays right if the text
    // changes.
    const QByteArray body = "Internal Server Error";
    return "HTTP/1.1 500 Internal Server Error\r\nContent-Type: text/plain\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

} // namespace

void learnerFiles(ShellDriver &driver, const Learner &learner, const QString &argument)
{
    AppModel &model = driver.shell().model();
    const SavedItemsStore &notebook = model.savedItems();
    const WrongAnswerBook &book = model.wrongBook();
    const bool attached = argument == QLatin1String("attached");
    // Being idle is not enough with "attached": a store whose sync has not begun is idle too, so
    // both must also have a user and nothing unsent.
    driver.waitUntil(
        [&] {
            // Unattached (after a registration) they keep what they have
            // not sent until the next sign-in.
            if (attached && !(notebook.userId() && book.userId() && !notebook.dirty() && !book.dirty()))
                return false;
            return !notebook.syncing() && !book.syncing();
        },
        QStringLiteral("the notebook and the wrong-answer book to sync"));

    progressOpen(driver, learner, {});
    progressSkill(driver, learner, QStringLiteral("exam"));
    QObject *dashboard = driver.waitForShown(QStringLiteral("examDashboard"));
    const int rows = childOf(dashboard, QStringLiteral("examHistory"))->property("count").toInt();
    // Both figures are copied as text before the click on the Saved row leaves this page.
    const QString exams = examFigure(driver, 0);
    const QString wrong = examFigure(driver, 2);

    driver.scrollTo(QStringLiteral("row-saved"));
    driver.click(QStringLiteral("row-saved"));
    driver.waitForStillStack();
    QObject *saved = driver.waitForShown(QStringLiteral("page-saved"));
    const QString count = childOf(saved, QStringLiteral("listColumnCount"))->property("text").toString();
    QTextStream(stdout) << "learner files exams " << exams << " rows " << rows << " wrong " << wrong
                        << " saved " << count << Qt::endl;
}

void deleteAccount(ShellDriver &driver, const Learner &learner, const QString &argument)
{
    const bool killed = argument == QLatin1String("killed");
    const bool serverError = argument == QLatin1String("server-error");
    const bool closed = argument == QLatin1String("closed");
    const bool closedThenRefused = argument == QLatin1String("closed-refused");
    const bool wrongPassword = argument == QLatin1String("wrong-password");
    // "killed" is left out because it ends in its own way; an empty or unknown argument sets no
    // flag and expects the deletion to succeed.
    const bool fails =
        serverError || closed || closedThenRefused || wrongPassword || argument == QLatin1String("fails");
    driver.press(Qt::Key_Comma, Qt::ControlModifier);
    driver.waitForShown(QStringLiteral("page-settings"));
    driver.waitForStillStack();
    // The last control of the page, reached with the wheel as a learner
    // with a mouse reaches it.
    driver.scrollTo(QStringLiteral("deleteAccount"));
    driver.clickWhenStill(QStringLiteral("deleteAccount"));
    driver.waitForShown(QStringLiteral("deleteAccountDialog"));
    // The typing below names no target, so the password field must have the focus first.
    driver.waitForFocus(QStringLiteral("delete-pwd"), QStringLiteral("the password field's focus"));
    // The suffix makes the password differ whatever the learner's is: "secret3" becomes
    // "secret3-wrong".
    driver.type(wrongPassword ? learner.password + QStringLiteral("-wrong") : learner.password);
    const QString deletion = QStringLiteral("DELETE /api/v1/user/");
    const QString message = QStringLiteral("deleteError");
    // Remembered so that a message left from an earlier attempt does not pass for this one's;
    // empty when none is shown.
    const QString messageBefore = ShellDriver::shown(driver.find(message)) ? driver.text(message) : QString();
    // The relay has to be prepared before the confirming click, which sends the request. The
    // argument matches one variant at most, so only one of these three applies.
    if (killed)
        driver.relay().holdNext(HoldingRelay::Hold::reply, deletion);
    if (serverError)
        driver.relay().answerNextWith(deletion, serverErrorReply());
    if (closed || closedThenRefused)
        driver.relay().closeNext(deletion, closed ? HoldingRelay::AfterClose::passOn
                                                  : HoldingRelay::AfterClose::refuse);
    driver.click(QStringLiteral("alertConfirm"));
    if (fails) {
        driver.waitUntil(
            [&] { return ShellDriver::shown(driver.find(message)) && driver.text(message) != messageBefore; },
            QStringLiteral("the message of the failed deletion"));
        QTextStream(stdout) << "deletion failed: " << driver.text(message) << Qt::endl;
        return;
    }
    if (!killed) {
        driver.waitForShown(QStringLiteral("authPage"));
        return;
    }
    // The service has deleted the account once its answer begins to come.
    driver.waitUntil([&] { return driver.relay().holding(); },
                     QStringLiteral("the service's answer to the deletion"));
    // Qt::endl flushes the line, which must happen before the signal: SIGKILL cannot be caught and
    // leaves no chance to write out buffers.
    QTextStream(stdout) << "killed with the deletion's answer on its way" << Qt::endl;
    std::raise(SIGKILL);
}

void continueWithGoogle(ShellDriver &driver, const Learner &learner, const QString &)
{
    driver.waitForShown(QStringLiteral("authPage"));
    driver.click(QStringLiteral("googleButton"));
    driver.waitForShown(QStringLiteral("socialEmailSheet"));
    driver.waitForFocus(QStringLiteral("socialEmailField"), QStringLiteral("the e-mail field's focus"));
    driver.type(learner.email);
    driver.press(Qt::Key_Return);
    driver.press(Qt::Key_Return);
    const QString error = QStringLiteral("socialErrorLine");
    // Either outcome ends the wait, so a refusal is reported with the sheet's own text instead of
    // as a timeout.
    driver.waitUntil(
        [&] {
            return ShellDriver::shown(driver.find(QStringLiteral("row-study"))) ||
                   ShellDriver::shown(driver.find(error));
        },
        QStringLiteral("the sidebar after \"Continue with Google\""));
    if (ShellDriver::shown(driver.find(error)))
        throw StepFailure(QStringLiteral("the sheet says: %1").arg(driver.text(error)).toStdString());
}

void registerElsewhere(ShellDriver &, const Learner &, const QString &)
{
    // The application is left untouched; the test has to recognise this exact request text.
    askTheTest(QStringLiteral("register elsewhere"));
}

void signInNotice(ShellDriver &driver, const Learner &, const QString &argument)
{
    const QString notice = QStringLiteral("errorLine");
    driver.waitForShown(QStringLiteral("authPage"));
    // qWait keeps the event loop running, so a late notice can still appear. If one does, control
    // falls through and its text is printed in place of "none".
    if (argument == QLatin1String("none")) {
        // Whatever the start does once it has signed out has ended by then.
        QTest::qWait(2000);
        if (!ShellDriver::shown(driver.find(notice))) {
            QTextStream(stdout) << "sign-in notice none" << Qt::endl;
            return;
        }
    }
    driver.waitForShown(notice);
    QTextStream(stdout) << "sign-in notice " << driver.text(notice) << Qt::endl;
}

} // namespace tanviro::e2e
