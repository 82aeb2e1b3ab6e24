/*
 * Converts parsed TOML nodes into plain C++ values and words the errors for those that do not fit.
 * A read function either returns a complete value or throws a ReadFailure, so callers need no
 * check of their own on the result. Failures about a node or a key carry its byte range when the
 * context has positions. Apart from this, entry_range decides which part of an entry a message
 * should point at, its key or its value.
 */
#include "config/reader.h"

#include "config/number_text.h"
#include "text/text.h"

#include <limits>

namespace tanviro::config_detail {

namespace {

// Positions are optional in the context; without them the failure is still thrown, just with no
// place attached.
std::optional<ByteRange> range_of(const toml::node &node, const ReadContext &context)
{
    if (context.positions == nullptr) {
        return std::nullopt;
    }
    return context.positions->range(node.source());
}

bool same_position(const toml::source_position &a, const toml::source_position &b)
{
    return a.line == b.line && a.column == b.column;
}

} // namespace

// Describes the offending node by type and, for simple values, by content, as in "integer `5`".
// Arrays and tables are named by kind only.
std::string found(const toml::node &node)
{
    switch (node.type()) {
    case toml::node_type::string:
        return "string " + quoted_literal(node.as_string()->get());
    case toml::node_type::integer:
        return "integer `" + std::to_string(node.as_integer()->get()) + "`";
    case toml::node_type::floating_point:
        return "floating point `" + found_float(node.as_floating_point()->get()) + "`";
    case toml::node_type::boolean:
        return std::string("boolean `") + (node.as_boolean()->get() ? "true" : "false") + "`";
    case toml::node_type::array:
        return "sequence";
    default:
        return "map"; // tables, inline tables, dates, times and date-times
    }
}

// Always throws, which is why the read functions can end with a call to it and no return.
void fail_type(const toml::node &node, std::string_view expectation, const ReadContext &context)
{
    throw ReadFailure{"invalid type: " + found(node) + ", expected " + std::string(expectation),
                      range_of(node, context),
                      {}};
}

// Has neither node nor context, so the failure leaves here without a range.
void fail_length(std::size_t length, std::string_view expectation)
{
    throw ReadFailure{
        "invalid length " + std::to_string(length) + ", expected " + std::string(expectation), {}, {}};
}

std::string elements_expectation(std::size_t count)
{
    return count == 1 ? "1 element in sequence" : std::to_string(count) + " elements in sequence";
}

// One name stands alone, two are joined as "`a` or `b`", and three or more read "one of `a`, `b`,
// `c`".
std::string names_list(std::span<const std::string_view> names)
{
    const auto quoted = [](std::string_view name) { return "`" + std::string(name) + "`"; };
    if (names.size() == 1) {
        return quoted(names[0]);
    }
    if (names.size() == 2) {
        return quoted(names[0]) + " or " + quoted(names[1]);
    }
    std::string out = "one of ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        out += (i > 0 ? ", " : "") + quoted(names[i]);
    }
    return out;
}

void fail_unknown_key(const toml::key &key, std::span<const std::string_view> names,
                      const ReadContext &context)
{
    std::optional<ByteRange> range;
    if (context.positions != nullptr) {
        // Points at the key and not its value, since the name is what is wrong.
        range = context.positions->range(key.source());
    }
    throw ReadFailure{
        "unknown field `" + std::string(key.str()) + "`, expected " + names_list(names), range, {}};
}

std::string read_text(const toml::node &node, const ReadContext &context)
{
    if (const auto *value = node.as_string()) {
        return value->get();
    }
    fail_type(node, "a string", context);
}

// A float is refused even when it is whole: 3.0 fails here, while read_f64 accepts the integer 3.
std::int64_t read_i64(const toml::node &node, const ReadContext &context)
{
    if (const auto *value = node.as_integer()) {
        return value->get();
    }
    fail_type(node, "i64", context);
}

double read_f64(const toml::node &node, const ReadContext &context)
{
    if (const auto *value = node.as_floating_point()) {
        return value->get();
    }
    if (const auto *value = node.as_integer()) {
        // Integers beyond 2^53 in size may be rounded, because a double cannot hold all of them
        // exactly.
        return static_cast<double>(value->get());
    }
    fail_type(node, "f64", context);
}

bool read_bool(const toml::node &node, const ReadContext &context)
{
    if (const auto *value = node.as_boolean()) {
        return value->get();
    }
    fail_type(node, "a boolean", context);
}

std::uint32_t read_u32(const toml::node &node, const ReadContext &context)
{
    if (const auto *value = node.as_integer()) {
        const std::int64_t n = value->get();
        // Checked before the cast, which would quietly turn -1 into 4294967295. The type is right
        // in this case, so the message says "invalid value" and not "invalid type".
        if (n < 0 || n > std::numeric_limits<std::uint32_t>::max()) {
            throw ReadFailure{
                "invalid value: " + found(node) + ", expected u32", range_of(node, context), {}};
        }
        return static_cast<std::uint32_t>(n);
    }
    fail_type(node, "u32", context);
}

std::vector<double> read_f64_list(const toml::node &node, const ReadContext &context)
{
    const auto *array = node.as_array();
    if (array == nullptr) {
        fail_type(node, "a sequence", context);
    }
    std::vector<double> values;
    for (const auto &element : *array) {
        // Whole numbers may be mixed in, so [1, 2.5] is accepted. A bad element throws from here
        // with its own range, and the values read so far are dropped.
        values.push_back(read_f64(element, context));
    }
    return values;
}

std::vector<std::string> read_text_list(const toml::node &node, const ReadContext &context)
{
    const auto *array = node.as_array();
    if (array == nullptr) {
        fail_type(node, "a sequence", context);
    }
    std::vector<std::string> values;
    for (const auto &element : *array) {
        values.push_back(read_text(element, context));
    }
    return values;
}

// Reads exactly two integers. Their order is not checked, so [9, 1] is returned as it stands.
SeedRange read_pair(const toml::node &node, const ReadContext &context)
{
    constexpr std::string_view pair_expectation = "an array of length 2";
    const auto *array = node.as_array();
    if (array == nullptr) {
        fail_type(node, pair_expectation, context);
    }
    // Too short and too long are worded differently: [5] gives "invalid length 1, expected an
    // array of length 2", and [1, 2, 3] gives "invalid length 3, expected 2 elements in sequence".
    if (array->size() < 2) {
        fail_length(array->size(), pair_expectation);
    }
    if (array->size() > 2) {
        fail_length(array->size(), elements_expectation(2));
    }
    // Braces fix the order of evaluation from left to right, so if both elements are wrong the
    // first is the one reported.
    return SeedRange{read_i64(*array->get(0), context), read_i64(*array->get(1), context)};
}

// A plain value or array is shown by its own range and an inline table by its key. Any other table
// is shown by its own range only if it has a header of its own, and by its key otherwise.
ByteRange entry_range(const toml::key &key, const toml::node &value, const Positions &positions)
{
    const auto *table = value.as_table();
    if (table == nullptr || table->is_inline()) {
        return table == nullptr ? positions.range(value.source()) : positions.range(key.source());
    }
    const auto &begin = table->source().begin;
    // A table that begins where its key does was not opened by a separate header.
    bool header_of_its_own = !same_position(begin, key.source().begin);
    for (auto &&[child_key, child] : *table) {
        // With only "[a.b]" in the text, a and b begin at the same place, so a has no header to
        // point at and its key is used.
        if (const auto *sub = child.as_table(); sub != nullptr && same_position(sub->source().begin, begin)) {
            header_of_its_own = false; // made by the header of a sub-table
        }
    }
    return header_of_its_own ? positions.range(value.source()) : positions.range(key.source());
}

} // namespace tanviro::config_detail
