// The strict JSON reader shared by every JSON text of the corpus (side files and JSON
// columns). Unlike a plain parse it keeps every member of an object in order (so a
// repeated key can be refused), tells integer tokens from other numbers, refuses a
// byte-order mark, and keeps each value's position for messages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tanviro::corpus::json {

struct Member;

struct Value
{
    enum class Kind {
        Null,
        Boolean,
        Integer,    // an integer token inside the signed 64-bit range
        BigInteger, // an integer token above the signed 64-bit range
        Float,      // a token with a fraction or an exponent (or beyond 64 bits)
        String,
        Array,
        Object,
    };

    Kind kind = Kind::Null;
    bool boolean = false;
    std::int64_t integer = 0;
    double number = 0;
    std::string string;
    std::vector<Value> items;    // Array
    std::vector<Member> members; // Object, in text order, repeated keys included
    std::size_t offset = 0;      // bytes read when the value (or its opening bracket) was read
    std::size_t end_offset = 0;  // bytes read when a container's closing bracket was read
};

struct Member
{
    std::string key;
    std::size_t key_offset = 0;
    Value value;
};

// A reader failure; the message ends " at line L column C".
struct Failure
{
    std::string message;
};

// A parsed text; keeps a view of its source to place later failures.
class Document
{
public:
    Value root;

    // A failure at `offset` bytes into the text.
    Failure failure_at(std::size_t offset, std::string_view what) const;

private:
    friend struct ParseAccess;
    std::string_view m_text;
};

// Parses one JSON value with nothing but JSON white space around it. The text must outlive
// the document's failure_at calls.
struct ParseResult
{
    std::optional<Document> document;
    Failure failure;
};
ParseResult parse(std::string_view text);

// "line L column C" of the last byte read after `offset` bytes (column 0 before any).
std::string position_of(std::string_view text, std::size_t offset);

// The kind of a value in a message: "null", "a string", "an array", ...
std::string_view describe(const Value &value);

} // namespace tanviro::corpus::json
