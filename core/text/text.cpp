#include "text/text.h"

#include <cstdint>
#include <cstdio>
#include <optional>

namespace tanviro {

namespace {

bool is_white_space(char32_t c)
{
    return (c >= 0x09 && c <= 0x0d) || c == 0x20 || c == 0x85 || c == 0xa0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200a) || c == 0x2028 || c == 0x2029 || c == 0x202f || c == 0x205f ||
           c == 0x3000;
}

struct Decoded
{
    char32_t code_point;
    std::size_t length;
};

// The well-formed UTF-8 sequence at `pos`, or nothing.
std::optional<Decoded> decode_at(std::string_view text, std::size_t pos)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        return Decoded{lead, 1};
    }
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if ((lead & 0xe0) == 0xc0) {
        length = 2;
        value = lead & 0x1f;
        minimum = 0x80;
    } else if ((lead & 0xf0) == 0xe0) {
        length = 3;
        value = lead & 0x0f;
        minimum = 0x800;
    } else if ((lead & 0xf8) == 0xf0) {
        length = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    if (pos + length > text.size()) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(pos + i);
        if ((next & 0xc0) != 0x80) {
            return std::nullopt;
        }
        value = (value << 6) | (next & 0x3f);
    }
    if (value < minimum || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff)) {
        return std::nullopt;
    }
    return Decoded{value, length};
}

// The length of the white-space character that ends at `end`, or 0.
std::size_t white_space_ending_at(std::string_view text, std::size_t end)
{
    for (std::size_t length = 1; length <= 3 && length <= end; ++length) {
        const auto decoded = decode_at(text, end - length);
        if (decoded && decoded->length == length) {
            return is_white_space(decoded->code_point) ? length : 0;
        }
    }
    return 0;
}

std::string_view trim_start(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto decoded = decode_at(text, pos);
        if (!decoded || !is_white_space(decoded->code_point)) {
            break;
        }
        pos += decoded->length;
    }
    return text.substr(pos);
}

} // namespace

std::string_view trim_white_space_end(std::string_view text)
{
    std::size_t end = text.size();
    while (end > 0) {
        const std::size_t length = white_space_ending_at(text, end);
        if (length == 0) {
            break;
        }
        end -= length;
    }
    return text.substr(0, end);
}

std::string_view trim_white_space(std::string_view text)
{
    return trim_white_space_end(trim_start(text));
}

bool is_blank(std::string_view text)
{
    return trim_white_space(text).empty();
}

std::size_t utf8_sequence_length(std::string_view bytes)
{
    if (bytes.empty()) {
        return 0;
    }
    const auto decoded = decode_at(bytes, 0);
    return decoded ? decoded->length : 0;
}

bool is_valid_utf8(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto decoded = decode_at(text, pos);
        if (!decoded) {
            return false;
        }
        pos += decoded->length;
    }
    return true;
}

std::string quoted_literal(std::string_view text)
{
    std::string out = "\"";
    char buffer[16];
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto decoded = decode_at(text, pos);
        if (!decoded) {
            // Not UTF-8: show the byte itself rather than guess a character.
            std::snprintf(buffer, sizeof buffer, "\\x%02x", static_cast<unsigned char>(text[pos]));
            out += buffer;
            ++pos;
            continue;
        }
        const char32_t c = decoded->code_point;
        switch (c) {
        case U'"':
            out += "\\\"";
            break;
        case U'\\':
            out += "\\\\";
            break;
        case U'\0':
            out += "\\0";
            break;
        case U'\t':
            out += "\\t";
            break;
        case U'\r':
            out += "\\r";
            break;
        case U'\n':
            out += "\\n";
            break;
        default:
            if (c < 0x20 || (c >= 0x7f && c <= 0x9f)) {
                std::snprintf(buffer, sizeof buffer, "\\u{%x}", static_cast<unsigned>(c));
                out += buffer;
            } else {
                out.append(text.substr(pos, decoded->length));
            }
        }
        pos += decoded->length;
    }
    out += '"';
    return out;
}

} // namespace tanviro
