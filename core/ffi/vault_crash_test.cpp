// A child process streams reviews and reports each success through a pipe; it
// is killed mid-stream. The reopened vault must be intact and hold every
// review that was reported as done. Runs in its own process: no vault may be
// open here when the child is forked.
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

[[noreturn]] void stream_reviews(const std::string &path, int report_fd, std::int32_t first)
{
    if (take_json(tanviro_init_db(path.c_str()))["success"] != true)
        ::_exit(2);
    for (std::int32_t n = first;; ++n) {
        const std::string key = key_for(n);
        const auto answer = take_json(tanviro_vault_review("vocab", key.c_str(), nullptr, nullptr,
                                                           static_cast<uint8_t>(1 + n % 4), kBase + n));
        if (answer["success"] != true)
            ::_exit(3);
        if (::write(report_fd, &n, sizeof n) != static_cast<ssize_t>(sizeof n))
            ::_exit(4);
    }
}

// Forks the streaming child, kills it after `wanted` reported reviews and
// returns every review it reported.
std::vector<std::int32_t> run_and_kill(const std::string &path, std::int32_t first, int wanted)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        stream_reviews(path, fds[1], first);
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

TEST(VaultCrash, KilledWriterLosesNoReportedReviewAndLeavesTheFileIntact)
{
    TempFolder folder;
    const std::string path = folder.file("user_vault.sqlite");

    std::vector<std::int32_t> reported;
    for (std::int32_t round = 0; round < 3; ++round) {
        // Each round starts on the vault the last kill left behind.
        const auto more = run_and_kill(path, round * 100000, 60);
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

} // namespace
} // namespace tanviro::testing
