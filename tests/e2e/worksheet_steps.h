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

// "worksheet-lesson:<n>": "By lesson", then lesson n in the picker; waits
// for its kanji and prints "worksheet lesson <n> kanji <k>".
void worksheetLesson(ShellDriver &driver, const Learner &learner, const QString &lessonNo);
// "worksheet-filter:<text>": types the text into the filter, then clears it
// with its button; prints "worksheet filter kept <k> of <n>".
void worksheetFilter(ShellDriver &driver, const Learner &learner, const QString &text);
// "worksheet-share-menu": opens Share PDF's menu and closes it with Escape.
void worksheetShareMenu(ShellDriver &driver, const Learner &learner, const QString &argument);
// "worksheet-save-copy:<name>": Share PDF, then "Save a copy…": the file
// dialog, shown on the home folder (worksheet-save-dialog.png), takes the
// name typed over the one it offers, and Save writes <name>.pdf there; prints
// "worksheet copy offered <file> saved <file> same" when the copy holds the
// exported file's bytes.
void worksheetSaveCopy(ShellDriver &driver, const Learner &learner, const QString &name);
// "worksheet-level:<level>": the sidebar's chip of the level; waits for the
// worksheet's kanji of it and prints "worksheet <level> lesson <n> kanji <k>".
void worksheetLevel(ShellDriver &driver, const Learner &learner, const QString &level);

} // namespace tanviro::e2e
