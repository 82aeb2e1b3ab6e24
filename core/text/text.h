// Text helpers shared by the core components: Unicode white space, UTF-8 decoding, encoding and
// validity, the quoted form of a stored text inside messages, the FNV-1a hash and the order of the
// JLPT levels. Each rule is written here once; the components call these.
#pragma once

#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tanviro {

// Removes Unicode White_Space characters (U+0009..U+000D, U+0020, U+0085, U+00A0, U+1680,
// U+2000..U+200A, U+2028, U+2029, U+202F, U+205F, U+3000) from both ends / from the end.
std::string_view trim_white_space(std::string_view text);
std::string_view trim_white_space_end(std::string_view text);

// True when the text is empty or made only of Unicode white space.
bool is_blank(std::string_view text);

// One character at the start of a text.
struct Utf8Char
{
    char32_t code_point = 0;
    std::size_t length = 0; // in bytes, 1 to 4; 0 when the text starts with no well-formed sequence
};

// decode_utf8 for the forms it does not read itself (E0, ED, four bytes, anything ill-formed).
Utf8Char decode_utf8_by_icu(std::string_view bytes);

// The well-formed UTF-8 sequence at the start of `bytes` (overlong forms, surrogates and code
// points above U+10FFFF are not well-formed). Empty or ill-formed input gives length 0, after which
// callers take the first byte as one character of its own.
inline Utf8Char decode_utf8(std::string_view bytes)
{
    if (bytes.empty()) {
        return {};
    }
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0x80) {
        return {lead, 1};
    }
    // The usual two- and three-byte forms, whose lead byte alone rules out overlong forms and
    // surrogates (not E0 or ED), read at once; the rest through ICU.
    const auto continuation = [&](std::size_t at) {
        return at < bytes.size() && (static_cast<unsigned char>(bytes[at]) & 0xC0) == 0x80;
    };
    if (lead >= 0xC2 && lead <= 0xDF && continuation(1)) {
        return {static_cast<char32_t>(((lead & 0x1F) << 6) | (static_cast<unsigned char>(bytes[1]) & 0x3F)),
                2};
    }
    if (lead >= 0xE1 && lead <= 0xEF && lead != 0xED && continuation(1) && continuation(2)) {
        return {static_cast<char32_t>(((lead & 0x0F) << 12) |
                                      ((static_cast<unsigned char>(bytes[1]) & 0x3F) << 6) |
                                      (static_cast<unsigned char>(bytes[2]) & 0x3F)),
                3};
    }
    return decode_utf8_by_icu(bytes);
}

// Appends the UTF-8 bytes of a code point (which must be a Unicode scalar value).
inline void append_utf8(std::string &out, char32_t code_point)
{
    if (code_point < 0x80) {
        out += static_cast<char>(code_point);
        return;
    }
    char bytes[U8_MAX_LENGTH];
    std::size_t length = 0;
    U8_APPEND_UNSAFE(bytes, length, code_point);
    out.append(bytes, length);
}
// The UTF-8 bytes of one code point.
std::string utf8_of(char32_t code_point);

// The number of characters of a text, each byte that starts no well-formed sequence counted as one.
std::size_t char_count(std::string_view text);

// The code points of a text, each byte that starts no well-formed sequence as U+FFFD; and back.
std::u32string code_points(std::string_view text);
std::string to_utf8(std::u32string_view code_points);

// Length in bytes of the well-formed UTF-8 sequence at the start of `bytes` (1 to 4), or 0 when it
// does not start with one (overlong forms, surrogates and code points above U+10FFFF are not
// well-formed). Empty input gives 0.
std::size_t utf8_sequence_length(std::string_view bytes);

// Whether every byte of `text` belongs to a well-formed UTF-8 sequence.
bool is_valid_utf8(std::string_view text);

// The text as a quoted literal: in double quotes, with double quotes, backslashes and control
// characters escaped by a backslash (\", \\, \0, \t, \r, \n, other controls as \u{hex}).
std::string quoted_literal(std::string_view text);

// FNV-1a, 64 bits: the bytes folded into `hash`, which starts at the offset basis; pass an earlier
// result to go on hashing further bytes.
inline constexpr std::uint64_t fnv1a64_offset_basis = 0xcbf29ce484222325ULL;
inline constexpr std::uint64_t fnv1a64_prime = 0x100000001b3ULL;
std::uint64_t fnv1a64(std::string_view bytes, std::uint64_t hash = fnv1a64_offset_basis);

// The JLPT levels from the easiest, and the rank of a level text in that order: "N5" 0 up to
// "N1" 4, any other text 255 (compared whole, case-sensitively).
inline constexpr std::array<std::string_view, 5> jlpt_levels = {"N5", "N4", "N3", "N2", "N1"};
std::uint8_t level_rank(std::string_view level);

} // namespace tanviro
