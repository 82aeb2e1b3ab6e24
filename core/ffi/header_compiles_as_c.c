/* A plain C translation unit: the public header must compile as C. */
#include "tanviro/tanviro.h"

int tanviro_header_seen_from_c(void);

int tanviro_header_seen_from_c(void)
{
#ifdef __cplusplus
    return 0;
#else
    return 1;
#endif
}
