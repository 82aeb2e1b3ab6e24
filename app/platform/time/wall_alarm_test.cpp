/*
 * Checks against the running system clock that a new setting replaces the old one, a past instant
 * still fires and disarm() silences a pending alarm.
 */
#include "platform/time/wall_alarm.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace tanviro;

TEST(RealtimeAlarm, FiresAtTheInstantAndOnlyForTheLastArming)
{
    RealtimeAlarm alarm;
    QSignalSpy fired(&alarm, &WallAlarm::fired);
    alarm.arm(alarm.now().addSecs(3600));
    alarm.arm(alarm.now().addMSecs(50));
    ASSERT_TRUE(fired.wait(2000));
    EXPECT_FALSE(fired.wait(200));
    EXPECT_EQ(fired.size(), 1);

    // The epoch itself would be a zero setting, so this also covers the one-nanosecond replacement
    // in arm().
    alarm.arm(QDateTime::fromSecsSinceEpoch(0, Qt::UTC));
    EXPECT_TRUE(fired.wait(2000)) << "an instant in the past fires at once";

    alarm.arm(alarm.now().addMSecs(50));
    alarm.disarm();
    EXPECT_FALSE(fired.wait(300));
}
