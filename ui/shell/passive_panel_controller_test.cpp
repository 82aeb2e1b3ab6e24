/*
 * Drives the controller's pause with a clock moved by hand, so an hour passes without waiting.
 * Each pause sleeps on that clock, and advance() lets the sleep run out.
 */
#include "shell/passive_panel_controller.h"

#include "platform/time/clock.h"

#include <gtest/gtest.h>

namespace tanviro {
namespace {

using namespace std::chrono_literals;

struct PassivePanelControllerTest : ::testing::Test
{
    // Must stay declared before the controller, which keeps a reference to it: members are
    // destroyed in reverse order, so the clock goes last.
    ManualClock clock{QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC)};
    PassivePanelController controller{clock};
};

TEST_F(PassivePanelControllerTest, PauseEndsByItselfAfterAnHour)
{
    int changes = 0;
    QObject::connect(&controller, &PassivePanelController::isPausedChanged, [&changes] { ++changes; });
    controller.toggleSnooze();
    EXPECT_TRUE(controller.isPaused());
    clock.advance(59min + 59s);
    EXPECT_TRUE(controller.isPaused());
    clock.advance(1s);
    EXPECT_FALSE(controller.isPaused());
    EXPECT_EQ(changes, 2);
}

TEST_F(PassivePanelControllerTest, ResumingEndsThePauseAndItsHourLeavesALaterPauseAlone)
{
    controller.toggleSnooze();
    clock.advance(30min);
    controller.toggleSnooze();
    EXPECT_FALSE(controller.isPaused());
    controller.toggleSnooze(); // a new hour from here
    // The first pause has number 1 and the counter stands at 3 after three toggles, so its end is
    // ignored.
    clock.advance(30min);      // the first hour is over
    EXPECT_TRUE(controller.isPaused());
    clock.advance(30min);
    EXPECT_FALSE(controller.isPaused());
}

TEST(PassivePanelControllerLifetime, HourEndingAfterTheControllerIsGoneDoesNothing)
{
    ManualClock clock{QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC)};
    {
        PassivePanelController controller{clock};
        controller.toggleSnooze();
    }
    // The sleeping coroutine finds its QPointer null and leaves the controller alone.
    clock.advance(61min);
    SUCCEED();
}

} // namespace
} // namespace tanviro
