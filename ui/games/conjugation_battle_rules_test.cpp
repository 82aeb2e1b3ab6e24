/*
 * Checks the battle's rules without a model or a network: which words become verbs, how groups are
 * captioned, how rounds are dealt and what a blow costs. The first test conjugates through the
 * real core library; the dealing tests use hand-made verbs, so that the number of forms and their
 * texts are known exactly. Generators have fixed seeds, which makes each run draw the same rounds.
 */
#include "games/conjugation_battle_rules.h"
#include "games/timed_game_rules.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace tanviro;
using namespace tanviro::games;

namespace {

// A verb with the given forms: name → text.
BattleVerb battleVerb(const QString &expression, const QList<std::pair<QString, QString>> &forms)
{
    // Reading and meaning stay empty and the group is fixed, because dealing only copies them into
    // the round; the choice of form and options depends on the expression and the forms alone.
    BattleVerb verb{expression, QString(), QString(), QStringLiteral("godan"), {}};
    for (const auto &[name, text] : forms)
        verb.forms.insert(name, ConjugatedForm{name, text, QString()});
    return verb;
}

// Comparing the size of a set with the size of the list shows up a duplicate: two equal options
// would leave three entries in the set.
void expectFourDistinct(const BattleRound &round)
{
    ASSERT_EQ(round.options.size(), 4);
    EXPECT_EQ(QSet<QString>(round.options.begin(), round.options.end()).size(), 4);
    EXPECT_TRUE(round.options.contains(round.answer));
}

TEST(ConjugationBattleRules, VerbsAreConjugatedByTheLibraryInInputOrder)
{
    const auto candidate = [](const char *expression, const char *reading, std::optional<QStringList> pos) {
        return BattleCandidate{QString::fromUtf8(expression), QString::fromUtf8(reading), QStringLiteral("m"),
                               std::move(pos)};
    };
    // Nine words, of which 本 has no tags at all and 山 only a noun tag; both must drop out. 食べる
    // stands in the list twice to show that duplicates are kept, which leaves seven verbs.
    const QList<BattleCandidate> candidates{
        candidate("食べる", "たべる", QStringList{"v1"}),
        candidate("書く", "かく", QStringList{"v5k"}),
        candidate("本", "ほん", std::nullopt),
        candidate("勉強", "べんきょう", QStringList{"n", "vs"}),
        candidate("山", "やま", QStringList{"n"}),
        candidate("来る", "くる", QStringList{"vk"}),
        candidate("行く", "いく", QStringList{"v5k-s"}),
        candidate("ある", "ある", QStringList{"v5r-i"}),
        candidate("食べる", "たべる", QStringList{"v1"}),
    };
    const QList<BattleVerb> verbs = buildVerbs(candidates);
    QStringList seen;
    for (const BattleVerb &verb : verbs)
        seen.append(verb.expression + QLatin1Char(':') + verb.group);
    EXPECT_EQ(seen, (QStringList{"食べる:ichidan", "書く:godan", "勉強:suru", "来る:kuru", "行く:iku",
                                 "ある:aru", "食べる:ichidan"}));
    ASSERT_FALSE(verbs.isEmpty());
    // One conjugated text is compared too, so that the test also notices forms stored under the
    // wrong name.
    EXPECT_EQ(verbs.first().forms.value(QStringLiteral("te")).expression, QStringLiteral("食べて"));
}

TEST(ConjugationBattleRules, GroupCaptions)
{
    EXPECT_EQ(groupLabel(QStringLiteral("ichidan")), "Group 2 verbs (ichidan)");
    EXPECT_EQ(groupLabel(QStringLiteral("godan")), "Group 1 verbs (godan)");
    EXPECT_EQ(groupLabel(QStringLiteral("suru")), "する (group 3)");
    EXPECT_EQ(groupLabel(QStringLiteral("kuru")), "来る (group 3)");
    EXPECT_EQ(groupLabel(QStringLiteral("aru")), "ある (special)");
    EXPECT_EQ(groupLabel(QStringLiteral("iku")), "行く (exception)");
    // Groups are matched exactly: the capital letter and the trailing space keep this one from
    // being read as "godan", and it comes back unchanged.
    EXPECT_EQ(groupLabel(QStringLiteral("Godan ")), "Godan ");
}

// Covers both ends of the filling step in deal(): a verb with enough real forms to need no made-up
// texts, and one whose wrong options are all made up.
TEST(ConjugationBattleRules, MadeUpOptionsComeInOnlyForVerbsWithFewOtherForms)
{
    QRandomGenerator random(3);
    // Six other texts: nothing is made up.
    const BattleVerb rich = battleVerb(QStringLiteral("書く"), {{"te", "書いて"},
                                                                {"ta", "書いた"},
                                                                {"nai", "書かない"},
                                                                {"masu", "書きます"},
                                                                {"masen", "書きません"},
                                                                {"mashita", "書きました"},
                                                                {"imperative", "書け"}});
    // These are the texts deal() would build from the stem 書. Only te, ta and nai of the forms
    // above can be asked, so whichever is the answer, six others remain and the filling loop stops
    // before its first addition.
    const QStringList madeUp{"書て", "書ない", "書った", "書れる"};
    // Form and options are drawn at random, so a single round could miss a made-up text in the
    // pool; thirty make that unlikely.
    for (int n = 0; n < 30; ++n) {
        int index = 0;
        const auto round = deal({rich}, index, random);
        ASSERT_TRUE(round);
        expectFourDistinct(*round);
        for (const QString &text : madeUp)
            EXPECT_FALSE(round->options.contains(text)) << text.toStdString();
    }

    // A one-character verb with one form: the made-up texts are the endings alone,
    // and the one equal to the answer is dropped.
    const BattleVerb single = battleVerb(QStringLiteral("出"), {{"te", "て"}});
    // The pool starts empty, gets all four endings and loses て as the answer. Exactly three texts
    // remain and all are used, so the set of options is the same in each round.
    for (int n = 0; n < 10; ++n) {
        int index = 0;
        const auto round = deal({single}, index, random);
        ASSERT_TRUE(round);
        expectFourDistinct(*round);
        EXPECT_EQ(round->answer, "て");
        QStringList options = round->options;
        // Both lists are sorted because the order of the options is random.
        options.sort();
        QStringList expected{"て", "ない", "った", "れる"};
        expected.sort();
        EXPECT_EQ(options, expected);
    }
}

TEST(ConjugationBattleRules, DealingWalksTheListInOrderAndStopsWhenNothingCanBeAsked)
{
    QRandomGenerator random(5);
    // Each verb has a single asked form, so the random draw has no choice to make and only the
    // walk through the list is tested.
    const QList<BattleVerb> three{battleVerb(QStringLiteral("a"), {{"te", "aて"}}),
                                  battleVerb(QStringLiteral("b"), {{"ta", "bた"}}),
                                  battleVerb(QStringLiteral("c"), {{"nai", "cない"}})};
    int index = 0;
    QStringList asked;
    for (int n = 0; n < 4; ++n)
        asked.append(deal(three, index, random)->verb.expression);
    // The fourth round wraps to the first verb, while the position itself goes on to 4 and is not
    // set back.
    EXPECT_EQ(asked, (QStringList{"a", "b", "c", "a"}));
    EXPECT_EQ(index, 4);

    // A verb without an asked form is passed over.
    const QList<BattleVerb> mixed{battleVerb(QStringLiteral("p"), {{"masu", "pます"}}), three.at(1)};
    index = 0;
    // The walk starts at "p", which has only a polite form, and goes on to "b" within the same
    // call. Both count as looked at, hence position 2.
    EXPECT_EQ(deal(mixed, index, random)->verb.expression, "b");
    EXPECT_EQ(index, 2);

    // Only polite forms, or no verbs: no round, and no endless walk.
    const QList<BattleVerb> polite{battleVerb(QStringLiteral("p"), {{"masu", "pます"}}),
                                   battleVerb(QStringLiteral("q"), {{"masen", "qません"}})};
    // Both verbs are looked at once and the walk ends. The empty list then starts from the
    // position this leaves behind, which must not matter.
    index = 0;
    EXPECT_FALSE(deal(polite, index, random));
    EXPECT_FALSE(deal({}, index, random));
}

// Repeats the sums of a battle without a miss: 12 - 38 is held at 0 by the max, as the rule itself
// does not limit the damage, and 120 + 140 + 160 + 180 makes 600.
TEST(ConjugationBattleRules, BossDamageRisesFromTheThirdRightAnswer)
{
    int boss = 100;
    int score = 0;
    QList<int> hp;
    for (int combo = 1; combo <= 4; ++combo) {
        boss = std::max(0, boss - bossDamage(combo));
        score += comboPoints(combo);
        hp.append(boss);
    }
    EXPECT_EQ(hp, (QList<int>{75, 50, 12, 0}));
    EXPECT_EQ(score, 600);
}

} // namespace
