// The course tool's arguments: which it knows, and its usage text.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tanviro::course_tool {

struct CommandLine
{
    bool help = false;
    bool print_config = false;
    std::optional<std::string> unknown; // the first argument the tool does not know
};

// Reads the arguments (without the program's name) as the configuration reads its flags:
// "--config", "--db" and "--start" take the next argument whatever it is, or the rest of
// "--config=..."; one of them as the last argument has no value and is no error.
CommandLine read_command_line(std::span<const std::string> args);

// What the tool takes, for --help (standard output) and after an unknown argument (standard error).
extern const std::string_view usage;

} // namespace tanviro::course_tool
