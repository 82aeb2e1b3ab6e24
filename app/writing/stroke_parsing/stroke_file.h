#pragma once

// Reads one downloaded stroke-order file: {"strokes": [path data...],
// "medians": [[[x, y], ...], ...]}. No Qt.

#include "svg_path_parser.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tanviro::strokes {

// Limits beyond which a file is not used: no real kanji comes near them.
inline constexpr std::size_t max_stroke_file_bytes = 256 * 1024;
inline constexpr std::size_t max_strokes = 128;
inline constexpr std::size_t max_median_points = 1024;

struct StrokeFile
{
    std::vector<std::string> strokes;        // SVG path data per stroke, as given
    std::vector<std::vector<Point>> medians; // per stroke, y turned into 900 − y; empty when unusable
};

// The file's strokes and medians; none when the body is not such a JSON object,
// has no strokes, or is over the limits above. Median points with fewer than
// two numbers are dropped; medians that do not match the strokes in number are
// all dropped. Never throws.
std::optional<StrokeFile> parse_stroke_file(std::string_view body);

} // namespace tanviro::strokes
