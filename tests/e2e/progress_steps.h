// The Progress section's end-to-end steps, added to the shell's steps by name.
#pragma once

#include "shell_steps.h"

namespace tanviro::e2e {

// "progress": opens the Progress section and waits for its refresh; prints
// "progress <activity header> | <first key figure's note> | board <shown
// text or rows> | challenges <count>".
void progressOpen(ShellDriver &driver, const Learner &learner, const QString &argument);
// "progress-skill:<key>": chooses the skill in the sidebar and waits for its
// page; prints "progress page <key> <header title>".
void progressSkill(ShellDriver &driver, const Learner &learner, const QString &argument);

} // namespace tanviro::e2e
