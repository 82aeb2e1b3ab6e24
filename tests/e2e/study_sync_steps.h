// End-to-end steps where a sync or a reset meets the study session on
// screen, added to the shell's steps by name. The reset steps need a run
// with a relay (--relay).
#pragma once

#include "shell_steps.h"

namespace tanviro::e2e {

// "undo-after-sync": grades the front card by keys and asks the test to reset
// the account on a phone ("elsewhere reset"); after the window's sync, prints
// whether Undo is still offered ("undo offered after its card's sync <chip>
// <store>") and what Ctrl+Z leaves in the vault and the review cache
// ("ctrl+z after its card's sync: ... vault kept yes cache kept yes done 0").
// Then grades the next card and asks for another card to be reviewed on the
// phone ("elsewhere review <key>"); after the sync, prints whether Undo is
// offered and, once Ctrl+Z has brought the card back, whether the vault holds
// it as before the grade.
void undoAfterSync(ShellDriver &driver, const Learner &learner, const QString &argument);
// "reset-held-study": "Delete All" in Settings with the reset's call held by
// the relay; meanwhile Study deals its session and a card is graded. Once the
// call is let go and the reset has ended, prints the session's done count and
// whether Undo is offered, presses Ctrl+Z and prints whether the vault and the
// review cache changed and which of their states are older than the reset
// ("from before the reset: none").
void resetHeldStudy(ShellDriver &driver, const Learner &learner, const QString &argument);
// "push-held-across-reset": grades the front card, pushes with the reply held
// by the relay, resets in Settings and, once the reset has ended, lets the
// reply land; prints how the vault, the cache, the deck and the session hold
// the card, how many logs are still queued and how many pushes carried its log.
void pushHeldAcrossReset(ShellDriver &driver, const Learner &learner, const QString &argument);

} // namespace tanviro::e2e
