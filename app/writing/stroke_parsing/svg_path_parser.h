#pragma once

// Reads the SVG path data of stroke outlines into plain path elements. No Qt:
// the application layer maps the points to its own types.

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace tanviro::strokes {

struct Point
{
    double x = 0;
    double y = 0;

    friend bool operator==(const Point &, const Point &) = default;
};

// One element of a path. A move or a line uses points[0]; a quadratic curve
// points[0] (control) and points[1] (end); a cubic curve points[0] and
// points[1] (controls) and points[2] (end); a close uses none.
struct PathElement
{
    enum class Kind { move, line, quad, cubic, close };

    Kind kind = Kind::move;
    std::array<Point, 3> points{};

    friend bool operator==(const PathElement &, const PathElement &) = default;
};

// Paths are cut off after this many tokens (numbers and command letters).
inline constexpr std::size_t max_path_tokens = 4096;

// Builds the path of SVG path data `d` (UTF-8), every y read from the data
// turned into flip_y − y (relative y values move the other way).
// Commands: M m L l H h V v C c Q q S s Z z; S takes the current point as its
// first control point; arcs and other letters are skipped with the token after
// them; a number before any command is skipped, and so is a number after Z.
// Numbers that do not read as plain decimals count as 0. A command whose
// numbers run out ends the path where it stands. Never fails.
std::vector<PathElement> parse_svg_path(std::string_view d, double flip_y);

// The points of a path in order: the end of a move or a line, the control and
// end points of a curve; a close gives none. Curves are not subdivided.
std::vector<Point> path_points(const std::vector<PathElement> &path);

} // namespace tanviro::strokes
