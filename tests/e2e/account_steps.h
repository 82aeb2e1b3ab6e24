// The steps of a learner's own files across accounts on one computer, added
// to the shell's steps by name.
#pragma once

#include "shell_steps.h"

namespace tanviro::e2e {

// "learner-files[:attached]": what the learner sees of their own, once no
// sync of the notebook or the wrong-answer book is under way (with
// "attached", once both have synced with the account, as after a sign-in):
// Progress's exam page (the
// completed exams, the history's rows and the level's wrong-answer book) and
// the Saved notebook's count; prints "learner files exams <n> rows <n> wrong
// <n> saved <count text>".
void learnerFiles(ShellDriver &driver, const Learner &learner, const QString &argument);
// "delete-account[:killed|:fails|:server-error|:closed|:closed-refused|
// :wrong-password]": Settings' "Permanently delete account", the learner's
// password in the alert and "Delete Account"; waits for the sign-in screen.
// With "killed" (a run with --relay), the relay holds the service's answer,
// and once the service has deleted the account the application is killed
// (SIGKILL) before the answer is here; prints "killed with the deletion's
// answer on its way". With "fails", waits instead for the message of the
// failed deletion under the danger buttons (one other than the message shown
// before) and prints "deletion failed: <text>"; so do the others (a run with
// --relay) once the service has deleted the account: "server-error", with the
// relay's 500 in its answer's place; "closed", with the connection closed
// unanswered and the network layer's resend passed on to the service;
// "closed-refused", with the relay then taking no connection, so the resend
// cannot connect. "wrong-password" types another password than the
// learner's.
void deleteAccount(ShellDriver &driver, const Learner &learner, const QString &argument);
// "continue-with-google": on the sign-in screen, "Continue with Google" (its
// e-mail sheet, as no Google sign-in is configured), the learner's address,
// Return to the name, Return; waits for the sidebar.
void continueWithGoogle(ShellDriver &driver, const Learner &learner, const QString &argument);
// "register-elsewhere": asks the test to register the learner's address on
// another device ("register elsewhere") and waits until it has.
void registerElsewhere(ShellDriver &driver, const Learner &learner, const QString &argument);
// "sign-in-notice[:none]": the sign-in screen's notice, once it shows;
// prints "sign-in notice <text>". With "none", a notice may not come: two
// seconds after the sign-in screen shows without one, prints "sign-in notice
// none".
void signInNotice(ShellDriver &driver, const Learner &learner, const QString &argument);

} // namespace tanviro::e2e
