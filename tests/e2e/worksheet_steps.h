// The worksheet section's end-to-end steps, added to the shell's steps by name.
#pragma once

#include "shell_steps.h"

namespace tanviro::e2e {

// "worksheet-open": opens the worksheet from its sidebar row and waits for the
// level's kanji; prints "worksheet kanji <n> pages <p>".
void worksheetOpen(ShellDriver &driver, const Learner &learner, const QString &argument);
// "worksheet-export": presses Export PDF and waits for Share PDF; prints
// "worksheet file <name>".
void worksheetExport(ShellDriver &driver, const Learner &learner, const QString &argument);

} // namespace tanviro::e2e
