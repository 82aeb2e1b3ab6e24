/*
 * Orders pool positions by rows of typed cells and computes the values that some of those cells
 * hold. check_chain accepts a chain only if it ends in a total key, which is what lets
 * order_by_keys and order_subset use an unstable sort and still give one definite order. The
 * remaining functions turn frequencies, an existing order or grammar patterns into steps and
 * ranks, returned by input position rather than in sorted order. Nothing is kept between calls.
 */
#include "curriculum/keys.h"

#include "config/config.h"
#include "curriculum/utf8_chars.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <numeric>

namespace tanviro::curriculum::keys {
namespace {

// Maps a double to an integer whose signed order is the IEEE total order. For a negative value the
// shift spreads the sign bit and the XOR flips the 63 bits below it, so larger magnitudes become
// smaller integers. Thus -0.0 becomes -1 and 0.0 stays 0, which keeps the two zeros distinct.
std::int64_t total_order_bits(double value)
{
    auto bits = std::bit_cast<std::int64_t>(value);
    bits ^= static_cast<std::int64_t>(static_cast<std::uint64_t>(bits >> 63) >> 1);
    return bits;
}

ItemKind kind_of(ItemType type)
{
    switch (type) {
    case ItemType::kanji:
        return ItemKind::Kanji;
    case ItemType::grammar:
        return ItemKind::Grammar;
    case ItemType::vocab:
        break;
    }
    return ItemKind::Vocab;
}

} // namespace

std::strong_ordering Cell::operator<=>(const Cell &other) const
{
    // Cells of different types are ranked by their place in the variant, so its order of
    // alternatives is part of the sort order: the largest Int still comes before any Float.
    if (value.index() != other.value.index()) {
        return value.index() <=> other.value.index();
    }
    switch (value.index()) {
    case 0:
        return std::get<0>(value) <=> std::get<0>(other.value);
    case 1:
        // Comparing the doubles directly would give a partial order in which NaN is unordered, and
        // sorting needs a strict one.
        return total_order_bits(std::get<1>(value)) <=> total_order_bits(std::get<1>(other.value));
    default:
        return std::string_view(std::get<2>(value)) <=> std::string_view(std::get<2>(other.value));
    }
}

std::strong_ordering compare_rows(const SortKeyRow &a, const SortKeyRow &b)
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto order = a[i] <=> b[i];
        if (order != 0) {
            return order;
        }
    }
    return a.size() <=> b.size();
}

std::optional<BuildError> check_chain(ItemType kind, std::span<const std::string> chain)
{
    const ItemKind config_kind = kind_of(kind);
    // The whole chain is searched for unknown keys first, so a chain with both faults reports the
    // unknown key.
    for (const std::string &key : chain) {
        if (!config_kind.is_known(key)) {
            return BuildError{BuildError::Kind::InvalidSortKey, key, kind};
        }
    }
    // The empty test must come first because back() needs an element. A total key earlier in the
    // chain does not count.
    if (chain.empty() || !config_kind.is_total(chain.back())) {
        return BuildError{BuildError::Kind::ChainNotTotal, {}, kind};
    }
    return std::nullopt;
}

bool contains_key(std::span<const std::string> chain, std::string_view key)
{
    return std::find(chain.begin(), chain.end(), key) != chain.end();
}

std::vector<std::uint64_t> order_by_keys(const std::vector<SortKeyRow> &rows)
{
    std::vector<std::uint64_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::uint64_t{0});
    // Rows with equal cells may come out in either order, so the rows need a last cell that
    // differs between entries.
    std::sort(order.begin(), order.end(),
              [&](std::uint64_t a, std::uint64_t b) { return compare_rows(rows[a], rows[b]) < 0; });
    return order;
}

// Each position is an index into rows and must be below its size; the result holds the same
// positions, not indices into the subset.
std::vector<std::uint64_t> order_subset(std::span<const std::uint64_t> positions,
                                        const std::vector<SortKeyRow> &rows)
{
    std::vector<std::uint64_t> order(positions.begin(), positions.end());
    std::sort(order.begin(), order.end(),
              [&](std::uint64_t a, std::uint64_t b) { return compare_rows(rows[a], rows[b]) < 0; });
    return order;
}

std::vector<std::uint64_t> difficulty_steps(std::span<const std::uint64_t> order, std::int64_t steps,
                                            std::size_t n)
{
    // Positions that do not appear in order keep step 0, and every position in order must be below
    // n.
    std::vector<std::uint64_t> result(n, 0);
    if (order.empty() || steps < 2) {
        return result;
    }
    const double length = static_cast<double>(order.size());
    const auto cap = static_cast<std::uint64_t>(steps - 1);
    for (std::size_t i = 0; i < order.size(); ++i) {
        // With 10 positions and 3 steps, i = 3 gives 0.9 and step 0, i = 4 gives 1.2 and step 1,
        // and i = 7 gives 2.1 and step 2.
        const double step = std::floor(static_cast<double>(i) / length * static_cast<double>(steps));
        const std::uint64_t value = step < 0.0 ? 0 : std::min(static_cast<std::uint64_t>(step), cap);
        result[order[i]] = value;
    }
    return result;
}

std::vector<double> stratified_ranks(std::span<const StratifiedInput> inputs)
{
    std::vector<double> ranks(inputs.size(), 0.0);
    std::vector<std::size_t> strata[5];
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        // Lengths of 4 and more share the last stratum, and a length of 0 gets its own at index 0.
        strata[std::min<std::size_t>(inputs[i].chars, 4)].push_back(i);
    }
    for (auto &stratum : strata) {
        std::sort(stratum.begin(), stratum.end(), [&](std::size_t a, std::size_t b) {
            if (inputs[a].freq != inputs[b].freq) {
                return inputs[a].freq > inputs[b].freq;
            }
            if (inputs[a].text != inputs[b].text) {
                return inputs[a].text < inputs[b].text;
            }
            // The index settles full ties, so duplicates get distinct ranks in input order.
            return a < b;
        });
        const double members = static_cast<double>(stratum.size());
        for (std::size_t k = 0; k < stratum.size(); ++k) {
            // The most frequent member gets 0.0 and the last one stays below 1.0: four members get
            // 0, 0.25, 0.5 and 0.75.
            ranks[stratum[k]] = static_cast<double>(k) / members;
        }
    }
    return ranks;
}

std::string pattern_tail(std::string_view pattern)
{
    static constexpr std::string_view dropped[] = {"A", "N", "V", "~", "(", ")", "〜", "い", "な"};
    std::vector<std::string_view> kept;
    for (const std::string_view ch : split_chars(pattern)) {
        if (is_white_space_char(ch) ||
            std::find(std::begin(dropped), std::end(dropped), ch) != std::end(dropped)) {
            continue;
        }
        kept.push_back(ch);
    }
    // At most the last two kept characters form the tail: "Vてから" loses V and gives "から", while
    // "〜ないで" loses 〜, な and い and gives "で".
    const std::size_t from = kept.size() >= 2 ? kept.size() - 2 : 0;
    std::string tail;
    for (std::size_t i = from; i < kept.size(); ++i) {
        tail += kept[i];
    }
    return tail;
}

// Works in two passes, because whether a tail is shared is known only after all patterns are
// counted. A tail found at least twice names the cluster; otherwise the first three romaji
// characters do.
std::vector<std::int64_t> form_clusters(std::span<const PatternRomaji> inputs)
{
    std::vector<std::string> tails;
    std::map<std::string, std::uint64_t> tail_counts;
    for (const PatternRomaji &input : inputs) {
        tails.push_back(pattern_tail(input.pattern));
        if (!tails.back().empty()) {
            ++tail_counts[tails.back()];
        }
    }
    std::vector<std::string> cluster_keys;
    std::map<std::string, std::uint64_t> key_counts;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        std::string key;
        if (!tails[i].empty() && tail_counts[tails[i]] >= 2) {
            // The "t" and "r" prefixes keep a tail and a romaji start with the same characters in
            // separate clusters.
            key = "t\x1f" + tails[i];
        } else {
            key = "r\x1f";
            const auto chars = split_chars(inputs[i].romaji);
            for (std::size_t c = 0; c < chars.size() && c < 3; ++c) {
                key += chars[c];
            }
        }
        ++key_counts[key];
        cluster_keys.push_back(std::move(key));
    }
    std::vector<std::pair<std::string, std::uint64_t>> ordered(key_counts.begin(), key_counts.end());
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto &a, const auto &b) {
        return a.second > b.second;
    }); // keys already ascending
    std::map<std::string, std::int64_t> rank_of;
    for (std::size_t r = 0; r < ordered.size(); ++r) {
        rank_of[ordered[r].first] = static_cast<std::int64_t>(r);
    }
    std::vector<std::int64_t> ranks;
    ranks.reserve(inputs.size());
    for (const std::string &key : cluster_keys) {
        ranks.push_back(rank_of[key]);
    }
    return ranks;
}

} // namespace tanviro::curriculum::keys
