/*
 * Lets a test drive passive notifications end to end by moving a clock and looking at the requests
 * the centre holds. NotifierFixture wires the objects together on the session bus, keeps the plan
 * and the snapshot in a temporary directory, and hands the notifier a bridge that notes reviews on
 * their way through. kStart is both the clock's first moment and the base of the deck's memory
 * dates.
 */
#pragma once

// The notifier and its D-Bus notification centre over a fake notification
// server, a manual clock and a bridge that records its vault reviews.

#include "bridge/bridge_calls.h"
#include "passive/passive_notifier.h"
#include "passive/passive_snapshot.h"
#include "passive/testing/fake_notification_server.h"
#include "platform/notifications/dbus_notification_center.h"
#include "platform/time/clock.h"
#include "platform/time/wall_alarm.h"

#include <QCoro/QCoroTask>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>

namespace tanviro::testing {

// The order of these constants matters: kStart reads kSaigon, and card() reads kStart while kDeck
// is being built.
inline const QTimeZone kSaigon(QByteArrayLiteral("Asia/Ho_Chi_Minh"));
// 07:00 in Saigon: the first planned time is 08:00, an hour later.
inline const QDateTime kStart(QDate(2025, 6, 10), QTime(7, 0), kSaigon);

// The texts derive from the expression, so "A" reads "A-reading" and means "A-meaning". The memory
// dates from one day before kStart, 9 June at 07:00.
inline Card card(const QString &key, const QString &expression)
{
    Card c;
    c.itemKey = key;
    c.expression = expression;
    c.reading = expression + QStringLiteral("-reading");
    c.meaning = expression + QStringLiteral("-meaning");
    c.level = QStringLiteral("N4");
    c.memory = MemoryState::fresh(kStart.addDays(-1));
    return c;
}

inline const DueQueue kDeck({card(QStringLiteral("vocab:1"), QStringLiteral("A")),
                             card(QStringLiteral("kanji:日"), QStringLiteral("B")),
                             card(QStringLiteral("grammar:12"), QStringLiteral("C"))});

// Forwards to the real core library and remembers the cards it reviewed.
class RecordingBridge final : public BridgeCalls
{
public:
    QList<QPair<Card, Rating>> reviews;

    bool vaultReady() const override { return live().vaultReady(); }
    BridgeResult<FsrsNextState> vaultReview(const Card &c, Rating rating, const QDateTime &now) override
    {
        // Noted before the call goes on, so a review that the core library refuses is still in the
        // list.
        reviews.append({c, rating});
        return live().vaultReview(c, rating, now);
    }
    BridgeResult<FsrsNextState> calculateFsrs(Rating rating, const MemoryState &memory,
                                              const QDateTime &now) override
    {
        return live().calculateFsrs(rating, memory, now);
    }
    BridgeResult<bool> vaultUpsert(const Card &c) override { return live().vaultUpsert(c); }
    BridgeResult<std::optional<VaultItemState>> vaultState(const QString &type, const QString &key) override
    {
        return live().vaultState(type, key);
    }
    BridgeResult<bool> vaultApply(const QString &type, const QString &key, const CardSyncDTO &state) override
    {
        return live().vaultApply(type, key, state);
    }
    BridgeResult<bool> vaultDelete(const QString &type, const QString &key) override
    {
        return live().vaultDelete(type, key);
    }
};

struct NotifierFixture
{
    explicit NotifierFixture(bool withServer = true)
    {
        // Runs after every member is built, so the centre exists before the server starts. Without
        // a server the optional stays empty and started stays false.
        if (withServer) {
            server.emplace();
            started = server->start();
        }
    }

    NotificationRequest other() const
    {
        NotificationRequest request;
        request.identifier = QStringLiteral("other-1");
        request.fireAt = kStart.addDays(2);
        return request;
    }

    QStringList pendingIds() const
    {
        QStringList ids;
        for (const NotificationRequest &r : center.pendingRequests())
            ids.append(r.identifier);
        return ids;
    }

    void reschedule(const DueQueue &deck, const PassiveConfig &config = {})
    {
        // Blocks until the coroutine has finished, so a test can look at pendingIds() on the next
        // line.
        QCoro::waitFor(notifier.reschedule(deck, config));
    }

    // Lets D-Bus messages between the centre and the server arrive.
    bool waitFor(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, 5000); }

    // Members are built from here down and destroyed in reverse: the centre needs the directory
    // and the alarm, the alarm needs the clock, and the notifier comes last because it takes the
    // others.
    QTemporaryDir dir;
    std::optional<FakeNotificationServer> server;
    bool started = false;
    ManualClock clock{kStart};
    ClockAlarm alarm{clock};
    DBusNotificationCenter center{QDBusConnection::sessionBus(), dir.filePath(QStringLiteral("plan.json")),
                                  alarm};
    PassiveSnapshot snapshot{dir.filePath(QStringLiteral("shared/passive_snapshot.json"))};
    RecordingBridge bridge;
    PassiveNotifier notifier{center, snapshot, clock, kSaigon, bridge};
};

} // namespace tanviro::testing
