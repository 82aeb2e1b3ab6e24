/*
 * Converts text between UTF-8 bytes and code points. Decoding leaves it to utf8_sequence_length to
 * judge each sequence, while encoding picks the byte count from the value's size alone.
 */
#include "curriculum/rules/utf8.h"

#include "text/text.h"

namespace tanviro::curriculum::rules {

std::u32string code_points(std::string_view text)
{
    std::u32string out;
    // Each code point uses at least one byte, so the byte count is an upper bound.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto length = utf8_sequence_length(text.substr(i));
        // Moving on by a single byte lets decoding resume at the next possible lead byte.
        if (length == 0) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        const auto lead = static_cast<unsigned char>(text[i]);
        // The mask drops the length bits of the lead byte, then each continuation byte adds six
        // bits. For 語, bytes E8 AA 9E, cp goes 0x8, 0x22A, 0x8A9E.
        char32_t cp = length == 1   ? lead
                      : length == 2 ? (lead & 0x1Fu)
                      : length == 3 ? (lead & 0x0Fu)
                                    : (lead & 0x07u);
        for (std::size_t k = 1; k < length; ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        }
        out.push_back(cp);
        i += length;
    }
    return out;
}

void append_utf8(std::string &out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string to_utf8(std::u32string_view cps)
{
    std::string out;
    // Three bytes per code point suit kana and common kanji; longer sequences just make the string
    // grow.
    out.reserve(cps.size() * 3);
    for (const auto cp : cps) {
        append_utf8(out, cp);
    }
    return out;
}

} // namespace tanviro::curriculum::rules
