// The writing section's end-to-end step, added to the shell's steps by name.
#pragma once

#include "shell_steps.h"

namespace tanviro::e2e {

// "writer-draw:<kanji>": opens Writing from the sidebar, picks the kanji's
// tile, draws each of its strokes along its median with the mouse and waits
// for the result; prints "writer <kanji> strokes <n> errors <e>: <result>".
void writerDraw(ShellDriver &driver, const Learner &learner, const QString &argument);

} // namespace tanviro::e2e
