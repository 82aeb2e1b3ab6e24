// The kanji detail page's end-to-end step, added to the shell's steps by name.
#pragma once

#include "shell_steps.h"

namespace tanviro::e2e {

// "kanji-detail:<kanji>": looks the kanji up on the service, opens its detail
// page on the window's screen stack, waits until the stroke-order diagram has
// drawn itself, clicks Redraw and waits for the second run to end; prints
// "kanji <kanji> strokes <n> redrawn <replay>".
void kanjiDetail(ShellDriver &driver, const Learner &learner, const QString &argument);

} // namespace tanviro::e2e
