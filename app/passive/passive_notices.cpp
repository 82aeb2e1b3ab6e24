/*
 * Creates passive mode's single signal object on first use.
 */
#include "passive/passive_notices.h"

namespace tanviro {

PassiveNotices &PassiveNotices::instance()
{
    static PassiveNotices notices;
    return notices;
}

} // namespace tanviro
