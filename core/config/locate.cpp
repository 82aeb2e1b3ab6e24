// Finding "tanviro.toml" (flag, variable, folder search, user folder), reading it, and falling
// back to the built-in configuration when it cannot be used.
#include "config/loading.h"

#include "text/text.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace tanviro {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view file_name = "tanviro.toml";

// Used for the command line: an argument that is not valid UTF-8 still keeps its place in the
// list, whereas unicode_env drops such a value.
std::string lossy(std::string_view bytes)
{
    return path_expansion::display(fs::path(bytes));
}

// A value that is not valid UTF-8 counts as unset. An empty value counts as set, so an empty
// TANVIRO_CONFIG still names a file and stops the search in locate.
std::optional<std::string> unicode_env(const char *name)
{
    const char *value = std::getenv(name);
    if (value == nullptr || !is_valid_utf8(value)) {
        return std::nullopt;
    }
    return std::string(value);
}

bool is_file(const fs::path &path)
{
    // With an error code, a path that is missing or cannot be examined gives false instead of an
    // exception.
    std::error_code error;
    return fs::is_regular_file(fs::status(path, error)); // follows links
}

// No text means failure, with the reason in error. An empty file is a success with an empty text.
struct FileText
{
    std::optional<std::string> text;
    std::string error;
};

FileText read_whole(const fs::path &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return {std::nullopt, std::strerror(errno)};
    }
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0) {
            // A signal interrupted the call before any bytes arrived, so nothing is lost by trying
            // again.
            if (errno == EINTR) {
                continue;
            }
            // Taken before close, which may change errno.
            const std::string error = std::strerror(errno);
            ::close(fd);
            return {std::nullopt, error};
        }
        if (count == 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    // Checked on the whole text, because a character of several bytes can be split between two
    // reads of the buffer.
    if (!is_valid_utf8(text)) {
        return {std::nullopt, "nội dung không phải UTF-8 hợp lệ"};
    }
    return {std::move(text), {}};
}

// A file named by the flag or the variable: the tilde rule, then the current folder. An empty
// name is the current folder itself, shown without a separator after it.
fs::path explicit_candidate(const ResolveEnv &env, std::string_view value)
{
    fs::path path = path_expansion::expand_tilde(value);
    if (path.empty()) {
        return env.cwd;
    }
    return path.is_absolute() ? path : env.cwd / path;
}

// The line a parse failure is reported on: that of the error's start, except that a start at the
// very end of a text ending in a line break belongs to its last line, not to the empty one after.
std::optional<std::uint32_t> problem_line(const ReadError &error)
{
    const auto line = error.line();
    if (line && *line > 1 && error.range->start >= error.text.size() && error.text.ends_with('\n')) {
        return *line - 1;
    }
    return line;
}

} // namespace

// Collects the process state that flag and locate work from. The arguments and the program's
// folder come from /proc; where it cannot be read, they stay empty and the steps that use them are
// skipped.
ResolveEnv ResolveEnv::from_process()
{
    ResolveEnv env;
    if (std::ifstream cmdline("/proc/self/cmdline", std::ios::binary); cmdline) {
        const std::string all((std::istreambuf_iterator<char>(cmdline)), std::istreambuf_iterator<char>());
        std::size_t at = all.find('\0'); // skip the program's own name
        // Each argument ends in a zero byte. For "app\0--config\0x\0" the loop starts at 3, takes
        // "--config" up to 12 and "x" up to 14, and stops there because 15 is the size; without
        // that test an empty argument would be added at the end.
        while (at != std::string::npos && at + 1 < all.size()) {
            const std::size_t end = all.find('\0', at + 1);
            env.args.push_back(lossy(std::string_view(all).substr(at + 1, end - (at + 1))));
            at = end;
        }
    }
    std::error_code error;
    env.cwd = fs::current_path(error);
    // The parent of "." is empty, so the search through parent folders then ends at once.
    if (error) {
        env.cwd = ".";
    }
    env.config_env = unicode_env("TANVIRO_CONFIG");
    env.vault_db_env = unicode_env("TANVIRO_VAULT_DB");
    env.corpus_dir_env = unicode_env("TANVIRO_CORPUS_DIR");
    env.xdg_config_home = unicode_env("XDG_CONFIG_HOME");
    env.home = unicode_env("HOME");
    if (!env.home) {
        env.home = unicode_env("USERPROFILE");
    }
    char target[4096];
    // readlink writes no terminating zero, so the string below is built from the returned length.
    const ssize_t length = ::readlink("/proc/self/exe", target, sizeof target - 1);
    if (length > 0) {
        const fs::path folder = fs::path(std::string(target, static_cast<std::size_t>(length))).parent_path();
        if (!folder.empty()) {
            env.exe_dir = folder;
        }
    }
    return env;
}

// The first occurrence wins: "--config a --config b" gives a. "--config=" gives an empty value,
// which still counts as given.
std::optional<std::string> ResolveEnv::flag(std::string_view name) const
{
    const std::string separate = "--" + std::string(name);
    const std::string joined = separate + "=";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == separate) {
            // A bare flag at the end has no value and is treated as absent, so locate goes on to
            // the variable.
            if (i + 1 < args.size()) {
                return args[i + 1];
            }
            return std::nullopt;
        }
        if (args[i].starts_with(joined)) {
            return args[i].substr(joined.size());
        }
    }
    return std::nullopt;
}

std::string ConfigSource::describe_vi() const
{
    const std::string shown = path_expansion::display(path);
    switch (kind) {
    case Flag:
        return "Cấu hình: " + shown + " (từ --config).";
    case Env:
        return "Cấu hình: " + shown + " (từ TANVIRO_CONFIG).";
    case Found:
    case Ancestor:
        return "Cấu hình: " + shown + ".";
    case UserDir:
        return "Cấu hình: " + shown + " (thư mục người dùng).";
    case BuiltIn:
        break;
    }
    return "Cấu hình: không tìm thấy tanviro.toml, dùng cấu hình mặc định dựng sẵn.";
}

// Only the member that matches kind is filled in load_from, so the other one must not be shown.
std::string ConfigError::display() const
{
    if (kind == Read) {
        return "lỗi đọc tệp: " + read_error;
    }
    return "lỗi cú pháp TOML: " + parse_error.render();
}

ConfigProblem missing_explicit(const fs::path &path, std::string_view named_by)
{
    return ConfigProblem::error("paths.config", std::string(named_by) + " trỏ tới " +
                                                    path_expansion::display(path) +
                                                    " nhưng không có tệp nào ở đó.")
        .with_hint("Vắng tanviro.toml thì app tự dùng mặc định dựng sẵn; nhưng khi đã chỉ đích danh một tệp "
                   "thì im lặng bỏ qua nó là sai.");
}

// Returns the error without falling back to the built-in configuration, as locate_and_load does;
// the caller decides what to do.
LoadResult Config::load_from(const fs::path &path)
{
    FileText file = read_whole(path);
    if (!file.text) {
        return ConfigError{ConfigError::Read, file.error, {}};
    }
    auto result = read(*file.text);
    if (auto *error = std::get_if<ReadError>(&result)) {
        return ConfigError{ConfigError::Parse, {}, std::move(*error)};
    }
    return std::get<Config>(std::move(result));
}

namespace config_detail {

namespace {

// A problem is set only together with BuiltIn, when a file was named explicitly but is not there.
struct Located
{
    ConfigSource source;
    std::optional<ConfigProblem> problem;
};

// The first match wins. A file named by the flag or the variable settles the matter even when it
// is missing: the result is then BuiltIn with a problem, and no other place is tried.
Located locate(const ResolveEnv &env)
{
    const auto named = [&](std::string_view value, ConfigSource::Kind kind, std::string_view name) {
        const fs::path candidate = explicit_candidate(env, value);
        if (is_file(candidate)) {
            return Located{{kind, candidate}, std::nullopt};
        }
        return Located{{ConfigSource::BuiltIn, {}}, missing_explicit(candidate, name)};
    };
    if (const auto value = env.flag("config")) {
        return named(*value, ConfigSource::Flag, "--config");
    }
    if (env.config_env) {
        return named(*env.config_env, ConfigSource::Env, "TANVIRO_CONFIG");
    }
    if (const fs::path here = env.cwd / file_name; is_file(here)) {
        return {{ConfigSource::Found, here}, std::nullopt};
    }
    fs::path folder = env.cwd;
    // Tries at most six folders above the current one. From /a/b these are /a and /, where the
    // walk ends because the parent of / is / itself.
    for (int level = 0; level < 6; ++level) {
        const fs::path parent = folder.parent_path();
        if (parent.empty() || parent == folder) {
            break;
        }
        folder = parent;
        if (const fs::path candidate = folder / file_name; is_file(candidate)) {
            return {{ConfigSource::Ancestor, candidate}, std::nullopt};
        }
    }
    if (env.exe_dir) {
        // For a program in /opt/app/bin this tries /opt/app/bin and then /opt/app/Resources.
        for (const fs::path &candidate :
             {*env.exe_dir / file_name, env.exe_dir->parent_path() / "Resources" / file_name}) {
            if (is_file(candidate)) {
                return {{ConfigSource::Found, candidate}, std::nullopt};
            }
        }
    }
    std::optional<fs::path> user_folder;
    // HOME is used only when XDG_CONFIG_HOME is unset, not when that folder merely lacks the file.
    if (env.xdg_config_home) {
        user_folder = fs::path(*env.xdg_config_home);
    } else if (env.home) {
        user_folder = fs::path(*env.home) / ".config";
    }
    if (user_folder) {
        if (const fs::path candidate = *user_folder / "tanviro" / file_name; is_file(candidate)) {
            return {{ConfigSource::UserDir, candidate}, std::nullopt};
        }
    }
    return {{ConfigSource::BuiltIn, {}}, std::nullopt};
}

} // namespace

Loaded locate_and_load(const ResolveEnv &env)
{
    Located located = locate(env);
    // Complete from the start, so each early return below hands back a usable built-in
    // configuration, with the problem as the only sign of what went wrong.
    Loaded loaded{{ConfigSource::BuiltIn, {}}, Config::built_in(), env.cwd, std::nullopt, located.problem};
    if (located.source.kind == ConfigSource::BuiltIn) {
        return loaded;
    }
    const fs::path &path = located.source.path;
    FileText file = read_whole(path);
    if (!file.text) {
        loaded.problem = ConfigProblem::error(
            "paths.config", "Không đọc được " + path_expansion::display(path) + ": " + file.error);
        return loaded;
    }
    auto result = Config::read(*file.text);
    if (auto *error = std::get_if<ReadError>(&result)) {
        ConfigProblem problem =
            ConfigProblem::error("tanviro.toml", "Không phân tích được " + path_expansion::display(path) +
                                                     ": " + error->message)
                .with_hint(
                    "Khoá lạ cũng là lỗi: một khoá gõ sai bị bỏ qua sẽ tạo ra giáo trình sai mà không có "
                    "triệu chứng nào.");
        // Only a parse failure has a line; a file that could not be read is reported without one.
        problem.line = problem_line(*error);
        loaded.problem = std::move(problem);
        return loaded;
    }
    // Source, configuration, folder and text are replaced together, after everything has
    // succeeded, so the built-in values are not passed off as coming from the file.
    loaded.source = located.source;
    loaded.config = std::get<Config>(std::move(result));
    loaded.base_dir = path.has_parent_path() ? path.parent_path() : env.cwd;
    loaded.text = std::move(file.text);
    return loaded;
}

} // namespace config_detail

} // namespace tanviro
