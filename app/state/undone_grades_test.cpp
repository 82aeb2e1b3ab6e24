#include "state/undone_grades.h"

#include <gtest/gtest.h>

namespace tanviro {
namespace {

CardSyncDTO stateAt(const char *itemKey, const QDateTime &updatedAt)
{
    CardSyncDTO state;
    state.itemKey = QString::fromLatin1(itemKey);
    state.reps = 1;
    state.updatedAt = updatedAt;
    return state;
}

// An undo of "vocab:1" at 08:00:01 by the learner signed in now: only the
// states it supersedes are left out of what is stored.
TEST(UndoneGrades, LeavesOutTheStatesAnUndoOfTheSameLearnerSupersedes)
{
    const QDateTime undoneAt(QDate(2026, 3, 1), QTime(8, 0, 1), Qt::UTC);
    const UndoneGrades::Owner learner{1, 0};
    const struct
    {
        const char *name;
        CardSyncDTO state;
        UndoneGrades::Owner owner;
        bool stored;
    } cases[] = {
        {"the undone grade's own, stamped before the undo", stateAt("vocab:1", undoneAt.addSecs(-1)), learner,
         false},
        {"stamped with the undo's time", stateAt("vocab:1", undoneAt), learner, false},
        {"stamped after the undo", stateAt("vocab:1", undoneAt.addMSecs(1)), learner, true},
        {"another card", stateAt("vocab:2", undoneAt.addSecs(-1)), learner, true},
        {"for the learner signed in next", stateAt("vocab:1", undoneAt.addSecs(-1)), {2, 0}, true},
        {"after a reset of the progress", stateAt("vocab:1", undoneAt.addSecs(-1)), {1, 1}, true},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.name);
        UndoneGrades undone;
        undone.record(QStringLiteral("vocab:1"), undoneAt, learner);
        EXPECT_EQ(undone.supersedes(each.state.itemKey, each.state.updatedAt, each.owner), !each.stored);
        std::vector<CardSyncDTO> stored;
        undone.storeNewer({each.state}, each.owner,
                          [&stored](std::vector<CardSyncDTO> newer) { stored = newer; });
        EXPECT_EQ(stored.size(), each.stored ? 1u : 0u);
    }
}

} // namespace
} // namespace tanviro
