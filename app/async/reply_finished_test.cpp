#include "api/testing/fake_service.h"
#include "async/lifetime.h"
#include "async/reply_finished.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

using tanviro::Lifetime;
using tanviro::replyFinished;
using tanviro::testing::CannedReply;
using tanviro::testing::FakeService;

// Six replies take every connection Qt opens to one peer, which answers none
// of them; their owner's life ends while they wait. Each request ends with its
// reply, so the next request to that peer is answered at once, and nothing the
// dropped replies would still say reaches their listeners.
TEST(ReplyFinished, RepliesDroppedWithTheirOwnerFreeTheirConnectionsAndSayNothingMore)
{
    FakeService service;
    service.answer("GET", "/held", CannedReply{200, "late", {}, false, false, true});
    service.answer("GET", "/next", CannedReply{200, "next", {}, false, false, false});
    QNetworkAccessManager network;
    int heard = 0;
    std::vector<QPointer<QNetworkReply>> dropped;
    {
        Lifetime life;
        std::vector<QCoro::Task<bool>> waits;
        for (int i = 0; i < 6; ++i) {
            QNetworkReply *reply = network.get(QNetworkRequest(service.url(QStringLiteral("/held"))));
            QObject::connect(reply, &QNetworkReply::finished, [&heard] { ++heard; });
            QObject::connect(reply, &QNetworkReply::errorOccurred, [&heard] { ++heard; });
            dropped.emplace_back(reply);
            waits.push_back(replyFinished(reply, life));
        }
        ASSERT_TRUE(service.waitForHeld(6));
        life.end();
        for (QCoro::Task<bool> &wait : waits) {
            ASSERT_TRUE(wait.isReady());
            EXPECT_FALSE(QCoro::waitFor(wait));
        }
    }

    QNetworkReply *next = network.get(QNetworkRequest(service.url(QStringLiteral("/next"))));
    ASSERT_TRUE(service.waitForRequests(7, 20000)) << "the next request waits for a connection";
    ASSERT_TRUE(QTest::qWaitFor([next] { return next->isFinished(); }, 20000));
    EXPECT_EQ(next->readAll(), QByteArray("next"));
    EXPECT_EQ(service.heldCount(), 6);
    service.releaseAll();
    QTest::qWait(50);
    EXPECT_EQ(heard, 0);
    for (const QPointer<QNetworkReply> &reply : dropped)
        EXPECT_TRUE(reply.isNull()) << "a dropped reply is deleted";
}
