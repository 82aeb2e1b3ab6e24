/*
 * Checks the priorities, the study order and the edits of the due queue. Small builder functions
 * make the cards, and times are counted from one fixed instant, so the results do not depend on
 * when the tests run.
 */
#include "scheduling/due_queue.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tanviro;

namespace {

const QDateTime kQueueNow = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);

// The memory starts 30 days before the fixed now and has no review, so a card from here gets
// priority 2 however old it is.
Card card(const QString &key)
{
    Card c;
    c.itemKey = key;
    c.meaning = key;
    c.level = QStringLiteral("N5");
    c.memory = MemoryState::fresh(kQueueNow.addDays(-30));
    return c;
}

Card neverReviewed(const QString &key)
{
    return card(key);
}

// A reviewed card last seen `reviewedDaysAgo` days before now, due at now + dueInSeconds.
Card reviewed(const QString &key, double stability, double reviewedDaysAgo, qint64 dueInSeconds)
{
    Card c = card(key);
    c.memory.stability = stability;
    c.memory.reps = 1;
    // A negative reviewedDaysAgo puts the review in the future, as happens when the clock is set
    // back: -1 gives now plus 86,400,000 ms.
    c.memory.lastReview = kQueueNow.addMSecs(static_cast<qint64>(-reviewedDaysAgo * 86'400'000));
    c.memory.due = kQueueNow.addSecs(dueInSeconds);
    return c;
}

QStringList queuedKeys(const QList<Card> &cards)
{
    QStringList out;
    for (const Card &c : cards)
        out << c.itemKey;
    return out;
}

} // namespace

TEST(DueQueuePriority, ExamplesByCase)
{
    // For due cards the expected value is exp(-days since review / stability): 10 days at
    // stability 10 gives exp(-1), about 0.368. With the review one day ahead at stability 1 it
    // becomes exp(1), about 2.718, so the value is not capped at 1. Stability 0 must give 0
    // instead of a division by zero.
    const struct
    {
        const char *name;
        Card card;
        double expected;
    } cases[] = {
        {"never reviewed, due date long past", neverReviewed(QStringLiteral("a")), 2.0},
        {"due exactly now takes retrievability", reviewed(QStringLiteral("a"), 10, 10, 0), std::exp(-1.0)},
        {"due in 12 hours", reviewed(QStringLiteral("a"), 10, 1, 12 * 3600), 3.5},
        {"due in 3 days", reviewed(QStringLiteral("a"), 10, 1, 3 * 86400), 6.0},
        {"due with stability 0", reviewed(QStringLiteral("a"), 0, 1, -60), 0.0},
        {"clock set back one day", reviewed(QStringLiteral("a"), 1, -1, -60), std::exp(1.0)},
        {"clock set back two days", reviewed(QStringLiteral("a"), 1, -2, -60), std::exp(2.0)},
    };
    for (const auto &c : cases)
        EXPECT_NEAR(DueQueue::priority(c.card, kQueueNow), c.expected, 1e-9) << c.name;
}

TEST(DueQueueOrdered, DueFirstWeakestFirstThenNewInDeckOrderThenSoonestDue)
{
    // The priorities are zero 0, strong exp(-0.01) or about 0.99, new1 and new2 2, soon about
    // 3.04, later 6, setBack about 7.39 and inFiveDays 8.
    const DueQueue queue({
        reviewed(QStringLiteral("later"), 5, 1, 3 * 86400),
        neverReviewed(QStringLiteral("new1")),
        reviewed(QStringLiteral("strong"), 100, 1, -10),
        reviewed(QStringLiteral("soon"), 5, 1, 3600),
        reviewed(QStringLiteral("zero"), 0, 1, -10),
        neverReviewed(QStringLiteral("new2")),
        reviewed(QStringLiteral("setBack"), 1, -2, -10), // priority ~7.389: after cards due within ~4.39 days
        reviewed(QStringLiteral("inFiveDays"), 5, 1, 5 * 86400),
    });
    EXPECT_EQ(queuedKeys(queue.ordered(kQueueNow)),
              (QStringList{"zero", "strong", "new1", "new2", "soon", "later", "setBack", "inFiveDays"}));
    EXPECT_EQ(queue.top(kQueueNow)->itemKey, QStringLiteral("zero"));
    EXPECT_EQ(queuedKeys(queue.cards()).first(), QStringLiteral("later"))
        << "ordering leaves the queue unchanged";
}

TEST(DueQueueOrdered, EqualPrioritiesKeepDeckOrder)
{
    // Cards b and a both get exp(-2/4), about 0.607. b stays first because of its place in the
    // deck, although a comes first by key.
    const DueQueue queue({reviewed(QStringLiteral("b"), 4, 2, -1), neverReviewed(QStringLiteral("n")),
                          reviewed(QStringLiteral("a"), 4, 2, -1)});
    EXPECT_EQ(queuedKeys(queue.ordered(kQueueNow)), (QStringList{"b", "a", "n"}));
}

TEST(DueQueueOrdered, EmptyQueueHasNoTop)
{
    const DueQueue queue;
    EXPECT_TRUE(queue.ordered(kQueueNow).isEmpty());
    EXPECT_FALSE(queue.top(kQueueNow).has_value());
}

TEST(DueQueueChanges, UpdateReplacesFirstMatchOnlyAndRemoveKeepsOrder)
{
    // The key "a" appears twice so that the test can tell the first match from the second.
    DueQueue queue({card(QStringLiteral("a")), card(QStringLiteral("b")), card(QStringLiteral("a"))});
    Card changed = card(QStringLiteral("a"));
    changed.meaning = QStringLiteral("changed");
    queue.update(changed);
    EXPECT_EQ(queue.cards()[0].meaning, QStringLiteral("changed"));
    EXPECT_EQ(queue.cards()[2].meaning, QStringLiteral("a"));

    // Comparing with a full copy shows that an unknown key is not appended and that an empty set
    // removes nothing.
    const DueQueue before = queue;
    queue.update(card(QStringLiteral("missing")));
    queue.remove({});
    EXPECT_EQ(queue, before);

    DueQueue abc({card(QStringLiteral("a")), card(QStringLiteral("b")), card(QStringLiteral("c"))});
    abc.remove({QStringLiteral("b")});
    EXPECT_EQ(queuedKeys(abc.cards()), (QStringList{"a", "c"}));
}
