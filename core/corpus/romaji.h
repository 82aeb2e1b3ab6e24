#pragma once

// Romaji to hiragana, the one rule every search that takes romaji shares (the
// corpus, the screens' searches and the stand-in service's word search).
// Pure; any thread.

#include <optional>
#include <string>
#include <string_view>

namespace tanviro::corpus::text {

// Hepburn-style romaji in lower-case ASCII letters to hiragana; none when the text is empty,
// holds anything else, or has a piece without a kana.
std::optional<std::string> romaji_to_hiragana(std::string_view romaji);

} // namespace tanviro::corpus::text
