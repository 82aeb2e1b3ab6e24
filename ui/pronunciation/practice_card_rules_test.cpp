/*
 * Pins the colour names, the waveform sizes and the choice of sample text to literal values. The
 * colour test walks tables of enumerator and expected name, while the others call the functions
 * directly with edge values such as zero and the empty string.
 */
#include "pronunciation/practice_card_rules.h"

#include <gtest/gtest.h>

namespace tanviro::pronunciation {
namespace {

TEST(PracticeCardRules, GradeAndMoraColours)
{
    using Grade = SpeechEvaluationResult::Grade;
    using Status = MoraScore::Status;
    // Every grade appears with its own expected name, so a changed mapping fails with the grade's
    // name in the message. A new grade needs a row here, since the loop checks only what the table
    // holds.
    const std::pair<Grade, const char *> grades[] = {{Grade::s, "matcha"},
                                                     {Grade::a, "matcha"},
                                                     {Grade::b, "action"},
                                                     {Grade::c, "ochre"},
                                                     {Grade::d, "sakura"}};
    for (const auto &[grade, colour] : grades)
        EXPECT_EQ(gradeColorToken(grade), colour) << gradeName(grade).toStdString();
    const std::pair<Status, const char *> moras[] = {{Status::perfect, "matcha"},
                                                     {Status::good, "action"},
                                                     {Status::warning, "ochre"},
                                                     {Status::error, "sakura"}};
    for (const auto &[status, colour] : moras)
        EXPECT_EQ(moraColorToken(status), colour) << moraStatusName(status).toStdString();
}

TEST(PracticeCardRules, WaveformBars)
{
    // 60 bars take 180 and their 59 gaps 118, together 298.
    EXPECT_EQ(waveformWidth(60), 298);
    EXPECT_EQ(waveformWidth(1), 3);
    EXPECT_EQ(waveformWidth(0), 0);
    EXPECT_EQ(waveformBarHeight(0), 3);
    // 0.01 would scale to 1.6, which is below the floor of 3.
    EXPECT_EQ(waveformBarHeight(0.01), 3) << "a quiet level still shows the stub";
    EXPECT_EQ(waveformBarHeight(0.25), 40);
    EXPECT_EQ(waveformBarHeight(0.5), 80) << "not clipped to the 40 points the card gives";
}

TEST(PracticeCardRules, TheSampleIsTheKanaElseTheWrittenForm)
{
    EXPECT_EQ(sampleText("橋", "はし"), "はし");
    EXPECT_EQ(sampleText("橋", ""), "橋");
    EXPECT_EQ(sampleText("", ""), "");
}

} // namespace
} // namespace tanviro::pronunciation
