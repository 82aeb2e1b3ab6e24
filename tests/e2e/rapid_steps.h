// The rapid review's end-to-end steps, added to the shell's steps by name.
#pragma once

#include "shell_steps.h"

namespace tanviro::e2e {

// "rapid-hold-up": opens tanviro://rapid through the shell, lets the first
// card pass its reveal, then holds ↑ for a second of auto-repeat and waits
// for the push of the queued review; prints "rapid marked <itemKey> marks
// <n>".
void rapidHoldUp(ShellDriver &driver, const Learner &learner, const QString &argument);

// "rapid-deck", on the rapid review: picks the Kanji card, then lesson 1
// through the lesson picker, chooses the 8s pace and turns the loop off, then
// moves through the lesson to the finish view; prints "rapid kanji <n> lesson
// <title> cards <n> finished <text>".
void rapidDeck(ShellDriver &driver, const Learner &learner, const QString &argument);

// "rapid-swipe-again", on the finish view: "Swipe again" runs the deck from
// its first card; prints "rapid again at <n> playing <bool>".
void rapidSwipeAgain(ShellDriver &driver, const Learner &learner, const QString &argument);

// "rapid-pace-kept": opens tanviro://rapid and prints "rapid pace <chip>
// selected" for the selected pace chip ("none" when none is).
void rapidPaceKept(ShellDriver &driver, const Learner &learner, const QString &argument);

} // namespace tanviro::e2e
