// The sentence frequency table: for every distinct vocabulary expression, how often it occurs in
// the corpus's example sentences (every occurrence, overlapping and nested ones included).
#pragma once

#include "curriculum/outcome.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tanviro::curriculum {

struct FreqTable
{
    std::string corpus_stamp;
    std::unordered_map<std::string, std::uint32_t> counts;

    // 0 for an expression that is not in the table.
    std::uint32_t get(std::string_view expression) const;
    // Every entry, in byte order of the expression.
    std::vector<std::pair<std::string, std::uint32_t>> to_sorted_pairs() const;
};

namespace freq {

// Walks every sentence text, calling the callback once per sentence; returns the reading
// failure's message, or nothing. The corpus supplies it.
using SentenceWalk = std::function<std::optional<std::string>(const std::function<void(std::string_view)> &)>;

// Counts the expressions (empty ones left out, repeats merged) in the sentences of the walk.
// A failing walk gives the Corpus error and no table.
Outcome<FreqTable> count_sentences(const std::vector<std::string> &expressions, const SentenceWalk &walk,
                                   std::string corpus_stamp);

} // namespace freq
} // namespace tanviro::curriculum
