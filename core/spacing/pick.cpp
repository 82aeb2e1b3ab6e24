/*
 * Judges a pick through a fixed cascade in which the first rule that applies returns its verdict.
 * Missing history comes first, then the hard floor, a hold by another surface, the minute and item
 * gaps, the daily cap and finally the siblings. Reordering the checks changes which reason is
 * reported.
 */
#include "spacing/pick.h"

#include <algorithm>
#include <limits>

namespace tanviro::pick {

using namespace spacing;

namespace {

// `to` − `from` as a distance in showings; 0 when `from` lies ahead.
std::uint64_t distance(std::int64_t from, std::int64_t to)
{
    // Subtracting as unsigned keeps far-apart ordinals, such as a large negative `from`, from
    // overflowing the signed type.
    return to <= from ? 0 : static_cast<std::uint64_t>(to) - static_cast<std::uint64_t>(from);
}

} // namespace

Verdict verdict(const SpacingRules &rules, const PickContext &context,
                const std::optional<Exposure> &exposure, std::span<const std::int64_t> sibling_seqs)
{
    const SpacingRules limits = rules.clamped();
    if (!exposure) {
        return {Verdict::Fresh{}};
    }
    const Exposure &item = *exposure;

    // An item with an ordinal but no time keeps this maximum, so it passes the minute checks and
    // falls outside the ordinal window.
    std::int64_t minutes_since = std::numeric_limits<std::int64_t>::max();
    if (item.last_shown_at) {
        minutes_since = minutes_between(*item.last_shown_at, context.now);
    } else if (item.last_shown_seq == 0) {
        return {Verdict::Fresh{}};
    }
    const std::uint64_t items_since = distance(item.last_shown_seq, context.seq);

    // A clock set back gives zero or negative minutes, which count as under the floor because the
    // clamped floor is at least 1.
    if (items_since < limits.hard_floor_items || minutes_since < limits.hard_floor_minutes) {
        return {Verdict::UnderHardFloor{items_since, minutes_since}};
    }

    if (item.hold_until && *item.hold_until > context.now && item.hold_session == context.session &&
        item.hold_surface && *item.hold_surface != context.surface) {
        // A hold with 30 seconds left truncates to 0 minutes and is reported as 1.
        const std::int64_t left = std::max<std::int64_t>(1, minutes_between(context.now, *item.hold_until));
        return {Verdict::Held{*item.hold_surface, left}};
    }

    if (minutes_since < context.min_gap_minutes) {
        return {Verdict::WaitMinutes{context.min_gap_minutes - minutes_since}};
    }

    if (minutes_since <= limits.ordinal_window_hours * 60 && items_since < context.min_gap_items) {
        return {Verdict::WaitItems{context.min_gap_items - items_since}};
    }

    // Counters belong to the stored day, so those of another day are ignored.
    if (!item.day_key.empty() && item.day_key == context.day_key) {
        std::uint32_t count = 0;
        std::uint32_t cap = 0;
        if (is_recall(context.mode)) {
            count = item.recall_today;
            cap =
                item.last_outcome == Outcome::sai ? limits.max_recall_after_miss : limits.max_recall_per_day;
        } else {
            count = item.context_today;
            cap = limits.max_context_per_day;
        }
        if (count >= cap) {
            const bool same_day_repeat =
                context.min_gap_minutes == 3 && context.min_gap_items == 1 && context.sibling_gap_items == 0;
            // Checked just at the cap; below it, the same gaps go on to Eligible, as a sibling gap
            // of 0 refuses nothing.
            if (same_day_repeat) {
                return {Verdict::SameDayRepeat{}};
            }
            return {Verdict::DailyCap{count, cap}};
        }
    }

    for (const std::int64_t sibling : sibling_seqs) {
        const std::uint64_t apart = distance(sibling, context.seq);
        if (apart < context.sibling_gap_items) {
            return {Verdict::SiblingTooClose{context.sibling_gap_items - apart}};
        }
    }
    return {Verdict::Eligible{}};
}

} // namespace tanviro::pick
