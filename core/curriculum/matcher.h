// A multi-pattern matcher (Aho–Corasick) over bytes: a trie of the patterns with failure and
// output links. A search reports every occurrence of every pattern, overlapping ones included,
// as (pattern number, end offset). Byte-exact, case-sensitive, unanchored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tanviro::curriculum {

class Matcher
{
public:
    // Pattern numbers are positions in `patterns`. Empty patterns never match.
    explicit Matcher(const std::vector<std::string> &patterns);

    // Calls on_match(pattern, end) for every occurrence; `end` is one past its last byte.
    template <typename F> void for_each_match(std::string_view text, F &&on_match) const
    {
        std::uint32_t state = 0;
        for (std::size_t at = 0; at < text.size(); ++at) {
            state = step(state, static_cast<unsigned char>(text[at]));
            if (m_nodes[state].pattern != kNone) {
                on_match(m_nodes[state].pattern, at + 1);
            }
            for (std::uint32_t out = m_nodes[state].output_link; out != kNone;
                 out = m_nodes[out].output_link) {
                on_match(m_nodes[out].pattern, at + 1);
            }
        }
    }

private:
    static constexpr std::uint32_t kNone = UINT32_MAX;

    struct Node
    {
        std::vector<std::pair<unsigned char, std::uint32_t>> children; // sorted by byte
        std::uint32_t fail = 0;
        std::uint32_t output_link =
            kNone; // nearest node on the failure chain, itself excluded, ending a pattern
        std::uint32_t pattern = kNone;
    };

    std::uint32_t child(std::uint32_t node, unsigned char byte) const;
    std::uint32_t step(std::uint32_t state, unsigned char byte) const;

    std::vector<Node> m_nodes;
};

} // namespace tanviro::curriculum
