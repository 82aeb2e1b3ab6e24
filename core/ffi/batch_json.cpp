#include "batch_json.h"

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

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

// Stops at the first key given twice in one object, anywhere in the text, and at
// any syntax error.
class RepeatedKeyCheck final : public json::json_sax_t
{
public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t &) override { return true; }
    bool string(string_t &) override { return true; }
    bool binary(binary_t &) override { return true; }
    bool start_object(std::size_t) override
    {
        m_open_objects.emplace_back();
        return true;
    }
    bool key(string_t &name) override { return m_open_objects.back().insert(name).second; }
    bool end_object() override
    {
        m_open_objects.pop_back();
        return true;
    }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string &, const json::exception &) override { return false; }

private:
    // One set of keys per open object.
    std::vector<std::set<std::string>> m_open_objects;
};

} // namespace

std::optional<std::vector<BatchOperation>> parse_batch_json(std::string_view text)
{
    // Read twice: once for the keys, then into a tree. A parser callback would do
    // both in one pass, but the library's callback parser scans an array's whole
    // contents again at the end of each object in it, which made a batch of many
    // operations quadratic in their number.
    RepeatedKeyCheck keys;
    if (!json::sax_parse(text.begin(), text.end(), &keys))
        return std::nullopt;
    const json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_array())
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
