// The study section's end-to-end steps, added to the shell's steps by name.
#pragma once

#include "shell_steps.h"

namespace tanviro::e2e {

// "study-with-undo": starts a review with Return and grades three cards by
// keys (Space, then 3, 4, 3), then takes the last grade back with Ctrl+Z;
// prints "graded <key> <key> undone <key>".
void studyWithUndo(ShellDriver &driver, const Learner &learner, const QString &argument);
// "await-sync": waits until the sync queue is empty and the last push went through.
void awaitSync(ShellDriver &driver, const Learner &learner, const QString &argument);

} // namespace tanviro::e2e
