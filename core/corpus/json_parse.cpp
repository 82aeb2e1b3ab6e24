/*
 * Parses JSON text into a tree of values that remember their byte offsets, so later type checks
 * can still report a line and column. The JSON library drives the work: it reads through an
 * iterator that updates a shared byte counter and calls the tree builder for each event. The
 * builder keeps open containers on a stack, stamps values with the counter and hangs each finished
 * value on its parent. Any failure stops the parser, and parse then returns a message in place of
 * a document.
 */
#include "corpus/json_value.h"

#include "text/text.h"

#include <nlohmann/json.hpp>

#include <iterator>
#include <limits>
#include <utility>

namespace tanviro::corpus::json {

struct ParseAccess
{
    static void set_text(Document &document, std::string_view text) { document.m_text = text; }
};

namespace {

// Deeper nesting than any corpus text needs; refused so that a hostile text cannot
// exhaust the stack when the tree is freed.
constexpr std::size_t kMaxDepth = 256;

// The parser quotes the bytes it stopped at, which may be part of a character; messages
// stay valid UTF-8, with U+FFFD for such bytes.
std::string valid_utf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const std::size_t length = tanviro::utf8_sequence_length(text);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            // Drops a single byte, so each bad byte gets its own replacement character and the
            // loop always advances.
            text.remove_prefix(1);
        } else {
            out += text.substr(0, length);
            text.remove_prefix(length);
        }
    }
    return out;
}

// Iterator over the text that records how many bytes the JSON lexer has read, so
// every parse event knows where it is.
class CountingIterator
{
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char *;
    using reference = const char &;

    // All copies of an iterator share the one counter, so it stays current even though the library
    // works on its own copies. Constructing one does not touch the counter, so creating the end
    // iterator leaves it at 0.
    CountingIterator(const char *begin, const char *at, std::size_t *read)
        : m_begin(begin), m_at(at), m_read(read)
    {}
    reference operator*() const { return *m_at; }
    CountingIterator &operator++()
    {
        ++m_at;
        *m_read = static_cast<std::size_t>(m_at - m_begin);
        return *this;
    }
    CountingIterator operator++(int)
    {
        CountingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const CountingIterator &other) const { return m_at == other.m_at; }
    bool operator!=(const CountingIterator &other) const { return m_at != other.m_at; }

private:
    const char *m_begin;
    const char *m_at;
    std::size_t *m_read;
};

// Builds the tree from the parser's events; stops at the first failure.
class TreeBuilder
{
public:
    using json = nlohmann::json;
    using number_integer_t = json::number_integer_t;
    using number_unsigned_t = json::number_unsigned_t;
    using number_float_t = json::number_float_t;
    using string_t = json::string_t;
    using binary_t = json::binary_t;

    TreeBuilder(std::string_view text, const std::size_t *read) : m_text(text), m_read(read) {}

    bool null() { return add(Value{}); }
    bool boolean(bool b)
    {
        Value v;
        v.kind = Value::Kind::Boolean;
        v.boolean = b;
        return add(std::move(v));
    }
    bool number_integer(number_integer_t i)
    {
        Value v;
        v.kind = Value::Kind::Integer;
        v.integer = i;
        return add(std::move(v));
    }
    bool number_unsigned(number_unsigned_t u)
    {
        Value v;
        // The library reports non-negative integers here and negative ones through number_integer.
        // 9223372036854775807 still fits and becomes an Integer; one more becomes a BigInteger,
        // kept only as a double, which may round it.
        if (u <= static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max())) {
            v.kind = Value::Kind::Integer;
            v.integer = static_cast<std::int64_t>(u);
        } else {
            v.kind = Value::Kind::BigInteger;
            v.number = static_cast<double>(u);
        }
        return add(std::move(v));
    }
    bool number_float(number_float_t f, const string_t &)
    {
        Value v;
        v.kind = Value::Kind::Float;
        v.number = f;
        return add(std::move(v));
    }
    bool string(string_t &s)
    {
        Value v;
        v.kind = Value::Kind::String;
        v.string = std::move(s);
        return add(std::move(v));
    }
    bool binary(binary_t &) { return fail("binary values are not JSON text"); }

    bool start_object(std::size_t) { return open(Value::Kind::Object); }
    bool start_array(std::size_t) { return open(Value::Kind::Array); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(string_t &name)
    {
        // The null value is a placeholder that place fills in when the value that follows is
        // complete. Repeated names are not merged: each adds a member, in text order.
        m_stack.back().members.push_back(Member{std::move(name), *m_read, Value{}});
        return true;
    }

    // The library's own position is cut off because fail appends one computed from the byte
    // counter, which keeps all messages in the same form.
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &error)
    {
        // The library's text reads "[json.exception.parse_error.101] parse error at line 1,
        // column 2: syntax error ..."; keep what follows its own position.
        std::string_view what = error.what();
        if (const auto column = what.find("column "); column != std::string_view::npos) {
            if (const auto colon = what.find(": ", column); colon != std::string_view::npos)
                what.remove_prefix(colon + 2);
        } else if (const auto bracket = what.find("] "); bracket != std::string_view::npos) {
            what.remove_prefix(bracket + 2);
        }
        return fail(what);
    }

    std::optional<Value> take_root() { return std::move(m_root); }
    const std::optional<Failure> &failure() const { return m_failure; }

private:
    bool fail(std::string_view what)
    {
        // Keeps the first failure only. The false result is passed back by the event methods and
        // makes the library stop parsing.
        if (!m_failure)
            m_failure = Failure{valid_utf8(what) + " at " + position_of(m_text, *m_read)};
        return false;
    }

    bool open(Value::Kind kind)
    {
        // Checked before the push, so 256 open containers are allowed and the 257th is refused.
        if (m_stack.size() >= kMaxDepth)
            return fail("nesting too deep");
        Value v;
        v.kind = kind;
        // The counter already includes the opening bracket, so the offset lies just past it.
        v.offset = *m_read;
        m_stack.push_back(std::move(v));
        return true;
    }

    bool close()
    {
        Value v = std::move(m_stack.back());
        // Must come before place, which takes the top of the stack as the parent; otherwise the
        // container would be put into itself.
        m_stack.pop_back();
        v.end_offset = *m_read;
        return place(std::move(v));
    }

    bool add(Value v)
    {
        // The lexer has finished the token by now, so a scalar's offset marks its end, not its
        // start: in ["ab"] the string gets 5, just past its closing quote.
        v.offset = *m_read;
        v.end_offset = v.offset;
        return place(std::move(v));
    }

    bool place(Value v)
    {
        // An empty stack means that this value is the root. Otherwise it goes to the innermost
        // open container, and for an object that is the member its key has just added.
        if (m_stack.empty()) {
            m_root = std::move(v);
            return true;
        }
        Value &parent = m_stack.back();
        if (parent.kind == Value::Kind::Array)
            parent.items.push_back(std::move(v));
        else
            parent.members.back().value = std::move(v);
        return true;
    }

    std::string_view m_text;
    const std::size_t *m_read;
    std::vector<Value> m_stack;
    std::optional<Value> m_root;
    std::optional<Failure> m_failure;
};

} // namespace

std::string position_of(std::string_view text, std::size_t offset)
{
    std::size_t line = 1;
    std::size_t column = 0;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n') {
            ++line;
            column = 0;
        } else if ((byte & 0xC0) != 0x80) {
            ++column;
        }
    }
    // Columns count from 1: a fault before a line's first character is in its first column.
    return "line " + std::to_string(line) + " column " + std::to_string(std::max<std::size_t>(column, 1));
}

Failure Document::failure_at(std::size_t offset, std::string_view what) const
{
    return Failure{std::string(what) + " at " + position_of(m_text, offset)};
}

// Sets either the document or the failure, never both; callers test the document first.
ParseResult parse(std::string_view text)
{
    ParseResult result;
    // The JSON library would skip a byte-order mark; our texts never carry one.
    if (text.starts_with("\xEF\xBB\xBF")) {
        result.failure = Failure{"unexpected byte-order mark at line 1 column 1"};
        return result;
    }
    std::size_t read = 0;
    TreeBuilder builder(text, &read);
    const CountingIterator first(text.data(), text.data(), &read);
    const CountingIterator last(text.data(), text.data() + text.size(), &read);
    const bool parsed = nlohmann::json::sax_parse(first, last, &builder);
    std::optional<Value> root = builder.take_root();
    // Both tests matter: for "[1] 2" the root is already complete when the extra text makes the
    // parser fail, and such a root must not be returned.
    if (!parsed || !root) {
        result.failure =
            builder.failure().value_or(Failure{"invalid JSON text at " + position_of(text, read)});
        return result;
    }
    Document document;
    document.root = std::move(*root);
    // Stored so that failure_at can turn offsets into lines and columns after parsing is over.
    ParseAccess::set_text(document, text);
    result.document = std::move(document);
    return result;
}

// Wording for messages. Both integer kinds read the same, and the views refer to string literals,
// so they stay valid for the whole run.
std::string_view describe(const Value &value)
{
    switch (value.kind) {
    case Value::Kind::Null:
        return "null";
    case Value::Kind::Boolean:
        return "a boolean";
    case Value::Kind::Integer:
    case Value::Kind::BigInteger:
        return "an integer";
    case Value::Kind::Float:
        return "a floating-point number";
    case Value::Kind::String:
        return "a string";
    case Value::Kind::Array:
        return "an array";
    case Value::Kind::Object:
        return "an object";
    }
    return "a value";
}

} // namespace tanviro::corpus::json
