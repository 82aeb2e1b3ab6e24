// The lesson workspace's end-to-end steps, added to the shell's steps by name.
#pragma once

#include "shell_steps.h"

namespace tanviro::e2e {

// "lesson-expand-next": in the workspace on top, once its lesson and deck
// have loaded, opens the first word with its open button, then steps to the
// next one; prints "lesson expanded <id> next <id>".
void lessonExpandNext(ShellDriver &driver, const Learner &learner, const QString &argument);
// "lesson-study:<n>": "Continue lesson <n>" opens the lesson's study page;
// two cards are graded by keys (Space, then 3) and Back returns to the
// workspace; prints "lesson graded <key> <key>".
void lessonStudy(ShellDriver &driver, const Learner &learner, const QString &lessonNo);

} // namespace tanviro::e2e
