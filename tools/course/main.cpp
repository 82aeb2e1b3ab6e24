// tanviro-course: the course tool's start. It resolves the configuration (--config, --db,
// --start; TANVIRO_CONFIG, TANVIRO_CORPUS_DIR, TANVIRO_VAULT_DB), reports where it came from and
// what is wrong with it on standard error, refuses to go on when anything is an error, and
// prints the configuration in force with --print-config. Courses are built by the library.
#include "config/config.h"

#include <cstring>
#include <iostream>

int main(int argc, char **argv)
{
    const tanviro::Resolved resolved = tanviro::Config::resolve();
    std::cerr << resolved.source.describe_vi() << '\n' << tanviro::Config::report_vi(resolved.problems);
    if (resolved.has_errors()) {
        return 1;
    }
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--print-config") == 0) {
            std::cout << resolved.config.to_toml();
            break;
        }
    }
    return 0;
}
