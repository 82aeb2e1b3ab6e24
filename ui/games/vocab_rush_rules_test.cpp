/*
 * Checks how words become rounds and when a game goes on, using small word lists and seeded
 * generators. The lists are mostly so short that the distractors are forced, which lets the tests
 * state exact results although the order is random.
 */
#include "games/vocab_rush_rules.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace tanviro;
using namespace tanviro::games;

namespace {

// Numbers the expressions and readings by position, so that just the meanings decide which rounds
// arise.
QList<RushWord> rushWords(const QStringList &meanings)
{
    QList<RushWord> words;
    for (int n = 0; n < meanings.size(); ++n)
        words.append({QStringLiteral("語%1").arg(n), QStringLiteral("ご%1").arg(n), meanings.at(n)});
    return words;
}

TEST(VocabRushRules, RoundsTakeOneWordPerMeaningAndThreeOthersAsDistractors)
{
    QRandomGenerator random(7);
    const QStringList meanings{QStringLiteral("eat"), QStringLiteral("drink"), QStringLiteral("sleep"),
                               QStringLiteral("walk")};
    const QList<RushItem> rounds = buildRounds(rushWords(meanings), random);
    ASSERT_EQ(rounds.size(), 4);
    QSet<QString> answers;
    for (const RushItem &round : rounds) {
        answers.insert(round.answer);
        // With four meanings, the three left after the answer must all be distractors; sorting
        // both lists takes the shuffle out of the comparison.
        QStringList others = meanings;
        others.removeOne(round.answer);
        QStringList distractors = round.distractors;
        distractors.sort();
        others.sort();
        EXPECT_EQ(distractors, others) << round.answer.toStdString();
    }
    EXPECT_EQ(answers.size(), 4);

    EXPECT_TRUE(buildRounds(rushWords(meanings.mid(0, 3)), random).isEmpty()) << "three words give no round";
}

TEST(VocabRushRules, MeaningsAreTrimmedAndUsedOnceWhateverTheirCase)
{
    // A blank meaning gives no round of its own but still counts as an option for the others. In
    // the last case this is why "eat", "drink" and "sleep" each reach three distractors and yield
    // three rounds.
    const struct
    {
        const char *name;
        QStringList meanings;
        int rounds;
    } cases[] = {
        // "Eat" and " eat " share one round; the four others still get theirs.
        {"case and spaces", {"Eat", " eat ", "drink", "sleep", "walk"}, 4},
        {"tabs only", {"\t\t", "eat", "drink", "sleep", "walk"}, 4},
        {"blank", {"", "eat", "drink", "sleep"}, 3},
    };
    for (const auto &c : cases) {
        QRandomGenerator random(11);
        const QList<RushItem> rounds = buildRounds(rushWords(c.meanings), random);
        EXPECT_EQ(rounds.size(), c.rounds) << c.name;
        for (const RushItem &round : rounds) {
            EXPECT_EQ(round.answer, round.answer.trimmed()) << c.name;
            EXPECT_FALSE(round.answer.isEmpty()) << c.name;
            EXPECT_EQ(round.distractors.size(), 3) << c.name;
        }
    }
}

TEST(VocabRushRules, ACaseVariantMayBeADistractorAndDistractorsStayUntrimmed)
{
    // "Eat" is the answer for one of the first two; the other is only a distractor.
    const QList<RushWord> words = rushWords(
        {QStringLiteral("Eat"), QStringLiteral("eat"), QStringLiteral(" drink "), QStringLiteral("sleep")});
    bool sawVariant = false;
    // Which spelling of "eat" comes first depends on the shuffle, so several seeds are tried.
    for (quint32 seed = 1; seed <= 20; ++seed) {
        QRandomGenerator random(seed);
        for (const RushItem &round : buildRounds(words, random)) {
            if (round.answer.compare(QLatin1String("eat"), Qt::CaseInsensitive) == 0) {
                sawVariant = true;
                EXPECT_EQ(round.distractors.size(), 3);
                // The answer leaves exactly three other texts, so the padded one has to be among
                // them, with its spaces kept.
                EXPECT_TRUE(round.distractors.contains(QStringLiteral(" drink ")));
                EXPECT_FALSE(round.distractors.contains(round.answer));
            }
        }
    }
    // Without this, the test would pass even if no round about eating had been built.
    EXPECT_TRUE(sawVariant);
}

TEST(VocabRushRules, TheGameGoesOnWhileLivesAndRoundsRemain)
{
    // The cases in turn: a life and a round left, no lives, and the last of five rounds with lives
    // to spare.
    EXPECT_TRUE(rushContinues(1, 0, 2));
    EXPECT_FALSE(rushContinues(0, 0, 5));
    EXPECT_FALSE(rushContinues(3, 4, 5));
}

} // namespace
