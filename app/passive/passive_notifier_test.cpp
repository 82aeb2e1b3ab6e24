/*
 * Checks the plan of notifications from its making to its showing. A fixture joins the notifier to
 * a notification centre, a fake server and a clock that moves when told to, so an hour passes at
 * once. The tests reschedule a three-card deck, look at the centre's pending requests, then
 * advance the clock and look at what the server was shown. Since messages to and from the server
 * need the event loop, results are awaited with waitFor, and absences are checked after a short
 * wait.
 */
#include "api/testing/qt_printers.h"
#include "passive/testing/log_capture.h"
#include "passive/testing/notifier_test_support.h"
#include "platform/files/atomic_file.h"
#include "platform/notifications/notification_plan.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace tanviro;
using namespace tanviro::testing;
using namespace std::chrono_literals;

TEST(PassiveNotifier, PlansSixtyFourCardsInDueOrder)
{
    NotifierFixture f;
    ASSERT_TRUE(f.started);
    // Capturing starts after the fixture is built, so the lines compared below come from
    // reschedule alone.
    LogCapture log;
    f.reschedule(kDeck);
    EXPECT_TRUE(f.notifier.authorized());
    EXPECT_EQ(log.lines,
              (QStringList{"debug: notifier: authStatus=2", "debug: notifier: 3 cards, 64 times"}));

    const QList<NotificationRequest> plan = f.center.pendingRequests();
    ASSERT_EQ(plan.size(), 64);
    const char *keys[] = {"vocab:1", "kanji:日", "grammar:12"};
    for (int n = 0; n < 64; ++n) {
        const NotificationRequest &r = plan.at(n);
        EXPECT_EQ(r.identifier, QStringLiteral("passive-%1").arg(n));
        // The deck repeats once it runs out: with three cards, request 3 shows vocab:1 again, and
        // so does request 63.
        EXPECT_EQ(r.userInfo["itemKey"], keys[n % 3]);
        EXPECT_EQ(r.userInfo["fireIndex"], n);
        EXPECT_EQ(r.userInfo["level"], "N4");
        EXPECT_EQ(r.categoryIdentifier, QStringLiteral("PASSIVE_CARD"));
        EXPECT_EQ(r.threadIdentifier, QStringLiteral("passive"));
    }
    EXPECT_EQ(plan.first().fireAt, kStart.addSecs(3600));
    // The plan outlives the run.
    QFile file(f.dir.filePath(QStringLiteral("plan.json")));
    // Lets the event loop turn once before the plan file is read.
    QTest::qWait(0);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(NotificationPlan::decode(file.readAll()), plan);
}

// Each case stops at a different step, which the log shows: a disabled config returns before the
// permission check, a missing server ends after it, and an empty deck or a window without times
// gets as far as the counts. In all of them the old plan must go while foreign requests stay.
TEST(PassiveNotifier, NothingPlannedAndWhatIsLogged)
{
    PassiveConfig off;
    off.enabled = false;
    PassiveConfig noWindow;
    // A window that starts after it ends yields no times; it is not taken to run over midnight.
    noWindow.startHour = 22;
    noWindow.endHour = 8;
    const struct
    {
        const char *name;
        bool server;
        DueQueue deck;
        PassiveConfig config;
        QStringList log;
    } cases[] = {
        {"disabled", true, kDeck, off, {}},
        {"no server", false, kDeck, {}, {"debug: notifier: authStatus=1"}},
        {"empty deck",
         true,
         DueQueue(),
         {},
         {"debug: notifier: authStatus=2", "debug: notifier: 0 cards, 64 times"}},
        {"no times",
         true,
         kDeck,
         noWindow,
         {"debug: notifier: authStatus=2", "debug: notifier: 3 cards, 0 times"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        NotifierFixture f(c.server);
        ASSERT_EQ(f.started, c.server);
        // Two leftovers of an earlier plan and one foreign request are pending beforehand. The
        // leftovers carry the "passive-" prefix with different numbers, so removal has to go by
        // prefix.
        NotificationRequest old = f.other();
        old.identifier = QStringLiteral("passive-0");
        f.center.add(old);
        old.identifier = QStringLiteral("passive-7");
        f.center.add(old);
        f.center.add(f.other());

        LogCapture log;
        f.reschedule(c.deck, c.config);
        EXPECT_EQ(f.pendingIds(), QStringList{"other-1"});
        EXPECT_EQ(log.lines, c.log);
    }
}

TEST(PassiveNotifier, CancelRemovesEveryPendingRequest)
{
    NotifierFixture f;
    ASSERT_TRUE(f.started);
    f.center.add(f.other());
    f.reschedule(kDeck);
    // The 64 planned requests and the foreign one.
    EXPECT_EQ(f.center.pendingRequests().size(), 65);
    f.notifier.cancel();
    EXPECT_TRUE(f.center.pendingRequests().isEmpty());

    // A plan still waiting for the permission check is not added after a cancel.
    QCoro::Task<void> waiting = f.notifier.reschedule(kDeck, {});
    // A QCoro task starts running when it is called, so the cancel falls between the start of
    // reschedule and its resumption after the check.
    f.notifier.cancel();
    // The task has to run to its end first, or the empty list below would prove nothing.
    QCoro::waitFor(waiting);
    EXPECT_TRUE(f.center.pendingRequests().isEmpty());
}

// The body joins reading, Han Viet, meaning and example in that order with " · ". Empty fields and
// those switched off leave no separator behind.
TEST(PassiveNotifier, ContentBody)
{
    Card full = card(QStringLiteral("vocab:1"), QStringLiteral("食べる"));
    full.reading = QStringLiteral("たべる");
    full.meaning = QStringLiteral("ăn");
    full.exampleJa = QStringLiteral("ご飯を食べる");
    Card withHanViet = full;
    withHanViet.hanViet = QStringLiteral("THỰC");
    // The example sentence stays set, so the empty body expected with the plain config also shows
    // that includeExample is obeyed.
    Card bare = full;
    bare.reading.clear();
    bare.meaning.clear();
    PassiveConfig examples;
    PassiveConfig plain;
    plain.includeExample = false;
    plain.includeHanViet = false;

    const struct
    {
        Card card;
        PassiveConfig config;
        QString body;
    } cases[] = {
        {full, examples, QStringLiteral("たべる · ăn · ご飯を食べる")},
        {full, plain, QStringLiteral("たべる · ăn")},
        {withHanViet, examples, QStringLiteral("たべる · THỰC · ăn · ご飯を食べる")},
        {withHanViet, plain, QStringLiteral("たべる · ăn")},
        {bare, plain, QString()},
    };
    const PassiveSnapshot none{QString()};
    for (const auto &c : cases) {
        const NotificationRequest r = PassiveNotifier::content(c.card, c.config, none);
        EXPECT_EQ(r.body, c.body);
        EXPECT_EQ(r.title, QStringLiteral("食べる"));
        EXPECT_TRUE(r.attachmentPath.isEmpty());
        // Comparing the whole object also proves that no further key, such as fireIndex, is
        // present.
        EXPECT_EQ(r.userInfo,
                  (nlohmann::json{{"itemKey", "vocab:1"}, {"expression", "食べる"}, {"level", "N4"}}));
    }
}

TEST(PassiveNotifier, FiresOnTheClockWithButtonsImageAndNoBurst)
{
    NotifierFixture f;
    ASSERT_TRUE(f.started);
    // A server that announces body markup would read "<b>" as a tag, so the notifier's text has to
    // reach it escaped.
    f.server->capabilities.append(QStringLiteral("body-markup"));
    // The first card's image, named without an extension.
    DueQueue deck = kDeck;
    Card first = deck.cards().first();
    first.imagePath = QStringLiteral("/img/taberu");
    first.meaning = QStringLiteral("<b>eat</b> & drink");
    deck = DueQueue({first, deck.cards().at(1), deck.cards().at(2)});
    // The image has to exist before reschedule, which makes the attachment copy while it builds
    // the requests.
    ASSERT_TRUE(writeFileAtomically(*f.snapshot.imageFilePath(first), "image"));

    f.reschedule(deck);
    const QString attachment = f.center.pendingRequests().first().attachmentPath;
    EXPECT_TRUE(attachment.startsWith(QDir::temp().filePath(QStringLiteral("passive-att-"))));
    // An image name without an extension gives a copy ending in .jpg.
    EXPECT_TRUE(attachment.endsWith(QStringLiteral(".jpg")));
    EXPECT_TRUE(QFile::exists(attachment));

    // One second before the first time, 3600 s after the start, nothing may be shown yet.
    f.clock.advance(3599s);
    QTest::qWait(50);
    EXPECT_TRUE(f.server->shown.isEmpty());
    f.clock.advance(1s);
    ASSERT_TRUE(f.waitFor([&] { return f.server->shown.size() == 1; }));
    const FakeNotificationServer::Shown shown = f.server->shown.first();
    EXPECT_EQ(shown.summary, QStringLiteral("A"));
    EXPECT_EQ(shown.body, QStringLiteral("A-reading · &lt;b&gt;eat&lt;/b&gt; &amp; drink"));
    // The list alternates action ids and labels. "default" stands for a click on the notification
    // itself and has an empty label.
    EXPECT_EQ(shown.actions,
              (QStringList{"PASSIVE_AGAIN", "Forgot", "PASSIVE_GOOD", "Remembered", "default", QString()}));
    EXPECT_EQ(shown.hints.value(QStringLiteral("suppress-sound")), QVariant(true));
    EXPECT_EQ(shown.hints.value(QStringLiteral("image-path")), QUrl::fromLocalFile(attachment).toString());
    EXPECT_EQ(f.center.pendingRequests().size(), 63);

    // Closing the notification removes its attachment copy.
    f.server->close(shown.id, 1);
    EXPECT_TRUE(f.waitFor([&] { return !QFile::exists(attachment); }));

    // Waking an hour late (3 more times passed): only the latest is shown.
    f.clock.advance(3600s);
    ASSERT_TRUE(f.waitFor([&] { return f.server->shown.size() == 2; }));
    // Leaves time for a surplus notification to turn up before the count is checked again.
    QTest::qWait(50);
    EXPECT_EQ(f.server->shown.size(), 2);
    EXPECT_EQ(f.center.pendingRequests().first().identifier, QStringLiteral("passive-5"));
}

// A centre reads the plan file when it is made, so the file is written first. The request due 60 s
// before the start must vanish together with its image, and the one due 60 s after it must still
// fire.
TEST(PassiveNotifier, KeptPlanDropsWhatPassedWhileClosed)
{
    QTemporaryDir dir;
    const QString planFile = dir.filePath(QStringLiteral("plan.json"));
    const QString pastImage = dir.filePath(QStringLiteral("passive-att-past.jpg"));
    ASSERT_TRUE(writeFileAtomically(pastImage, "image"));
    NotificationRequest past;
    past.identifier = QStringLiteral("passive-0");
    past.fireAt = kStart.addSecs(-60);
    past.attachmentPath = pastImage;
    NotificationRequest future = past;
    future.identifier = QStringLiteral("passive-1");
    future.fireAt = kStart.addSecs(60);
    // Without this the copied request would share the image file that is deleted with the past
    // one.
    future.attachmentPath.clear();
    ASSERT_TRUE(writeFileAtomically(planFile, NotificationPlan::encode({past, future})));

    FakeNotificationServer server;
    ASSERT_TRUE(server.start());
    ManualClock clock{kStart};
    ClockAlarm alarm{clock};
    DBusNotificationCenter center{QDBusConnection::sessionBus(), planFile, alarm};
    // Checked before the event loop runs, so the past request is already dropped when the
    // constructor returns.
    EXPECT_EQ(center.pendingRequests(), QList<NotificationRequest>{future});
    EXPECT_FALSE(QFile::exists(pastImage));
    QTest::qWait(50);
    EXPECT_TRUE(server.shown.isEmpty());
    // Brings the clock exactly to the future request's time, which is enough for it to fire.
    clock.advance(60s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.shown.size() == 1; }, 5000));
}
