/*
 * Checks how the theme preference and the desktop portal's answers become a dark or light look and
 * an animation switch. The portal's values are built by hand as QVariants, so the conversions are
 * tested on their own.
 */
#include "platform/desktop/appearance_portal.h"
#include "shell/appearance.h"

#include <QDBusVariant>

#include <gtest/gtest.h>

namespace tanviro {
namespace {

TEST(AppearanceTest, PreferenceOverridesThePortal)
{
    EXPECT_FALSE(prefersDarkAppearance(ThemePref::system, false));
    EXPECT_TRUE(prefersDarkAppearance(ThemePref::system, true));
    EXPECT_FALSE(prefersDarkAppearance(ThemePref::light, true));
    EXPECT_TRUE(prefersDarkAppearance(ThemePref::dark, false));
}

TEST(AppearanceTest, PortalColorSchemeValues)
{
    // Two QDBusVariant layers around 1u: the reader must unwrap until it reaches the number, not
    // just once.
    const QVariant nested =
        QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(QVariant(1u)))));
    EXPECT_TRUE(AppearancePortal::colorSchemeIsDark(nested));
    EXPECT_TRUE(AppearancePortal::colorSchemeIsDark(QVariant(1u)));
    EXPECT_FALSE(AppearancePortal::colorSchemeIsDark(QVariant(0u)));
    EXPECT_FALSE(AppearancePortal::colorSchemeIsDark(QVariant(2u)));
    EXPECT_FALSE(AppearancePortal::colorSchemeIsDark(QVariant()));
    EXPECT_TRUE(AppearancePortal::animationsFrom(QVariant()));
    // QVariant itself would convert this string to false; here a string does not count as an
    // answer, so animations stay on.
    EXPECT_TRUE(AppearancePortal::animationsFrom(QVariant(QStringLiteral("false"))));
    EXPECT_FALSE(AppearancePortal::animationsFrom(QVariant::fromValue(QDBusVariant(QVariant(false)))));
}

} // namespace
} // namespace tanviro
