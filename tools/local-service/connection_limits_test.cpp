// The stand-in keeps serving whatever its clients do: connections that stay
// silent are closed (the head timeout from the start and from each head's
// first byte, the idle timeout between requests), the newest connection past
// the cap is answered 503, and heads that cannot be read one way only are
// refused before anything is done.

#include "testing/raw_connection.h"
#include "testing/service_fixture.h"

namespace tanviro::service::testing {
namespace {

using namespace std::chrono_literals;

const QByteArray health = "GET /api/v1/health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

class ConnectionLimitsTest : public ServiceFixture
{
protected:
    quint16 port() const { return static_cast<quint16>(service->origin().port()); }
};

class SilentConnectionsTest : public ConnectionLimitsTest
{
protected:
    SilentConnectionsTest()
    {
        limits.headTimeout = 300ms;
        limits.idleTimeout = 1500ms;
    }
};

TEST_F(SilentConnectionsTest, AConnectionWithoutAWholeHeadIsClosedAtTheHeadTimeout)
{
    QElapsedTimer timer;
    timer.start();
    RawConnection silent(port());
    ASSERT_TRUE(silent.closedWithin(10000));
    EXPECT_GE(timer.elapsed(), 250);

    // A head that is still coming is answered 408, however its bytes trickle.
    RawConnection slow(port());
    slow.send("GET /api/v1/health HTTP/1.1\r\n");
    RawConnection::pause(200);
    slow.send("Host: 127.0.0.1\r\n");
    EXPECT_TRUE(slow.answer().startsWith("HTTP/1.1 408")) << "the head's deadline is not moved by its bytes";
    EXPECT_TRUE(slow.closedWithin(10000));
}

TEST_F(SilentConnectionsTest, BetweenRequestsAConnectionMayStayIdleUntilTheIdleTimeout)
{
    RawConnection client(port());
    client.send(health);
    ASSERT_TRUE(client.answer().startsWith("HTTP/1.1 200"));
    RawConnection::pause(600); // past the head timeout
    client.send(health);
    ASSERT_TRUE(client.answer().startsWith("HTTP/1.1 200"));
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(client.closedWithin(10000));
    EXPECT_GE(timer.elapsed(), 1000);
}

class CappedConnectionsTest : public ConnectionLimitsTest
{
protected:
    CappedConnectionsTest() { limits.maxConnections = 3; }
};

TEST_F(CappedConnectionsTest, TheNewestConnectionPastTheCapIsAnswered503UntilOneCloses)
{
    std::vector<std::unique_ptr<RawConnection>> open;
    for (int i = 0; i < 3; ++i) {
        open.push_back(std::make_unique<RawConnection>(port()));
        open.back()->send(health);
        ASSERT_TRUE(open.back()->answer().startsWith("HTTP/1.1 200")) << i;
    }
    RawConnection refused(port());
    const QByteArray answer = refused.answer();
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 503")) << answer.constData();
    EXPECT_TRUE(answer.endsWith(R"({"error":"too_many_connections"})")) << answer.constData();
    EXPECT_TRUE(refused.closedWithin(10000));

    open.front()->abort();
    RawConnection::pause(100);
    RawConnection next(port());
    next.send(health);
    EXPECT_TRUE(next.answer().startsWith("HTTP/1.1 200"));
}

// Two lengths that differ leave the body's end to guesswork: 400, and the
// request is not carried out. A head past its cap is refused however it
// arrives, even whole in one piece.
TEST_F(ConnectionLimitsTest, OddHeadsAreRefusedAndNothingIsDone)
{
    const QByteArray body =
        R"({"email":"twice@b.vn","password":"secret1","name":"An","target_level":"N5","force_replace":true})";
    RawConnection twice(port());
    twice.send("POST /api/v1/auth/register HTTP/1.1\r\nHost: 127.0.0.1\r\nx-tanviro-client: tanviro-apple\r\n"
               "Content-Type: application/json\r\nContent-Length: " +
               QByteArray::number(body.size()) +
               "\r\nContent-Length: " + QByteArray::number(body.size() + 5) + "\r\n\r\n" + body + "extra");
    const QByteArray refused = twice.answer();
    EXPECT_TRUE(refused.startsWith("HTTP/1.1 400")) << refused.constData();
    EXPECT_TRUE(refused.endsWith(R"({"error":"conflicting_lengths"})")) << refused.constData();
    EXPECT_TRUE(twice.closedWithin(10000));
    EXPECT_EQ(send("POST", "/api/v1/auth/register", body).status, 200) << "the first one made no account";

    QByteArray head = "GET /api/v1/health HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    for (int i = 0; i < 10'000; ++i)
        head += "X-Filler-" + QByteArray::number(i) + ": value\r\n";
    RawConnection large(port());
    large.send(head + "\r\n");
    const QByteArray tooLarge = large.answer();
    EXPECT_TRUE(tooLarge.startsWith("HTTP/1.1 431")) << tooLarge.left(200).constData();

    EXPECT_EQ(send("GET", "/api/v1/health").status, 200);
}

} // namespace
} // namespace tanviro::service::testing
