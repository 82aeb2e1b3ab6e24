/*
 * Checks the row-breaking arithmetic of FlowLayout::arrange, a static function that needs no
 * items, window or engine. A table covers the edge cases with a spacing of 8, and a second test
 * uses fractional sizes.
 */
#include "components/flow_layout.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace tanviro {
namespace {

struct FlowCase
{
    const char *name;
    // Empty means no limit, which differs from 0, where each child gets its own row.
    std::optional<qreal> width;
    QList<QSizeF> sizes;
    std::optional<qreal> rowSpacing;
    QList<QPointF> positions;
    QSizeF size;
};

TEST(FlowLayoutArrange, BreaksRowsOnlyPastTheWidth)
{
    // At width 100 the second child ends at 48 + 40 = 88 and stays. The third would end at 96 + 40
    // = 136, so it drops to y = 30 + 8 = 38, below the tallest child of the first row.
    const QList<QSizeF> three{{40, 20}, {40, 30}, {40, 10}};
    const qreal infinity = std::numeric_limits<qreal>::infinity();
    const FlowCase cases[] = {
        {"third breaks, rows 8 apart", 100, three, std::nullopt, {{0, 0}, {48, 0}, {0, 38}}, {88, 48}},
        {"row spacing of its own", 100, three, 16, {{0, 0}, {48, 0}, {0, 46}}, {88, 56}},
        {"a first child wider than the width sticks out alone",
         100,
         {{150, 20}, {10, 10}},
         std::nullopt,
         {{0, 0}, {0, 28}},
         {150, 38}},
        {"no width: one row", std::nullopt, three, std::nullopt, {{0, 0}, {48, 0}, {96, 0}}, {136, 30}},
        {"an infinite width: one row", infinity, three, std::nullopt, {{0, 0}, {48, 0}, {96, 0}}, {136, 30}},
        {"a child ending exactly at the width stays",
         88,
         three,
         std::nullopt,
         {{0, 0}, {48, 0}, {0, 38}},
         {88, 48}},
        {"width 0: one child a row", 0, three, std::nullopt, {{0, 0}, {0, 28}, {0, 66}}, {40, 76}},
        {"no children", 100, {}, std::nullopt, {}, {0, 0}},
    };
    for (const FlowCase &c : cases) {
        SCOPED_TRACE(c.name);
        const FlowLayout::Arrangement arranged = FlowLayout::arrange(c.width, c.sizes, 8, c.rowSpacing);
        EXPECT_EQ(arranged.positions, c.positions);
        EXPECT_EQ(arranged.size, c.size);
    }
}

TEST(FlowLayoutArrange, KeepsFractionsUnrounded)
{
    // The third child would end at 7.5 + 3.25 = 10.75, past 10, so it starts a row at 2.5 + 0.5 =
    // 3.
    const FlowLayout::Arrangement arranged =
        FlowLayout::arrange(10.0, {{3.25, 1.5}, {3.25, 2.5}, {3.25, 1}}, 0.5);
    EXPECT_EQ(arranged.positions, (QList<QPointF>{{0, 0}, {3.75, 0}, {0, 3}}));
    EXPECT_DOUBLE_EQ(arranged.size.width(), 7);
    EXPECT_DOUBLE_EQ(arranged.size.height(), 4);
}

} // namespace
} // namespace tanviro
