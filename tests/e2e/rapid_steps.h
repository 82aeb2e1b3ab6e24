// The rapid review's end-to-end steps, added to the shell's steps by name.
#pragma once

#include "shell_steps.h"

namespace tanviro::e2e {

// "rapid-hold-up": opens tanviro://rapid through the shell, lets the first
// card pass its reveal, then holds ↑ for a second of auto-repeat and waits
// for the push of the queued review; prints "rapid marked <itemKey> marks
// <n>".
void rapidHoldUp(ShellDriver &driver, const Learner &learner, const QString &argument);

} // namespace tanviro::e2e
