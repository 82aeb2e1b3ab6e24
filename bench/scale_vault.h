// Vaults of a given number of cards for the benchmarks, built once per size in
// a temporary folder (one SQL transaction) and removed at exit.
#pragma once

#include <cstdint>
#include <string>

namespace tanviro::bench {

// Unix time the generated schedules are centred on.
inline constexpr double SCALE_NOW = 1700000000.0;

// Path of a vault holding `cards` cards (keys "0" .. cards-1, vocabulary,
// kanji and grammar in turn, levels N5..N1, about half of them due at
// SCALE_NOW, most of them reviewed before). Built on first request.
const std::string &scale_vault(std::int64_t cards);

// Installs that vault as the library's vault; false when it cannot be opened.
bool install_scale_vault(std::int64_t cards);

} // namespace tanviro::bench
