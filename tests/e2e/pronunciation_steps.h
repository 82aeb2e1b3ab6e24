// The pronunciation section's end-to-end steps, added to the shell's steps
// by name.
#pragma once

#include "shell_steps.h"

namespace tanviro::e2e {

// "pronounce": on the study page, presses the pronounce button of the card
// in front and waits for the pronunciation section, whose entry field must
// hold the card's word; prints "pronounce <word>".
void pronounceStudyCard(ShellDriver &driver, const Learner &learner, const QString &argument);
// "pronunciation-record": presses Record in the pronunciation section and
// waits for the line under it; prints "record says <line>".
void pronunciationRecord(ShellDriver &driver, const Learner &learner, const QString &argument);

} // namespace tanviro::e2e
