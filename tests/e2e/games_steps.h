// The games section's end-to-end steps, added to the shell's steps by name.
#pragma once

#include "shell_steps.h"

namespace tanviro::e2e {

// "games-open": opens Games with its Navigate shortcut; karuta is dealt on the level's
// words; prints "games karuta tiles <n> best <best>".
void gamesOpen(ShellDriver &driver, const Learner &learner, const QString &argument);
// "games-grab": grabs karuta's target and waits for the next round; prints
// "games grabbed score <score> best <best>" as the screen shows them.
void gamesGrab(ShellDriver &driver, const Learner &learner, const QString &argument);
// "games-connect": opens kanji connect and matches one pair; prints
// "games connect <pairs left before> -> <after>".
void gamesConnect(ShellDriver &driver, const Learner &learner, const QString &argument);
// "games-rush": opens vocabulary rush and answers a round right; prints
// "games rush score <score> best <best>".
void gamesRush(ShellDriver &driver, const Learner &learner, const QString &argument);
// "games-battle": opens the conjugation battle and prints "games battle score <score> best
// <best>"; "games-battle:answer" answers a round right first.
void gamesBattle(ShellDriver &driver, const Learner &learner, const QString &argument);

} // namespace tanviro::e2e
