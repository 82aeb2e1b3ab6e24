#include "coding/json_salvage.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tanviro {

namespace {

using Json = nlohmann::json;

// Builds the outer array's elements from the parser's events, each one only
// once it is whole: an element still open at a fault is dropped.
class LeadingElements
{
public:
    bool startedArray() const { return m_started; }
    // The outer array was closed.
    bool ended() const { return m_ended; }
    // How many bytes the parser had read when it met a fault.
    std::optional<std::size_t> faultAt() const { return m_faultAt; }
    Json takeElements() { return std::move(m_elements); }

    bool null() { return value(nullptr); }
    bool boolean(bool v) { return value(v); }
    bool number_integer(Json::number_integer_t v) { return value(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return value(v); }
    bool number_float(Json::number_float_t v, const Json::string_t &) { return value(v); }
    bool string(Json::string_t &v) { return value(std::move(v)); }
    bool binary(Json::binary_t &) { return false; }

    bool start_object(std::size_t) { return open(Json::object()); }
    bool key(Json::string_t &name)
    {
        m_keys.back() = std::move(name);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t)
    {
        if (!m_started) {
            m_started = true;
            return true;
        }
        return open(Json::array());
    }
    bool end_array()
    {
        if (!m_open.empty())
            return close();
        m_ended = true; // the outer array's end stops the parse
        return false;
    }
    bool parse_error(std::size_t position, const std::string &, const Json::exception &)
    {
        m_faultAt = position;
        return false;
    }

private:
    bool value(Json v)
    {
        if (!m_started)
            return false;
        add(std::move(v));
        return true;
    }
    bool open(Json container)
    {
        if (!m_started)
            return false;
        m_open.push_back(std::move(container));
        m_keys.emplace_back();
        return true;
    }
    bool close()
    {
        Json done = std::move(m_open.back());
        m_open.pop_back();
        m_keys.pop_back();
        add(std::move(done));
        return true;
    }
    void add(Json v)
    {
        if (m_open.empty()) {
            m_elements.push_back(std::move(v));
            return;
        }
        Json &parent = m_open.back();
        if (parent.is_object())
            parent[m_keys.back()] = std::move(v);
        else
            parent.push_back(std::move(v));
    }

    bool m_started = false;
    bool m_ended = false;
    std::optional<std::size_t> m_faultAt;
    Json m_elements = Json::array();
    std::vector<Json> m_open;        // containers inside an element, innermost last
    std::vector<std::string> m_keys; // the pending key of each open object
};

// The text from a point on, with a "[" in front when it is the rest of a
// damaged array: read as an array of its own, without copying the text.
class Resumed
{
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char *;
    using reference = const char &;

    Resumed(const char *at, bool bracket) : m_at(at), m_bracket(bracket) {}

    const char &operator*() const { return m_bracket ? openBracket : *m_at; }
    Resumed &operator++()
    {
        if (m_bracket)
            m_bracket = false;
        else
            ++m_at;
        return *this;
    }
    Resumed operator++(int)
    {
        Resumed before = *this;
        ++*this;
        return before;
    }
    bool operator==(const Resumed &) const = default;

private:
    static constexpr char openBracket = '[';

    const char *m_at;
    bool m_bracket;
};

} // namespace

std::optional<nlohmann::json> wholeArrayElements(const QByteArray &bytes, std::size_t *leading)
{
    const char *const end = bytes.constData() + bytes.size();
    const char *from = bytes.constData();
    bool resumed = false;
    Json elements = Json::array();
    while (true) {
        LeadingElements reader;
        Json::sax_parse(Resumed(from, resumed), Resumed(end, false), &reader);
        if (!resumed && !reader.startedArray())
            return std::nullopt;
        for (Json &element : reader.takeElements())
            elements.push_back(std::move(element));
        if (!resumed && leading)
            *leading = elements.size();
        if (reader.ended() || !reader.faultAt())
            break;
        // Read again from the next object at or after the byte where the
        // fault showed, always past where this reading began.
        const auto read = static_cast<std::ptrdiff_t>(*reader.faultAt()) - (resumed ? 1 : 0);
        const std::ptrdiff_t skip = std::min(std::max<std::ptrdiff_t>(read - 1, 1), end - from);
        const char *next = std::find(from + skip, end, '{');
        if (next == end)
            break;
        from = next;
        resumed = true;
    }
    return elements;
}

} // namespace tanviro
