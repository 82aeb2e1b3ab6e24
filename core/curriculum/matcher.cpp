/*
 * Builds the matching automaton in two passes and supplies the transitions that searches use. The
 * constructor first inserts the patterns into a trie, then walks it breadth first to set failure
 * and output links. Node 0 is the root, and nodes refer to each other by index, which stays valid
 * as the vector grows.
 */
#include "curriculum/matcher.h"

#include <algorithm>
#include <deque>

namespace tanviro::curriculum {

Matcher::Matcher(const std::vector<std::string> &patterns)
{
    m_nodes.emplace_back();
    for (std::uint32_t number = 0; number < patterns.size(); ++number) {
        const std::string &pattern = patterns[number];
        if (pattern.empty()) {
            continue;
        }
        std::uint32_t node = 0;
        for (const char c : pattern) {
            const auto byte = static_cast<unsigned char>(c);
            std::uint32_t next = child(node, byte);
            if (next == kNone) {
                next = static_cast<std::uint32_t>(m_nodes.size());
                m_nodes.emplace_back();
                // Taken only after emplace_back, which may move the nodes and would leave an
                // earlier reference dangling.
                auto &children = m_nodes[node].children;
                const auto at = std::lower_bound(children.begin(), children.end(), std::make_pair(byte, 0u));
                children.insert(at, {byte, next});
            }
            node = next;
        }
        // The first of several equal patterns keeps the node, so a match carries the lowest
        // number.
        if (m_nodes[node].pattern == kNone) {
            m_nodes[node].pattern = number;
        }
    }

    // Breadth first: every node's failure target is shallower, so it is finished first.
    std::deque<std::uint32_t> queue;
    // Depth-one nodes are set by hand: step(0, byte) would return the node itself, and a self-link
    // would make step loop forever.
    for (const auto &[byte, next] : m_nodes[0].children) {
        m_nodes[next].fail = 0;
        queue.push_back(next);
    }
    while (!queue.empty()) {
        const std::uint32_t node = queue.front();
        queue.pop_front();
        const std::uint32_t fail = m_nodes[node].fail;
        if (node != fail) {
            // For "he" and "she", the end of "she" fails to the end of "he" and links to it, so
            // both are reported.
            m_nodes[node].output_link = m_nodes[fail].pattern != kNone ? fail : m_nodes[fail].output_link;
        }
        for (const auto &[byte, next] : m_nodes[node].children) {
            m_nodes[next].fail = step(fail, byte);
            queue.push_back(next);
        }
    }
}

std::uint32_t Matcher::child(std::uint32_t node, unsigned char byte) const
{
    const auto &children = m_nodes[node].children;
    const auto at = std::lower_bound(children.begin(), children.end(), std::make_pair(byte, 0u));
    return at != children.end() && at->first == byte ? at->second : kNone;
}

std::uint32_t Matcher::step(std::uint32_t state, unsigned char byte) const
{
    while (true) {
        const std::uint32_t next = child(state, byte);
        if (next != kNone) {
            return next;
        }
        if (state == 0) {
            return 0;
        }
        state = m_nodes[state].fail;
    }
}

} // namespace tanviro::curriculum
