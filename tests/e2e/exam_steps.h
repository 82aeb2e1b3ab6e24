// The Exams section's end-to-end steps, added to the shell's steps by name.
#pragma once

#include "shell_steps.h"

namespace tanviro::e2e {

// "take-exam": opens Exams from the sidebar, where a practice exam starts by
// itself, and answers every question rightly but the second: by keys on even
// questions (the first row has the focus: Tab to the row, Space, Ctrl+Right),
// by mouse on odd ones (the row, then the forward button), until the exam is
// graded; prints "exam questions <id>,<id>,... missed <id>".
void takeExam(ShellDriver &driver, const Learner &learner, const QString &argument);
// "review-exam[:N]": steps through the graded exam's review with Ctrl+Right
// back to the result, N times (once unless told).
void reviewExam(ShellDriver &driver, const Learner &learner, const QString &argument);
// "new-exam": "New exam" from the result, back to the set-up view with the
// results refreshed; prints "exam history <count> record <record text>".
void newExam(ShellDriver &driver, const Learner &learner, const QString &argument);
// "setup-exam": in the set-up view, the first question-type chip whose type
// has nothing in the wrong-answer book, 10 questions and "Submit whole exam",
// then Start; prints "exam set up <code> <count>".
void setupExam(ShellDriver &driver, const Learner &learner, const QString &argument);
// "submit-exam-from-column": answers every question rightly by keys, then
// submits with the exam column's Submit through the alert.
void submitExamFromColumn(ShellDriver &driver, const Learner &learner, const QString &argument);
// "search-exams:<text>": types the text into the exam column's search and
// starts the one question type left; prints "exam search started <code>".
void searchExams(ShellDriver &driver, const Learner &learner, const QString &argument);
// "exam-away-and-back:<section>": in the exam under way, answers the first
// two questions rightly by keys and goes on to the third, opens the section
// from the sidebar and comes back to Exams, where the same exam shows as it
// was left; prints "exam kept <answered>/<total> at <question number>".
void examAwayAndBack(ShellDriver &driver, const Learner &learner, const QString &argument);
// "sync-now": what activating a window runs, the model's sync, to its end,
// and the wrong-answer book's pending push.
void syncNow(ShellDriver &driver, const Learner &learner, const QString &argument);

} // namespace tanviro::e2e
