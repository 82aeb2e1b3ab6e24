// Quitting's end-to-end steps, added to the shell's steps by name. Each ends
// the application: the last step of a run.
#pragma once

#include "shell_steps.h"

namespace tanviro::e2e {

// "tray-quit": the tray menu's "Quit" ends the application through the
// shell's one quit (everything saved here: at once). Prints "tray quit".
void quitFromTray(ShellDriver &driver, const Learner &learner, const QString &argument);
// "quit-keys": Ctrl+Q, the window's "Quit", ends the application through the
// same quit (everything saved here: at once). Prints "quit by keys".
void quitByKeys(ShellDriver &driver, const Learner &learner, const QString &argument);
// "sign-out-and-quit": in Settings, "Sign out", then, while the row reads
// "Signing out…" (the service has not answered), Ctrl+Q ends the
// application. Prints "quit while signing out".
void signOutAndQuit(ShellDriver &driver, const Learner &learner, const QString &argument);
// "quit-with-a-full-disk": as on a desktop with a tray, closes the window,
// then, while a write of the settings fails on a full disk, chooses the
// tray's "Quit": the question opens in a new window and takes the keys there
// ("Try again" focused and ringed, Tab and Shift+Tab stay inside, Escape
// keeps working). Ctrl+Q in the window asks the same question, the tray's
// "Quit" asks again, and Return ("Try again") on the disk still full asks
// once more, "Try again" ringed each time; with room again, Return writes
// everything and quits. Prints "full-disk quit asked N times".
void quitWithAFullDisk(ShellDriver &driver, const Learner &learner, const QString &argument);

} // namespace tanviro::e2e
