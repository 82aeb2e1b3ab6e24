/*
 * Checks the panel's placement, the quiz choices and the sample card as plain function calls, with
 * no window or event loop. Placement runs through a table of screens and positions. The quiz tests
 * build small pools of cards, call quizOptions() with a seeded generator and compare the results
 * as sets, because the order is shuffled. Together they cover empty, small and large pools, equal
 * texts in different Unicode forms and the order of the fallback words.
 */
#include "passive/passive_panel_rules.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace tanviro;

namespace {

struct OriginCase
{
    QRectF available;
    PassivePanelPosition position;
    QPointF origin;
};

class PanelOriginTest : public ::testing::TestWithParam<OriginCase>
{
};

TEST_P(PanelOriginTest, PlacesThePanelFromTheTopLeftOfTheAvailableArea)
{
    const OriginCase &c = GetParam();
    EXPECT_EQ(panelOrigin(c.position, c.available), c.origin);
}

const QRectF kLaptop(0, 0, 1440, 875);
// A screen to the left of the primary one has negative x: the left edge plus the margin gives
// -1900.
const QRectF kLeftScreen(-1920, 0, 1920, 1055);
// Narrower than the panel alone: the right-hand position starts at 400 - 420 - 20 = -40.
const QRectF kNarrow(0, 0, 400, 875);

// All nine positions occur. On the laptop screen the centred x is 720 - 210 = 510 and the bottom y
// is 875 - 500 - 20 = 355.
INSTANTIATE_TEST_SUITE_P(
    Positions, PanelOriginTest,
    ::testing::Values(OriginCase{kLaptop, PassivePanelPosition::topRight, {1000, 20}},
                      OriginCase{kLaptop, PassivePanelPosition::topCenter, {510, 20}},
                      OriginCase{kLaptop, PassivePanelPosition::center, {510, 187.5}},
                      OriginCase{kLaptop, PassivePanelPosition::centerRight, {1000, 187.5}},
                      OriginCase{kLaptop, PassivePanelPosition::bottomLeft, {20, 355}},
                      OriginCase{kLaptop, PassivePanelPosition::bottomCenter, {510, 355}},
                      OriginCase{kLaptop, PassivePanelPosition::bottomRight, {1000, 355}},
                      OriginCase{kLaptop, PassivePanelPosition::centerLeft, {20, 187.5}},
                      OriginCase{kLeftScreen, PassivePanelPosition::topLeft, {-1900, 20}},
                      // Narrower than the panel and its margins: nothing is clamped.
                      OriginCase{kNarrow, PassivePanelPosition::topRight, {-40, 20}}));

// Sets just the three fields that quizOptions() reads.
Card quizCard(const QString &key, CardKind kind, const QString &meaning)
{
    Card c;
    c.itemKey = key;
    c.kind = kind;
    c.meaning = meaning;
    return c;
}

// Drops order and duplicates, so a set smaller than its list reveals a repeated choice.
QSet<QString> asSet(const QStringList &list)
{
    return QSet<QString>(list.begin(), list.end());
}

struct QuizCase
{
    qsizetype count;
    // 0 leaves everything to the fallback words, 2 gives one usable meaning, and 50 gives more
    // than a quiz needs.
    int poolSize;
};

class QuizOptionsTest : public ::testing::TestWithParam<QuizCase>
{
};

// A pool of words of the shown card's kind (with one meaning written in its
// decomposed form, and one card repeating another's meaning) and of kanji whose
// meanings must never be offered.
QList<Card> quizPool(int size)
{
    QList<Card> pool;
    for (int i = 0; i < size; ++i) {
        // Every third card is a kanji. Halving the index makes some neighbours share a meaning:
        // cards 6 and 7 both say "word 3".
        if (i % 3 == 2)
            pool.append(quizCard(QStringLiteral("kanji:%1").arg(i), CardKind::kanji,
                                 QStringLiteral("kanji %1").arg(i)));
        else
            pool.append(quizCard(QStringLiteral("vocab:%1").arg(i), CardKind::vocab,
                                 QStringLiteral("word %1").arg(i / 2)));
    }
    // Card 1 is of the shown card's kind, so the filter by kind lets it through and only the
    // comparison of composed texts can reject it.
    if (size > 1)
        pool[1].meaning = QStringLiteral("cafe\u0301"); // "café", decomposed
    return pool;
}

TEST_P(QuizOptionsTest, OffersCountDistinctTextsOfTheKindWithOneRightAnswer)
{
    const auto [count, poolSize] = GetParam();
    const Card shown = quizCard(QStringLiteral("vocab:shown"), CardKind::vocab, QStringLiteral("caf\u00E9"));
    // A fixed seed keeps a failure repeatable, while the rounds below still see different
    // shuffles.
    QRandomGenerator random(7);
    for (int round = 0; round < 20; ++round) {
        const QStringList options = quizOptions(shown, count, quizPool(poolSize), random);
        ASSERT_EQ(options.size(), count);
        EXPECT_EQ(asSet(options).size(), count) << options.join(u'|').toStdString();
        EXPECT_EQ(options.count(shown.meaning), 1);
        // QString compares code units, so this text differs from the shown meaning and would slip
        // past the two checks above.
        EXPECT_FALSE(options.contains(QStringLiteral("cafe\u0301")));
        for (const QString &option : options)
            EXPECT_FALSE(option.startsWith(QLatin1String("kanji"))) << option.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(CountsAndPools, QuizOptionsTest,
                         ::testing::Values(QuizCase{3, 0}, QuizCase{4, 0}, QuizCase{3, 2}, QuizCase{4, 2},
                                           QuizCase{3, 50}, QuizCase{4, 50}));

TEST(QuizOptions, ALargePoolDrawsOnlyFromTheDeckAndVaries)
{
    const Card shown = quizCard(QStringLiteral("vocab:shown"), CardKind::vocab, QStringLiteral("caf\u00E9"));
    QRandomGenerator random(11);
    QSet<QString> offered;
    for (int round = 0; round < 50; ++round) {
        for (const QString &option : quizOptions(shown, 4, quizPool(50), random)) {
            // The pool has 25 distinct words for three places, so no fallback word may appear.
            if (option != shown.meaning)
                EXPECT_TRUE(option.startsWith(QLatin1String("word "))) << option.toStdString();
            offered.insert(option);
        }
    }
    // If the pool were cut before shuffling, the same three words would return each round and the
    // set would hold four texts.
    EXPECT_GT(offered.size(), 10);
}

TEST(QuizOptions, AnEmptyDeckFillsUpWithTheFallbackWordsInOrder)
{
    QRandomGenerator random(3);
    const Card sample = passiveSampleCard(QDateTime::currentDateTimeUtc());
    // The expected words are the source texts, which translate() returns when no translator is
    // installed.
    EXPECT_EQ(asSet(quizOptions(sample, 4, {}, random)),
              (QSet<QString>{QStringLiteral("drink"), QStringLiteral("sleep"), QStringLiteral("read"),
                             QStringLiteral("eat")}));
    // "sleep" is now the right answer, so its fallback twin is skipped and "write" moves up.
    const Card sleep = quizCard(QStringLiteral("vocab:1"), CardKind::vocab, QStringLiteral("sleep"));
    EXPECT_EQ(asSet(quizOptions(sleep, 4, {}, random)),
              (QSet<QString>{QStringLiteral("drink"), QStringLiteral("read"), QStringLiteral("write"),
                             QStringLiteral("sleep")}));
}

TEST(QuizOptions, TheCardItselfAndEmptyMeaningsAreNoChoices)
{
    QRandomGenerator random(5);
    const Card shown = quizCard(QStringLiteral("vocab:1"), CardKind::vocab, QStringLiteral("eat"));
    Card twin = shown;
    // The trailing space makes this a different text, as comparison does not trim. Only the equal
    // item key keeps it out.
    twin.meaning = QStringLiteral("eat ");
    const QList<Card> pool{twin, quizCard(QStringLiteral("vocab:2"), CardKind::vocab, QString())};
    const QStringList options = quizOptions(shown, 3, pool, random);
    // Both pool cards are rejected, so the two other places go to the first two fallback words.
    EXPECT_EQ(asSet(options),
              (QSet<QString>{QStringLiteral("drink"), QStringLiteral("sleep"), QStringLiteral("eat")}));
}

TEST(PassiveSampleCard, IsTheOnlyKindOfCardNeverRecorded)
{
    EXPECT_TRUE(isSampleCard(passiveSampleCard(QDateTime::currentDateTimeUtc()).itemKey));
    EXPECT_TRUE(isSampleCard(QStringLiteral("demo:taberu")));
    // "demo" counts at the start of the key only, so a real card whose key contains it is still
    // recorded.
    EXPECT_FALSE(isSampleCard(QStringLiteral("vocab:demo")));
    EXPECT_FALSE(isSampleCard(QString()));
}

} // namespace
