/*
 * Defines the logging category that the passive mode's messages go to.
 */
#include "passive/passive_log.h"

namespace tanviro {

Q_LOGGING_CATEGORY(lcPassive, "com.kestrio.tanviro.passive")

} // namespace tanviro
