/*
 * Checks what a learner's answer to a card notification leads to, with a fake notification server
 * and a bridge that records reviews. Answers reach the notifier either through the server, as a
 * real click would, or by calling didReceive directly with hand-made user info. The outcomes are
 * read from onRate, the cardTapped signal, the recorded reviews and the vault.
 */
#include "api/testing/qt_printers.h"
#include "bridge/core_bridge.h"
#include "passive/passive_notices.h"
#include "passive/testing/log_capture.h"
#include "passive/testing/notifier_test_support.h"

#include <gtest/gtest.h>

using namespace tanviro;
using namespace tanviro::testing;
using namespace std::chrono_literals;

TEST(PassiveNotifier, ButtonsReviewInTheVaultAndClickAnnounces)
{
    NotifierFixture f;
    ASSERT_TRUE(f.started);
    ASSERT_TRUE(CoreBridge::initializeVault(f.dir.filePath(QStringLiteral("user_vault.sqlite"))).ok());
    QList<QPair<QString, Rating>> rated;
    f.notifier.onRate = [&rated](const QString &key, Rating rating) { rated.append({key, rating}); };
    QStringList tapped;
    // The notices object is shared by the whole process, so the notifier serves as context: the
    // connection ends with it and the lambda cannot outlive this test.
    QObject::connect(&PassiveNotices::instance(), &PassiveNotices::cardTapped, &f.notifier,
                     [&tapped](const QString &key) { tapped.append(key); });

    f.reschedule(kDeck);
    f.clock.advance(3600s);
    ASSERT_TRUE(f.waitFor([&] { return f.server->shown.size() == 1; }));
    // A click on the shown card (vocab:1) announces it; nothing is graded.
    f.server->invoke(f.server->shown.first().id, QStringLiteral("default"));
    ASSERT_TRUE(f.waitFor([&] { return !tapped.isEmpty(); }));
    EXPECT_EQ(tapped, QStringList{"vocab:1"});
    EXPECT_TRUE(rated.isEmpty());

    // An answer for a notification this run never showed is ignored.
    f.server->invoke(999, QStringLiteral("PASSIVE_GOOD"));
    // "Forgot" on grammar:12 without expression and level in its user info.
    f.notifier.didReceive({QStringLiteral("passive-2"), nlohmann::json{{"itemKey", "grammar:12"}},
                           QStringLiteral("PASSIVE_AGAIN")});
    // No wait is needed here, since didReceive has called onRate by the time it returns.
    ASSERT_EQ(rated.size(), 1);
    EXPECT_EQ(rated.first(), qMakePair(QStringLiteral("grammar:12"), Rating::again));
    const Card reviewed = f.bridge.reviews.first().first;
    EXPECT_EQ(reviewed.kind, CardKind::grammar);
    // The missing expression falls back to the item key, and the missing level to N5.
    EXPECT_EQ(reviewed.expression, QStringLiteral("grammar:12"));
    EXPECT_EQ(reviewed.level, QStringLiteral("N5"));
    // The vault stores the key in two parts, so "grammar:12" is looked up as kind "grammar" and id
    // "12".
    const auto state = CoreBridge::vaultState(QStringLiteral("grammar"), QStringLiteral("12"));
    ASSERT_TRUE(state.ok() && state.value().has_value());
    EXPECT_EQ(state.value()->reps, 1);
    for (const NotificationRequest &r : f.center.pendingRequests())
        EXPECT_NE(r.userInfo["itemKey"], "grammar:12");
    // Showing passive-0 left 63 requests. grammar:12 held every third place, 2, 5 and so on up to
    // 62, which makes 21, and grading it dropped them all.
    EXPECT_EQ(f.center.pendingRequests().size(), 63 - 21);

    // Dismissing, or an answer without a text item key, does nothing.
    f.notifier.didReceive(
        {QStringLiteral("passive-3"), nlohmann::json{{"itemKey", "vocab:1"}}, QStringLiteral("dismiss")});
    f.notifier.didReceive(
        {QStringLiteral("passive-3"), nlohmann::json{{"itemKey", 5}}, QStringLiteral("PASSIVE_GOOD")});
    f.notifier.didReceive({QStringLiteral("passive-3"), nlohmann::json::object(), QStringLiteral("default")});
    // Gives late answers time to arrive before the counts are compared.
    QTest::qWait(50);
    EXPECT_EQ(rated.size(), 1);
    EXPECT_EQ(tapped.size(), 1);
}

TEST(PassiveNotifier, ReviewedKindComesFromTheFirstKeyPiece)
{
    NotifierFixture f;
    const struct
    {
        const char *key;
        CardKind kind;
    } cases[] = {
        {"foo:1", CardKind::vocab},    {":::", CardKind::vocab},    {"", CardKind::vocab},
        {"kanji:日", CardKind::kanji}, {":kanji", CardKind::kanji}, {"grammar:3", CardKind::grammar},
    };
    // Empty pieces are skipped, so ":kanji" counts as kanji, while ":::" and "" have no piece at
    // all and fall back to vocab, as the unknown "foo" does. An empty key is still reviewed.
    for (const auto &c : cases) {
        f.notifier.didReceive({QStringLiteral("x"), nlohmann::json{{"itemKey", c.key}, {"expression", "E"}},
                               QStringLiteral("PASSIVE_GOOD")});
        ASSERT_FALSE(f.bridge.reviews.isEmpty());
        EXPECT_EQ(f.bridge.reviews.last().first.kind, c.kind) << c.key;
        EXPECT_EQ(f.bridge.reviews.last().first.expression, QStringLiteral("E"));
        EXPECT_EQ(f.bridge.reviews.last().second, Rating::good);
    }
}
