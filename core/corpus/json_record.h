// Reading records out of a parsed JSON document by a table of fields. A record is an
// object (keys in any order, unknown keys skipped with their values, a repeated key or
// a missing required key refused) or an array of its values in field order.
#pragma once

#include "corpus/json_value.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tanviro::corpus::json {

enum class Type {
    String,
    Integer, // an integer token within the signed 64-bit range
    Count,   // an Integer of 0 or more
    Number,  // any number
    Boolean,
    StringList, // an array of strings
    Array,      // an array, read further by the caller
    Object,     // an object, read further by the caller
};

struct Field
{
    std::string_view name;
    Type type;
    bool required = false; // an object must hold it
    bool nullable = false; // null stands for "no value"
};

struct Shape
{
    std::span<const Field> fields;
    // The array form holds at least this many values and at most one per field.
    std::size_t min_values;
};

// One value per field, in field order: nullptr when absent or null.
using Fields = std::vector<const Value *>;

// Reads `value` as one record of `shape`, checking every field's type. Nothing is
// returned on failure; `failure` then says why and where.
std::optional<Fields> read_record(const Document &document, const Value &value, const Shape &shape,
                                  Failure &failure);

// Checks a value against a type; on failure fills `failure`.
bool check_type(const Document &document, const Value &value, Type type, Failure &failure);

// The texts of a checked StringList.
std::vector<std::string> strings_of(const Value &list);

} // namespace tanviro::corpus::json
