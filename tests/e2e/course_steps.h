// The course section's end-to-end steps, added to the shell's steps by name.
// They print what the column lists ("course lessons <course id>: <title>|...")
// so the test can hold it against the sample content.
#pragma once

#include "shell_steps.h"

namespace tanviro::e2e {

// "course-open": opens Roadmap from the sidebar; the column shows the
// selected level's curriculum once its lessons have loaded.
void courseOpen(ShellDriver &driver, const Learner &learner, const QString &argument);
// "course-second-book": clicks the column's second book chip; its fill moves
// at once and its lessons load; prints "course chose <id>".
void courseSecondBook(ShellDriver &driver, const Learner &learner, const QString &argument);
// "course-reopen": leaves for Study and opens Roadmap again; prints the
// level's stored book choice ("course choice <id>").
void courseReopen(ShellDriver &driver, const Learner &learner, const QString &argument);
// "course-level:N4": picks the level in the sidebar; the pane shows the
// roadmap (the level has no lessons) with the levels before it passed.
void courseLevel(ShellDriver &driver, const Learner &learner, const QString &level);
// "course-open-lesson:N5": the level's card opens its lesson list, whose
// first row opens that lesson's workspace.
void courseOpenLesson(ShellDriver &driver, const Learner &learner, const QString &level);

} // namespace tanviro::e2e
