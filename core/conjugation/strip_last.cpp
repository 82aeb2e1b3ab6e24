/*
 * Cuts one character off a word and its reading together by comparing UTF-8 bytes; the result
 * views the caller's text, which must outlive it.
 */
#include "conjugation/conjugation.h"
#include "text/text.h"

namespace tanviro::segment {

std::optional<Stripped> strip_last(std::string_view word, std::string_view reading, char32_t character)
{
    const std::string tail = tanviro::utf8_of(character);
    if (!word.ends_with(tail) || !reading.ends_with(tail))
        return std::nullopt;
    // Sizes are in bytes: 食べる has 9, る takes 3, and 食べ keeps 6.
    const std::string_view word_stem = word.substr(0, word.size() - tail.size());
    const std::string_view reading_stem = reading.substr(0, reading.size() - tail.size());
    if (word_stem.empty() || reading_stem.empty())
        return std::nullopt;
    return Stripped{word_stem, reading_stem};
}

} // namespace tanviro::segment
