#include "conjugation/conjugation.h"

namespace tanviro::segment {
namespace {

// UTF-8 encoding of one scalar value.
std::string encode_utf8(char32_t c)
{
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

} // namespace

std::optional<Stripped> strip_last(std::string_view word, std::string_view reading, char32_t character)
{
    const std::string tail = encode_utf8(character);
    if (!word.ends_with(tail) || !reading.ends_with(tail))
        return std::nullopt;
    const std::string_view word_stem = word.substr(0, word.size() - tail.size());
    const std::string_view reading_stem = reading.substr(0, reading.size() - tail.size());
    if (word_stem.empty() || reading_stem.empty())
        return std::nullopt;
    return Stripped{word_stem, reading_stem};
}

} // namespace tanviro::segment
