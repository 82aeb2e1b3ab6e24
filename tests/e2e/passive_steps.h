// Passive learning's end-to-end steps, added to the shell's steps by name.
#pragma once

#include "shell_steps.h"

namespace tanviro::e2e {

// "passive-card": saves a 2 s pace (the default hours must be open in the
// run's time zone); waits for a due card in the floating panel, checks its
// place (top right), its X11 window properties and that the main window kept
// the focus; saves the panel as passive-panel.png and checks that the X
// server shows it; saves the default pace again, clicks "Remembered", waits
// for the panel to hide and checks that the screen shows the main window
// where it was. Prints "passive card <itemKey> at <x>,<y> graded".
void passiveCard(ShellDriver &driver, const Learner &learner, const QString &argument);
// "passive-compositor": while a stand-in compositing manager runs, shows a
// card (clear corners, a window with alpha) and checks the X server shows it;
// then without one, the same (opaque corners, no alpha); closes each card.
void passiveCompositor(ShellDriver &driver, const Learner &learner, const QString &argument);
// "passive-settings:NAME.png": in Settings, follows "Smart floating cards" (by keys) to
// the passive settings, waits for the preview's deck, scrolls the form's
// controls into view, saves the page as NAME.png and goes back to Settings
// with Escape.
void passiveSettings(ShellDriver &driver, const Learner &learner, const QString &fileName);
// "passive-quit": with a card floating and no tray, closes the main window and
// waits for the application to quit. The last step of a run.
void passiveQuit(ShellDriver &driver, const Learner &learner, const QString &argument);

} // namespace tanviro::e2e
