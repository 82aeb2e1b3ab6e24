#include "saved/row_update_plan.h"

#include <algorithm>
#include <vector>

namespace tanviro {

namespace {

using Step = RowUpdatePlan::Step;

// Whether each id of `list` is in `other` (looked up once per list).
std::vector<bool> keptIn(const QStringList &list, const QSet<QString> &other)
{
    std::vector<bool> kept(std::size_t(list.size()));
    for (qsizetype i = 0; i < list.size(); ++i)
        kept[std::size_t(i)] = other.contains(list[i]);
    return kept;
}

// Whether the ids both lists hold come in the same order in both, each once.
bool keptInOrder(const QStringList &before, const QStringList &after, const std::vector<bool> &beforeKept,
                 const std::vector<bool> &afterKept)
{
    qsizetype next = 0;
    for (qsizetype i = 0; i < before.size(); ++i) {
        if (!beforeKept[std::size_t(i)])
            continue;
        while (next < after.size() && !afterKept[std::size_t(next)])
            ++next;
        if (next == after.size() || after[next] != before[i])
            return false;
        ++next;
    }
    for (; next < after.size(); ++next) {
        if (afterKept[std::size_t(next)])
            return false;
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

// The runs of ids that the other list lacks.
qsizetype runsMissing(const std::vector<bool> &kept)
{
    qsizetype runs = 0;
    for (std::size_t i = 0; i < kept.size(); ++i)
        runs += !kept[i] && (i == 0 || kept[i - 1]);
    return runs;
}

// One remove and one insert of the part between the equal ends.
void planSpan(RowUpdatePlan &plan, const QStringList &before, const QStringList &after,
              const std::function<bool(qsizetype, qsizetype)> &same)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < shorter && before[head] == after[head])
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    const auto removed = int(before.size() - head - tail);
    const auto inserted = int(after.size() - head - tail);
    if (removed > 0)
        plan.steps.append({Step::Kind::remove, int(head), removed});
    if (inserted > 0)
        plan.steps.append({Step::Kind::insert, int(head), inserted});
    for (qsizetype j = 0; j < head; ++j) {
        if (!same(j, j))
            noteChanged(plan.changed, int(j));
    }
    for (qsizetype k = tail; k > 0; --k) {
        if (!same(before.size() - k, after.size() - k))
            noteChanged(plan.changed, int(after.size() - k));
    }
    if (removed != inserted)
        plan.firstMoved = int(after.size() - tail);
}

} // namespace

RowUpdatePlan planRowUpdate(const RowIds &beforeRows, const RowIds &afterRows,
                            const std::function<bool(qsizetype, qsizetype)> &same, qsizetype maxSteps)
{
    const QStringList &before = beforeRows.ids;
    const QStringList &after = afterRows.ids;
    const std::vector<bool> beforeKept = keptIn(before, afterRows.set);
    const std::vector<bool> afterKept = keptIn(after, beforeRows.set);
    RowUpdatePlan plan;
    plan.firstMoved = int(after.size());
    if (!keptInOrder(before, after, beforeKept, afterKept)) {
        plan.reorder = true;
        return plan;
    }
    if (runsMissing(beforeKept) + runsMissing(afterKept) > maxSteps) {
        planSpan(plan, before, after, same);
        return plan;
    }
    // Both lists side by side: a run of rows gone, a run of new ones, or a
    // row that stays.
    qsizetype i = 0; // in `before`
    qsizetype j = 0; // in `after`, also the row where the views are
    while (i < before.size() || j < after.size()) {
        if (i < before.size() && !beforeKept[std::size_t(i)]) {
            const qsizetype first = i;
            while (i < before.size() && !beforeKept[std::size_t(i)])
                ++i;
            plan.steps.append({Step::Kind::remove, int(j), int(i - first)});
            plan.firstMoved = std::min(plan.firstMoved, int(j));
        } else if (!afterKept[std::size_t(j)]) {
            const qsizetype first = j;
            while (j < after.size() && !afterKept[std::size_t(j)])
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
