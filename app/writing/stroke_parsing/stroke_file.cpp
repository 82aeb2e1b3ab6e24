/*
 * Turns JSON text into stroke path strings and median points, checking sizes and types on the way.
 * A bad stroke or a malformed median rejects the whole file, while a differing number of medians
 * only costs the medians. Path strings are copied as they are and not parsed here.
 */
#include "stroke_file.h"

#include <nlohmann/json.hpp>

namespace tanviro::strokes {
namespace {

using Json = nlohmann::json;

// One median line; none when the line is not a list of lists of numbers or is
// longer than the limit. Points with fewer than two numbers are left out.
std::optional<std::vector<Point>> median_line(const Json &line)
{
    if (!line.is_array() || line.size() > max_median_points)
        return std::nullopt;
    std::vector<Point> points;
    for (const Json &point : line) {
        if (!point.is_array())
            return std::nullopt;
        // Checks numbers past the second too, although they are not stored: [1, 2, "x"] rejects
        // the file.
        for (const Json &value : point) {
            if (!value.is_number())
                return std::nullopt;
        }
        if (point.size() >= 2)
            points.push_back({point[0].get<double>(), 900.0 - point[1].get<double>()});
    }
    return points;
}

} // namespace

std::optional<StrokeFile> parse_stroke_file(std::string_view body)
{
    if (body.size() > max_stroke_file_bytes)
        return std::nullopt;
    // With exceptions off, a syntax error gives a discarded value, which is not an object and so
    // fails the next check.
    const Json root = Json::parse(body, nullptr, /*allow_exceptions=*/false);
    if (!root.is_object())
        return std::nullopt;

    const auto strokes = root.find("strokes");
    if (strokes == root.end() || !strokes->is_array() || strokes->empty() || strokes->size() > max_strokes)
        return std::nullopt;
    StrokeFile file;
    for (const Json &d : *strokes) {
        if (!d.is_string())
            return std::nullopt;
        file.strokes.push_back(d.get<std::string>());
    }

    const auto medians = root.find("medians");
    if (medians != root.end() && !medians->is_null()) {
        if (!medians->is_array())
            return std::nullopt;
        for (const Json &line : *medians) {
            auto points = median_line(line);
            if (!points)
                return std::nullopt;
            file.medians.push_back(std::move(*points));
        }
        // Medians belong to strokes by index alone, so with differing counts it is unknown which
        // stroke lacks one.
        if (file.medians.size() != file.strokes.size())
            file.medians.clear();
    }
    return file;
}

} // namespace tanviro::strokes
