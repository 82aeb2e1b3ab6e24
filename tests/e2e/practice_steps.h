// The reading and dialogue sections' end-to-end steps, added to the shell's
// steps by name. They print what the screens show ("reading ...",
// "dialogue ...") for the test.
#pragma once

#include "shell_steps.h"

namespace tanviro::e2e {

// "reading-fallback:<level>": picks the level with the sidebar's chip and
// opens Reading; once the list has loaded (the level's passages, or every
// level's when it has none) answers each question of the shown passage
// rightly with the mouse until the banner shows. Prints "reading level
// <level> lists <n> of <levels|...>" and "reading banner <score>".
void readingFallback(ShellDriver &driver, const Learner &learner, const QString &level);
// "dialogue-turn:<index>": opens Kaiwa and presses the speaker of that turn
// of the shown conversation. Prints "dialogue <id> turn <index> <symbol>".
void dialogueTurn(ShellDriver &driver, const Learner &learner, const QString &index);

} // namespace tanviro::e2e
