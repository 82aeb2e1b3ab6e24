/*
 * Walks a log of showings once, oldest first, and reports where an item came back too soon or too
 * often in a day. Two maps carry the state: a count per day and item, and the latest showing per
 * item. Each showing is measured against that latest one, then against its daily cap, and then
 * becomes the latest itself.
 */
#include "spacing/verify.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace tanviro::verify {

using namespace spacing;

namespace {

struct PreviousShowing
{
    std::int64_t seq = 0;
    UtcDateTime shown_at;
};

// One map key per item, and per day and item: the texts joined by a unit separator.
std::string item_key(const LoggedEncounter &encounter)
{
    // Without the separator "ab" + "c" and "a" + "bc" would share one entry.
    return std::string(text_of(encounter.item_type)) + '\x1f' + encounter.item_key;
}

bool waived(std::span<const std::uint8_t> waivers, std::uint8_t code)
{
    return std::find(waivers.begin(), waivers.end(), code) != waivers.end();
}

} // namespace

std::vector<Violation> violations(std::span<const LoggedEncounter> encounters, const SpacingRules &rules,
                                  std::span<const std::uint8_t> waivers)
{
    std::vector<Violation> found;
    const SpacingRules limits = rules.clamped();
    if (encounters.size() < 2) {
        return found;
    }
    const bool all_gaps_waived = waived(waivers, WAIVE_ALL_GAPS);
    const bool item_gap_waived = all_gaps_waived || waived(waivers, WAIVE_ITEM_GAP);

    std::unordered_map<std::string, std::uint32_t> per_day;
    std::unordered_map<std::string, PreviousShowing> previous;
    for (const LoggedEncounter &encounter : encounters) {
        const ItemRef item{encounter.item_key, encounter.item_type};
        const std::string key = item_key(encounter);
        const std::uint32_t count = ++per_day[encounter.day_key + '\x1e' + key];

        if (const auto before = previous.find(key); before != previous.end()) {
            const std::int64_t prev_seq = before->second.seq;
            // An equal or falling ordinal counts as distance 0 instead of wrapping to a huge
            // unsigned number. Subtracting as unsigned avoids signed overflow for ordinals far
            // apart; 5 then 8 gives 3.
            const std::uint64_t items_since =
                encounter.seq <= prev_seq
                    ? 0
                    : static_cast<std::uint64_t>(encounter.seq) - static_cast<std::uint64_t>(prev_seq);
            const std::int64_t minutes_since = minutes_between(before->second.shown_at, encounter.shown_at);
            if (items_since < limits.hard_floor_items || minutes_since < limits.hard_floor_minutes) {
                found.push_back({item, Violation::HardFloor{prev_seq, encounter.seq}});
            } else {
                if (!all_gaps_waived && minutes_since < limits.min_gap_minutes) {
                    found.push_back({item, Violation::MinGapMinutes{minutes_since, limits.min_gap_minutes}});
                }
                // The window's end is included: with 24 hours, a gap of 1440 minutes is still
                // checked and one of 1441 is not.
                if (minutes_since <= limits.ordinal_window_hours * 60 && !item_gap_waived &&
                    items_since < limits.min_gap_items) {
                    found.push_back({item, Violation::MinGapItems{items_since, limits.min_gap_items}});
                }
            }
        }

        // Showings of both kinds share one count; the current showing's mode only picks the cap it
        // is held against.
        const std::uint32_t cap =
            is_recall(encounter.mode) ? limits.max_recall_per_day : limits.max_context_per_day;
        if (count > cap) {
            found.push_back({item, Violation::DailyCap{count, cap}});
        }
        // Stored even after a violation, so the next gap runs from this showing and not from the
        // last acceptable one.
        previous[key] = {encounter.seq, encounter.shown_at};
    }
    return found;
}

} // namespace tanviro::verify
