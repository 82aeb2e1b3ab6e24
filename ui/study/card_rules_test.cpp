/*
 * Checks the study rules as plain functions: values go in and the returned text, number or state
 * is compared, with no model or server involved. Most tests walk a table of cases and print the
 * case's name or input on failure, so a new edge case usually needs just one more row. Times are
 * measured from the fixed kStudyNow, which keeps the retrievability cases independent of the
 * clock.
 */
#include "study/card_row_rules.h"
#include "study/card_section_rules.h"
#include "study/report_rules.h"
#include "study/stats_rules.h"

#include "stores/study_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tanviro::study {
namespace {

using testing::kStudyNow;
using testing::studyCard;

TEST(CardRow, IntervalText)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        qint64 reps;
        double stability;
        QString expected;
    };
    // The first row shows that zero reps outrank a stability of 30. 0.4, 0.5 and 2.5 pin the
    // rounding, with halves going up to 1 and 3. The last two rows lie on either side of 2^63,
    // about 9.223e18: 9.3e18 cannot be converted, while 9.2e18 still prints in full.
    const QList<Case> cases{
        {0, 30, "New"},
        {1, 0.4, "Today"},
        {1, 0.5, "1d"},
        {1, 2.5, "3d"},
        {1, 12.4, "12d"},
        {1, 0, "Today"},
        {1, -3, "Today"},
        {1, std::nan(""), "Today"},
        {1, inf, "Today"},
        {1, -inf, "Today"},
        {1, 1e300, "Today"},
        {1, 9.3e18, "Today"},
        {1, 9.2e18, "9200000000000000000d"},
    };
    for (const Case &c : cases) {
        MemoryState memory;
        memory.reps = c.reps;
        memory.stability = c.stability;
        EXPECT_EQ(intervalText(memory), c.expected) << c.reps << " " << c.stability;
    }
}

TEST(CardRow, StatusDotColour)
{
    struct Case
    {
        const char *name;
        qint64 reps;
        double stability;
        std::optional<double> daysSinceReview;
        QString expected;
    };
    // exp(-d / 30) = 0.69 at d = -30 ln 0.69.
    const double dropped = -30 * std::log(0.69);
    // Each row isolates one step of the colour choice. About 11.1 days after a review, stability
    // 30 has decayed to 0.69 and loses to the 0.7 limit. The rows reviewed zero days ago have full
    // retrievability, so 3 and 2.9 show the stability limit alone. A missing review date or a NaN
    // stability counts as low retrievability.
    const QList<Case> cases{
        {"new", 0, 30, 0.0, "navy"},
        {"retrievability 0.69 with stability 30", 1, 30, dropped, "ochre"},
        {"reviewed without a last review", 1, 30, std::nullopt, "ochre"},
        {"stability 3 just reviewed", 1, 3, 0.0, "matcha"},
        {"stability 2.9 just reviewed", 1, 2.9, 0.0, "accent"},
        {"NaN stability: no retrievability", 1, std::nan(""), 0.0, "ochre"},
    };
    for (const Case &c : cases) {
        Card card = studyCard("1");
        card.memory.reps = c.reps;
        card.memory.stability = c.stability;
        // Days become milliseconds before kStudyNow, at 86400000 per day. Without a value the card
        // has reps but no last review.
        card.memory.lastReview =
            c.daysSinceReview ? std::optional(kStudyNow.addMSecs(qint64(-*c.daysSinceReview * 86400000)))
                              : std::nullopt;
        EXPECT_EQ(statusDotColor(card, kStudyNow), c.expected) << c.name;
    }
}

TEST(StudyStats, PillForecastAndGoal)
{
    // The second number is the sum of both arguments, done plus remaining: 2 and 38 give "2/40".
    EXPECT_EQ(progressPill(0, 40), "0/40");
    EXPECT_EQ(progressPill(2, 38), "2/40");
    EXPECT_EQ(progressPill(3, 38), "3/41"); // an again grade keeps its card in the queue

    // Fourteen days with a peak of 10. Heights scale to that peak, so 10 gives 44 and 5 gives 22,
    // while an empty day still gets a bar of 4.
    QList<int> forecast{5, 0, 10};
    forecast.append(QList<int>(11, 0));
    const QList<double> heights = forecastBarHeights(forecast);
    ASSERT_EQ(heights.size(), 14);
    EXPECT_DOUBLE_EQ(heights[0], 22);
    EXPECT_DOUBLE_EQ(heights[1], 4);
    EXPECT_DOUBLE_EQ(heights[2], 44);
    EXPECT_DOUBLE_EQ(heights[13], 4);
    // With no peak to scale by, all bars take the minimum height.
    EXPECT_EQ(forecastBarHeights(QList<int>(14, 0)), QList<double>(14, 4));
    EXPECT_TRUE(forecastBarHeights({}).isEmpty());

    // The text shows the overshoot as it is, but the fraction stops at 1.
    EXPECT_EQ(goalText(25, 20), "25/20");
    EXPECT_DOUBLE_EQ(goalFraction(25, 20), 1);
    EXPECT_DOUBLE_EQ(goalFraction(12, 20), 0.6);
    // A goal of zero must not divide: one review fills the bar, none leaves it empty.
    EXPECT_DOUBLE_EQ(goalFraction(1, 0), 1);
    EXPECT_DOUBLE_EQ(goalFraction(0, 0), 0);
}

TEST(CardSections, SaveTarget)
{
    struct Case
    {
        QString key;
        SaveTarget expected;
    };
    // Only the first colon after the kind splits, so "vocab:a:b" keeps "a:b" as its id. An unknown
    // kind, a missing colon or nothing after the colon falls back to vocab with the entire key,
    // while leading colons are skipped.
    const QList<Case> cases{
        {"grammar:12", {SavedKind::grammar, "12"}}, {"kanji:日", {SavedKind::kanji, "日"}},
        {"vocab:a:b", {SavedKind::vocab, "a:b"}},   {"foo:x", {SavedKind::vocab, "foo:x"}},
        {"vocab", {SavedKind::vocab, "vocab"}},     {"vocab:", {SavedKind::vocab, "vocab:"}},
        {"::kanji:x", {SavedKind::kanji, "x"}},     {"", {SavedKind::vocab, ""}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(saveTarget(c.key), c.expected) << c.key.toStdString();
}

TEST(CardSections, GrammarId)
{
    // A sign is accepted, but a space or full-width digits are not. The two long numbers are the
    // largest qint64 and one more, which overflows to no id. The last row shows that a repeated
    // prefix is removed as well.
    const QList<QPair<QString, std::optional<qint64>>> cases{
        {"grammar:12", 12},
        {"grammar:+12", 12},
        {"grammar:-3", -3},
        {"grammar:abc", std::nullopt},
        {"grammar:", std::nullopt},
        {"grammar: 12", std::nullopt},
        {"grammar:１２", std::nullopt},
        {"grammar:9223372036854775807", std::numeric_limits<qint64>::max()},
        {"grammar:9223372036854775808", std::nullopt},
        {"grammar:grammar:5", 5},
    };
    for (const auto &[key, expected] : cases)
        EXPECT_EQ(grammarId(key), expected) << key.toStdString();
}

TEST(CardSections, VerbTagsAndLabels)
{
    struct Case
    {
        const char *name;
        CardKind kind;
        std::optional<QStringList> pos;
        bool expected;
    };
    // The kind and the tag must both fit: v1 on a kanji or grammar card is refused, and so is an
    // upper-case V1 on a vocabulary card.
    const QList<Case> cases{
        {"v5k", CardKind::vocab, QStringList{"n", "v5k"}, true},
        {"upper-case V1", CardKind::vocab, QStringList{"V1"}, false},
        {"no verb tag", CardKind::vocab, QStringList{"n", "adj-i"}, false},
        {"no pos", CardKind::vocab, std::nullopt, false},
        {"kanji card", CardKind::kanji, QStringList{"v1"}, false},
        {"grammar card", CardKind::grammar, QStringList{"v1"}, false},
    };
    for (const Case &c : cases) {
        Card card = studyCard("1");
        card.kind = c.kind;
        card.pos = c.pos;
        EXPECT_EQ(hasVerbTag(card), c.expected) << c.name;
    }
    EXPECT_EQ(conjugationLabel("masendeshita"), "ませんでした");
    EXPECT_EQ(conjugationLabel("imperative"), "命令");
    // A form without a Japanese label comes back under its own name.
    EXPECT_EQ(conjugationLabel("desiderative"), "desiderative");
}

TEST(CardSections, ClozeOptionsAndStates)
{
    GrammarSenseExampleDTO example;
    example.clozeSentence = "私は学生＿＿";
    example.clozeAnswer = "です";
    // Four distractors, one equal to the answer. The fourth, でした, is cut off, and the duplicate です
    // stays as button 2.
    example.clozeDistractors = {"だ", "です", "ます", "でした"};
    const QStringList options = clozeOptions(example);
    EXPECT_EQ(options, (QStringList{"です", "だ", "です", "ます"}));
    EXPECT_TRUE(hasCloze(example));

    // Collects the state of each button for one pick, so that a full row can be compared at once.
    auto states = [&](std::optional<int> picked) {
        QStringList out;
        for (int i = 0; i < options.size(); ++i)
            out.append(clozeStateName(clozeState(options, i, example.clozeAnswer, picked)));
        return out;
    };
    EXPECT_EQ(states(std::nullopt), (QStringList{"neutral", "neutral", "neutral", "neutral"}));
    // Button 2 has the same text as the answer, so it is "right" after any pick, even though
    // button 0 was the one pressed.
    EXPECT_EQ(states(0), (QStringList{"right", "other", "right", "other"}));
    EXPECT_EQ(states(1), (QStringList{"right", "wrongPick", "right", "other"}));
    EXPECT_EQ(states(3), (QStringList{"right", "other", "right", "wrongPick"}));

    GrammarSenseExampleDTO bare;
    bare.clozeSentence = "x";
    bare.clozeAnswer = "y";
    EXPECT_EQ(clozeOptions(bare), QStringList{"y"});
    // An answer without a sentence is not enough for a cloze.
    bare.clozeSentence.clear();
    EXPECT_FALSE(hasCloze(bare));
}

TEST(CardSections, KanjiPairsAndStructure)
{
    KanjiDTO other;
    other.ch = "曰";
    KanjiDTO first;
    first.ch = "日";
    first.strokes = 4;
    KanjiDTO second = first;
    second.strokes = 5;
    // Two records match 日, with 4 and 5 strokes; the earlier one must win over the later, and 曰
    // must be passed over.
    EXPECT_EQ(exactKanji({other, first, second}, "日")->strokes, 4);
    EXPECT_FALSE(exactKanji({other}, "日"));
    EXPECT_EQ(onReadingsText({"ニチ", "ジツ"}), "On: ニチ・ジツ");
    EXPECT_EQ(kunReadingsText({}), "");

    WordPairDTO pair;
    // Absent and empty particles differ. Two empty ones give no text, one empty beside を gives "(
    // ↔ を)", and an absent one suppresses the text whatever the other holds.
    EXPECT_EQ(pairParticles(pair), "");
    pair.particleTarget = "";
    pair.particlePartner = "";
    EXPECT_EQ(pairParticles(pair), "");
    pair.particlePartner = "を";
    EXPECT_EQ(pairParticles(pair), "( \u2194 を)");
    pair.particleTarget.reset();
    EXPECT_EQ(pairParticles(pair), "");

    // Only the last of the six has a formula, so the search must run through the entire list.
    std::vector<GrammarSenseExampleDTO> examples(6);
    EXPECT_EQ(structureFormula(examples), "");
    examples[5].formula = "V-て + いる";
    EXPECT_EQ(structureFormula(examples), "V-て + いる");
}

TEST(ContentReport, Arguments)
{
    Card kanji = studyCard("1");
    kanji.itemKey = "kanji:日";
    kanji.kind = CardKind::kanji;
    Card grammar = studyCard("1");
    grammar.itemKey = "grammar:12";
    grammar.kind = CardKind::grammar;
    struct Case
    {
        const char *name;
        Card card;
        QString note;
        std::optional<QString> email;
        ReportArgs expected;
    };
    // A note of nothing but white space is sent as no note, and other notes lose their outer white
    // space. An empty e-mail counts as none, the same as being signed out.
    const QList<Case> cases{
        {"blank note, signed out",
         studyCard("7"),
         " \n\t ",
         std::nullopt,
         {"vocab", "vocab:7", "typo", std::nullopt, std::nullopt}},
        {"note trimmed, signed in",
         kanji,
         "\n wrong stroke count \n",
         QStringLiteral("an@example.com"),
         {"kanji", "kanji:日", "typo", QStringLiteral("wrong stroke count"),
          QStringLiteral("an@example.com")}},
        {"grammar, empty e-mail",
         grammar,
         "x",
         QString(),
         {"grammar", "grammar:12", "typo", QStringLiteral("x"), std::nullopt}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(reportArgs(c.card, "typo", c.note, c.email), c.expected) << c.name;
    EXPECT_EQ(reportIssues().first().first, "wrong_meaning");
    EXPECT_EQ(reportIssues().size(), 4);
}

} // namespace
} // namespace tanviro::study
