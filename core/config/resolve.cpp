// Resolution from end to end: locate and load, apply the overrides, run every check and give
// the problems their lines.
#include "config/loading.h"

namespace tanviro {

// Changes the loaded values in place. A later assignment wins, so --db beats the vault variable.
// Relative paths are taken against env.cwd, not against the folder of the configuration file.
void Config::apply_env_and_cli_in(const ResolveEnv &env)
{
    if (env.corpus_dir_env) {
        paths.corpus_root = path_expansion::absolutise(env.cwd, *env.corpus_dir_env);
    }
    if (env.vault_db_env) {
        paths.vault_db = path_expansion::absolutise(env.cwd, *env.vault_db_env);
    }
    if (const auto db = env.flag("db")) {
        paths.vault_db = path_expansion::absolutise(env.cwd, *db);
    }
    if (const auto start = env.flag("start")) {
        ui.start_screen = *start;
    }
}

void Config::apply_env_and_cli()
{
    apply_env_and_cli_in(ResolveEnv::from_process());
}

Resolved Config::resolve_in(const ResolveEnv &env)
{
    config_detail::Loaded loaded = config_detail::locate_and_load(env);
    // Must come before the checks, so that they judge the values that will be used and not those
    // in the file.
    loaded.config.apply_env_and_cli_in(env);

    Problems checks = loaded.config.validate();
    Problems on_disk = loaded.config.validate_paths(loaded.base_dir);
    checks.insert(checks.end(), on_disk.begin(), on_disk.end());
    // Without a text there is nothing to search, and the checks keep the lines they came with.
    if (loaded.text) {
        validate::annotate_lines(checks, *loaded.text);
    }
    // The loading problem goes first and bypasses annotate_lines, so it keeps the line the loader
    // gave it.
    Problems problems;
    if (loaded.problem) {
        problems.push_back(std::move(*loaded.problem));
    }
    problems.insert(problems.end(), checks.begin(), checks.end());
    return Resolved{std::move(loaded.source), std::move(loaded.config), std::move(problems),
                    std::move(loaded.base_dir), std::move(loaded.text)};
}

Resolved Config::resolve()
{
    return resolve_in(ResolveEnv::from_process());
}

bool Resolved::has_errors() const
{
    return validate::has_errors(problems);
}

ResolvedPaths Resolved::paths() const
{
    return config.corpus_paths(base_dir);
}

} // namespace tanviro
