#include "async/sleep.h"

#include <QCoro/QCoroTask>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

QCoro::Task<int> answerAfterPause()
{
    co_await tanviro::sleepFor(1ms);
    co_return 42;
}

} // namespace

TEST(AsyncSleep, TaskCompletesInTheTestEventLoop)
{
    EXPECT_EQ(QCoro::waitFor(answerAfterPause()), 42);
}
