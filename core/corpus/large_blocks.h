// Memory for blocks of many megabytes that are filled once, such as the segmentation lexicon's
// arrays and the room its build sorts in. The kernel backs such a block with 2 MB pages where it
// offers them, so that filling it costs a few page faults instead of one per 4 KB page (each
// fault is dear, most of all in a virtual machine). Smaller blocks come from the usual heap.
#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace tanviro::corpus {

namespace large_blocks {

// How long a block lives, which decides where it is mapped on its own and how it ends:
// - Brief: from 256 KB, in whole 2 MB pages, the quickest to fill;
// - Lasting: from 1 MB, in whole 2 MB pages where that adds at most an eighth to it, else ending
//   with the 4 KB page that holds its last byte (its tail in small pages).
// Smaller blocks come from the usual heap.
enum class Tail { Brief, Lasting };

// The bytes a block of `bytes` takes in memory.
std::size_t footprint(std::size_t bytes, Tail tail);
// A block of at least `bytes` bytes; throws std::bad_alloc.
void *allocate(std::size_t bytes, Tail tail);
// Gives back a block of `allocate(bytes, tail)`.
void deallocate(void *block, std::size_t bytes, Tail tail) noexcept;

} // namespace large_blocks

// A standard allocator over large_blocks for blocks that live briefly, for std::vector and
// std::basic_string (which give back each block with the size they asked it for).
template <typename T> struct LargeBlockAllocator
{
    using value_type = T;

    LargeBlockAllocator() = default;
    template <typename U> LargeBlockAllocator(const LargeBlockAllocator<U> &) noexcept {}

    T *allocate(std::size_t n)
    {
        if (n > std::numeric_limits<std::size_t>::max() / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T *>(large_blocks::allocate(n * sizeof(T), large_blocks::Tail::Brief));
    }
    void deallocate(T *block, std::size_t n) noexcept
    {
        large_blocks::deallocate(block, n * sizeof(T), large_blocks::Tail::Brief);
    }

    template <typename U> bool operator==(const LargeBlockAllocator<U> &) const noexcept { return true; }
};

template <typename T> using LargeVector = std::vector<T, LargeBlockAllocator<T>>;
using LargeString = std::basic_string<char, std::char_traits<char>, LargeBlockAllocator<char>>;

// One block of bytes that lasts; left unfilled and given back when dropped. A move leaves the
// source empty.
class LargeBlock
{
public:
    LargeBlock() = default;
    explicit LargeBlock(std::size_t bytes)
        : m_data(static_cast<std::byte *>(large_blocks::allocate(bytes, kTail))), m_bytes(bytes)
    {}
    LargeBlock(LargeBlock &&other) noexcept
        : m_data(std::exchange(other.m_data, nullptr)), m_bytes(std::exchange(other.m_bytes, 0))
    {}
    LargeBlock &operator=(LargeBlock &&other) noexcept
    {
        LargeBlock moved(std::move(other));
        std::swap(m_data, moved.m_data);
        std::swap(m_bytes, moved.m_bytes);
        return *this;
    }
    LargeBlock(const LargeBlock &) = delete;
    LargeBlock &operator=(const LargeBlock &) = delete;
    ~LargeBlock()
    {
        if (m_data != nullptr)
            large_blocks::deallocate(m_data, m_bytes, kTail);
    }

    std::byte *data() const { return m_data; }
    // The bytes it takes in memory.
    std::size_t footprint() const { return m_data != nullptr ? large_blocks::footprint(m_bytes, kTail) : 0; }

private:
    static constexpr large_blocks::Tail kTail = large_blocks::Tail::Lasting;

    std::byte *m_data = nullptr;
    std::size_t m_bytes = 0;
};

} // namespace tanviro::corpus
