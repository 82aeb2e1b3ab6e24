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

// The grade of "vocab:1" reviewed at 08:00:01 by the learner signed in now
// was undone after a push had taken its log: only that grade's own state,
// stamped with its review time, is left out of what is stored.
TEST(UndoneGrades, LeavesOutOnlyTheUndoneGradesOwnStateForItsLearner)
{
    const QDateTime reviewedAt(QDate(2026, 3, 1), QTime(8, 0, 1), Qt::UTC);
    const UndoneGrades::Owner learner{1, 0};
    const struct
    {
        const char *name;
        CardSyncDTO state;
        UndoneGrades::Owner owner;
        bool stored;
    } cases[] = {
        {"the undone grade's own", stateAt("vocab:1", reviewedAt), learner, false},
        {"its own, the service keeping milliseconds", stateAt("vocab:1", reviewedAt.addMSecs(250)), learner,
         false},
        {"another device's review before it", stateAt("vocab:1", reviewedAt.addSecs(-1)), learner, true},
        {"a review after it", stateAt("vocab:1", reviewedAt.addSecs(1)), learner, true},
        {"another card", stateAt("vocab:2", reviewedAt), learner, true},
        {"for the learner signed in next", stateAt("vocab:1", reviewedAt), {2, 0}, true},
        {"after a reset of the progress", stateAt("vocab:1", reviewedAt), {1, 1}, true},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.name);
        UndoneGrades undone;
        undone.record(QStringLiteral("vocab:1"), reviewedAt, learner);
        EXPECT_EQ(undone.supersedes(each.state.itemKey, each.state.updatedAt, each.owner), !each.stored);
        std::vector<CardSyncDTO> stored;
        undone.storeOthers({each.state}, each.owner,
                           [&stored](std::vector<CardSyncDTO> others) { stored = others; });
        EXPECT_EQ(stored.size(), each.stored ? 1u : 0u);
    }
}

// Two grades of one card undone: the one whose log the undo took back before
// any push carried it is forgotten, the other still left out.
TEST(UndoneGrades, AGradeWhoseLogNeverLeftIsForgotten)
{
    const QDateTime first(QDate(2026, 3, 1), QTime(8, 0, 1), Qt::UTC);
    const QDateTime second = first.addSecs(30);
    const UndoneGrades::Owner learner{1, 0};
    UndoneGrades undone;
    undone.record(QStringLiteral("vocab:1"), first, learner);
    undone.record(QStringLiteral("vocab:1"), second, learner);

    undone.forget(QStringLiteral("vocab:1"), second, {2, 0}); // another learner's withdrawal
    EXPECT_TRUE(undone.supersedes(QStringLiteral("vocab:1"), second, learner));
    undone.forget(QStringLiteral("vocab:1"), second, learner);
    EXPECT_FALSE(undone.supersedes(QStringLiteral("vocab:1"), second, learner));
    EXPECT_TRUE(undone.supersedes(QStringLiteral("vocab:1"), first, learner));
}

} // namespace
} // namespace tanviro
