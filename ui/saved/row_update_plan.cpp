#include "saved/row_update_plan.h"

#include <algorithm>
#include <vector>

namespace tanviro {

namespace {

using Step = RowUpdatePlan::Step;

// Whether the items that stay come in the same order before and after.
bool keptInOrder(const QList<qsizetype> &from)
{
    qsizetype last = -1;
    for (const qsizetype row : from) {
        if (row < 0)
            continue;
        if (row <= last)
            return false;
        last = row;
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
qsizetype runsMissing(const std::vector<bool> &kept)
{
    qsizetype runs = 0;
    for (std::size_t i = 0; i < kept.size(); ++i)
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
    std::vector<bool> beforeKept(static_cast<std::size_t>(beforeCount));
    std::vector<bool> afterKept(static_cast<std::size_t>(from.size()));
    for (qsizetype j = 0; j < from.size(); ++j) {
        if (from[j] >= beforeCount) {
            plan.reorder = true; // not a row of the list before
            return plan;
        }
        afterKept[std::size_t(j)] = from[j] >= 0;
        if (from[j] >= 0)
            beforeKept[std::size_t(from[j])] = true;
    }
    if (runsMissing(beforeKept) + runsMissing(afterKept) > maxSteps) {
        planSpan(plan, beforeCount, from, same);
        return plan;
    }
    // Both lists side by side: a run of rows gone, a run of new ones, or a
    // row that stays.
    qsizetype i = 0; // in the rows before
    qsizetype j = 0; // in the rows after, also the row where the views are
    while (i < beforeCount || j < from.size()) {
        if (i < beforeCount && !beforeKept[std::size_t(i)]) {
            const qsizetype first = i;
            while (i < beforeCount && !beforeKept[std::size_t(i)])
                ++i;
            plan.steps.append({Step::Kind::remove, int(j), int(i - first)});
            plan.firstMoved = std::min(plan.firstMoved, int(j));
        } else if (!afterKept[std::size_t(j)]) {
            const qsizetype first = j;
            while (j < from.size() && !afterKept[std::size_t(j)])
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
