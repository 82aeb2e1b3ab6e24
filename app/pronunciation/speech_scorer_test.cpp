/*
 * Pins the numbers, grades and tips of the speech scorer with worked attempts. Most tests run
 * evaluate on a target and a transcript and check the result, and the guide tests pass such a
 * result, or one filled in by hand, to correctionGuide. Expected messages are the English source
 * strings, so the tests rely on no translation being active. Changing a weight, threshold or rule
 * order in the scorer shows up here as a changed number or list.
 */
#include "speech_scorer.h"

#include <gtest/gtest.h>

using namespace tanviro;
using Grade = SpeechEvaluationResult::Grade;
using Status = MoraScore::Status;
using TipKind = SpeechScorer::CorrectionTip::Kind;

// Each row fixes all four partial scores as well as the overall one, so a changed weight can be
// traced to the score it affects.
TEST(SpeechScorerTest, ScoresTheReferenceAttempts)
{
    // The second row shows the voice factor: level 0.1 gives 0.4, so mora is 100 * 0.91 = 91,
    // rhythm 4 + 90 = 94, fluency 96.4 rounded to 96 and overall 96.25 rounded to 96.
    const struct
    {
        QString target, heard;
        std::optional<double> rms;
        int phonetic, mora, rhythm, fluency, overall;
        Grade grade;
    } cases[] = {
        {"がっこう", "がっこう", {}, 100, 100, 100, 100, 100, Grade::s},
        {"がっこう", "がっこう", 0.1, 100, 91, 94, 96, 96, Grade::s},
        {"がっこう", "がこう", 0.3, 75, 62, 78, 73, 72, Grade::b},
        {"がっこう", "学校", 0.3, 0, 40, 55, 25, 22, Grade::d},
        {"がっこう", "", 0.0, 0, 40, 0, 8, 11, Grade::d},
        {"ありがとう", "ありがと", 0.2, 80, 81, 80, 80, 80, Grade::a},
        // Spaces and the middle dot are removed, U+3000 included.
        {"がっこう", "が っ\u3000こ・う", {}, 100, 100, 100, 100, 100, Grade::s},
    };
    for (const auto &c : cases) {
        // Names the failing row by its transcript. The first two rows share one and are told apart
        // only by the expected values.
        SCOPED_TRACE(c.heard.toStdString());
        const SpeechEvaluationResult r = SpeechScorer::evaluate(c.target, c.heard, c.rms);
        EXPECT_EQ(r.phoneticScore, c.phonetic);
        EXPECT_EQ(r.moraAccuracyScore, c.mora);
        EXPECT_EQ(r.rhythmScore, c.rhythm);
        EXPECT_EQ(r.fluencyScore, c.fluency);
        EXPECT_EQ(r.overallScore, c.overall);
        EXPECT_EQ(r.grade, c.grade);
    }
}

// With the っ dropped, the later morae are compared one place off: こ meets っ, う meets こ, and the
// last う has no partner.
TEST(SpeechScorerTest, BreaksTheAttemptDownByMora)
{
    const SpeechEvaluationResult r = SpeechScorer::evaluate("がっこう", "がこう", 0.3);
    // An assertion rather than an expectation, because the loop below indexes four rows.
    ASSERT_EQ(r.moraBreakdown.size(), 4);
    const struct
    {
        QString mora, expected;
        int accuracy;
        Status status;
        bool missing;
    } rows[] = {
        {"が", "が", 100, Status::perfect, false},
        {"こ", "っ", 65, Status::warning, false},
        {"う", "こ", 65, Status::warning, false},
        {"う", "う", 20, Status::error, true},
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(r.moraBreakdown[i].mora, rows[i].mora);
        EXPECT_EQ(r.moraBreakdown[i].expected, rows[i].expected);
        EXPECT_EQ(r.moraBreakdown[i].accuracy, rows[i].accuracy);
        EXPECT_EQ(r.moraBreakdown[i].status, rows[i].status);
        EXPECT_EQ(r.moraBreakdown[i].missingOrSwallowed, rows[i].missing);
    }
    EXPECT_EQ(r.moraBreakdown[1].feedback, "Sound [こ] close to [っ]");
    EXPECT_EQ(r.moraBreakdown[3].feedback, "Missing or swallowed sound [う]");
    // 0.3 * 4 is 1.2, which is capped at 1.0.
    EXPECT_EQ(r.voiceLevel, 1.0);

    // A measured level of zero must be reported as 0.0, while an absent level leaves the field
    // empty.
    const SpeechEvaluationResult none = SpeechScorer::evaluate("がっこう", "", 0.0);
    EXPECT_EQ(none.transcript, "(No audio captured)");
    EXPECT_EQ(none.voiceLevel, 0.0);
    EXPECT_FALSE(SpeechScorer::evaluate("がっこう", "がっこう", std::nullopt).voiceLevel);
}

TEST(SpeechScorerTest, TwoCharacterMoraeAndKatakana)
{
    // きょ heard as き is one edit away; heard as こ it is two.
    const SpeechEvaluationResult near = SpeechScorer::evaluate("きょう", "きう", {});
    // The breakdown pairs the whole mora きょ with き, so the missing ょ is a single edit.
    EXPECT_EQ(near.moraBreakdown[0].status, Status::warning);
    EXPECT_EQ(near.moraBreakdown[0].accuracy, 65);
    const SpeechEvaluationResult off = SpeechScorer::evaluate("きょう", "こう", {});
    EXPECT_EQ(off.moraBreakdown[0].status, Status::error);
    EXPECT_EQ(off.moraBreakdown[0].accuracy, 30);
    EXPECT_EQ(off.moraBreakdown[0].feedback, "Pronounced off as [こ]");

    // Katakana is not folded: every character differs.
    const SpeechEvaluationResult katakana = SpeechScorer::evaluate("がっこう", "ガッコウ", {});
    // Four replacements over four characters leave nothing of the phonetic score, yet each mora on
    // its own is only one edit away and stays a warning.
    EXPECT_EQ(katakana.phoneticScore, 0);
    for (const MoraScore &m : katakana.moraBreakdown)
        EXPECT_EQ(m.status, Status::warning);
}

// Each pair of neighbouring scores straddles a threshold: 90 and 89, 80 and 79, 65 and 64, 50 and
// 49.
TEST(SpeechScorerTest, GradeEdges)
{
    // Overall scores are hard to steer through evaluate; check the edges on
    // phonetic-only attempts of known overall score instead.
    const struct
    {
        int overall;
        Grade grade;
    } edges[] = {{90, Grade::s}, {89, Grade::a}, {80, Grade::a}, {79, Grade::b},
                 {65, Grade::b}, {64, Grade::c}, {50, Grade::c}, {49, Grade::d}};
    // Search attempts of a long target until each edge is met.
    const QString target = QStringLiteral("あいうえおかきくけこさしすせそたちつてと");
    for (const auto &edge : edges) {
        bool found = false;
        for (int keep = 0; keep <= target.size() && !found; ++keep) {
            // Levels run from 0 to 0.25 in steps of 0.01. The voice factor is full at 0.25, so
            // louder takes would only repeat scores.
            for (int rms = 0; rms <= 25 && !found; ++rms) {
                const SpeechEvaluationResult r =
                    SpeechScorer::evaluate(target, target.left(keep), rms / 100.0);
                if (r.overallScore == edge.overall) {
                    EXPECT_EQ(r.grade, edge.grade) << edge.overall;
                    found = true;
                }
            }
        }
        // Without this check an edge that no attempt reaches would pass unnoticed, since the grade
        // is compared only on a hit.
        EXPECT_TRUE(found) << "no attempt scores " << edge.overall;
    }
}

TEST(SpeechScorerTest, CorrectionGuideRuleOrder)
{
    // The two warning morae add no tip, so exactly three remain: the missing う, the long こう and
    // the っ.
    const SpeechEvaluationResult r = SpeechScorer::evaluate("がっこう", "がこう", 0.3);
    const QList<SpeechScorer::CorrectionTip> tips = SpeechScorer::correctionGuide("学校", "がっこう", r);
    ASSERT_EQ(tips.size(), 3);
    EXPECT_EQ(tips[0].type, TipKind::phonetic);
    EXPECT_EQ(tips[0].title, "Swallowed or missing sounds: [う]");
    EXPECT_EQ(tips[1].type, TipKind::chouon);
    EXPECT_EQ(tips[2].type, TipKind::sokuon);

    // A wrong two-character mora names expected and heard.
    const SpeechEvaluationResult off = SpeechScorer::evaluate("きょ", "こ", {});
    // The text is empty here, so the title can only come from the breakdown: きょ heard as こ is two
    // edits and counts as wrong.
    const auto offTips = SpeechScorer::correctionGuide("", "きょ", off);
    ASSERT_FALSE(offTips.isEmpty());
    EXPECT_EQ(offTips[0].title, "Not quite right: [きょ ➔ こ]");

    // Particles: は only between spaces, を and へ anywhere.
    SpeechEvaluationResult quiet;
    // An empty breakdown and a score of 0 rule out sound errors and praise, leaving only the tips
    // caused by the text.
    quiet.overallScore = 0;
    const auto kinds = [&](const QString &text) {
        QList<TipKind> out;
        for (const auto &tip : SpeechScorer::correctionGuide(text, "", quiet))
            out.append(tip.type);
        return out;
    };
    EXPECT_EQ(kinds("わたし は がくせい"), QList<TipKind>{TipKind::particle});
    EXPECT_EQ(kinds("はな"), QList<TipKind>{});
    EXPECT_EQ(kinds("へや"), QList<TipKind>{TipKind::particle});
    // The order follows the rules, not the text: the nasal rule is applied before the particle
    // rules.
    EXPECT_EQ(kinds("ほんをよむ"), (QList<TipKind>{TipKind::hatsuon, TipKind::particle}));
}

// 雨 with the reading あめ triggers no spelling rule, so only the score decides: 88 is above the
// limit of 85 and 84 is below it. The grade keeps its default and plays no part.
TEST(SpeechScorerTest, PraiseOnlyWhenNothingElseAndScoreHigh)
{
    SpeechEvaluationResult result;
    result.overallScore = 88;
    const auto praise = SpeechScorer::correctionGuide("雨", "あめ", result);
    ASSERT_EQ(praise.size(), 1);
    EXPECT_EQ(praise[0].type, TipKind::general);
    EXPECT_EQ(praise[0].title, "Very accurate pronunciation!");

    result.overallScore = 84;
    EXPECT_TRUE(SpeechScorer::correctionGuide("雨", "あめ", result).isEmpty());
}
