/*
 * Checks the pitch graph's geometry, its texts and the round trip through the QML value. Most
 * words are written in a small notation that word() parses, so a case shows its levels and kernel
 * at a glance. The usual box is 300 by 72, which puts the high level at 14.4, the low one at 51.84
 * and the texts at 64.
 */
#include "pronunciation/pitch_graph.h"

#include <gtest/gtest.h>

namespace tanviro::pronunciation {
namespace {

// A word from "は:L し:H" and the particle's pitch.
PitchAccentInfo word(const QString &moras, QChar particle = QLatin1Char('L'), const QString &label = "X")
{
    PitchAccentInfo info;
    info.typeLabelVi = label;
    info.particlePitch = particle;
    for (const QString &each : moras.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // "し:H*" splits into "し" and "H*": the first character is the pitch, and a trailing star
        // marks the accent kernel. Each word needs the colon and at least one character after it,
        // as both are indexed unchecked.
        const QStringList parts = each.split(QLatin1Char(':'));
        info.moras.append({parts.at(0), parts.at(1).at(0), parts.at(1).endsWith(QLatin1Char('*'))});
    }
    return info;
}

void expectPoint(const QPointF &actual, double x, double y, const char *what)
{
    // Levels are products such as 0.72 * 72, which binary doubles do not hold exactly, hence a
    // tolerance instead of equality.
    EXPECT_NEAR(actual.x(), x, 1e-9) << what;
    EXPECT_NEAR(actual.y(), y, 1e-9) << what;
}

TEST(PitchGraphGeometry, TwoMorasAndTheParticleInThreeColumns)
{
    // Three columns of 100: the centres are 50, 150 and 250, with the last for the particle.
    const PitchGeometry g = pitchGeometry(word("は:L し:H"), 300, 72);
    ASSERT_EQ(g.line.size(), 3);
    expectPoint(g.line[0], 50, 51.84, "は");
    expectPoint(g.line[1], 150, 14.4, "し");
    expectPoint(g.line[2], 250, 51.84, "particle");
    expectPoint(g.particle, 250, 51.84, "particle");
    ASSERT_EQ(g.moras.size(), 2);
    EXPECT_EQ(g.moras[0].text, "は");
    expectPoint(g.moras[0].anchor, 50, 64, "は text");
    expectPoint(g.moras[1].anchor, 150, 64, "し text");
    EXPECT_EQ(g.particleMark.text, "が");
    expectPoint(g.particleMark.anchor, 250, 64, "が");
    ASSERT_EQ(g.dots.size(), 2);
    EXPECT_EQ(g.dots[0].diameter, 7);
    EXPECT_FALSE(g.dots[0].kernel);
}

TEST(PitchGraphGeometry, Shapes)
{
    const struct
    {
        const char *name;
        PitchAccentInfo info;
        // One more entry than there are moras, since the line ends at the particle.
        QList<double> ys; // the line's levels: H 14.4, L 51.84
        QList<double> diameters;
    } cases[] = {
        {"one mora: one segment to the particle", word("き:L"), {51.84, 51.84}, {7}},
        {"heiban, particle high",
         word("さ:L く:H ら:H", QLatin1Char('H')),
         {51.84, 14.4, 14.4, 14.4},
         {7, 7, 7}},
        {"odaka: kernel, then the fall", word("は:L し:H*"), {51.84, 14.4, 51.84}, {7, 10}},
        {"lower-case h is low", word("あ:h め:H"), {51.84, 14.4, 51.84}, {7, 7}},
    };
    // The case name goes into each message, as all the shapes share these checks.
    for (const auto &c : cases) {
        const PitchGeometry g = pitchGeometry(c.info, 300, 72);
        QList<double> ys;
        for (const QPointF &point : g.line)
            ys.append(point.y());
        ASSERT_EQ(ys.size(), c.ys.size()) << c.name;
        for (qsizetype i = 0; i < ys.size(); ++i)
            EXPECT_NEAR(ys[i], c.ys[i], 1e-9) << c.name << " point " << i;
        QList<double> diameters;
        for (const PitchDot &dot : g.dots)
            diameters.append(dot.diameter);
        EXPECT_EQ(diameters, c.diameters) << c.name;
    }
    // One mora: the particle's point is in the second half.
    expectPoint(pitchGeometry(word("き:L"), 300, 72).particle, 225, 51.84, "one mora's particle");
}

TEST(PitchGraphGeometry, NoMorasDrawOnlyTheParticleMark)
{
    // With no moras the particle has the only column, 300 wide, so its centre is 150.
    const PitchGeometry g = pitchGeometry(word(""), 300, 72);
    EXPECT_TRUE(g.line.isEmpty());
    EXPECT_TRUE(g.dots.isEmpty());
    EXPECT_TRUE(g.moras.isEmpty());
    expectPoint(g.particleMark.anchor, 150, 64, "が at half the width");
}

TEST(PitchGraphGeometry, ScalesWithTheBox)
{
    const PitchAccentInfo info = word("は:L し:H");
    const PitchGeometry base = pitchGeometry(info, 300, 72);
    const PitchGeometry wide = pitchGeometry(info, 600, 72);
    const PitchGeometry tall = pitchGeometry(info, 300, 144);
    // Columns follow the width alone and levels the height alone, so each box doubles one
    // coordinate and must leave the other as it was.
    for (qsizetype i = 0; i < base.line.size(); ++i) {
        expectPoint(wide.line[i], 2 * base.line[i].x(), base.line[i].y(), "double width");
        expectPoint(tall.line[i], base.line[i].x(), 2 * base.line[i].y(), "double height");
    }
    // 144 - 8 = 136; a lift that scaled with the box would give 128.
    expectPoint(tall.moras[0].anchor, 50, 136, "the text line 8 above the new bottom");
}

TEST(PitchGraphText, SpokenDescription)
{
    // The high particle and the kernel's star are both set here to show that neither is read out.
    EXPECT_EQ(pitchAccessibilityText(word("は:L し:H*", QLatin1Char('H'))),
              "Pitch accent X: は low, し high");
    EXPECT_EQ(pitchAccessibilityText(word("あ:h")), "Pitch accent X: あ low");
    // The label and its separator stay, with nothing after them.
    EXPECT_EQ(pitchAccessibilityText(word("")), "Pitch accent X: ");
}

TEST(PitchGraphText, CardFacePatternLabel)
{
    PitchAccentInfo info = word("は:L");
    info.typeLabelVi = "Flat";
    info.pitchNumber = 0;
    EXPECT_EQ(pitchPatternLabel(info), "Flat");
    info.typeLabelVi = "Mid-high";
    info.pitchNumber = 3;
    EXPECT_EQ(pitchPatternLabel(info), "Mid-high [3]");
}

TEST(PitchGraphText, AnalysisSurvivesItsQmlValue)
{
    // A real analysis rather than word(), so the trip is made with the values the analyser gives.
    // The note is set by hand so that the optional holds something to bring back.
    PitchAccentInfo info = PitchAccent::analyze("橋", "はし");
    info.pairNoteVi = "note";
    EXPECT_EQ(pitchInfoFromValue(pitchInfoValue(info)).moras, info.moras);
    EXPECT_EQ(pitchInfoFromValue(pitchInfoValue(info)).particlePitch, info.particlePitch);
    EXPECT_EQ(pitchInfoFromValue(pitchInfoValue(info)).pairNoteVi, info.pairNoteVi);
}

} // namespace
} // namespace tanviro::pronunciation
