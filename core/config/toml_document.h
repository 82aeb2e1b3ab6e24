// The TOML reader as the configuration needs it: a parsed document with byte ranges in the text
// as read, tables walked in file order, and toml++'s failures turned into our reading errors.
#pragma once

#include "config/config.h"

#include <toml++/toml.h>

#include <cstddef>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tanviro::config_detail {

// Converts toml++'s line and column positions (columns in characters, a leading byte-order mark
// not counted) into byte offsets in the text.
class Positions
{
public:
    explicit Positions(std::string_view text);
    std::size_t offset(const toml::source_position &position) const;
    ByteRange range(const toml::source_region &region) const;

private:
    std::string_view text_;
    std::vector<std::size_t> line_starts_;
};

struct Document
{
    toml::table root;
};

// Parses a whole text; on failure a reading error with a one-byte range where reading stopped
// (the text itself is attached by the caller).
std::variant<Document, ReadError> parse_document(std::string_view text);

using Entry = std::pair<const toml::key *, const toml::node *>;
// A table's entries in the order of their first definition in the text.
std::vector<Entry> entries_in_file_order(const toml::table &table);

} // namespace tanviro::config_detail
