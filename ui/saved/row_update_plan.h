#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

namespace tanviro {

// How a list model's rows become a new list, told to its views as row
// signals: runs of rows removed and of rows inserted, in the order the views
// take them, then the rows whose item changed in place. Planned in one pass
// over both lists (linear in the rows), for lists whose rows that stay keep
// their order.
struct RowUpdatePlan
{
    struct Step
    {
        enum class Kind { remove, insert } kind;
        int row = 0; // where the run starts, in the rows as they are at this step
        int count = 0;
    };

    bool reorder = false;               // rows that stay change order: reset instead
    QList<Step> steps;                  // in order
    QList<std::pair<int, int>> changed; // first and last new row of each run of changed items
    int firstMoved = 0;                 // the first new row whose number changed (the size: none)
};

// A list's ids in order, with the set of them (made once per list).
struct RowIds
{
    RowIds() = default;
    explicit RowIds(QStringList list) : ids(std::move(list)), set(ids.cbegin(), ids.cend()) {}
    QStringList ids;
    QSet<QString> set;
};

// The plan from the rows' ids `before` to `after`. `same(i, j)` tells whether
// old row i and new row j (of one id) hold the same item. Each view takes a
// step at a cost of its own, so past `maxSteps` runs the changed part between
// the rows that are the same at both ends is removed and inserted whole: two
// steps, whose rows views make anew.
RowUpdatePlan planRowUpdate(const RowIds &before, const RowIds &after,
                            const std::function<bool(qsizetype, qsizetype)> &same, qsizetype maxSteps);

} // namespace tanviro
