/*
 * Runs the active-enrolment query on an in-memory vault filled through plain SQL, so the tests
 * cover the query's choice of row as well as the reading of its columns. Each test starts with a
 * fresh vault and adds rows step by step, asking again in between.
 */
#include "data/vault.h"
#include "data/vault_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace tanviro {
namespace {

using testing::exec;
using testing::memory_vault;

// The texts are pasted between single quotes, so they must not contain one. Lesson 4 and mode
// 'free' are fixed, and checked again below.
void enroll(Vault &vault, const std::string &course, const std::string &enrolled_at, int active)
{
    exec(vault,
         "INSERT INTO user_course_enrollment (course_id, enrolled_at, current_lesson, unlock_mode, active) "
         "VALUES ('" +
             course + "', '" + enrolled_at + "', 4, 'free', " + std::to_string(active) + ")");
}

// A failed query also gives nullopt, but records a test failure first, so it cannot pass for "no
// enrolment".
std::optional<std::string> active_course(Vault &vault)
{
    auto enrollment = vault.active_enrollment();
    EXPECT_TRUE(enrollment.ok()) << enrollment.error().message();
    if (!enrollment.ok() || !enrollment->has_value()) {
        return std::nullopt;
    }
    return (*enrollment)->course_id;
}

TEST(ActiveEnrollment, NoneWithoutRowsOrWithOnlyInactiveRows)
{
    Vault vault = memory_vault();
    EXPECT_EQ(active_course(vault), std::nullopt);
    enroll(vault, "c1", "2025-01-01 00:00:00", 0);
    EXPECT_EQ(active_course(vault), std::nullopt);
}

TEST(ActiveEnrollment, TheLatestActiveEnrolmentWinsAndEqualTimesFallToTheSmallerCourseId)
{
    Vault vault = memory_vault();
    enroll(vault, "old", "2025-01-01 00:00:00", 1);
    enroll(vault, "newest-inactive", "2025-09-01 00:00:00", 0);
    enroll(vault, "b", "2025-05-01 00:00:00", 1);
    EXPECT_EQ(active_course(vault), "b");
    enroll(vault, "a", "2025-05-01 00:00:00", 1);
    EXPECT_EQ(active_course(vault), "a");

    auto row = vault.active_enrollment();
    ASSERT_TRUE(row.ok() && row->has_value());
    EXPECT_EQ((*row)->enrolled_at, "2025-05-01 00:00:00");
    EXPECT_EQ((*row)->current_lesson, 4);
    EXPECT_EQ((*row)->unlock_mode, "free");
    EXPECT_TRUE((*row)->active);
}

TEST(ActiveEnrollment, AColumnOfTheWrongTypeIsADatabaseError)
{
    Vault vault = memory_vault();
    // SQLite keeps 'three' as text even in an integer column, because it does not read as a
    // number.
    exec(vault, "INSERT INTO user_course_enrollment (course_id, current_lesson) VALUES ('c1', 'three')");
    auto row = vault.active_enrollment();
    ASSERT_FALSE(row.ok());
    EXPECT_EQ(row.error().kind(), VaultError::Kind::conversion);
}

} // namespace
} // namespace tanviro
