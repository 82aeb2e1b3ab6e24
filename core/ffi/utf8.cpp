/*
 * Checks UTF-8 one sequence at a time: the lead byte fixes the length and the range of the second
 * byte, and the whole-text check steps from sequence to sequence until the end or the first bad
 * one.
 */
#include "utf8.h"

namespace tanviro::ffi {

namespace {

bool is_continuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

} // namespace

std::size_t utf8_sequence_length(std::string_view bytes)
{
    if (bytes.empty())
        return 0;
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = at(0);
    if (lead < 0x80)
        return 1;

    // Allowed range of the second byte for each lead byte (RFC 3629, table 3-7
    // of the Unicode standard): this excludes overlong forms, surrogates and
    // code points beyond U+10FFFF.
    std::size_t length = 0;
    // The ordinary continuation range, narrowed below for four lead bytes. For example, E0 80 80
    // fails because 80 is below A0, and ED A0 80, a surrogate, fails because A0 is above 9F.
    unsigned char second_min = 0x80;
    unsigned char second_max = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead == 0xE0) {
        length = 3;
        second_min = 0xA0;
    } else if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) {
        length = 3;
    } else if (lead == 0xED) {
        length = 3;
        second_max = 0x9F;
    } else if (lead == 0xF0) {
        length = 4;
        second_min = 0x90;
    } else if (lead >= 0xF1 && lead <= 0xF3) {
        length = 4;
    } else if (lead == 0xF4) {
        length = 4;
        second_max = 0x8F;
    } else {
        return 0;
    }
    // Must precede the reads below: a text cut off inside a sequence has no byte at those
    // positions.
    if (bytes.size() < length)
        return 0;
    if (at(1) < second_min || at(1) > second_max)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (!is_continuation(at(i)))
            return 0;
    }
    return length;
}

bool is_valid_utf8(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::size_t length = utf8_sequence_length(bytes.substr(i));
        if (length == 0)
            return false;
        // Length is at least 1 here, so the loop always moves on; empty text never enters it and
        // is valid.
        i += length;
    }
    return true;
}

} // namespace tanviro::ffi
