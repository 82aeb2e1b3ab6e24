#include "saved/row_update_plan.h"

#include <gtest/gtest.h>

namespace tanviro {
namespace {

// One letter an id; "-1:2" removes two rows at row 1, "+0:1" inserts one at row 0.
QString stepsOf(const RowUpdatePlan &plan)
{
    QStringList steps;
    for (const auto &step : plan.steps)
        steps.append(QStringLiteral("%1%2:%3")
                         .arg(step.kind == RowUpdatePlan::Step::Kind::remove ? '-' : '+')
                         .arg(step.row)
                         .arg(step.count));
    return steps.join(QLatin1Char(' '));
}

// Where each letter of `after` stands in `before` (-1: not there).
QList<qsizetype> fromOf(const char *before, const char *after)
{
    const QByteArray rows(before);
    QList<qsizetype> from;
    for (const char *c = after; *c; ++c)
        from.append(rows.indexOf(*c));
    return from;
}

TEST(RowUpdatePlan, RunsOfRowsGoneAndNewInTheOrderTheViewsTakeThem)
{
    const struct
    {
        const char *before;
        const char *after;
        qsizetype maxSteps;
        const char *steps;
        int firstMoved;
    } cases[] = {
        {"abc", "abc", 64, "", 3},
        {"abc", "xabc", 64, "+0:1", 1},
        {"abc", "axbyyc", 64, "+1:1 +3:2", 2},
        {"abcde", "ace", 64, "-1:1 -2:1", 1},
        {"abcd", "xbyd", 64, "-0:1 +0:1 -2:1 +2:1", 0},
        {"abc", "", 64, "-0:3", 0},
        {"", "ab", 64, "+0:2", 2},
        // Past the limit: the part between the equal ends, removed and inserted whole.
        {"abcde", "axcye", 1, "-1:3 +1:3", 5},
        {"abcdef", "axcf", 1, "-1:4 +1:2", 3},
        {"abc", "xyz", 1, "-0:3 +0:3", 3},
    };
    for (const auto &c : cases) {
        const RowUpdatePlan plan = planRowUpdate(
            qstrlen(c.before), fromOf(c.before, c.after), [](qsizetype, qsizetype) { return true; },
            c.maxSteps);
        EXPECT_FALSE(plan.reorder) << c.before << " > " << c.after;
        EXPECT_EQ(stepsOf(plan).toStdString(), c.steps) << c.before << " > " << c.after;
        EXPECT_EQ(plan.firstMoved, c.firstMoved) << c.before << " > " << c.after;
        EXPECT_TRUE(plan.changed.isEmpty());
    }
}

TEST(RowUpdatePlan, ChangedItemsAreTheirNewRowsAndAReorderIsNoPlan)
{
    // b, c and d changed in place, d moved down by the new x.
    const auto same = [](qsizetype i, qsizetype) { return i == 0; };
    const RowUpdatePlan runs = planRowUpdate(4, fromOf("abcd", "abcxd"), same, 64);
    EXPECT_EQ(runs.changed, (QList<std::pair<int, int>>{{1, 2}, {4, 4}}));
    const RowUpdatePlan span = planRowUpdate(
        5, fromOf("abcde", "axcye"), [](qsizetype i, qsizetype) { return i != 0; }, 1);
    EXPECT_EQ(span.changed, (QList<std::pair<int, int>>{{0, 0}}));

    // Moved, twice over, or a row that was not there.
    const std::pair<qsizetype, QList<qsizetype>> reordered[] = {
        {3, fromOf("abc", "cab")}, {2, fromOf("ab", "abb")}, {2, {0, 2}}};
    for (const auto &[beforeCount, from] : reordered)
        EXPECT_TRUE(planRowUpdate(
                        beforeCount, from, [](qsizetype, qsizetype) { return true; }, 64)
                        .reorder)
            << from.size();
}

} // namespace
} // namespace tanviro
