// Small pure text helpers of the corpus: JLPT level order, romaji to hiragana,
// Vietnamese folding for search, the reader of list-valued columns and the test for a
// bracketed list left in a gloss field. They accept any bytes and never fail.
#pragma once

#include "corpus/romaji.h"
#include "text/text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tanviro::corpus::text {

// "N5" 0, "N4" 1, "N3" 2, "N2" 3, "N1" 4, any other text 255: the core library's one rule.
using tanviro::level_rank;

// Romaji to hiragana: romaji_to_hiragana of corpus/romaji.h, a library of its own that the
// screens and the stand-in service link too.

// Lower-cases fully (locale-independent Unicode mapping) and strips the Vietnamese
// diacritics of precomposed letters, đ included, for accent-insensitive search. A letter
// with a separate combining accent keeps it. Text that is not well-formed UTF-8 is
// returned unchanged.
std::string fold_vi(std::string_view text);

// A list-valued column: a JSON array of strings, one JSON string, or text split at "##".
std::vector<std::string> json_strings(std::optional<std::string_view> value);

// Whether the text is nothing but bracketed lists of double-quoted items, such as
// ["a", "b"] ["c"]: a list stored as text in a gloss field.
bool is_hanviet_bracket_artefact(std::string_view text);

} // namespace tanviro::corpus::text
