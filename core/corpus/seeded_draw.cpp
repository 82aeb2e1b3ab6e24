#include "corpus/seeded_draw.h"

#include "text/text.h"

#include <algorithm>

namespace tanviro::corpus {

std::vector<std::size_t> seeded_draw(std::size_t pool_size, std::uint64_t seed, std::size_t count)
{
    const std::size_t target = std::min(count, pool_size);
    std::vector<std::size_t> drawn;
    if (target == 0)
        return drawn;
    drawn.reserve(target);
    std::vector<bool> taken(pool_size, false);
    // FNV-1a steps over the attempt number: at most three attempts per entry,
    // then the positions not taken yet, in order.
    const std::uint64_t h = seed ^ fnv1a64_offset_basis;
    for (std::uint64_t j = 0; j < 3 * static_cast<std::uint64_t>(pool_size) && drawn.size() < target; ++j) {
        const std::size_t i = static_cast<std::size_t>(((h ^ j) * fnv1a64_prime) % pool_size);
        if (!taken[i]) {
            taken[i] = true;
            drawn.push_back(i);
        }
    }
    for (std::size_t i = 0; i < pool_size && drawn.size() < target; ++i) {
        if (!taken[i]) {
            taken[i] = true;
            drawn.push_back(i);
        }
    }
    return drawn;
}

} // namespace tanviro::corpus
