/*
 * Runs the built tool as a separate process and checks its exit status and both output streams.
 * Each test gets its own folder from SetUp, may write a tanviro.toml there, and then calls
 * run_tool, which works inside that folder and gathers the result. Exit status 0 stands for
 * success, 1 for a configuration error and 2 for an unknown argument.
 */
#include "command_line.h"
#include "config/config.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct ToolRun
{
    int status = -1;
    std::string out;
    std::string err;
};

std::string read_text(const fs::path &path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class CourseTool : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("course_tool_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir / "home");
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Runs the tool in the folder with a clean environment (HOME inside the folder).
    ToolRun run_tool(const std::string &args)
    {
        // args goes in unquoted so that the shell splits it into words; the paths are in single
        // quotes and so must hold none themselves. env -i keeps the caller's TANVIRO_* variables
        // from reaching the tool.
        const std::string command = "cd '" + m_dir.string() + "' && env -i HOME='" +
                                    (m_dir / "home").string() + "' '" + TANVIRO_COURSE_BINARY + "' " + args +
                                    " >out.txt 2>err.txt";
        const int raw = std::system(command.c_str());
        ToolRun result;
        // std::system returns a wait status, not the exit code, so it is unpacked first; -1 means
        // there was no normal exit.
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.out = read_text(m_dir / "out.txt");
        result.err = read_text(m_dir / "err.txt");
        return result;
    }

    fs::path m_dir;
};

TEST_F(CourseTool, StartsWithACleanFile)
{
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // tool reads it.
    std::ofstream(m_dir / "tanviro.toml") << tanviro::Config::built_in_text();
    const ToolRun result = run_tool("");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(result.out.empty());
    EXPECT_TRUE(result.err.starts_with("Cấu hình: " + (m_dir / "tanviro.toml").string() + ".\n"))
        << result.err;
}

TEST_F(CourseTool, RefusesToStartOnAnError)
{
    std::ofstream(m_dir / "tanviro.toml") << "schema_version = 1\nbogus_key = 3\n";
    const ToolRun result = run_tool("");
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.out.empty());
    EXPECT_TRUE(result.err.ends_with("Không khởi động. Sửa cấu hình rồi chạy lại.\n")) << result.err;
}

TEST_F(CourseTool, PrintsTheConfigurationInForce)
{
    const ToolRun result = run_tool("--print-config --db x");
    ASSERT_EQ(result.status, 0) << result.err;
    const auto reread = tanviro::Config::read(result.out);
    ASSERT_EQ(reread.index(), 0u) << std::get<1>(reread).render();
    // The relative "x" comes back as a full path under the folder the tool ran in.
    EXPECT_EQ(std::get<0>(reread).paths.vault_db, (m_dir / "x").string());
}

TEST_F(CourseTool, UnknownArgumentsStopItWithTheUsageAndHelpShowsIt)
{
    std::ofstream(m_dir / "tanviro.toml") << tanviro::Config::built_in_text();
    for (const std::string args : {"build N5", "--bogus-flag", "--print-config --help=1"}) {
        // The last case sets print_config too, yet main looks at unknown first, so standard output
        // stays empty.
        const ToolRun result = run_tool(args);
        EXPECT_EQ(result.status, 2) << args;
        EXPECT_TRUE(result.out.empty()) << args;
        EXPECT_TRUE(result.err.ends_with(tanviro::course_tool::usage)) << result.err;
        EXPECT_EQ(result.err.find("Cấu hình:"), std::string::npos) << "nothing is resolved: " << result.err;
    }
    const ToolRun help = run_tool("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, tanviro::course_tool::usage);
    EXPECT_TRUE(help.err.empty()) << help.err;

    // A flag's value is never taken for a flag of its own.
    const ToolRun valued = run_tool("--start --help --config");
    // --start takes "--help" as its value, so help stays false and the status is 1 rather than 0.
    EXPECT_EQ(valued.status, 1) << "\"--help\" is no start screen: " << valued.err;
    EXPECT_TRUE(valued.out.empty());
}

} // namespace
