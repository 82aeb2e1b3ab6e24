/*
 * Checks when the fake HTTP service lets its canned replies go, by sending calls of a TanviroAPI
 * client to the service's own URL. One test parks replies and releases them by hand, the other
 * gives a reply a delay and measures it. In both, the reply is set with answer before the call
 * starts, and the result is read through outcome.
 */
#include "api/tanviro_api.h"
#include "api/testing/await_outcome.h"
#include "api/testing/fake_service.h"
#include "api/testing/qt_printers.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using tanviro::HealthDTO;
using tanviro::TanviroAPI;
using tanviro::testing::CannedReply;
using tanviro::testing::FakeService;
using tanviro::testing::outcome;

namespace {

// Joins the text into the JSON as it is, so the status must hold no quotes or backslashes.
CannedReply health(const QByteArray &status)
{
    return CannedReply{200, "{\"status\":\"" + status + "\"}", {{"Content-Type", "application/json"}}, false};
}

} // namespace

TEST(FakeService, HeldRepliesWaitForTheTestInArrivalOrder)
{
    FakeService service;
    TanviroAPI api{service.url()};
    CannedReply first = health("first");
    first.hold = true;
    service.answer("GET", "/api/v1/health", first);

    auto one = api.health();
    // Waiting here makes sure the first request is parked with its reply before the answer changes
    // below.
    ASSERT_TRUE(service.waitForHeld(1));
    // The answer changed after the first request arrived: the held request
    // keeps the reply it was held with, the next request gets the new one.
    CannedReply second = health("second");
    second.hold = true;
    service.answer("GET", "/api/v1/health", second);
    auto two = api.health();
    ASSERT_TRUE(service.waitForHeld(2));
    EXPECT_EQ(service.nextHeld(), QByteArray("GET /api/v1/health"));
    EXPECT_FALSE(one.isReady());
    EXPECT_FALSE(two.isReady());

    EXPECT_TRUE(service.releaseNext());
    const auto firstResult = outcome(std::move(one));
    ASSERT_TRUE(firstResult.value);
    EXPECT_EQ(firstResult.value->status, QStringLiteral("first"));
    EXPECT_FALSE(two.isReady());
    EXPECT_EQ(service.heldCount(), 1);

    service.releaseAll();
    const auto secondResult = outcome(std::move(two));
    ASSERT_TRUE(secondResult.value);
    EXPECT_EQ(secondResult.value->status, QStringLiteral("second"));
    // releaseAll emptied the queue, so there is nothing left to release and the call reports
    // false.
    EXPECT_FALSE(service.releaseNext());
    EXPECT_EQ(service.requests().size(), 2);
}

TEST(FakeService, DelayedRepliesArriveAfterTheirDelay)
{
    FakeService service;
    TanviroAPI api{service.url()};
    CannedReply reply = health("late");
    reply.delayMs = 150;
    service.answer("GET", "/api/v1/health", reply);

    // Started before the request, so the measured time covers the whole delay. The check is a
    // lower bound, as a busy machine may take longer.
    QElapsedTimer timer;
    timer.start();
    const auto result = outcome(api.health());
    ASSERT_TRUE(result.value);
    EXPECT_EQ(result.value->status, QStringLiteral("late"));
    EXPECT_GE(timer.elapsed(), 150);
    EXPECT_EQ(service.heldCount(), 0);
}
