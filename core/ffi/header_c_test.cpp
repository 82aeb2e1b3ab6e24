/*
 * Calls a function compiled as C that returns 1 only when __cplusplus is not defined.
 */
#include <gtest/gtest.h>

extern "C" int tanviro_header_seen_from_c(void);

TEST(PublicHeader, CompilesAsPlainC)
{
    EXPECT_EQ(tanviro_header_seen_from_c(), 1);
}
