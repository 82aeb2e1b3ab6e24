// The radical breakdown of a kanji, decoded on demand.
#include "corpus/json_record.h"
#include "corpus/types.h"

#include <array>

namespace tanviro::corpus::types {

namespace {

using json::Field;
using json::Type;

// The position of each row is the index components() uses on the decoded record, 0 for char up to
// 6 for meaning_vi, so a row that is moved or inserted shifts every later read. Of the seven, only
// char is dereferenced without a null test.
constexpr std::array<Field, 7> kComponentFields = {{
    {"char", Type::String, true, false},
    {"radical_id", Type::Integer, false, true},
    {"han_viet", Type::String, false, true},
    {"ja_name", Type::String, false, true},
    {"position", Type::String, false, true},
    {"is_standard_radical", Type::Boolean, false, false},
    {"meaning_vi", Type::String, false, true},
}};
constexpr json::Shape kComponent{kComponentFields, 7};

// A null pointer becomes nullopt, while a field that is present with empty text stays an engaged,
// empty string.
std::optional<std::string> optional_string(const json::Value *value)
{
    if (value == nullptr)
        return std::nullopt;
    return value->string;
}

} // namespace

std::vector<RadicalComponent> Kanji::components() const
{
    if (!radical_breakdown_json)
        return {};
    const json::ParseResult parsed = json::parse(*radical_breakdown_json);
    // Text that does not parse and a root that is not an array both give the same empty list as an
    // unset cell, so a caller cannot tell the three apart.
    if (!parsed.document || parsed.document->root.kind != json::Value::Kind::Array)
        return {};
    std::vector<RadicalComponent> components;
    json::Failure ignored;
    for (const json::Value &element : parsed.document->root.items) {
        const auto f = json::read_record(*parsed.document, element, kComponent, ignored);
        // One unreadable element discards the whole list: if the third fails, the two components
        // already built are dropped too, and the reason in `ignored` goes nowhere.
        if (!f)
            return {};
        RadicalComponent component;
        component.character = (*f)[0]->string;
        if ((*f)[1] != nullptr)
            component.radical_id = (*f)[1]->integer;
        component.han_viet = optional_string((*f)[2]);
        component.ja_name = optional_string((*f)[3]);
        component.position = optional_string((*f)[4]);
        // A field that is absent counts as false.
        component.is_standard_radical = (*f)[5] != nullptr && (*f)[5]->boolean;
        component.meaning_vi = optional_string((*f)[6]);
        components.push_back(std::move(component));
    }
    return components;
}

} // namespace tanviro::corpus::types
