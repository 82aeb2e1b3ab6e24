// The appearance against a stand-in for the desktop's settings portal (a
// process of its own) on a private session bus: the stand-in answers Read
// with the value wrapped in a second variant, as the portal does, and
// announces changes with SettingChanged.

#include "platform/desktop/appearance_portal.h"
#include "shell/appearance.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QProcess>

#include <gtest/gtest.h>

#include <functional>

namespace tanviro {
namespace {

const QString colorScheme = QStringLiteral("org.freedesktop.appearance/color-scheme");
const QString animations = QStringLiteral("org.gnome.desktop.interface/enable-animations");

bool waitUntil(const std::function<bool()> &done)
{
    const QDeadlineTimer deadline(5000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Everything sent on the connection so far has been answered: the bus answers
// in order, so a blocking call sent last comes back last.
void drain(const QDBusConnection &bus)
{
    bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.DBus"));
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// The stand-in portal process, serving the given values ("NAMESPACE/KEY=u:N"
// or "=b:BOOL") until it is destroyed.
class StandInPortal
{
public:
    explicit StandInPortal(const QStringList &values)
    {
        m_process.start(QStringLiteral(TANVIRO_STAND_IN_PORTAL_BINARY), values);
        m_ready = readLine() == "ready";
    }
    ~StandInPortal()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished();
    }

    bool ready() const { return m_ready; }
    // Changes one value; true once the portal announced it.
    bool change(const QString &entry)
    {
        m_process.write((entry + QLatin1Char('\n')).toUtf8());
        return readLine() == "changed";
    }

private:
    QByteArray readLine()
    {
        while (!m_process.canReadLine() && m_process.waitForReadyRead(5000)) {
        }
        return m_process.readLine().trimmed();
    }

    QProcess m_process;
    bool m_ready = false;
};

TEST(AppearancePortalTest, NoPortalLeavesLightWithMotion)
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected());
    AppearancePortal reader(bus);
    drain(bus);
    EXPECT_FALSE(reader.prefersDark());
    EXPECT_TRUE(reader.animationsEnabled());
}

TEST(AppearancePortalTest, MissingKeysKeepTheDefaults)
{
    StandInPortal portal({});
    ASSERT_TRUE(portal.ready());
    AppearancePortal reader(QDBusConnection::sessionBus());
    drain(QDBusConnection::sessionBus());
    EXPECT_FALSE(reader.prefersDark());
    EXPECT_TRUE(reader.animationsEnabled());
}

TEST(AppearancePortalTest, ReadsTheNestedValuesAndFollowsChanges)
{
    StandInPortal portal({colorScheme + QStringLiteral("=u:1"), animations + QStringLiteral("=b:true")});
    ASSERT_TRUE(portal.ready());
    AppearancePortal reader(QDBusConnection::sessionBus());
    ASSERT_TRUE(waitUntil([&] { return reader.prefersDark(); }));
    EXPECT_TRUE(reader.animationsEnabled());

    // 2 (prefers light) and 0 (no preference) are light, 1 dark again.
    for (const auto &[scheme, dark] : {std::pair{2, false}, std::pair{1, true}, std::pair{0, false}}) {
        ASSERT_TRUE(portal.change(colorScheme + QStringLiteral("=u:%1").arg(scheme)));
        const bool wanted = dark; // clang 14 lets no lambda capture a structured binding
        EXPECT_TRUE(waitUntil([&] { return reader.prefersDark() == wanted; })) << "color-scheme " << scheme;
    }
    // Another namespace's key of the same name changes nothing.
    ASSERT_TRUE(portal.change(QStringLiteral("org.example.other/color-scheme=u:1")));
    ASSERT_TRUE(portal.change(animations + QStringLiteral("=b:false")));
    ASSERT_TRUE(waitUntil([&] { return !reader.animationsEnabled(); }));
    EXPECT_FALSE(reader.prefersDark());
}

// The window's appearance (on the process's session bus) follows the portal:
// dark and reduced motion, each announced.
TEST(AppearancePortalTest, WindowAppearanceFollowsThePortal)
{
    StandInPortal portal({colorScheme + QStringLiteral("=u:0")});
    ASSERT_TRUE(portal.ready());
    Appearance appearance;
    int darkChanges = 0;
    int motionChanges = 0;
    QObject::connect(&appearance, &Appearance::darkChanged, [&] { ++darkChanges; });
    QObject::connect(&appearance, &Appearance::reduceMotionChanged, [&] { ++motionChanges; });
    drain(QDBusConnection::sessionBus());
    EXPECT_FALSE(appearance.dark());
    EXPECT_FALSE(appearance.reduceMotion());

    ASSERT_TRUE(portal.change(colorScheme + QStringLiteral("=u:1")));
    ASSERT_TRUE(waitUntil([&] { return appearance.dark(); }));
    EXPECT_EQ(darkChanges, 1);
    ASSERT_TRUE(portal.change(animations + QStringLiteral("=b:false")));
    ASSERT_TRUE(waitUntil([&] { return appearance.reduceMotion(); }));
    EXPECT_EQ(motionChanges, 1);
}

} // namespace
} // namespace tanviro
