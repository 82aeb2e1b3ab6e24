/*
 * Checks that what the vault saves is what it reads back, for the two settings records and for the
 * frequency table. Raw SQL sent through exec plants states that the save methods would not
 * produce, such as a fuzz percent of 300 or a deleted row, and the tests then look at what the
 * vault makes of them. The steps within a test share one vault and depend on their order, since
 * each starts from the rows the previous one left. The frequency tests also force stores to fail
 * and check that the earlier table survives.
 */
#include "data/plan_test_support.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace tanviro {
namespace {

using exposure::StudySettings;
using testing::at;
using testing::exec;
using testing::value;

class PlanSettings : public testing::VaultFileTest
{
};

TEST_F(PlanSettings, StudySettingsReadDefaultsAndRoundTrip)
{
    StudySettings fresh = *vault().study_settings();
    EXPECT_TRUE(fresh.quiz_enabled); // the column defaults of a new vault
    EXPECT_FALSE(fresh.save_kanji_with_vocab);
    // Only the two fields whose column defaults differ are set to the record defaults, so the
    // comparison shows that all the other fields already agree.
    fresh.quiz_enabled = false;
    fresh.save_kanji_with_vocab = true;
    EXPECT_EQ(fresh, StudySettings::defaults());

    // Without a row the column defaults no longer matter, and the record defaults must come back
    // unmodified.
    exec(vault(), "DELETE FROM user_study_settings");
    EXPECT_EQ(*vault().study_settings(), StudySettings::defaults());

    StudySettings custom;
    // Above the signed 32-bit maximum of 2147483647 but within the unsigned one, so the round trip
    // would break if the value passed through a signed 32-bit integer.
    custom.daily_new_limit = 4'000'000'000U;
    custom.quiz_distractor_scope = "anything at all";
    // Stored and read back as -3; only spacing_rules() turns it into 0.
    custom.interleave_run = -3;
    custom.hard_floor_items = 9;
    custom.min_gap_minutes = -20;
    custom.fuzz_percent = 255;
    custom.keep_log = 0;
    custom.seeded_from_config = true;
    ASSERT_TRUE(vault().save_study_settings(custom).ok());
    EXPECT_EQ(*vault().study_settings(), custom);
    EXPECT_EQ(custom.spacing_rules().interleave_run, 0U);
    EXPECT_EQ(custom.spacing_rules().min_gap_minutes, -20);

    // 300 is 256 + 44, so the low 8 bits read as 44, and 7 reads as true. Saving the record then
    // replaces the odd values in the row, hence 1/44.
    exec(vault(), "UPDATE user_study_settings SET fuzz_percent = 300, quiz_enabled = 7");
    const StudySettings odd = *vault().study_settings();
    EXPECT_EQ(odd.fuzz_percent, 44);
    EXPECT_TRUE(odd.quiz_enabled);
    ASSERT_TRUE(vault().save_study_settings(odd).ok());
    EXPECT_EQ(value(vault(), "SELECT quiz_enabled || '/' || fuzz_percent FROM user_study_settings"), "1/44");

    // An unsigned count refuses a negative number with a conversion error, whereas the fuzz
    // percent above wraps.
    exec(vault(), "UPDATE user_study_settings SET hard_floor_items = -1");
    auto negative = vault().study_settings();
    ASSERT_FALSE(negative.ok());
    EXPECT_EQ(negative.error().kind(), VaultError::Kind::conversion);
}

TEST_F(PlanSettings, PassiveSettingsReadTimesStrictlyAndSaveBringsTheRowBack)
{
    EXPECT_EQ(*vault().passive_settings(), PassiveSettings::defaults());

    // The ISO form with T and Z must give the same moment as the form with a space, and an unknown
    // card position passes through unchecked.
    exec(vault(),
         "UPDATE passive_settings SET pause_until = '2026-03-01T10:00:00Z', card_position = 'nowhere'");
    const PassiveSettings read = *vault().passive_settings();
    EXPECT_EQ(read.pause_until, at("2026-03-01 10:00:00"));
    EXPECT_EQ(read.card_position, "nowhere");

    // One bad moment fails the whole read, and the message has to name both the column and the
    // row.
    exec(vault(), "UPDATE passive_settings SET last_presented_at = 'soon'");
    auto unreadable = vault().passive_settings();
    ASSERT_FALSE(unreadable.ok());
    EXPECT_TRUE(unreadable.error().is_data_error());
    EXPECT_NE(unreadable.error().message().find("passive_settings.last_presented_at (dòng default_user)"),
              std::string::npos);

    exec(vault(), "DELETE FROM passive_settings");
    auto missing = vault().passive_settings();
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().kind(), VaultError::Kind::no_rows);

    // Starts from the record read before the row was deleted, so the save has to take the insert
    // branch of the upsert.
    PassiveSettings saved = read;
    saved.last_presented_at = at("2026-03-02 08:30:00");
    saved.today_count = 3;
    ASSERT_TRUE(vault().save_passive_settings(saved).ok());
    EXPECT_EQ(*vault().passive_settings(), saved);
}

class FreqStore : public testing::VaultFileTest
{
};

TEST_F(FreqStore, OneStampAtATime)
{
    EXPECT_EQ(*vault().freq_table("A"), std::nullopt);
    // The repeated expression checks that the later count wins, 7 over 5. The expected result is
    // also in a different order from the input, and a count of 0 is kept.
    const std::vector<FreqPair> a = {{"食べる", 5}, {"行く", 3}, {"食べる", 7}, {"あう", 0}};
    ASSERT_TRUE(vault().store_freq_table("A", a).ok());
    EXPECT_EQ(*vault().freq_table("A"), (std::vector<FreqPair>{{"あう", 0}, {"行く", 3}, {"食べる", 7}}));
    EXPECT_EQ(*vault().freq_table("B"), std::nullopt);

    // Storing stamp B removes A's table. Storing an empty list under B then reads as nullopt, the
    // same as a stamp that was never stored.
    ASSERT_TRUE(vault().store_freq_table("B", std::vector<FreqPair>{{"x", 1}}).ok());
    EXPECT_EQ(*vault().freq_table("A"), std::nullopt);
    ASSERT_TRUE(vault().store_freq_table("B", {}).ok());
    EXPECT_EQ(*vault().freq_table("B"), std::nullopt);
}

TEST_F(FreqStore, AFailedOrRefusedStoreKeepsThePreviousTable)
{
    ASSERT_TRUE(vault().store_freq_table("A", std::vector<FreqPair>{{"x", 1}}).ok());
    // The trigger rejects only the row boom, while y could be inserted. Finding A intact
    // afterwards shows that the store is undone as a whole, including the removal of the old
    // table.
    exec(vault(),
         "CREATE TEMP TRIGGER fail_freq BEFORE INSERT ON curriculum_vocab_freq WHEN NEW.expression = "
         "'boom' BEGIN SELECT RAISE(ABORT, 'planned failure'); END");
    ASSERT_FALSE(vault().store_freq_table("B", std::vector<FreqPair>{{"y", 1}, {"boom", 2}}).ok());
    EXPECT_EQ(*vault().freq_table("A"), (std::vector<FreqPair>{{"x", 1}}));

    // Another connection holds the write lock: the begin waits out the busy timeout and fails.
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(path().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    auto busy = vault().store_freq_table("C", std::vector<FreqPair>{{"z", 1}});
    // The lock is released and the second connection closed before the result is asserted, because
    // a failing ASSERT leaves the test at once and would skip the cleanup.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_FALSE(busy.ok());
    EXPECT_EQ(busy.error().sqlite_code(), SQLITE_BUSY);
    EXPECT_EQ(*vault().freq_table("A"), (std::vector<FreqPair>{{"x", 1}}));
}

} // namespace
} // namespace tanviro
