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

// "lesson-kanji-sheet": the Kanji tab, then the first kanji's Break down
// opens its detail sheet, and Close closes it; prints "lesson kanji <card's
// kanji> sheet <sheet's kanji> cleared <0|1>".
void lessonKanjiSheet(ShellDriver &driver, const Learner &learner, const QString &argument);
// "lesson-quiz-answer": the Quiz tab, then the first question's first
// answer; prints "lesson quiz locked <rows taking no press>/<rows>".
void lessonQuizAnswer(ShellDriver &driver, const Learner &learner, const QString &argument);

} // namespace tanviro::e2e
