// Dealing ordered pool positions into study lessons, evenly spaced picks and renumbering.
#include "curriculum/build.h"
#include "curriculum/utf8_chars.h"

#include <algorithm>
#include <queue>
#include <set>
#include <unordered_set>

namespace tanviro::curriculum::build {
namespace {

// Spreads an ordered list of pool positions over study lessons, either in even shares, by seed
// lesson, or in two passes with different sort orders. Each assignment fills one entry per lesson
// slot; lessons count from 1 and entries from 0, so each target must lie within 1..n_slots,
// because nothing here checks the index. The two-pass form is built from two even-share runs. The
// rest picks evenly spaced positions, deals them into groups, and drops repeats while renumbering
// a finished item list.
std::size_t entry_of(std::int64_t lesson)
{
    return static_cast<std::size_t>(lesson - 1);
}

} // namespace

// Cuts the order into consecutive runs whose sizes differ by at most one, the earlier targets
// taking the remainder. With 11 positions and 4 targets, base is 2 and rest is 3, so the runs hold
// 3, 3, 3 and 2. Without targets the entries stay empty, though every position still counts as
// unseeded.
Assignment assign_budget(std::span<const std::uint64_t> order, std::span<const std::int64_t> targets,
                         std::uint64_t n_slots)
{
    Assignment result;
    result.per_lesson.resize(n_slots);
    result.unseeded = order.size();
    if (targets.empty()) {
        return result;
    }
    const std::uint64_t base = order.size() / targets.size();
    const std::uint64_t rest = order.size() % targets.size();
    std::size_t next = 0;
    for (std::size_t k = 0; k < targets.size(); ++k) {
        const std::uint64_t wanted = base + (k < rest ? 1 : 0);
        const std::size_t take = std::min<std::size_t>(wanted, order.size() - next);
        result.per_lesson[entry_of(targets[k])] =
            Positions(order.begin() + next, order.begin() + next + take);
        next += take;
    }
    return result;
}

// Places seeded positions first, then levels the lessons with the others. A seed that is absent or
// names a lesson outside the targets sends its position to the unseeded part.
Assignment assign_seeded(std::span<const std::uint64_t> order,
                         std::span<const std::optional<std::int64_t>> seeds,
                         std::span<const std::int64_t> targets, std::uint64_t n_slots)
{
    Assignment result;
    result.per_lesson.resize(n_slots);
    const std::set<std::int64_t> target_set(targets.begin(), targets.end());
    Positions unseeded;
    for (const std::uint64_t index : order) {
        // Seeds are looked up by pool position, not by rank in the order, so the span must cover
        // every position the order holds.
        const auto &seed = seeds[index];
        if (seed && target_set.contains(*seed)) {
            result.per_lesson[entry_of(*seed)].push_back(index);
            ++result.seeded;
        } else {
            unseeded.push_back(index);
        }
    }
    // Must run before the unseeded part is dealt: afterwards a lesson that had no seeded item
    // could no longer be told apart.
    for (const std::int64_t lesson : targets) {
        if (result.per_lesson[entry_of(lesson)].empty()) {
            result.empty_seed_lessons.push_back(lesson);
        }
    }
    result.unseeded = unseeded.size();
    if (targets.empty()) {
        return result;
    }
    using Entry = std::pair<std::uint64_t, std::int64_t>; // (count, lesson)
    // The smallest count comes out first and ties go to the lower lesson number. With counts 2, 0,
    // 1 for lessons 1 to 3, three unseeded positions go to lessons 2, 2 and 3.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> thinnest;
    for (const std::int64_t lesson : targets) {
        thinnest.emplace(result.per_lesson[entry_of(lesson)].size(), lesson);
    }
    for (const std::uint64_t index : unseeded) {
        auto [count, lesson] = thinnest.top();
        thinnest.pop();
        result.per_lesson[entry_of(lesson)].push_back(index);
        thinnest.emplace(count + 1, lesson);
    }
    return result;
}

// Gives the early lessons their share in the first order, then sorts what is left by the second
// keys for the lessons from split on. If either side has no lessons, one even pass covers all
// targets.
Assignment assign_two_pass(std::span<const std::uint64_t> order,
                           const std::vector<keys::SortKeyRow> &second_rows,
                           std::span<const std::int64_t> targets, std::int64_t split, std::uint64_t n_slots)
{
    std::vector<std::int64_t> early;
    std::vector<std::int64_t> late;
    for (const std::int64_t lesson : targets) {
        (lesson < split ? early : late).push_back(lesson);
    }
    if (early.empty() || late.empty()) {
        return assign_budget(order, targets, n_slots);
    }
    const std::uint64_t n = order.size();
    const std::uint64_t l = targets.size();
    std::uint64_t share = 0;
    // Adds up what an even split over all targets would give the early ones. For 23 positions,
    // lessons 1 to 10 and split 5, the four early lessons get 3 + 3 + 3 + 2 = 11, leaving 12 for
    // the six late ones.
    for (std::uint64_t i = 0; i < early.size(); ++i) {
        share += n / l + (i < n % l ? 1 : 0);
    }
    const std::uint64_t m = std::min(n, share);
    Assignment result = assign_budget(order.first(m), early, n_slots);
    const Positions remainder = keys::order_subset(order.subspan(m), second_rows);
    const Assignment second = assign_budget(remainder, late, n_slots);
    for (std::size_t k = 0; k < second.per_lesson.size(); ++k) {
        if (!second.per_lesson[k].empty()) {
            result.per_lesson[k] = second.per_lesson[k];
        }
    }
    // The first run counted only its own m positions, so the total is set again here.
    result.unseeded = n;
    return result;
}

// Starts at position 0 and rounds down: n = 10 and k = 4 give 0, 2, 5, 7.
Positions stride(std::uint64_t n, std::uint64_t k)
{
    Positions result;
    if (n == 0 || k == 0) {
        return result;
    }
    const std::uint64_t c = std::min(n, k);
    for (std::uint64_t j = 0; j < c; ++j) {
        // floor(j × n / c) as j × (n / c) + floor(j × (n mod c) / c); j × (n mod c) < c², and c is
        // at most the length of a list in memory.
        const std::uint64_t position = j * (n / c) + (j * (n % c)) / c;
        if (result.empty() || result.back() != position) {
            result.push_back(position);
        }
    }
    return result;
}

std::vector<Positions> deal(std::uint64_t n, std::uint64_t g, std::uint64_t p)
{
    std::vector<Positions> groups;
    if (g == 0) {
        return groups;
    }
    groups.resize(g);
    // A product too large for 64 bits would wrap to a small number of picks; asking for all n
    // positions gives the same result as the true product, since stride caps k at n.
    const bool overflows = p != 0 && g > UINT64_MAX / p;
    const Positions picks = stride(n, overflows ? n : g * p);
    // Dealing in turn spreads each group over the whole list: picks 0, 2, 5, 7 in two groups
    // become 0, 5 and 2, 7.
    for (std::size_t i = 0; i < picks.size(); ++i) {
        groups[i % g].push_back(picks[i]);
    }
    return groups;
}

std::vector<LessonItem> renumber(std::vector<LessonItem> items, Role role)
{
    std::unordered_set<ItemRef, ItemRefHash> seen;
    std::vector<LessonItem> kept;
    kept.reserve(items.size());
    for (LessonItem &item : items) {
        // The first occurrence wins, and slots follow the kept count, so dropped repeats leave no
        // gaps.
        if (!seen.insert(item.item).second) {
            continue;
        }
        item.slot = static_cast<std::uint32_t>(kept.size());
        item.role = role;
        kept.push_back(std::move(item));
    }
    return kept;
}

std::string coverage_note(const BuildReport &report)
{
    if (report.display_tier_hv_en > 0) {
        return decimal(report.display_tier_hv_en) +
               " mục chưa có nghĩa tiếng Việt đầy đủ và hiện ở hạng Hán-Việt + tiếng Anh.";
    }
    return "Mọi mục trong khoá đều có nghĩa tiếng Việt.";
}

} // namespace tanviro::curriculum::build
