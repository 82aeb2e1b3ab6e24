#pragma once

#include <QLoggingCategory>

namespace tanviro {

// The log of passive mode: only the notifier and the snapshot write to it.
Q_DECLARE_LOGGING_CATEGORY(lcPassive)

} // namespace tanviro
