// The saved notebook's end-to-end steps, added to the shell's steps by name.
#pragma once

#include "shell_steps.h"

namespace tanviro::e2e {

// "saved-note:<id>": opens the Saved section, waits for the item of that id
// (brought by the sign-in's sync), shows it, writes a note in the note dialog
// and waits until the notebook's sync has pushed it; prints "saved note <id>
// <note>".
void savedNote(ShellDriver &driver, const Learner &learner, const QString &argument);

} // namespace tanviro::e2e
