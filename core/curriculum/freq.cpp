/*
 * Turns the expressions into a sorted list of distinct patterns, runs one Matcher over each
 * sentence the walk supplies, and builds the table from the counters. A pattern's position in that
 * list is its number in the matcher and its slot in the counters, so the list must not change
 * until counting ends.
 */
#include "curriculum/freq.h"

#include "curriculum/matcher.h"

#include <algorithm>

namespace tanviro::curriculum {

std::uint32_t FreqTable::get(std::string_view expression) const
{
    const auto found = counts.find(std::string(expression));
    return found == counts.end() ? 0 : found->second;
}

std::vector<std::pair<std::string, std::uint32_t>> FreqTable::to_sorted_pairs() const
{
    std::vector<std::pair<std::string, std::uint32_t>> pairs(counts.begin(), counts.end());
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

namespace freq {

Outcome<FreqTable> count_sentences(const std::vector<std::string> &expressions, const SentenceWalk &walk,
                                   std::string corpus_stamp)
{
    std::vector<std::string> patterns;
    for (const std::string &expression : expressions) {
        if (!expression.empty()) {
            patterns.push_back(expression);
        }
    }
    // unique removes only neighbouring repeats, hence the sort first.
    std::sort(patterns.begin(), patterns.end());
    patterns.erase(std::unique(patterns.begin(), patterns.end()), patterns.end());

    const Matcher matcher(patterns);
    std::vector<std::uint32_t> counters(patterns.size(), 0);
    const std::optional<std::string> failure = walk([&](std::string_view sentence) {
        matcher.for_each_match(sentence, [&](std::uint32_t pattern, std::size_t) { ++counters[pattern]; });
    });
    // Counts gathered before the failure are dropped, so a partial table never gets out.
    if (failure) {
        return BuildError{BuildError::Kind::Corpus, *failure, ItemType::vocab};
    }

    FreqTable table;
    table.corpus_stamp = std::move(corpus_stamp);
    table.counts.reserve(patterns.size());
    // Patterns without a match are stored too, with count 0.
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        table.counts.emplace(std::move(patterns[i]), counters[i]);
    }
    return table;
}

} // namespace freq
} // namespace tanviro::curriculum
