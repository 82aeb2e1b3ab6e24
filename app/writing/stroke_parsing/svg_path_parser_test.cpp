#include "svg_path_parser.h"

#include <gtest/gtest.h>
#include <string>

using namespace tanviro::strokes;
using ElementKind = PathElement::Kind;

namespace tanviro::strokes {
void PrintTo(const PathElement &e, std::ostream *os)
{
    *os << "kind " << int(e.kind);
    for (const Point &p : e.points)
        *os << " (" << p.x << ", " << p.y << ")";
}
} // namespace tanviro::strokes

namespace {

PathElement move(double x, double y)
{
    return {ElementKind::move, {Point{x, y}}};
}
PathElement line(double x, double y)
{
    return {ElementKind::line, {Point{x, y}}};
}
PathElement close()
{
    return {ElementKind::close, {}};
}

} // namespace

TEST(SvgPathParserTest, ReadsCommandsWithFlippedY)
{
    const struct
    {
        const char *d;
        double flip;
        std::vector<PathElement> path;
    } cases[] = {
        // M with four numbers: the second pair is an implicit line.
        {"M 10 20 30 40", 900, {move(10, 880), line(30, 860)}},
        // The first m is relative to (0, 0); relative y moves the other way.
        {"m 10 20 5 5", 900, {move(10, -20), line(15, -25)}},
        {"M 0 0 H 100 V 100 Z", 900, {move(0, 900), line(100, 900), line(100, 800), close()}},
        {"M0,0h10v10", 900, {move(0, 900), line(10, 900), line(10, 890)}},
        // Numbers before the first command are skipped.
        {"1 2 M 3 4", 900, {move(3, 896)}},
        {"M 0 0 S 10 10 20 0",
         900,
         {move(0, 900), {ElementKind::cubic, {Point{0, 900}, Point{10, 890}, Point{20, 900}}}}},
        {"M 10 10 c 1 1 2 2 3 3",
         900,
         {move(10, 890), {ElementKind::cubic, {Point{11, 889}, Point{12, 888}, Point{13, 887}}}}},
        {"M 0 0 q 5 5 10 0", 0, {move(0, 0), {ElementKind::quad, {Point{5, -5}, Point{10, 0}}}}},
        // A minus sign does not start a number: "10-5" is one token read as 0.
        {"M 10-5 7", 900, {move(0, 893)}},
        // Only plain decimals count; anything else reads as 0.
        {"M +5 5. L .5 -.5 L 1.2.3 +-5", 0, {move(5, -5), line(0.5, 0.5), line(0, 0)}},
        // Arcs and unknown letters (ASCII or not) are skipped with the token after them.
        {"M 0 0 A 5 L 1 1", 900, {move(0, 900), line(1, 899)}},
        {"M 0 0 é 5 L 1 1", 900, {move(0, 900), line(1, 899)}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parse_svg_path(c.d, c.flip), c.path) << c.d;
}

TEST(SvgPathParserTest, CutOffDataAndNumbersAfterCloseEndSafely)
{
    const struct
    {
        const char *d;
        std::vector<PathElement> path;
    } cases[] = {
        {"M 10", {}},
        {"M 10 20 L 30", {move(10, 880)}},
        {"M 0 0 C 1 2 3 4 5", {move(0, 900)}},
        {"M 0 0 L 10 10 Z 5 L 1 1", {move(0, 900), line(10, 890), close(), line(1, 899)}},
        {"M 0 0 Z 1 2 3 4 5 6 7", {move(0, 900), close()}},
        {"Z Z", {close(), close()}},
        {"", {}},
        {"   ,,\t\n", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parse_svg_path(c.d, 900), c.path) << c.d;
}

TEST(SvgPathParserTest, LongPathsStopAtTheTokenLimit)
{
    std::string d = "M 0 0";
    for (int i = 0; i < 5000; ++i)
        d += " L 1 1";
    // M and its two numbers, then whole lines until the limit cuts one short.
    EXPECT_EQ(parse_svg_path(d, 900).size(), 1 + (max_path_tokens - 3) / 3);
}

TEST(SvgPathParserTest, PointsOfAPath)
{
    const std::vector<Point> points = path_points(parse_svg_path("M 0 0 Q 10 10 20 0 Z", 0));
    EXPECT_EQ(points, (std::vector<Point>{{0, 0}, {10, -10}, {20, 0}}));
    EXPECT_EQ(path_points(parse_svg_path("M 0 0 C 1 1 2 2 3 3", 0)).size(), 4u);
}
