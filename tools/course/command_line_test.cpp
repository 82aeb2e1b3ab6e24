#include "command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace tanviro::course_tool {
namespace {

TEST(CourseToolArguments, KnownFlagsTakeTheirValuesAsTheConfigurationReadsThem)
{
    const struct
    {
        std::vector<std::string> args;
        bool help;
        bool print_config;
        std::optional<std::string> unknown;
    } cases[] = {
        {{}, false, false, std::nullopt},
        {{"--print-config", "--db", "x", "--start=home"}, false, true, std::nullopt},
        {{"--help"}, true, false, std::nullopt},
        // A flag's value is the next argument even when it looks like a flag.
        {{"--config", "--help"}, false, false, std::nullopt},
        {{"--db", "--print-config"}, false, false, std::nullopt},
        {{"--config", "--bogus-flag"}, false, false, std::nullopt},
        // "=" with nothing after it is a value; a trailing flag has none and is no error.
        {{"--config=", "--print-config", "--config"}, false, true, std::nullopt},
        {{"build", "N5"}, false, false, "build"},
        {{"--print-config", "--bogus-flag", "x"}, false, true, "--bogus-flag"},
        {{"--help=1"}, false, false, "--help=1"},
        {{"--configs=a"}, false, false, "--configs=a"},
        {{"-config", "a"}, false, false, "-config"},
        {{""}, false, false, ""},
    };
    for (const auto &c : cases) {
        const CommandLine line = read_command_line(c.args);
        const std::string shown = c.args.empty() ? "(none)" : c.args.front();
        EXPECT_EQ(line.help, c.help) << shown;
        EXPECT_EQ(line.print_config, c.print_config) << shown;
        EXPECT_EQ(line.unknown, c.unknown) << shown;
    }
}

} // namespace
} // namespace tanviro::course_tool
