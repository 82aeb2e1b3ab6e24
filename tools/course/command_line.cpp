/*
 * Walks the arguments once from left to right and sorts them into flags with a value, switches and
 * unknown ones. Both helpers search the same table, so the separate spelling and the "=" spelling
 * accept the same flags. Values are skipped here, not stored.
 */
#include "command_line.h"

#include <array>

namespace tanviro::course_tool {

namespace {

constexpr std::array<std::string_view, 3> with_value = {"--config", "--db", "--start"};

bool takes_value(std::string_view arg)
{
    for (const std::string_view flag : with_value) {
        if (arg == flag) {
            return true;
        }
    }
    return false;
}

bool holds_value(std::string_view arg)
{
    for (const std::string_view flag : with_value) {
        // The "=" must follow the name directly: "--configs=a" leaves "s=a" and fails, while
        // "--config=" passes.
        if (arg.starts_with(flag) && arg.substr(flag.size()).starts_with('=')) {
            return true;
        }
    }
    return false;
}

} // namespace

const std::string_view usage =
    "Cách dùng: tanviro-course [--config <tệp>] [--db <tệp>] [--start <màn hình>] [--print-config] [--help]\n"
    "  --config <tệp>      dùng tệp cấu hình này thay vì tìm tanviro.toml\n"
    "  --db <tệp>          kho thẻ của người học (thay paths.vault_db)\n"
    "  --start <màn hình>  màn hình mở đầu (thay ui.start_screen)\n"
    "  --print-config      in cấu hình đang dùng dưới dạng TOML\n"
    "  --help              in hướng dẫn này\n"
    "Biến môi trường: TANVIRO_CONFIG, TANVIRO_CORPUS_DIR, TANVIRO_VAULT_DB.\n";

CommandLine read_command_line(std::span<const std::string> args)
{
    CommandLine line;
    // A value flag in last place moves i to size() + 1, so the test has to stay "<".
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        if (takes_value(arg)) {
            ++i; // its value, whatever it looks like
        } else if (arg == "--print-config") {
            line.print_config = true;
        } else if (arg == "--help") {
            line.help = true;
        } else if (!holds_value(arg) && !line.unknown) {
            line.unknown = arg;
        }
    }
    return line;
}

} // namespace tanviro::course_tool
