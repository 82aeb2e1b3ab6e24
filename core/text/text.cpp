/*
 * Implements the shared text helpers on top of decode_utf8, which reads one character at the front
 * of a byte view and reports length 0 for ill-formed input. The scanning functions step through a
 * text by that length. On length 0 they either stop (trimming, validation) or take one byte and go
 * on (counting, converting, quoting), so each loop makes progress on any bytes. The trimming
 * functions return views into the caller's text, which must outlive them.
 */
#include "text/text.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>

namespace tanviro {

namespace {

bool is_white_space(char32_t c)
{
    // U+200B, the zero width space, lies just past the range ending at U+200A and is therefore
    // kept by trimming.
    return (c >= 0x09 && c <= 0x0d) || c == 0x20 || c == 0x85 || c == 0xa0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200a) || c == 0x2028 || c == 0x2029 || c == 0x202f || c == 0x205f ||
           c == 0x3000;
}

// The well-formed UTF-8 sequence at `pos`, or nothing.
std::optional<Utf8Char> decode_at(std::string_view text, std::size_t pos)
{
    // `pos` may equal the size, which gives nothing; beyond it substr throws.
    const Utf8Char decoded = decode_utf8(text.substr(pos));
    if (decoded.length == 0) {
        return std::nullopt;
    }
    return decoded;
}

// The length of the white-space character that ends at `end`, or 0.
std::size_t white_space_ending_at(std::string_view text, std::size_t end)
{
    // Three bytes are enough because the highest white-space character is U+3000. The decoded
    // length must reach exactly to `end`: for E3 80 80 the tries at 1 and 2 bytes start on a
    // continuation byte and fail, and the third decodes to U+3000.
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
        // An ill-formed byte is not white space, so trimming stops there and keeps it.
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
    return decode_utf8(bytes).length;
}

std::string utf8_of(char32_t code_point)
{
    std::string out;
    append_utf8(out, code_point);
    return out;
}

std::size_t char_count(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count) {
        const std::size_t length = utf8_sequence_length(text.substr(at));
        // E6 97 followed by "a" counts as 3: neither of the first two bytes starts a whole
        // sequence, so each is one character.
        at += length == 0 ? 1 : length;
    }
    return count;
}

std::u32string code_points(std::string_view text)
{
    std::u32string out;
    // An upper bound, since each code point uses up at least one byte.
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Char decoded = decode_utf8(text.substr(at));
        out.push_back(decoded.length == 0 ? U'\uFFFD' : decoded.code_point);
        at += decoded.length == 0 ? 1 : decoded.length;
    }
    return out;
}

std::string to_utf8(std::u32string_view code_points)
{
    std::string out;
    // Three bytes cover code points up to U+FFFF; a text rich in four-byte characters may still
    // make the string grow.
    out.reserve(code_points.size() * 3);
    for (const char32_t code_point : code_points) {
        append_utf8(out, code_point);
    }
    return out;
}

Utf8Char decode_utf8_by_icu(std::string_view bytes)
{
    // No sequence is longer than four bytes, and the cut keeps the cast to 32 bits exact for a
    // text of any size. `bytes` must not be empty, as U8_NEXT reads the first byte unchecked;
    // decode_utf8 returns earlier in that case.
    const auto length = static_cast<std::int32_t>(std::min<std::size_t>(bytes.size(), 4));
    std::int32_t at = 0;
    UChar32 code_point = 0;
    U8_NEXT(bytes.data(), at, length, code_point);
    // U8_NEXT sets a negative value for ill-formed input; otherwise `at` has moved past the
    // sequence and is its length.
    if (code_point < 0) {
        return {};
    }
    return {static_cast<char32_t>(code_point), static_cast<std::size_t>(at)};
}

bool is_valid_utf8(std::string_view text)
{
    const char *const bytes = text.data();
    const std::size_t size = text.size();
    std::size_t pos = 0;
    while (pos < size) {
        // Runs of ASCII eight bytes at a time.
        std::uint64_t chunk = 0;
        while (pos + sizeof chunk <= size) {
            // memcpy reads the eight bytes at any alignment. The mask then tests the top bit of
            // each, which is clear in ASCII, so byte order does not matter.
            std::memcpy(&chunk, bytes + pos, sizeof chunk);
            if ((chunk & 0x8080808080808080ULL) != 0) {
                break;
            }
            pos += sizeof chunk;
        }
        // Then character by character up to the next ASCII byte, as decode_utf8 reads them.
        while (pos < size) {
            if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
                ++pos;
                // Back to the eight-byte test, as an ASCII byte may begin a longer run. Staying in
                // this loop until then spares text without ASCII a useless test per character. It
                // also takes the last bytes when fewer than eight remain.
                break;
            }
            const std::size_t length = decode_utf8(text.substr(pos)).length;
            if (length == 0) {
                return false;
            }
            pos += length;
        }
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

std::uint64_t fnv1a64(std::string_view bytes, std::uint64_t hash)
{
    for (const char byte : bytes) {
        // The cast keeps bytes from 80 up from being sign-extended where char is signed, which
        // would flip the upper bits of the hash. The product wraps modulo 2^64, as the hash
        // intends.
        hash ^= static_cast<unsigned char>(byte);
        hash *= fnv1a64_prime;
    }
    return hash;
}

std::uint8_t level_rank(std::string_view level)
{
    const auto found = std::find(jlpt_levels.begin(), jlpt_levels.end(), level);
    // The index is the rank, so the order of jlpt_levels decides it; 255 sorts unknown texts after
    // the known levels.
    return found == jlpt_levels.end() ? 255 : static_cast<std::uint8_t>(found - jlpt_levels.begin());
}

} // namespace tanviro
