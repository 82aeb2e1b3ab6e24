#pragma once

#include <QString>

namespace tanviro {

// The "Cards due" answer for n cards in the passive snapshot.
QString dueCountText(qsizetype count);

} // namespace tanviro
