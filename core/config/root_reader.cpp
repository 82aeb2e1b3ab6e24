// The root of "tanviro.toml": schema_version and the six sections.
#include "config/section_readers.h"

#include <algorithm>
#include <array>

namespace tanviro {

namespace config_detail {
namespace {

constexpr std::array<std::string_view, 7> root_keys{"schema_version", "paths",   "ui",        "fsrs",
                                                    "review",         "passive", "curriculum"};

// Starts from a default Config, so a section that the file leaves out keeps its defaults. Entries
// are visited in file order, so of several faults the one that comes first in the file ends the
// reading.
Config read_root(const toml::table &root, const ReadContext &context)
{
    Config config;
    for (const auto &[key, value] : entries_in_file_order(root)) {
        const std::string_view name = key->str();
        const auto read = [&, &node = *value] {
            if (name == "schema_version") {
                config.schema_version = read_u32(node, context);
            } else if (name == "paths") {
                config.paths = read_paths(node, context);
            } else if (name == "ui") {
                config.ui = read_ui(node, context);
            } else if (name == "fsrs") {
                config.fsrs = read_fsrs(node, context);
            } else if (name == "review") {
                config.review = read_review(node, context);
            } else if (name == "passive") {
                config.passive = read_passive(node, context);
            } else {
                // Stands for curriculum because the check below turns away names outside root_keys
                // before this runs. A key added to root_keys without a branch of its own would end
                // up here.
                config.curriculum = read_curriculum(node, context);
            }
        };
        if (std::find(root_keys.begin(), root_keys.end(), name) == root_keys.end()) {
            fail_unknown_key(*key, root_keys, context);
        }
        read_entry(*key, *value, context, read);
    }
    return config;
}

} // namespace
} // namespace config_detail

ReadResult Config::read(std::string_view text)
{
    using namespace config_detail;
    auto parsed = parse_document(text);
    if (auto *error = std::get_if<ReadError>(&parsed)) {
        // The error takes a copy because text is only a view and may not outlive the call.
        error->text = std::string(text);
        return std::move(*error);
    }
    // Built only for text that parsed. It must live until read_root returns, as the context holds
    // a pointer to it.
    const Positions positions(text);
    try {
        // A ReadFailure thrown at any depth of the readers becomes an ordinary return value here,
        // so callers meet both kinds of error in the same form.
        return read_root(std::get<Document>(parsed).root, ReadContext{&positions});
    } catch (ReadFailure &failure) {
        return ReadError{std::move(failure.message), failure.range, std::move(failure.key_path),
                         std::string(text)};
    }
}

} // namespace tanviro
