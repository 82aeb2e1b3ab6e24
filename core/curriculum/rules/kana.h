// Kana helpers of the rule axes: katakana folded into hiragana, the -eru/-iru reading test of the
// verb classes, and the readings two joined readings can take in a compound. Pure functions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tanviro::curriculum::rules::kana {

// ァ..ヶ become ぁ..ゖ; everything else (ー, ・, ヷ..ヺ, non-kana) is kept.
std::string to_hiragana(std::string_view text);
// The reading ends in る after an e-row or i-row kana.
bool ends_eru_iru(std::string_view reading);
// The plain join first, then voicing, gemination and half-voicing variants (one to four entries).
std::vector<std::string> compound_variants(std::string_view head, std::string_view tail);

} // namespace tanviro::curriculum::rules::kana
