/*
 * Turns TOML text into a parsed table or a `ReadError`, and maps toml++'s line and column
 * positions to byte offsets. `parse_document` rejects overlong keys first, then parses; if toml++
 * throws, it builds a `Positions` over the same text, converts the failure's position and rewords
 * the message around that offset. `Positions` keeps only a view, so the text must outlive it.
 * `entries_in_file_order` works on a table already parsed and relies on the source positions
 * stored in its keys.
 */
#include "config/toml_document.h"

#include "config/toml_syntax.h"
#include "text/text.h"

#include <algorithm>
#include <string>

namespace tanviro::config_detail {

namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

ReadError error_at(std::string_view text, std::size_t offset, std::string message)
{
    ReadError error;
    error.message = std::move(message);
    // An offset at or past the end gives an empty range: for 10 bytes, offset 10 becomes 10..10.
    const std::size_t start = std::min(offset, text.size());
    error.range = ByteRange{start, std::min(start + 1, text.size())};
    return error;
}

} // namespace

Positions::Positions(std::string_view text) : text_(text)
{
    line_starts_.push_back(text.starts_with(byte_order_mark) ? byte_order_mark.size() : 0);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            line_starts_.push_back(i + 1);
        }
    }
}

std::size_t Positions::offset(const toml::source_position &position) const
{
    if (position.line == 0) {
        return 0;
    }
    if (position.line > line_starts_.size()) {
        return text_.size();
    }
    std::size_t at = line_starts_[position.line - 1];
    for (std::size_t column = 1; column < position.column && at < text_.size(); ++column) {
        if (text_[at] == '\n') {
            break;
        }
        // Columns count characters, so one step spans a whole UTF-8 sequence; a length of 0 is
        // taken as one byte to keep the offset moving.
        const std::size_t length = utf8_sequence_length(text_.substr(at));
        at += length == 0 ? 1 : length;
    }
    return at;
}

ByteRange Positions::range(const toml::source_region &region) const
{
    const std::size_t start = offset(region.begin);
    // An end that resolves before the start collapses to an empty range instead of a reversed one.
    const std::size_t end = std::max(start, offset(region.end));
    return ByteRange{start, end};
}

std::variant<Document, ReadError> parse_document(std::string_view text)
{
    // toml++ recurses once per part of a dotted key: refuse absurd keys before it sees them.
    if (const auto deep = find_overlong_key(text)) {
        return error_at(text, *deep,
                        "invalid key\na dotted key or table header has more than " +
                            std::to_string(max_key_parts) + " parts");
    }
    try {
        return Document{toml::parse(text)};
    } catch (const toml::parse_error &failure) {
        const Positions positions(text);
        std::size_t offset = positions.offset(failure.source().begin);
        if (failure.description().ends_with("encountered end-of-file")) {
            offset = text.size(); // reading stopped at the very end
        }
        return error_at(text, offset, reword_parse_error(text, offset, failure.description()));
    }
}

std::vector<Entry> entries_in_file_order(const toml::table &table)
{
    std::vector<Entry> entries;
    entries.reserve(table.size());
    for (auto &&[key, node] : table) {
        // These point into `table` itself, so the result is valid only while the table lives and
        // keeps its entries.
        entries.emplace_back(&key, &node);
    }
    const auto before = [](const Entry &a, const Entry &b) {
        const auto &pa = a.first->source().begin;
        const auto &pb = b.first->source().begin;
        return pa.line != pb.line ? pa.line < pb.line : pa.column < pb.column;
    };
    std::stable_sort(entries.begin(), entries.end(), before);
    return entries;
}

} // namespace tanviro::config_detail
