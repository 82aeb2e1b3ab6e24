#include "data/statement.h"
#include "data/vault.h"
#include "data/vault_test_support.h"

#include <gtest/gtest.h>

namespace tanviro {
namespace {

TEST(StatementCache, AKeptStatementIsLentOnceAndComesBackReset)
{
    Vault vault = testing::memory_vault();
    constexpr std::string_view sql = "SELECT ?1";
    {
        auto first = vault.prepared(sql);
        ASSERT_TRUE(first.ok());
        first->bind(1, std::int64_t{5});
        ASSERT_TRUE(*first->step());

        // Still lent: the second request gets a statement of its own.
        auto second = vault.prepared(sql);
        ASSERT_TRUE(second.ok());
        second->bind(1, std::int64_t{7});
        ASSERT_TRUE(*second->step());
        EXPECT_EQ(*second->integer(0), 7);
        EXPECT_EQ(*first->integer(0), 5);
    }
    // Back in the cache: no binding left over, stepped from the start.
    auto again = vault.prepared(sql);
    ASSERT_TRUE(again.ok());
    ASSERT_TRUE(*again->step());
    EXPECT_EQ(*again->optional_integer(0), std::nullopt);

    auto broken = vault.prepared("SELEC 1");
    ASSERT_FALSE(broken.ok());
    EXPECT_NE(broken.error().message().find("syntax error"), std::string::npos) << broken.error().message();
}

} // namespace
} // namespace tanviro
