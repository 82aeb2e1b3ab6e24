#include "corpus/json_plain.h"

#include <iterator>

#include "text/text.h"

namespace tanviro::corpus::json {

namespace {

// One furigana segment as an object: "ruby" once, "rt" at most once, no other member.
bool plain_ruby_object(PlainReader &reader, types::Ruby &segment)
{
    bool ruby = false;
    bool rt = false;
    const bool plain = reader.object([&](std::string_view key) {
        if (key == "ruby" && !ruby) {
            const auto value = reader.string();
            if (value)
                segment.ruby = *value;
            ruby = value.has_value();
            return ruby;
        }
        if (key == "rt" && !rt) {
            rt = true;
            return reader.optional_string(segment.rt);
        }
        return false;
    });
    return plain && ruby;
}

} // namespace

std::optional<std::vector<std::string>> plain_strings(std::string_view text)
{
    // The strings are found first and copied once into a list of their number.
    thread_local std::vector<std::string_view> found;
    found.clear();
    PlainReader reader(text);
    const bool plain = reader.array([&] {
        const auto value = reader.string();
        if (value)
            found.push_back(*value);
        return value.has_value();
    }) && reader.at_end();
    if (!plain)
        return std::nullopt;
    return std::vector<std::string>(found.begin(), found.end());
}

std::optional<std::vector<types::Ruby>> plain_ruby(std::string_view text)
{
    // The segments are read into a list kept per thread and moved once into a list of their number.
    thread_local std::vector<types::Ruby> segments;
    segments.clear();
    PlainReader reader(text);
    const bool plain = reader.array([&] {
        types::Ruby segment;
        if (reader.next_is('{')) {
            if (!plain_ruby_object(reader, segment))
                return false;
        } else if (!reader.one_or_two(segment.ruby, [&] { return reader.optional_string(segment.rt); })) {
            return false;
        }
        segments.push_back(std::move(segment));
        return true;
    }) && reader.at_end();
    if (!plain)
        return std::nullopt;
    return std::vector<types::Ruby>(std::make_move_iterator(segments.begin()),
                                    std::make_move_iterator(segments.end()));
}

} // namespace tanviro::corpus::json
