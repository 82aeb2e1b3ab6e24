// Sort-key chains: the cell values of one key, the rows of a chain, their total order, the chain
// check, and the shared key computations (difficulty steps, stratified frequency ranks, form
// clusters). Positions are indices into one pool.
#pragma once

#include "curriculum/model.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tanviro::curriculum::keys {

// One sort-key value. Int < Float < Text; floats in IEEE total order, texts bytewise.
struct Cell
{
    std::variant<std::int64_t, double, std::string> value;

    static Cell Int(std::int64_t v) { return Cell{v}; }
    static Cell Float(double v) { return Cell{v}; }
    static Cell Text(std::string v) { return Cell{std::move(v)}; }

    std::strong_ordering operator<=>(const Cell &other) const;
    bool operator==(const Cell &other) const { return (*this <=> other) == 0; }
};

using SortKeyRow = std::vector<Cell>;

// Cell by cell; a row that is a prefix of the other comes first.
std::strong_ordering compare_rows(const SortKeyRow &a, const SortKeyRow &b);

// Every key known to the kind and the last one its total key: else InvalidSortKey for the first
// unknown key, then ChainNotTotal.
std::optional<BuildError> check_chain(ItemType kind, std::span<const std::string> chain);
bool contains_key(std::span<const std::string> chain, std::string_view key);

// Positions 0 … n−1 in ascending row order.
std::vector<std::uint64_t> order_by_keys(const std::vector<SortKeyRow> &rows);
// The given positions in ascending row order; the input is left alone.
std::vector<std::uint64_t> order_subset(std::span<const std::uint64_t> positions,
                                        const std::vector<SortKeyRow> &rows);

// The step of each of n positions: the i-th of the L ordered positions gets
// floor(i / L × steps) capped at steps − 1; 0 for all when steps < 2 or the order is empty.
std::vector<std::uint64_t> difficulty_steps(std::span<const std::uint64_t> order, std::int64_t steps,
                                            std::size_t n);

struct StratifiedInput
{
    std::size_t chars = 0;
    std::uint32_t freq = 0;
    std::string_view text;
};
// Frequency percentile of each position within its length group (1, 2, 3, 4+ characters).
std::vector<double> stratified_ranks(std::span<const StratifiedInput> inputs);

struct PatternRomaji
{
    std::string_view pattern;
    std::string_view romaji;
};
// The shared-ending tail of a grammar pattern (placeholders, い, な and white space dropped).
std::string pattern_tail(std::string_view pattern);
// Rank of each position's cluster: the biggest cluster first, then by cluster key bytes.
std::vector<std::int64_t> form_clusters(std::span<const PatternRomaji> inputs);

} // namespace tanviro::curriculum::keys
