#pragma once

// The seeded draw of a mock exam: which positions of a question pool, and in
// which order, a seed picks. Pure; any thread.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tanviro::corpus {

// Up to `count` distinct positions of a pool of `pool_size` entries (all of
// them when the pool is smaller), in draw order. The same seed, pool size and
// count always give the same positions; a smaller count gives a prefix of the
// longer draw. Empty when the pool or the count is 0.
std::vector<std::size_t> seeded_draw(std::size_t pool_size, std::uint64_t seed, std::size_t count);

} // namespace tanviro::corpus
