// The Secret Service record of the signed-in session. Runs under
// tests/support/with-secret-service, which gives it a private keyring.
#include "platform/account/session_vault.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace tanviro {
namespace {

template <typename T> T run(QCoro::Task<T> task)
{
    return QCoro::waitFor(task);
}
void run(QCoro::Task<void> task)
{
    QCoro::waitFor(task);
}

UserDTO user(const QString &email, const QString &token)
{
    UserDTO u;
    u.id = 1;
    u.email = email;
    u.name = QStringLiteral("An");
    u.provider = QStringLiteral("local");
    u.targetLevel = QStringLiteral("N5");
    u.sessionToken = token;
    return u;
}

TEST(SecretServiceSessionVaultTest, SavesReplacesAndClearsOneRecord)
{
    SecretServiceSessionVault vault;
    run(vault.clear());
    EXPECT_FALSE(run(vault.load()));
    run(vault.save(user(QStringLiteral("a@x.vn"), QStringLiteral("t1"))));
    run(vault.save(user(QStringLiteral("b@x.vn"), QStringLiteral("t2"))));
    EXPECT_EQ(vault.status(), SecretServiceSessionVault::Status::available);
    // A second instance reads what the keyring holds, not a copy in memory.
    SecretServiceSessionVault reader;
    const auto loaded = run(reader.load());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->email, "b@x.vn");
    EXPECT_EQ(loaded->sessionToken, "t2");
    run(vault.clear());
    EXPECT_FALSE(run(reader.load()));
}

// A suite of its own: Qt keeps the session bus a process first connects to, so
// this case must be the first of its process to reach for one.
TEST(SecretServiceWithoutABusTest, SaysUnavailableAtOnceAndKeepsTheRunOnly)
{
    const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tanviro-test-bus");
    SecretServiceSessionVault vault;
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(run(vault.load()));
    EXPECT_LT(timer.elapsed(), 10000);
    EXPECT_EQ(vault.status(), SecretServiceSessionVault::Status::unavailable);
    run(vault.save(user(QStringLiteral("a@x.vn"), QStringLiteral("t1"))));
    const auto kept = run(vault.load());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->email, "a@x.vn"); // for this run only
    run(vault.clear());
    EXPECT_FALSE(run(vault.load()));
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus);
}

TEST(SessionRecordTest, JsonRoundTripAndUndecodableRecords)
{
    const UserDTO u = user(QStringLiteral("a@x.vn"), QStringLiteral("t"));
    EXPECT_EQ(sessionRecordUser(sessionRecordJson(u)), u);
    EXPECT_FALSE(sessionRecordUser(QStringLiteral("{")));
    EXPECT_FALSE(sessionRecordUser(QStringLiteral("{\"email\":1}")));
}

} // namespace
} // namespace tanviro
