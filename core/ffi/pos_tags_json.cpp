/*
 * Reads a part-of-speech tag list with a SAX parser, so anything other than one flat array of
 * strings is refused without building a document. The parser reports each token to the reader,
 * whose callbacks return false to stop it. Two flags track whether the array is open or finished,
 * and the tags are handed out only once it is finished.
 */
#include "pos_tags_json.h"

#include <nlohmann/json.hpp>

namespace tanviro::ffi {

namespace {

// SAX reader that accepts exactly one flat array of strings.
class PosTagsReader
{
public:
    using json = nlohmann::json;

    bool null() { return false; }
    bool boolean(bool) { return false; }
    bool number_integer(json::number_integer_t) { return false; }
    bool number_unsigned(json::number_unsigned_t) { return false; }
    bool number_float(json::number_float_t, const json::string_t &) { return false; }
    bool binary(json::binary_t &) { return false; }
    bool start_object(std::size_t) { return false; }
    bool end_object() { return false; }
    bool key(json::string_t &) { return false; }

    bool string(json::string_t &value)
    {
        // Refuses a bare string such as "v1" outside an array.
        if (!m_open)
            return false;
        m_tags.push_back(std::move(value));
        return true;
    }
    bool start_array(std::size_t)
    {
        // Refuses nesting: in [["v1"]] the second bracket finds the array already open.
        if (m_open || m_closed)
            return false;
        m_open = true;
        return true;
    }
    bool end_array()
    {
        m_open = false;
        m_closed = true;
        return true;
    }
    // Returning false makes a syntax error an ordinary refusal instead of an exception.
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) { return false; }

    std::optional<std::vector<std::string>> result()
    {
        if (!m_closed)
            return std::nullopt;
        // Moves the tags out, so the result can be taken once.
        return std::move(m_tags);
    }

private:
    bool m_open = false;
    bool m_closed = false;
    std::vector<std::string> m_tags;
};

} // namespace

std::optional<std::vector<std::string>> parse_pos_tags_json(std::string_view text)
{
    // The JSON library skips a byte order mark; a tag list never carries one.
    if (text.starts_with("\xEF\xBB\xBF"))
        return std::nullopt;
    PosTagsReader reader;
    // The parser also fails on text behind the array, as in ["v1"]x, and on invalid UTF-8.
    if (!nlohmann::json::sax_parse(text.begin(), text.end(), &reader))
        return std::nullopt;
    // An empty array gives an empty list, which is not the same as nullopt.
    return reader.result();
}

} // namespace tanviro::ffi
