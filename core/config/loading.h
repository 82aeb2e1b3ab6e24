// The first two stages of resolution: locating the file and loading it (or the built-in).
#pragma once

#include "config/config.h"

namespace tanviro::config_detail {

struct Loaded
{
    ConfigSource source;
    Config config;
    std::filesystem::path base_dir;
    std::optional<std::string> text;
    std::optional<ConfigProblem> problem;
};

Loaded locate_and_load(const ResolveEnv &env);

} // namespace tanviro::config_detail
