// The study section's end-to-end steps, added to the shell's steps by name.
#pragma once

#include "shell_steps.h"

#include <QDateTime>

#include <optional>

namespace tanviro {
class StudyStore;
}

namespace tanviro::e2e {

// The session of the study page, once the page shows.
StudyStore &shownStudySession(ShellDriver &driver);
// The item keys of the study list's rows, top first.
QStringList listedKeys(ShellDriver &driver);
// Waits until a push later than `before` has gone through with every queued
// grade, and its reply has been applied.
void syncedAfter(ShellDriver &driver, const std::optional<QDateTime> &before);

// "study-with-undo": starts a review with Return and grades three cards by
// keys (Space, then 3, 4, 3), then takes the last grade back with Ctrl+Z;
// prints "graded <key> <key> undone <key>".
void studyWithUndo(ShellDriver &driver, const Learner &learner, const QString &argument);
// "study-three": back at the deck picker (closing the session the master list
// started), starts a review with Return and grades three cards by keys
// (Space, then 3, 4, 3); prints "graded <key> <key> <key>".
void studyGradeThree(ShellDriver &driver, const Learner &learner, const QString &argument);
// "study-by-lesson": opens the lesson picker from the deck picker and waits
// for its list; prints "picker lessons <count>".
void studyOpenLessonPicker(ShellDriver &driver, const Learner &learner, const QString &argument);
// "study-pick-lesson:<n>": picks lesson n in the open picker. A lesson with
// cards starts a session over them ("lesson session <title> <cards>"), which
// is then closed, back to the deck picker; an
// empty one raises the alert, which is closed ("lesson alert <title>").
void studyPickLesson(ShellDriver &driver, const Learner &learner, const QString &argument);
// "reviewed-elsewhere": back at the deck picker, starts a review with Return
// and grades its first card by keys; once the push has brought the grade
// back, prints "rows kept" when the master list's rows are in the order they
// had before it ("rows moved" otherwise). Then asks the test to review the
// first and third card of the queue on a phone ("elsewhere review <key>
// <key>"), syncs as the window does when it becomes active, and prints the
// session's queue before and after that sync ("queue before <keys>", "queue
// after <keys>") and whether the card in front is turned ("front turned no").
void reviewedElsewhere(ShellDriver &driver, const Learner &learner, const QString &argument);
// "await-sync": waits until the sync queue is empty and the last push went through.
void awaitSync(ShellDriver &driver, const Learner &learner, const QString &argument);
// "kanji-back": unless a turned kanji card is in front already, the Kanji chip
// restarts the session over the kanji cards and Space turns the first; then
// its kanji details load.
void kanjiBack(ShellDriver &driver, const Learner &learner, const QString &argument);
// "study": Ctrl+1 shows the study page again, its session as it was.
void openStudy(ShellDriver &driver, const Learner &learner, const QString &argument);

} // namespace tanviro::e2e
