/*
 * Runs JSON literals through the stroke-file reader and checks three outcomes: a full result,
 * strokes without medians, and no result. The oversized bodies are built in code from the reader's
 * own limits, so they follow when a limit changes.
 */
#include "stroke_file.h"

#include <gtest/gtest.h>
#include <string>

using namespace tanviro::strokes;

TEST(StrokeFileTest, ReadsStrokesAndFlipsMedians)
{
    const auto file = parse_stroke_file(R"({"strokes": ["M 1 2 L 3 4", "M 5 6 L 7 8"],
        "medians": [[[500, 100], [510, 120, 7]], [[1], [20, 30]]], "radStrokes": [0]})");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->strokes, (std::vector<std::string>{"M 1 2 L 3 4", "M 5 6 L 7 8"}));
    ASSERT_EQ(file->medians.size(), 2u);
    // 900 - 100 = 800 and 900 - 120 = 780; the third number, 7, is checked but not stored.
    EXPECT_EQ(file->medians[0], (std::vector<Point>{{500, 800}, {510, 780}}));
    // A point of a single number is dropped; the stroke keeps its others.
    EXPECT_EQ(file->medians[1], (std::vector<Point>{{20, 870}}));
}

TEST(StrokeFileTest, MediansThatDoNotMatchAreDropped)
{
    const auto four = parse_stroke_file(R"({"strokes": ["M 0 0", "M 0 0", "M 0 0", "M 0 0"],
        "medians": [[[0, 0]], [[0, 0]], [[0, 0]]]})");
    ASSERT_TRUE(four);
    EXPECT_EQ(four->strokes.size(), 4u);
    EXPECT_TRUE(four->medians.empty());

    // A missing key and an explicit null are both accepted as having no medians.
    for (const char *body : {R"({"strokes": ["M 0 0"]})", R"({"strokes": ["M 0 0"], "medians": null})"}) {
        const auto file = parse_stroke_file(body);
        ASSERT_TRUE(file) << body;
        EXPECT_TRUE(file->medians.empty());
    }
}

TEST(StrokeFileTest, UnusableFiles)
{
    std::string manyStrokes = R"({"strokes": [)";
    // The <= makes 129 strokes, one over the limit, in otherwise valid JSON, so only the count can
    // reject it.
    for (std::size_t i = 0; i <= max_strokes; ++i)
        manyStrokes += i ? R"(,"M 0 0")" : R"("M 0 0")";
    manyStrokes += "]}";

    std::string longMedian = R"({"strokes": ["M 0 0"], "medians": [[)";
    // Likewise 1025 points, one over the limit for a single median.
    for (std::size_t i = 0; i <= max_median_points; ++i)
        longMedian += i ? ",[1,2]" : "[1,2]";
    longMedian += "]]}";

    // The padding alone fills the byte limit, and the JSON around it goes over.
    std::string huge = R"({"strokes": ["M 0 0"], "pad": ")" + std::string(max_stroke_file_bytes, 'x') + "\"}";

    const std::string bodies[] = {
        "",
        "<html>portal</html>",
        "[]",
        R"({"strokes": []})",
        R"({"medians": []})",
        R"({"strokes": null})",
        R"({"strokes": [1]})",
        R"({"strokes": ["M 0 0"], "medians": [[["1", 2]]]})",
        R"({"strokes": ["M 0 0"], "medians": {}})",
        R"({"strokes": ["M 0 0"])",
        manyStrokes,
        longMedian,
        huge,
    };
    // The message is cut to 80 characters because the largest body exceeds 256 KiB.
    for (const std::string &body : bodies)
        EXPECT_FALSE(parse_stroke_file(body)) << body.substr(0, 80);
}
