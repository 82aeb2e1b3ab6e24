/*
 * Checks the study rules as plain functions, from input to result, without a session or a store.
 * Most tests walk a local table whose rows sit on both sides of a rule's limits, and add part of
 * the case to the failure message so that the broken row can be found. The speech test instead
 * changes one card step by step, so the order of its lines matters. Nothing is shared between
 * tests.
 */
#include "study/study_rules.h"

#include <gtest/gtest.h>

using namespace tanviro;
using namespace tanviro::study;

namespace {

TEST(StudyRules, SwipeGrades)
{
    // Rows at exactly 90 grade nothing while 91 does, and the even diagonals at 95 take the
    // sideways grade. The last two rows are long enough to grade but the card is hidden.
    const struct
    {
        double dx, dy;
        bool revealed;
        std::optional<Rating> grade;
    } cases[] = {
        {91, 0, true, Rating::easy},    {-91, 0, true, Rating::again}, {0, 91, true, Rating::good},
        {0, -91, true, Rating::hard},   {90, 0, true, std::nullopt},   {0, 90, true, std::nullopt},
        {-90, -90, true, std::nullopt}, {95, 95, true, Rating::easy},  {-95, 95, true, Rating::again},
        {95, -95, true, Rating::easy},  {40, 120, true, Rating::good}, {120, 0, false, std::nullopt},
        {0, -120, false, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dx << "," << c.dy << " revealed " << c.revealed);
        EXPECT_EQ(swipeGrade(c.dx, c.dy, c.revealed), c.grade);
    }
}

TEST(StudyRules, FlippedBetweenNinetyAndTwoSeventyExclusive)
{
    // 90 and 270 are the excluded ends, and 540 checks that a full turn is taken off before
    // comparing.
    const std::pair<double, bool> cases[] = {{0, false},    {90, false},  {90.5, true}, {180, true},
                                             {269.9, true}, {270, false}, {360, false}, {540, true}};
    for (const auto &[angle, flipped] : cases)
        EXPECT_EQ(isFlipped(angle), flipped) << angle;
}

TEST(StudyRules, AutoPlayLimitCountsUserPerceivedCharacters)
{
    // The floor ends between 33 characters (4470 ms, raised) and 34 (4560 ms). The two texts of
    // 200 and 5 count as 205, giving 19950, and 206 is the first count to be capped.
    const struct
    {
        QStringList texts;
        qint64 ms;
    } cases[] = {
        {{}, 4500},
        {{QString()}, 4500},
        {{QString(33, QChar(u'あ'))}, 4500},
        {{QString(34, QChar(u'あ'))}, 4560},
        {{QString(200, QChar(u'あ')), QString(5, QChar(u'い'))}, 19950}, // joined without separator
        {{QString(206, QChar(u'あ'))}, 20000},
        {{QString(1000, QChar(u'あ'))}, 20000},
    };
    // The size in the message counts UTF-16 units and the added separators, so it can differ from
    // the count behind the limit.
    for (const auto &c : cases)
        EXPECT_EQ(autoPlayLimit(c.texts).count(), c.ms) << c.texts.join('|').size();

    // 34 letters each carrying a combining mark are 34 characters, not 68
    // UTF-16 units; 34 surrogate pairs are 34 characters too.
    QString marked, astral;
    // Each string ends up with 68 UTF-16 units; counting those would give 7620 ms instead of 4560.
    for (int i = 0; i < 34; ++i) {
        marked += QStringLiteral("e\u0301");
        astral += QStringLiteral("\U0002000B");
    }
    EXPECT_EQ(autoPlayLimit({marked}).count(), 4560);
    EXPECT_EQ(autoPlayLimit({astral}).count(), 4560);
}

TEST(StudyRules, Accuracy)
{
    using enum Rating;
    // Hard counts as remembered, so one hard grade makes 100%. An empty list is the one case where
    // number and label part: 0 against a dash.
    const struct
    {
        QList<Rating> ratings;
        int percent;
        QString label;
    } cases[] = {
        {{again, again, good}, 33, "33%"},
        {{again, again, again, again, again, again, again, good}, 13, "13%"}, // 12.5 rounds up
        {{again, good}, 50, "50%"},
        {{hard}, 100, "100%"},
        {{}, 0, QStringLiteral("\u2014")},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(accuracy(c.ratings), c.percent) << c.ratings.size();
        EXPECT_EQ(accuracyLabel(c.ratings), c.label) << c.ratings.size();
    }
}

TEST(StudyRules, QuizRowStates)
{
    const QString meaning = QStringLiteral("caf\u00E9");
    // The two spellings differ under QString's own equality, so a plain comparison would turn the
    // row that picks this one into pickedWrong.
    const QString decomposed = QStringLiteral("cafe\u0301"); // the same text, not yet composed
    const struct
    {
        int index;
        QString option;
        std::optional<int> picked;
        QuizRowState state;
    } cases[] = {
        {0, meaning, std::nullopt, QuizRowState::neutral},
        {1, "tea", std::nullopt, QuizRowState::neutral},
        {0, meaning, 0, QuizRowState::pickedRight},
        {0, decomposed, 0, QuizRowState::pickedRight},
        {1, "tea", 1, QuizRowState::pickedWrong},
        {0, meaning, 1, QuizRowState::correct},
        {2, "milk", 1, QuizRowState::missed},
    };
    for (const auto &c : cases)
        EXPECT_EQ(quizRowState(c.index, c.option, c.picked, meaning), c.state)
            << c.index << " " << c.option.toStdString();
}

TEST(StudyRules, SpeechTexts)
{
    Card card;
    card.expression = QStringLiteral("コーヒー・カップ");
    card.reading = QStringLiteral("コーヒー・カップ");
    card.exampleJa = QStringLiteral("カップを洗う。");
    // Only the middle dot becomes a space; the long vowel marks stay.
    EXPECT_EQ(cardSpeechTexts(card), (QStringList{QStringLiteral("コーヒー カップ"), *card.exampleJa}));
    // The listen button speaks the reading as it stands.
    EXPECT_EQ(listenText(card), card.reading);

    card.reading.clear();       // spoken by its expression
    // This leaves the optional set but holding an empty text, while the reset further down leaves
    // it unset; both must add no second text.
    card.exampleJa = QString(); // an empty example is left out
    EXPECT_EQ(cardSpeechTexts(card), QStringList{QStringLiteral("コーヒー カップ")});
    EXPECT_EQ(listenText(card), card.expression);
    card.exampleJa.reset();
    EXPECT_EQ(cardSpeechTexts(card).size(), 1);
}

TEST(StudyRules, HeadingsAndCounter)
{
    EXPECT_EQ(sessionTitle(std::nullopt, "N5", CardKind::kanji), QStringLiteral("JLPT N5 \u2022 Kanji"));
    EXPECT_EQ(sessionTitle(std::nullopt, "N3", CardKind::grammar), QStringLiteral("JLPT N3 \u2022 Grammar"));
    EXPECT_EQ(sessionTitle(std::nullopt, "N5", std::nullopt), QStringLiteral("JLPT N5 \u2022 Vocabulary"));
    EXPECT_EQ(lessonTitle(12, "N4"), QStringLiteral("Lesson 12 \u00B7 N4"));
    // With a lesson title, the N5 and the kanji passed beside it are ignored.
    EXPECT_EQ(sessionTitle(lessonTitle(12, "N4"), "N5", CardKind::kanji),
              QStringLiteral("Lesson 12 \u00B7 N4"));
    EXPECT_EQ(counterText(3, 17), "3/20 cards");
    EXPECT_EQ(counterText(0, 0), "0/0 cards");
}

} // namespace
