/*
 * Checks that a sleeping coroutine resumes and returns its value under QCoro::waitFor.
 */
#include "async/sleep.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

QCoro::Task<int> answerAfterPause(const QObject *owner)
{
    // The owner outlives the pause, so the timer ends it.
    auto pause = tanviro::sleepFor(1ms, owner);
    co_await pause;
    co_return 42;
}

} // namespace

TEST(AsyncSleep, TaskCompletesInTheTestEventLoop)
{
    QObject owner;
    EXPECT_EQ(QCoro::waitFor(answerAfterPause(&owner)), 42);
}
