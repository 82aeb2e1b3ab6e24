// Path values of [paths]: "{corpus_root}", the home folder, the base folder, and a lexical
// normalisation that leaves "/.." as written (std::filesystem's turns it into "/").
#include "config/config.h"

#include "text/text.h"

#include <cstdlib>

namespace tanviro {

namespace path_expansion {

namespace {

constexpr std::string_view placeholder = "{corpus_root}";

// Unset and not valid UTF-8 give the same empty result, so a caller can fall back in one way for
// both.
std::optional<std::string> unicode_env(const char *name)
{
    const char *value = std::getenv(name);
    if (value == nullptr || !is_valid_utf8(value)) {
        return std::nullopt;
    }
    return std::string(value);
}

std::string lossy_utf8(std::string_view bytes)
{
    std::string out;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = utf8_sequence_length(bytes.substr(at));
        // A length of zero marks a byte that starts no valid sequence. Each such byte becomes one
        // U+FFFD, and the step of one keeps the loop from standing still.
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            ++at;
        } else {
            out.append(bytes.substr(at, length));
            at += length;
        }
    }
    return out;
}

} // namespace

// Only "~" alone or a leading "~/" means the home folder; "~hoa/x" and "a/~/x" are returned
// unchanged. HOME is tried before USERPROFILE, and with neither usable the tilde stays in the path
// as an ordinary name.
std::filesystem::path expand_tilde(std::string_view text)
{
    if (text.empty()) {
        return {};
    }
    if (text != "~" && !text.starts_with("~/")) {
        return std::filesystem::path(text);
    }
    auto home = unicode_env("HOME");
    if (!home) {
        home = unicode_env("USERPROFILE");
    }
    if (!home) {
        return std::filesystem::path(text);
    }
    std::string_view rest = text;
    // Repeated tildes collapse into one home folder: "~/~/x" loses "~/" twice and leaves "x", and
    // "~/~x" leaves "~x" for the next loop to strip.
    while (rest.starts_with("~/")) {
        rest.remove_prefix(2);
    }
    while (rest.starts_with("~")) {
        rest.remove_prefix(1);
    }
    // An absolute right-hand side replaces the left one, so "~//etc" gives "/etc". For "~" alone
    // the rest is empty and the result ends in a slash.
    return std::filesystem::path(*home) / std::filesystem::path(rest);
}

// Works on the text alone and never touches the disk, so symbolic links are not followed.
std::filesystem::path normalise(const std::filesystem::path &path)
{
    const std::string &text = path.native();
    const bool absolute = text.starts_with('/');
    std::vector<std::string_view> kept;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        if (part.empty() || part == ".") {
            continue;
        }
        // Removes the name before it, but is kept when there is none or when that is itself "..".
        // "a/../.." therefore ends as ".." and "/../a/.." as "/..".
        if (part == ".." && !kept.empty() && kept.back() != "..") {
            kept.pop_back();
            continue;
        }
        kept.push_back(part);
    }
    std::string out = absolute ? "/" : "";
    for (std::size_t i = 0; i < kept.size(); ++i) {
        out += (i > 0 ? "/" : "") + std::string(kept[i]);
    }
    // "a/.." and the empty path leave nothing over and become ".", so the result is never an empty
    // path.
    return out.empty() ? std::filesystem::path(".") : std::filesystem::path(out);
}

// The order matters: the placeholder is replaced first, so the tilde test sees the final beginning
// of the text, and base is put in front only if the path is still relative after that.
std::filesystem::path expand(const std::filesystem::path &base, const std::filesystem::path &corpus_root,
                             std::string_view text)
{
    const std::string root = display(corpus_root);
    std::string replaced;
    for (std::size_t at = 0;;) {
        const std::size_t found = text.find(placeholder, at);
        // When nothing more is found, the count is larger than what remains and substr cuts it to
        // the rest of the text.
        replaced.append(text.substr(at, found - at));
        if (found == std::string_view::npos) {
            break;
        }
        replaced += root;
        // The search goes on in the original text, after the placeholder, so a root that itself
        // contains "{corpus_root}" is not expanded again.
        at = found + placeholder.size();
    }
    std::filesystem::path path = expand_tilde(replaced);
    if (!path.is_absolute()) {
        path = base / path;
    }
    return normalise(path);
}

// Unlike expand, leaves the placeholder alone: "{corpus_root}/v" is an ordinary relative path
// here.
std::string absolutise(const std::filesystem::path &cwd, std::string_view text)
{
    std::filesystem::path path = expand_tilde(text);
    if (!path.is_absolute()) {
        path = cwd / path;
    }
    return display(normalise(path));
}

std::string display(const std::filesystem::path &path)
{
    return lossy_utf8(path.native());
}

} // namespace path_expansion

// The placeholder has no meaning in the root's own setting, since this result is what replaces it
// elsewhere. With base "/work/tool", ".." gives "/work".
std::filesystem::path Config::corpus_root_abs(const std::filesystem::path &base) const
{
    std::filesystem::path root = path_expansion::expand_tilde(paths.corpus_root);
    if (!root.is_absolute()) {
        root = base / root;
    }
    return path_expansion::normalise(root);
}

ResolvedPaths Config::corpus_paths(const std::filesystem::path &base) const
{
    const std::filesystem::path root = corpus_root_abs(base);
    const auto expand = [&](const std::string &text) { return path_expansion::expand(base, root, text); };
    // The values are matched by position, so their order must follow the fields of ResolvedPaths.
    // A relative entry is taken against base, not root; it reaches the root only through the
    // placeholder.
    return ResolvedPaths{root,
                         expand(paths.vault_db),
                         expand(paths.corpus_db),
                         expand(paths.audio_dir),
                         expand(paths.hanviet_rules),
                         expand(paths.image_manifest),
                         expand(paths.assets_root),
                         expand(paths.ledger_export)};
}

std::filesystem::path Config::expand_path(const std::filesystem::path &base, std::string_view text) const
{
    return path_expansion::expand(base, corpus_root_abs(base), text);
}

} // namespace tanviro
