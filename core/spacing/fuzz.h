// The interval fuzz: spreads long review intervals by a small amount that depends only on the item
// key, a seed and the interval, so the same card lands on the same day on every run and machine.
// Pure functions: no clock, no randomness, no allocation; any thread may call them.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tanviro::fuzz {

// 64-bit FNV-1a over `bytes`, continued over the eight bytes of `seed` in little-endian order.
std::uint64_t hash64_2(std::span<const unsigned char> bytes, std::uint64_t seed);

// The interval moved into [interval - spread, interval + spread], spread = interval * percent / 100,
// and at least 1 day. Intervals below 10 days, percent 0 and a spread of 0 leave it unchanged.
std::uint32_t fuzzed_interval(std::uint32_t interval_days, std::string_view item_key, std::uint64_t seed,
                              std::uint8_t percent);

} // namespace tanviro::fuzz
