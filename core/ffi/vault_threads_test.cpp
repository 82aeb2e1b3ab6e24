// Vault calls from eight threads at once, with the vault reopened in the
// middle: every answer is well formed, no write is lost across the swap and
// no row is ever read half-written.
#include "c_answer_test_support.h"
#include "temp_folder_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <string>
#include <thread>
#include <vector>

namespace tanviro::testing {
namespace {

constexpr int kThreads = 8;
constexpr int kRounds = 40;
constexpr double kThreadsBase = 1700000000.0;

// A synced state whose every field is derived from `k`, so a row read back
// shows at once whether it mixes two writes.
std::string state_for(int k)
{
    return "[" + std::to_string(k + 1) + "," + std::to_string(1 + k % 9) + "," + std::to_string(1 + k % 2) +
           "," + std::to_string(k) + "," + std::to_string(k) + "," +
           std::to_string(static_cast<long long>(kThreadsBase) + k * 60) + "," +
           std::to_string(static_cast<long long>(kThreadsBase) + k * 60 - 30) + "," +
           std::to_string(static_cast<long long>(kThreadsBase) + k + 1) + "]";
}

::testing::AssertionResult matches_state(const nlohmann::json &card, int k)
{
    const bool same = card["stability"] == k + 1 && card["difficulty"] == 1 + k % 9 &&
                      card["fsrs_state"] == 1 + k % 2 && card["reps"] == k && card["lapses"] == k &&
                      card["due_unix"] == kThreadsBase + k * 60 &&
                      card["last_review_unix"] == kThreadsBase + k * 60 - 30;
    if (same)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected state " << k << ", read " << card.dump();
}

TEST(VaultThreads, EightThreadsWithAReopenInTheMiddleLoseAndTearNothing)
{
    TempFolder folder;
    const std::string path = folder.file("user_vault.sqlite");
    ASSERT_EQ(take_json(tanviro_init_db(path.c_str()))["success"], true);

    std::barrier start(kThreads);
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            const std::string own = "own-" + std::to_string(t);
            start.arrive_and_wait();
            for (int k = 0; k < kRounds; ++k) {
                if (t == 0 && k == kRounds / 2) {
                    // The same file again: a second connection opens and
                    // migrates while the other threads keep using the first.
                    if (take_json(tanviro_init_db(path.c_str()))["success"] != true)
                        ++failures;
                }
                const auto applied =
                    take_json(tanviro_vault_apply("vocab", own.c_str(), state_for(k).c_str()));
                if (applied["data"] != true)
                    ++failures;
                const auto card = take_json(tanviro_vault_state("vocab", own.c_str()))["data"];
                if (!matches_state(card, k)) {
                    ADD_FAILURE() << matches_state(card, k).message();
                    ++failures;
                }
                const auto reviewed = take_json(
                    tanviro_vault_review("kanji", "shared", "共", "N3", 3, kThreadsBase + t * 1000 + k));
                if (reviewed["success"] != true)
                    ++failures;
                const auto due = take_json(tanviro_vault_due(nullptr, "vocab", 50, kThreadsBase + 1e7));
                if (due["success"] != true)
                    ++failures;
                for (const auto &item : due["data"]) {
                    // Other threads' rows: whatever round they are in, all fields agree.
                    const int other = item["reps"].get<int>();
                    if (item["item_key"].get<std::string>().starts_with("own-") &&
                        !matches_state(item, other))
                        ++failures;
                }
                const std::string extra = "extra-" + std::to_string(t) + "-" + std::to_string(k);
                if (take_json(tanviro_vault_upsert("grammar", extra.c_str(), nullptr, nullptr, nullptr,
                                                   nullptr, "N2"))["data"] != true)
                    ++failures;
                if (take_json(tanviro_vault_delete("grammar", extra.c_str()))["data"] != true)
                    ++failures;
                // The pure functions run beside the vault calls without the lock.
                if (take_json(tanviro_calculate_fsrs(3, 1, 2.0f, 5.0f, 3.0f))["success"] != true)
                    ++failures;
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();

    EXPECT_EQ(failures.load(), 0);
    // Every review of the shared card counted: no lost update.
    EXPECT_EQ(take_json(tanviro_vault_state("kanji", "shared"))["data"]["reps"], kThreads * kRounds);
    for (int t = 0; t < kThreads; ++t) {
        const std::string own = "own-" + std::to_string(t);
        EXPECT_TRUE(matches_state(take_json(tanviro_vault_state("vocab", own.c_str()))["data"], kRounds - 1));
    }
}

} // namespace
} // namespace tanviro::testing
