/*
 * Feeds the same bytes to the path reader and to the stroke-file reader, and returns a message for
 * the first output rule that fails. Input that a reader turns down is no problem in itself.
 */
#include "stroke_parsing_fuzz_check.h"

#include "stroke_file.h"
#include "svg_path_parser.h"

namespace tanviro::strokes::testing {

std::optional<std::string> check_readers(std::string_view input)
{
    const std::vector<PathElement> path = parse_svg_path(input, 900);
    // Every element consumes at least one token.
    if (path.size() > max_path_tokens)
        return "path longer than its token limit";
    const std::vector<Point> points = path_points(path);
    // A cubic curve holds the most points of any element, three.
    if (points.size() > 3 * path.size())
        return "more points than the elements hold";

    if (const auto file = parse_stroke_file(input)) {
        if (file->strokes.empty() || file->strokes.size() > max_strokes)
            return "stroke count outside its limits";
        if (!file->medians.empty() && file->medians.size() != file->strokes.size())
            return "medians kept although their number differs";
        for (const auto &line : file->medians) {
            if (line.size() > max_median_points)
                return "median longer than its limit";
        }
        // The results are discarded: this loop can only reveal a crash or a hang on path data
        // taken from JSON.
        for (const std::string &d : file->strokes)
            (void)parse_svg_path(d, 900);
    }
    return std::nullopt;
}

} // namespace tanviro::strokes::testing
