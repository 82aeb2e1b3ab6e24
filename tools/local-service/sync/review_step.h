#pragma once

// One graded review applied to a card state, scheduled by the core library's
// FSRS step exactly as the device's vault schedules it.

#include "store/progress_store.h"

#include <optional>

namespace tanviro::service {

// The grade 1 to 4 of a service rating text ("again" ... "easy"); none for any other text.
std::optional<int> gradeOf(const QString &rating);

// The state after grading `card` (none: never seen) `grade` at `reviewedMs`:
// elapsed whole seconds since the last review feed the FSRS step; reps grow
// by one, lapses when a reviewed card is forgotten; the card falls due the
// returned number of days after the review. None when the library fails.
std::optional<CardRow> reviewStep(const std::optional<CardRow> &card, const QString &itemKey, int grade,
                                  qint64 reviewedMs);

} // namespace tanviro::service
