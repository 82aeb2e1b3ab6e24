/*
 * Turns an interval into a nearby, repeatable one. The key and seed are hashed, the hash is
 * reduced to an offset across the permitted band, and the shifted interval is clamped before it is
 * narrowed back to 32 bits.
 */
#include "spacing/fuzz.h"

#include "text/text.h"

#include <algorithm>

namespace tanviro::fuzz {

namespace {
constexpr std::uint32_t SHORTEST_FUZZED_INTERVAL = 10;
} // namespace

std::uint64_t hash64_2(std::span<const unsigned char> bytes, std::uint64_t seed)
{
    char seed_bytes[8];
    for (std::size_t i = 0; i < 8; ++i) {
        // Shifting takes the bytes out by value, so the host's byte order cannot change the hash.
        seed_bytes[i] = static_cast<char>((seed >> (8 * i)) & 0xffU);
    }
    const std::uint64_t key_hash = fnv1a64({reinterpret_cast<const char *>(bytes.data()), bytes.size()});
    return fnv1a64({seed_bytes, sizeof seed_bytes}, key_hash);
}

std::uint32_t fuzzed_interval(std::uint32_t interval_days, std::string_view item_key, std::uint64_t seed,
                              std::uint8_t percent)
{
    if (percent == 0 || interval_days < SHORTEST_FUZZED_INTERVAL) {
        return interval_days;
    }
    // Widened before multiplying, because 4,000,000,000 * 255 would overflow 32 bits.
    const std::uint64_t spread = std::uint64_t{interval_days} * percent / 100;
    if (spread == 0) {
        return interval_days;
    }
    const auto *key_bytes = reinterpret_cast<const unsigned char *>(item_key.data());
    const std::uint64_t hash = hash64_2({key_bytes, item_key.size()}, seed);
    // The extra 1 makes both ends reachable. For 100 days at 10 percent the modulus is 21, and
    // offset 8 gives 100 - 10 + 8 = 98.
    const std::uint64_t offset = hash % (2 * spread + 1);
    // interval <= 2^32 and spread <= 2.55 * interval, so this fits in signed 64 bits.
    const std::int64_t fuzzed = static_cast<std::int64_t>(interval_days) - static_cast<std::int64_t>(spread) +
                                static_cast<std::int64_t>(offset);
    // Saturate rather than wrap: a percent above 100 can push the result past 32 bits.
    const std::int64_t bounded = std::clamp<std::int64_t>(fuzzed, 1, UINT32_MAX);
    return static_cast<std::uint32_t>(bounded);
}

} // namespace tanviro::fuzz
