// tanviro-course: the course tool's start. It resolves the configuration (--config, --db,
// --start; TANVIRO_CONFIG, TANVIRO_CORPUS_DIR, TANVIRO_VAULT_DB), reports where it came from and
// what is wrong with it on standard error, refuses to go on when anything is an error, and
// prints the configuration in force with --print-config. Courses are built by the library.
// An argument it does not know stops it before anything is read (exit status 2).
#include "command_line.h"
#include "config/config.h"

#include <iostream>

int main()
{
    using namespace tanviro;
    const ResolveEnv env = ResolveEnv::from_process();
    const course_tool::CommandLine line = course_tool::read_command_line(env.args);
    if (line.unknown) {
        std::cerr << "tanviro-course: không hiểu tham số " << *line.unknown << "\n" << course_tool::usage;
        return 2;
    }
    if (line.help) {
        std::cout << course_tool::usage;
        return 0;
    }
    const Resolved resolved = Config::resolve_in(env);
    std::cerr << resolved.source.describe_vi() << '\n' << Config::report_vi(resolved.problems);
    if (resolved.has_errors()) {
        return 1;
    }
    if (line.print_config) {
        std::cout << resolved.config.to_toml();
    }
    return 0;
}
