// Runs in its own process: no vault has been opened here yet.
#include "c_answer_test_support.h"

#include <gtest/gtest.h>

namespace tanviro::testing {
namespace {

// Whole envelope as text, so the comparisons also pin the key order and the null data.
const std::string kNotInitialized =
    R"({"success":false,"data":null,"error":"Vault not initialized — call tanviro_init_db first"})";

// The arguments here get through the argument checks, leaving the unopened vault as the one thing
// to report. Neither test opens a vault, so they can run in either order.
TEST(VaultBeforeInit, EveryVaultFunctionAsksForInitDb)
{
    EXPECT_EQ(take(tanviro_vault_review("vocab", "1", "term", "N5", 3, 1700000000.0)), kNotInitialized);
    EXPECT_EQ(take(tanviro_vault_due(nullptr, nullptr, 0, 1700000000.0)), kNotInitialized);
    EXPECT_EQ(take(tanviro_vault_upsert("vocab", "1", "term", nullptr, nullptr, nullptr, "N5")),
              kNotInitialized);
    EXPECT_EQ(take(tanviro_vault_apply("vocab", "1", "[3,5.5,1,2,0,1700000000,null,1700000000]")),
              kNotInitialized);
    EXPECT_EQ(take(tanviro_vault_delete("vocab", "1")), kNotInitialized);
    EXPECT_EQ(take(tanviro_vault_state("vocab", "1")), kNotInitialized);
}

// With no vault open, each vault call below could fail for two reasons; the text returned shows
// which check ran first.
TEST(VaultBeforeInit, ArgumentChecksComeBeforeTheVaultCheck)
{
    EXPECT_EQ(take(tanviro_vault_review("vocab", nullptr, nullptr, nullptr, 3, 0)),
              failure("item_type/item_key null"));
    EXPECT_EQ(take(tanviro_vault_review("vocab", "1", nullptr, nullptr, 0, 0)),
              failure("Rating must be between 1 and 4"));
    EXPECT_EQ(take(tanviro_vault_apply("vocab", "1", "{}")), failure("invalid state_json"));
    // The lone byte 0xFF is not valid UTF-8, so the type counts as absent.
    EXPECT_EQ(take(tanviro_vault_state("\xff", "1")), failure("item_type/item_key null"));
    EXPECT_EQ(take(tanviro_init_db(nullptr)), failure("Invalid db_path pointer"));
}

} // namespace
} // namespace tanviro::testing
