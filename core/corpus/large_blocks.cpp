#include "corpus/large_blocks.h"

#include <cstdint>

#include <sys/mman.h>

namespace tanviro::corpus::large_blocks {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kPage = 4096;

bool mapped(std::size_t bytes, Tail tail)
{
    return bytes >= (tail == Tail::Brief ? std::size_t{256} << 10 : std::size_t{1} << 20);
}

std::size_t rounded(std::size_t bytes, std::size_t page)
{
    return (bytes + page - 1) & ~(page - 1);
}

} // namespace

std::size_t footprint(std::size_t bytes, Tail tail)
{
    if (!mapped(bytes, tail))
        return bytes;
    const std::size_t whole = rounded(bytes, kHugePage);
    return tail == Tail::Brief || whole - bytes <= bytes / 8 ? whole : rounded(bytes, kPage);
}

void *allocate(std::size_t bytes, Tail tail)
{
    if (!mapped(bytes, tail))
        return ::operator new(bytes);
    if (bytes > std::numeric_limits<std::size_t>::max() - 2 * kHugePage)
        throw std::bad_alloc();
    // From a 2 MB boundary: room for the block and the shift to the boundary, with the pieces
    // before and after it given back at once.
    const std::size_t length = footprint(bytes, tail);
    const std::size_t room = length + kHugePage;
    void *mapped = mmap(nullptr, room, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
    if (aligned > start)
        munmap(mapped, aligned - start);
    if (const std::size_t after = room - (aligned - start) - length; after > 0)
        munmap(reinterpret_cast<void *>(aligned + length), after);
    auto *block = reinterpret_cast<void *>(aligned);
    // Only advice: where the kernel has no 2 MB pages to give, the block works with small ones.
    madvise(block, length, MADV_HUGEPAGE);
    return block;
}

void deallocate(void *block, std::size_t bytes, Tail tail) noexcept
{
    if (!mapped(bytes, tail))
        ::operator delete(block);
    else
        munmap(block, footprint(bytes, tail));
}

} // namespace tanviro::corpus::large_blocks
