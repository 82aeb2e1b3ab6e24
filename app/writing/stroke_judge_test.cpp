/*
 * Pins the edges of the stroke verdict, using the default tolerance of 64 and needed coverage of
 * 0.65. The cases sit just on either side of each limit, so a changed comparison sign shows up.
 * The last test leaves the judge aside and checks that the Qt side of the path reader keeps kinds,
 * point order and flipped y values.
 */
#include "stroke_judge.h"
#include "svg_path.h"

#include <gtest/gtest.h>

using namespace tanviro;

namespace {

// n points 100 units apart along a horizontal line from (0, 0).
QList<QPointF> horizontal(int n)
{
    QList<QPointF> points;
    // The 100-unit spacing exceeds the tolerance, so a drawn point covers only the median point it
    // lies on.
    for (int i = 0; i < n; ++i)
        points.append({i * 100.0, 0});
    return points;
}

} // namespace

TEST(StrokeJudgeTest, EmptyInputFails)
{
    const StrokeJudge judge;
    EXPECT_EQ(judge.judge({}, {{0, 0}}), (StrokeJudgement{false, 0, false}));
    EXPECT_EQ(judge.judge({{0, 0}}, {}), (StrokeJudgement{false, 0, false}));
}

TEST(StrokeJudgeTest, CoverageIsStrictlyInsideTheTolerance)
{
    const StrokeJudge judge;
    // A one-point median: the direction always holds.
    EXPECT_EQ(judge.judge({{64, 0}}, {{0, 0}}), (StrokeJudgement{false, 0, true}));
    EXPECT_EQ(judge.judge({{63.9, 0}}, {{0, 0}}), (StrokeJudgement{true, 1, true}));
}

TEST(StrokeJudgeTest, CoverageThresholdAtThirteenOfTwenty)
{
    const StrokeJudge judge;
    const QList<QPointF> median = horizontal(20);
    // 13 / 20 gives the same double as the literal 0.65, so the >= test passes exactly at the
    // threshold.
    EXPECT_EQ(judge.judge(median.mid(0, 13), median), (StrokeJudgement{true, 0.65, true}));
    EXPECT_EQ(judge.judge(median.mid(0, 12), median), (StrokeJudgement{false, 0.6, true}));
}

TEST(StrokeJudgeTest, DirectionDependsOnTheFirstDrawnPoint)
{
    const StrokeJudge judge;
    const QList<QPointF> median = horizontal(20);
    QList<QPointF> backwards = median;
    std::reverse(backwards.begin(), backwards.end());
    // Coverage ignores drawing order and stays 1. The first point is 1900 from the median's start
    // and 0 from its end, and 1900 > 64 + 0.
    EXPECT_EQ(judge.judge(backwards, median), (StrokeJudgement{false, 1, false}));

    // Nearer the far end, but by no more than the tolerance: still the right way.
    const QList<QPointF> shortMedian = {{0, 0}, {100, 0}};
    EXPECT_TRUE(judge.judge({{82, 0}, {0, 0}}, shortMedian).rightDirection);  // 82 ≤ 64 + 18
    EXPECT_FALSE(judge.judge({{83, 0}, {0, 0}}, shortMedian).rightDirection); // 83 > 64 + 17
}

TEST(SvgPathTest, MapsElementsAndPointsToQt)
{
    const QList<StrokePathElement> path = SVGPath::path(QStringLiteral("M 10 20 Q 30 40 50 60 Z"), 900);
    ASSERT_EQ(path.size(), 3);
    EXPECT_EQ(path[0].kind, StrokePathElement::Kind::move);
    EXPECT_EQ(path[0].points[0], QPointF(10, 880));
    EXPECT_EQ(path[1].kind, StrokePathElement::Kind::quad);
    EXPECT_EQ(path[1].points[0], QPointF(30, 860));
    EXPECT_EQ(path[1].points[1], QPointF(50, 840));
    EXPECT_EQ(path[2].kind, StrokePathElement::Kind::close);

    // A flip of 0 just negates y, so the control point (10, 10) becomes (10, -10).
    EXPECT_EQ(SVGPath::polyline(QStringLiteral("M 0 0 Q 10 10 20 0"), 0, 0.5),
              (QList<QPointF>{{0, 0}, {10, -10}, {20, 0}}));
}
