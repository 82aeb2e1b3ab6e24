// The operations of tanviro_vault_batch, read from its JSON text.
//
// The text is one array of objects. Each object names its operation under "op" ("upsert",
// "apply", "delete" or "state") and carries the arguments of that operation's own function under
// their C names: "item_type" and "item_key" for all four; "term_display", "reading", "han_viet",
// "meaning_vi" and "level" for upsert; "state" (a synced state in either form) for apply. An
// argument that is absent or null is an absent argument. Other keys are skipped with their values.
// The whole text is refused when it is not such an array, when an operation is unknown, when an
// argument holds anything but a text (or, for "state", an object or array), or when any object
// anywhere in it holds a key twice.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tanviro::ffi {

struct BatchOperation
{
    enum class Kind { upsert, apply, remove, state };

    Kind kind = Kind::state;
    std::optional<std::string> item_type;
    std::optional<std::string> item_key;
    // upsert
    std::optional<std::string> term_display;
    std::optional<std::string> reading;
    std::optional<std::string> han_viet;
    std::optional<std::string> meaning_vi;
    std::optional<std::string> level;
    // apply: the state's own JSON text, for the synced-state reader
    std::optional<std::string> state_json;
};

// The operations in order, or nothing when the text is refused.
std::optional<std::vector<BatchOperation>> parse_batch_json(std::string_view text);

} // namespace tanviro::ffi
