// The steps of an end-to-end run of the application, by name. A run lists
// them on the driver's command line ("sign-up", "sign-in",
// "screenshot:shell-main.png"); the part after ':' is the step's argument.
// Steps that need a signed-in learner come after "sign-up" or "sign-in".
#pragma once

#include "shell_driver.h"

#include <QString>

#include <functional>
#include <map>

namespace tanviro::e2e {

// The learner of the run.
struct Learner
{
    QString name;
    QString email;
    QString password;
};

// A step that needs the test to act (stop the service, say) prints this and
// the request on a line of its own, then waits for the test's answer line.
inline constexpr char shellRequestPrefix[] = "request to the test: ";

using ShellStep = std::function<void(ShellDriver &, const Learner &, const QString &argument)>;

// Asks the test for what the request says and waits for its answer; throws
// StepFailure when none comes.
void askTheTest(const QString &request);

// Every step by name.
const std::map<QString, ShellStep> &shellSteps();

// In Settings, presses "Sign out" (Tab, then Space) and waits until the
// sign-out has begun: the row is disabled, or the sign-in screen shows.
void startSigningOut(ShellDriver &driver, const Learner &learner);

// Presses Tab until the named control has the keyboard focus (a focused
// control is brought into view).
void tabTo(ShellDriver &driver, const QString &name);

// Chooses the level given ("N4") in the sidebar and waits until the
// application has it.
void chooseLevel(ShellDriver &driver, const QString &level);

} // namespace tanviro::e2e
