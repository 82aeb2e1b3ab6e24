// A child process streams reviews (one call each, or batches of synced states)
// and reports each success through a pipe; it is killed mid-stream. The
// reopened vault must be intact and hold every review that was reported as
// done. Each case runs in its own process: no vault may be open here when the
// child is forked.
#include "c_answer_test_support.h"
#include "temp_folder_test_support.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <cstdint>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace tanviro::testing {
namespace {

constexpr double kBase = 1700000000.0;

std::string key_for(std::int32_t n)
{
    return "r" + std::to_string(n);
}

// How the child writes: one review per call, or reviews applied as synced states in batches of
// five. Either way a write is reported only once its call has answered.
enum class Writer { review, batch };

constexpr std::int32_t kBatchSize = 5;

// The synced state that stands for review `n` in a batch.
std::string batch_of(std::int32_t first)
{
    nlohmann::json operations = nlohmann::json::array();
    for (std::int32_t n = first; n < first + kBatchSize; ++n) {
        operations.push_back({{"op", "apply"},
                              {"item_type", "vocab"},
                              {"item_key", key_for(n)},
                              {"state", {2.5, 5, 1, 1, 0, kBase + n + 86400, kBase + n, kBase + n}}});
    }
    return operations.dump();
}

[[noreturn]] void stream_writes(const std::string &path, int report_fd, std::int32_t first, Writer writer)
{
    if (take_json(tanviro_init_db(path.c_str()))["success"] != true)
        ::_exit(2);
    for (std::int32_t n = first;; n += writer == Writer::batch ? kBatchSize : 1) {
        const auto answer =
            writer == Writer::batch
                ? take_json(tanviro_vault_batch(batch_of(n).c_str()))
                : take_json(tanviro_vault_review("vocab", key_for(n).c_str(), nullptr, nullptr,
                                                 static_cast<uint8_t>(1 + n % 4), kBase + n));
        if (answer["success"] != true)
            ::_exit(3);
        const std::int32_t written = writer == Writer::batch ? kBatchSize : 1;
        for (std::int32_t i = 0; i < written; ++i) {
            const std::int32_t reported = n + i;
            if (::write(report_fd, &reported, sizeof reported) != static_cast<ssize_t>(sizeof reported))
                ::_exit(4);
        }
    }
}

// Forks the streaming child, kills it after `wanted` reported reviews and
// returns every review it reported.
std::vector<std::int32_t> run_and_kill(const std::string &path, std::int32_t first, int wanted, Writer writer)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        stream_writes(path, fds[1], first, writer);
    }
    ::close(fds[1]);
    std::vector<std::int32_t> reported;
    std::int32_t n = 0;
    while (static_cast<int>(reported.size()) < wanted && ::read(fds[0], &n, sizeof n) == sizeof n)
        reported.push_back(n);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Reports written before the kill are still in the pipe.
    while (::read(fds[0], &n, sizeof n) == sizeof n)
        reported.push_back(n);
    ::close(fds[0]);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended early, status " << status;
    return reported;
}

// Opened for writing, as the application would, so that a journal left by the
// killed writer is rolled back first.
std::string integrity_check(const std::string &path)
{
    sqlite3 *db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            result = reinterpret_cast<const char *>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

class VaultCrash : public ::testing::TestWithParam<Writer>
{
};

TEST_P(VaultCrash, KilledWriterLosesNoReportedReviewAndLeavesTheFileIntact)
{
    TempFolder folder;
    const std::string path = folder.file("user_vault.sqlite");

    std::vector<std::int32_t> reported;
    for (std::int32_t round = 0; round < 3; ++round) {
        // Each round starts on the vault the last kill left behind.
        const auto more = run_and_kill(path, round * 100000, 60, GetParam());
        ASSERT_GE(more.size(), 60u);
        reported.insert(reported.end(), more.begin(), more.end());
        ASSERT_EQ(integrity_check(path), "ok") << "after round " << round;
    }

    ASSERT_EQ(take_json(tanviro_init_db(path.c_str()))["success"], true);
    for (std::int32_t n : reported) {
        const auto card = take_json(tanviro_vault_state("vocab", key_for(n).c_str()))["data"];
        ASSERT_FALSE(card.is_null()) << "review " << n << " was reported but is missing";
        EXPECT_EQ(card["reps"], 1) << n;
        EXPECT_EQ(card["last_review_unix"], kBase + n) << n;
    }
    EXPECT_EQ(integrity_check(path), "ok");
}

INSTANTIATE_TEST_SUITE_P(Writers, VaultCrash, ::testing::Values(Writer::review, Writer::batch),
                         [](const ::testing::TestParamInfo<Writer> &param) {
                             return param.param == Writer::batch ? "Batches" : "Reviews";
                         });

} // namespace
} // namespace tanviro::testing
