#include "batch_json.h"

#include <nlohmann/json.hpp>

#include <set>

namespace tanviro::ffi {

namespace {

using json = nlohmann::json;

// A text argument: absent and null are none; anything but a text refuses the batch.
bool read_text(const json &object, const char *key, std::optional<std::string> &out)
{
    const auto found = object.find(key);
    if (found == object.end() || found->is_null())
        return true;
    if (!found->is_string())
        return false;
    out = found->get<std::string>();
    return true;
}

std::optional<BatchOperation::Kind> kind_of(const json &object)
{
    const auto op = object.find("op");
    if (op == object.end() || !op->is_string())
        return std::nullopt;
    const std::string &name = op->get_ref<const std::string &>();
    if (name == "upsert")
        return BatchOperation::Kind::upsert;
    if (name == "apply")
        return BatchOperation::Kind::apply;
    if (name == "delete")
        return BatchOperation::Kind::remove;
    if (name == "state")
        return BatchOperation::Kind::state;
    return std::nullopt;
}

std::optional<BatchOperation> read_operation(const json &object)
{
    if (!object.is_object())
        return std::nullopt;
    const auto kind = kind_of(object);
    if (!kind)
        return std::nullopt;
    BatchOperation operation;
    operation.kind = *kind;
    if (!read_text(object, "item_type", operation.item_type) ||
        !read_text(object, "item_key", operation.item_key))
        return std::nullopt;
    if (*kind == BatchOperation::Kind::upsert) {
        if (!read_text(object, "term_display", operation.term_display) ||
            !read_text(object, "reading", operation.reading) ||
            !read_text(object, "han_viet", operation.han_viet) ||
            !read_text(object, "meaning_vi", operation.meaning_vi) ||
            !read_text(object, "level", operation.level))
            return std::nullopt;
    } else if (*kind == BatchOperation::Kind::apply) {
        const auto state = object.find("state");
        if (state != object.end() && !state->is_null()) {
            if (!state->is_object() && !state->is_array())
                return std::nullopt;
            // Written back as it was read: a fraction or exponent stays, so the synced-state
            // reader judges the values as tanviro_vault_apply would.
            operation.state_json = state->dump();
        }
    }
    return operation;
}

} // namespace

std::optional<std::vector<BatchOperation>> parse_batch_json(std::string_view text)
{
    // One set of keys per open object: a key given twice anywhere refuses the text.
    std::vector<std::set<std::string>> open_objects;
    bool repeated_key = false;
    const json::parser_callback_t watch = [&](int, json::parse_event_t event, json &parsed) {
        switch (event) {
        case json::parse_event_t::object_start:
            open_objects.emplace_back();
            break;
        case json::parse_event_t::key:
            if (!open_objects.empty() && !open_objects.back().insert(parsed.get<std::string>()).second)
                repeated_key = true;
            break;
        case json::parse_event_t::object_end:
            if (!open_objects.empty())
                open_objects.pop_back();
            break;
        default:
            break;
        }
        return true;
    };
    const json root = json::parse(text.begin(), text.end(), watch, false);
    if (root.is_discarded() || repeated_key || !root.is_array())
        return std::nullopt;
    std::vector<BatchOperation> operations;
    operations.reserve(root.size());
    for (const json &element : root) {
        auto operation = read_operation(element);
        if (!operation)
            return std::nullopt;
        operations.push_back(std::move(*operation));
    }
    return operations;
}

} // namespace tanviro::ffi
