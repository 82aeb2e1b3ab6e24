// The furigana and grammar-example columns.
#include "corpus/json_plain.h"
#include "corpus/json_record.h"
#include "corpus/loader.h"
#include "text/text.h"

#include <array>

namespace tanviro::corpus::loader {

namespace {

using json::Field;
using json::Type;

// The order here fixes both the positions in the array form and the indexes used on the Fields
// below.
constexpr std::array<Field, 2> kRubyFields = {{
    {"ruby", Type::String, true, false},
    {"rt", Type::String, false, true},
}};
// One value is enough, so ["学"] is a segment without rt.
constexpr json::Shape kRuby{kRubyFields, 1};

constexpr std::array<Field, 4> kExampleFields = {{
    {"ja", Type::String, true, false},
    {"vi", Type::String, false, false},
    {"en", Type::String, false, false},
    {"src", Type::String, false, true},
}};
// The array form must hold all four values; only src, the last, may be null.
constexpr json::Shape kExample{kExampleFields, 4};

std::optional<std::string> optional_string(const json::Value *value)
{
    if (value == nullptr)
        return std::nullopt;
    return value->string;
}

} // namespace

std::vector<types::Ruby> json_ruby(std::optional<std::string_view> text)
{
    if (!text)
        return {};
    // A plain "[]" also returns here, since an empty list is still a result. None means only that
    // the full reader must decide.
    if (auto plain = json::plain_ruby(*text))
        return std::move(*plain);
    const json::ParseResult parsed = json::parse(*text);
    if (!parsed.document || parsed.document->root.kind != json::Value::Kind::Array)
        return {};
    const json::Document &document = *parsed.document;
    std::vector<types::Ruby> segments;
    segments.reserve(document.root.items.size());
    json::Failure failure;
    for (const json::Value &element : document.root.items) {
        const auto fields = json::read_record(document, element, kRuby, failure);
        // Drops the segments already read, so a caller gets the furigana whole or not at all.
        if (!fields)
            return {};
        // The ruby entry cannot be nullptr: the field is required and not nullable, and the array
        // form has at least one value.
        segments.push_back(types::Ruby{(*fields)[0]->string, optional_string((*fields)[1])});
    }
    return segments;
}

// Has no plain attempt, and skips a bad element where json_ruby gives up the list.
std::vector<types::GrammarExample> json_examples(std::optional<std::string> text)
{
    if (!text)
        return {};
    const json::ParseResult parsed = json::parse(*text);
    if (!parsed.document || parsed.document->root.kind != json::Value::Kind::Array)
        return {};
    const json::Document &document = *parsed.document;
    std::vector<types::GrammarExample> examples;
    json::Failure ignored;
    for (const json::Value &element : document.root.items) {
        const auto fields = json::read_record(document, element, kExample, ignored);
        if (!fields || tanviro::is_blank((*fields)[0]->string))
            continue;
        // An absent vi or en becomes an empty string, while an absent src stays without a value.
        const auto text_of = [&](std::size_t i) {
            return (*fields)[i] ? (*fields)[i]->string : std::string();
        };
        examples.push_back(
            types::GrammarExample{text_of(0), text_of(1), text_of(2), optional_string((*fields)[3])});
    }
    return examples;
}

} // namespace tanviro::corpus::loader
