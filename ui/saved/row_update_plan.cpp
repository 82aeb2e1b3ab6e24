#include "saved/row_update_plan.h"

#include <algorithm>
#include <vector>

namespace tanviro {

namespace {

using Step = RowUpdatePlan::Step;

// Whether the items that stay come in the same order before and after.
bool keptInOrder(const QList<qsizetype> &from)
{
    // Plain pointers: these loops run over every row of a large list, and
    // an unoptimised build calls the containers' operators at every step.
    const qsizetype *rows = from.constData();
    qsizetype last = -1;
    for (qsizetype j = 0; j < from.size(); ++j) {
        if (rows[j] < 0)
            continue;
        if (rows[j] <= last)
            return false;
        last = rows[j];
    }
    return true;
}

void noteChanged(QList<std::pair<int, int>> &changed, int row)
{
    if (!changed.isEmpty() && changed.last().second == row - 1)
        changed.last().second = row;
    else
        changed.append({row, row});
}

// The runs of rows that the other list lacks.
qsizetype runsMissing(const std::vector<char> &keptRows)
{
    const char *kept = keptRows.data();
    qsizetype runs = 0;
    for (std::size_t i = 0; i < keptRows.size(); ++i)
        runs += !kept[i] && (i == 0 || kept[i - 1]);
    return runs;
}

// One remove and one insert of the part between the equal ends.
void planSpan(RowUpdatePlan &plan, qsizetype beforeCount, const QList<qsizetype> &from,
              const std::function<bool(qsizetype, qsizetype)> &same)
{
    const qsizetype afterCount = from.size();
    const qsizetype shorter = std::min(beforeCount, afterCount);
    qsizetype head = 0;
    while (head < shorter && from[head] == head)
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && from[afterCount - 1 - tail] == beforeCount - 1 - tail)
        ++tail;
    const auto removed = int(beforeCount - head - tail);
    const auto inserted = int(afterCount - head - tail);
    if (removed > 0)
        plan.steps.append({Step::Kind::remove, int(head), removed});
    if (inserted > 0)
        plan.steps.append({Step::Kind::insert, int(head), inserted});
    for (qsizetype j = 0; j < head; ++j) {
        if (!same(j, j))
            noteChanged(plan.changed, int(j));
    }
    for (qsizetype k = tail; k > 0; --k) {
        if (!same(beforeCount - k, afterCount - k))
            noteChanged(plan.changed, int(afterCount - k));
    }
    if (removed != inserted)
        plan.firstMoved = int(afterCount - tail);
}

} // namespace

RowUpdatePlan planRowUpdate(qsizetype beforeCount, const QList<qsizetype> &from,
                            const std::function<bool(qsizetype, qsizetype)> &same, qsizetype maxSteps)
{
    RowUpdatePlan plan;
    plan.firstMoved = int(from.size());
    if (!keptInOrder(from)) {
        plan.reorder = true;
        return plan;
    }
    std::vector<char> beforeKeptRows(static_cast<std::size_t>(beforeCount));
    std::vector<char> afterKeptRows(static_cast<std::size_t>(from.size()));
    char *beforeKept = beforeKeptRows.data();
    char *afterKept = afterKeptRows.data();
    const qsizetype *rows = from.constData();
    for (qsizetype j = 0; j < from.size(); ++j) {
        if (rows[j] >= beforeCount) {
            plan.reorder = true; // not a row of the list before
            return plan;
        }
        afterKept[j] = rows[j] >= 0;
        if (rows[j] >= 0)
            beforeKept[rows[j]] = true;
    }
    if (runsMissing(beforeKeptRows) + runsMissing(afterKeptRows) > maxSteps) {
        planSpan(plan, beforeCount, from, same);
        return plan;
    }
    // Both lists side by side: a run of rows gone, a run of new ones, or a
    // row that stays.
    qsizetype i = 0; // in the rows before
    qsizetype j = 0; // in the rows after, also the row where the views are
    while (i < beforeCount || j < from.size()) {
        if (i < beforeCount && !beforeKept[i]) {
            const qsizetype first = i;
            while (i < beforeCount && !beforeKept[i])
                ++i;
            plan.steps.append({Step::Kind::remove, int(j), int(i - first)});
            plan.firstMoved = std::min(plan.firstMoved, int(j));
        } else if (!afterKept[j]) {
            const qsizetype first = j;
            while (j < from.size() && !afterKept[j])
                ++j;
            plan.steps.append({Step::Kind::insert, int(first), int(j - first)});
            plan.firstMoved = std::min(plan.firstMoved, int(j));
        } else {
            if (!same(i, j))
                noteChanged(plan.changed, int(j));
            ++i;
            ++j;
        }
    }
    return plan;
}

} // namespace tanviro
