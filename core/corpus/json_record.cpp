/*
 * Checks parsed JSON values against a table of fields and hands back pointers to those that
 * passed. read_record takes the array form by position and the object form by key, and both send
 * each field through check_field, which settles null before check_type compares kinds. The first
 * fault ends the reading, with its message and position written to the caller's Failure. The
 * pointers lead into the parsed value, so the document must outlive the Fields made from it.
 */
#include "corpus/json_record.h"

#include <set>

namespace tanviro::corpus::json {

namespace {

std::string_view expected(Type type)
{
    switch (type) {
    case Type::String:
        return "a string";
    case Type::Integer:
        return "a signed 64-bit integer";
    case Type::Count:
        return "an integer of 0 or more";
    case Type::Number:
        return "a number";
    case Type::Boolean:
        return "a boolean";
    case Type::StringList:
        return "an array of strings";
    case Type::Array:
        return "an array";
    case Type::Object:
        return "an object";
    }
    // Reached only by a Type outside the enumerators. With no default label, a compiler can warn
    // when a new enumerator lacks its case.
    return "a value";
}

// Returns false in every case, so that a check can fill the failure and fail in one expression.
bool invalid(const Document &document, const Value &value, Type type, Failure &failure)
{
    std::string what = "invalid type: found ";
    what += describe(value);
    // Tells why a whole number such as 9223372036854775808, one above the largest signed 64-bit
    // value, is refused.
    if (value.kind == Value::Kind::BigInteger)
        what += " above the signed 64-bit range";
    what += ", expected ";
    what += expected(type);
    failure = document.failure_at(value.offset, what);
    return false;
}

// Null has to be settled first: no Type accepts it, so check_type refuses it for a field that is
// not nullable.
bool check_field(const Document &document, const Value &value, const Field &field, Failure &failure)
{
    if (value.kind == Value::Kind::Null && field.nullable)
        return true;
    return check_type(document, value, field.type, failure);
}

// A minimum of 3 with four fields gives "3 to 4"; a minimum of 4 gives just "4".
std::string length_text(const Shape &shape)
{
    const std::size_t max = shape.fields.size();
    if (shape.min_values == max)
        return std::to_string(max);
    return std::to_string(shape.min_values) + " to " + std::to_string(max);
}

} // namespace

bool check_type(const Document &document, const Value &value, Type type, Failure &failure)
{
    bool ok = false;
    switch (type) {
    case Type::String:
        ok = value.kind == Value::Kind::String;
        break;
    case Type::Integer:
        ok = value.kind == Value::Kind::Integer;
        break;
    case Type::Count:
        ok = value.kind == Value::Kind::Integer && value.integer >= 0;
        break;
    case Type::Number:
        ok = value.kind == Value::Kind::Integer || value.kind == Value::Kind::BigInteger ||
             value.kind == Value::Kind::Float;
        break;
    case Type::Boolean:
        ok = value.kind == Value::Kind::Boolean;
        break;
    case Type::StringList:
        if (value.kind != Value::Kind::Array)
            break;
        // A bad item is reported at its own position and as "expected a string", not as a fault of
        // the list. An empty list passes.
        for (const Value &item : value.items) {
            if (item.kind != Value::Kind::String)
                return invalid(document, item, Type::String, failure);
        }
        ok = true;
        break;
    case Type::Array:
        ok = value.kind == Value::Kind::Array;
        break;
    case Type::Object:
        ok = value.kind == Value::Kind::Object;
        break;
    }
    return ok || invalid(document, value, type, failure);
}

std::optional<Fields> read_record(const Document &document, const Value &value, const Shape &shape,
                                  Failure &failure)
{
    // Entries start as nullptr and are set only for values other than null, which makes absent and
    // null look alike to the caller.
    Fields fields(shape.fields.size(), nullptr);
    if (value.kind == Value::Kind::Array) {
        const std::size_t count = value.items.size();
        if (count < shape.min_values || count > shape.fields.size()) {
            failure =
                document.failure_at(value.end_offset, "invalid length " + std::to_string(count) +
                                                          ", expected " + length_text(shape) + " values");
            return std::nullopt;
        }
        // The required flag is not looked at in this form. Only min_values ensures that a field is
        // there, so it must reach past the last required field, or a caller that dereferences that
        // entry meets nullptr.
        for (std::size_t i = 0; i < count; ++i) {
            const Value &item = value.items[i];
            if (!check_field(document, item, shape.fields[i], failure))
                return std::nullopt;
            if (item.kind != Value::Kind::Null)
                fields[i] = &item;
        }
        return fields;
    }
    if (value.kind != Value::Kind::Object) {
        failure = document.failure_at(value.offset, "invalid type: found " + std::string(describe(value)) +
                                                        ", expected an object or an array");
        return std::nullopt;
    }
    // Holds views of the keys, which stay in place in the document during the loop.
    std::set<std::string_view> seen;
    std::vector<bool> present(shape.fields.size(), false);
    for (const Member &member : value.members) {
        // Every key counts, also those the record skips.
        if (!seen.insert(member.key).second) {
            failure = document.failure_at(member.key_offset, "duplicate field `" + member.key + "`");
            return std::nullopt;
        }
        // An unknown key matches no field, so its value goes by without a check.
        for (std::size_t i = 0; i < shape.fields.size(); ++i) {
            if (shape.fields[i].name != member.key)
                continue;
            if (!check_field(document, member.value, shape.fields[i], failure))
                return std::nullopt;
            // Kept apart from the pointers because a null in a required nullable field counts as
            // present but leaves nullptr.
            present[i] = true;
            if (member.value.kind != Value::Kind::Null)
                fields[i] = &member.value;
        }
    }
    // Runs after all members, as keys come in any order; with several absent, the first in field
    // order is reported.
    for (std::size_t i = 0; i < shape.fields.size(); ++i) {
        if (shape.fields[i].required && !present[i]) {
            failure = document.failure_at(value.end_offset,
                                          "missing field `" + std::string(shape.fields[i].name) + "`");
            return std::nullopt;
        }
    }
    return fields;
}

// Expects a list that passed check_type as StringList, since item kinds are not looked at again.
// The texts are copies and do not depend on the document.
std::vector<std::string> strings_of(const Value &list)
{
    std::vector<std::string> texts;
    texts.reserve(list.items.size());
    for (const Value &item : list.items)
        texts.push_back(item.string);
    return texts;
}

} // namespace tanviro::corpus::json
