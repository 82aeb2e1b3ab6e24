// Quick readers for the plain shapes that nearly every list and furigana cell takes: strings
// without escapes, nothing but the expected members. Each gives none for anything else, and the
// caller then reads the text with the full reader, which gives the same answer for plain texts.
// Internal to the corpus.
#pragma once

#include "corpus/types.h"
#include "text/text.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tanviro::corpus::json {

// Reads plain JSON tokens from the front of a text; any other token ends the reading.
class PlainReader
{
public:
    explicit PlainReader(std::string_view text) : m_text(text) {}

    // Whether the punctuation character is next.
    bool next_is(char c)
    {
        skip_space();
        return m_at < m_text.size() && m_text[m_at] == c;
    }
    // The punctuation character next, taken when it is there.
    bool take(char c)
    {
        skip_space();
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }
    // A string without escapes or control characters whose bytes are well-formed UTF-8.
    std::optional<std::string_view> string()
    {
        if (!take('"'))
            return std::nullopt;
        const std::size_t start = m_at;
        for (; m_at < m_text.size(); ++m_at) {
            const auto c = static_cast<unsigned char>(m_text[m_at]);
            if (c == '"') {
                const std::string_view body = m_text.substr(start, m_at - start);
                ++m_at;
                if (!is_valid_utf8(body))
                    return std::nullopt;
                return body;
            }
            if (c == '\\' || c < 0x20)
                return std::nullopt;
        }
        return std::nullopt;
    }
    bool null()
    {
        skip_space();
        if (m_text.substr(m_at, 4) != "null")
            return false;
        m_at += 4;
        return true;
    }
    // A string or null (none); false when neither is next.
    bool optional_string(std::optional<std::string> &value)
    {
        if (null())
            return true;
        const auto text = string();
        if (!text)
            return false;
        value.emplace(*text);
        return true;
    }
    bool at_end()
    {
        skip_space();
        return m_at == m_text.size();
    }
    // "[", the elements separated by commas, "]"; each element is read by `element`.
    template <typename Element> bool array(Element element)
    {
        if (!take('['))
            return false;
        if (take(']'))
            return true;
        do {
            if (!element())
                return false;
        } while (take(','));
        return take(']');
    }
    // "[" text "]" or "[" text "," value "]", the text into `first` and the value read by `second`.
    template <typename Second> bool one_or_two(std::string &first, Second second)
    {
        if (!take('['))
            return false;
        const auto text = string();
        if (!text)
            return false;
        first = *text;
        if (take(',') && !second())
            return false;
        return take(']');
    }
    // "{", the members separated by commas, "}"; `member` gets each key and reads its value.
    template <typename Member> bool object(Member member)
    {
        if (!take('{'))
            return false;
        if (take('}'))
            return true;
        do {
            const auto key = string();
            if (!key || !take(':') || !member(*key))
                return false;
        } while (take(','));
        return take('}');
    }

private:
    void skip_space()
    {
        while (m_at < m_text.size() &&
               (m_text[m_at] == ' ' || m_text[m_at] == '\t' || m_text[m_at] == '\n' || m_text[m_at] == '\r'))
            ++m_at;
    }

    std::string_view m_text;
    std::size_t m_at = 0;
};

// A JSON array of strings, such as ["N5"] or ["v1", "vt"].
std::optional<std::vector<std::string>> plain_strings(std::string_view text);

// A furigana list: an array of {"ruby": text, "rt": text or null} objects ("rt" may be left out)
// and of [text] or [text, text or null] arrays.
std::optional<std::vector<types::Ruby>> plain_ruby(std::string_view text);

} // namespace tanviro::corpus::json
