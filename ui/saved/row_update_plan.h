#pragma once

#include <QList>

#include <functional>
#include <utility>

namespace tanviro {

// How a list model's rows become a new list, told to its views as row
// signals: runs of rows removed and of rows inserted, in the order the views
// take them, then the rows whose item changed in place. Planned in one pass
// over the rows (linear in them), for lists whose rows that stay keep their
// order; the caller tells where each new row's item was.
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

// The plan from `beforeCount` rows to the rows of `from`, where from[j] is
// the row before of the item now at row j, or -1 for an item that is new.
// `same(i, j)` tells whether old row i and new row j (of one item) hold the
// same item. Each view takes a step at a cost of its own, so past `maxSteps`
// runs the changed part between the rows that are the same at both ends is
// removed and inserted whole: two steps, whose rows views make anew.
RowUpdatePlan planRowUpdate(qsizetype beforeCount, const QList<qsizetype> &from,
                            const std::function<bool(qsizetype, qsizetype)> &same, qsizetype maxSteps);

} // namespace tanviro
