/*
 * Checks the karuta scoring, dealing and card-building rules without a model. The dealing tests
 * pass one pool through repeated calls, because dealTable() and removeGrabbed() change it in place
 * and the next deal depends on what they left. Random generators have fixed seeds, so each run
 * sees the same orders.
 */
#include "games/karuta_rules.h"

#include <gtest/gtest.h>

using namespace tanviro;
using namespace tanviro::games;

namespace {

// Numbers start at 1 and each card differs from the others, so removing one never takes a second
// with it.
QList<Tatami> karutaCards(int count)
{
    QList<Tatami> cards;
    for (int i = 1; i <= count; ++i)
        cards.append(Tatami{QStringLiteral("v%1").arg(i), QStringLiteral("語%1").arg(i), QString(),
                            QStringLiteral("m%1").arg(i), std::nullopt});
    return cards;
}

QStringList keysOf(const QList<Tatami> &cards)
{
    QStringList keys;
    for (const Tatami &card : cards)
        keys.append(card.key);
    return keys;
}

TEST(KarutaRules, PointsGrowWithTheStreakAndARunSumsToTenNPlusNTimesNMinusOne)
{
    EXPECT_EQ(karutaPoints(0), 10);
    EXPECT_EQ(karutaPoints(1), 12);
    EXPECT_EQ(karutaPoints(2), 14);
    for (int n : {1, 2, 5, 37}) {
        int total = 0;
        for (int streak = 0; streak < n; ++streak)
            total += karutaPoints(streak);
        // The streak part is 2 × (0 + ... + n-1) = n × (n-1); for n = 5 the total is 50 + 20 = 70.
        EXPECT_EQ(total, 10 * n + n * (n - 1)) << n;
    }
}

TEST(KarutaRules, ALargePoolKeepsItsOrderAndARightGrabClosesUpWithTheNextCardAtTheEnd)
{
    QRandomGenerator random(7);
    QList<Tatami> pool = karutaCards(8);
    const QStringList first = keysOf(dealTable(pool, random));
    EXPECT_EQ(first, (QStringList{"v1", "v2", "v3", "v4", "v5", "v6"}));
    // A miss: the same six in the same places.
    EXPECT_EQ(keysOf(dealTable(pool, random)), first);
    // Place 2 holds v3. Seven cards remain, still enough to avoid a shuffle, so v4 to v6 move up
    // and v7 fills the last place.
    removeGrabbed(pool, pool.at(2));
    EXPECT_EQ(keysOf(dealTable(pool, random)), (QStringList{"v1", "v2", "v4", "v5", "v6", "v7"}));
}

TEST(KarutaRules, FourOrFiveCardsAreDealtWholeInAFreshOrder)
{
    for (int count : {4, 5}) {
        QRandomGenerator random(11);
        QList<Tatami> pool = karutaCards(count);
        QSet<QString> orders;
        for (int round = 0; round < 12; ++round) {
            const QStringList table = keysOf(dealTable(pool, random));
            ASSERT_EQ(table.size(), count);
            // A set as large as the table shows that no card was dealt twice.
            EXPECT_EQ(QSet<QString>(table.begin(), table.end()).size(), count);
            orders.insert(table.join(QLatin1Char(',')));
        }
        // Twelve deals must give at least two different orders, which shows that small pools are
        // shuffled again between rounds.
        EXPECT_GT(orders.size(), 1) << count;
    }
}

TEST(KarutaRules, CardsFromWordsAndLessonsWithTheirFallbacks)
{
    VocabDTO word;
    word.id = 42;
    word.expression = QStringLiteral("かさ");
    word.reading = QStringLiteral("かさ");
    word.glossEn = {QStringLiteral("umbrella")};
    word.imageUrls = QStringList{QStringLiteral("img/kasa.png"), QStringLiteral("img/other.png")};
    VocabDTO bare;
    bare.id = 7;
    bare.expression = QStringLiteral("何");
    // An image list that is present but empty, unlike one that is not set at all.
    bare.imageUrls = QStringList{};
    const QList<Tatami> words = wordTatami({word, bare}, QStringLiteral("en"));
    ASSERT_EQ(words.size(), 2);
    EXPECT_EQ(words[0], (Tatami{"v42", "かさ", "かさ", "umbrella", QStringLiteral("img/kasa.png")}));
    EXPECT_EQ(words[1].meaning, "?");
    EXPECT_EQ(words[1].imagePath, std::nullopt);

    Card vocab;
    vocab.itemKey = QStringLiteral("vocab:1");
    vocab.expression = QStringLiteral("ca\u0301"); // decomposed
    vocab.meaning = QString();
    // Copied from the vocabulary card, whose kind was left at its default; the test expects that
    // default to count as vocabulary.
    Card kanji = vocab;
    kanji.itemKey = QStringLiteral("kanji:日");
    kanji.kind = CardKind::kanji;
    const QList<Tatami> lesson = lessonTatami({vocab, kanji, vocab});
    ASSERT_EQ(lesson.size(), 2) << "only vocabulary, repeats kept";
    // The word was entered as a letter plus a combining accent and comes out as the single
    // composed character.
    EXPECT_EQ(lesson[0].meaning, "?");
    // Canonically equal texts make equal cards.
    EXPECT_EQ(lesson[0].text, QStringLiteral("c\u00e1"));
    EXPECT_EQ(lesson[0], lesson[1]);
}

} // namespace
