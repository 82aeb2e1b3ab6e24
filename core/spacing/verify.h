// Verification of a recorded sequence of showings against the spacing limits. Pure; any thread.
#pragma once

#include "spacing/types.h"

#include <cstdint>
#include <span>
#include <vector>

namespace tanviro::verify {

// Waiver codes: ITEM_GAP waives the item-distance rule; ALL_GAPS waives the minute- and the
// item-distance rules. The hard floor and the daily cap are never waived.
inline constexpr std::uint8_t WAIVE_ITEM_GAP = 1;
inline constexpr std::uint8_t WAIVE_ALL_GAPS = 2;

// The broken rules of `encounters` (oldest first), in the order found: by encounter, and within one
// encounter the hard floor or minute distance, then the item distance, then the daily cap.
std::vector<spacing::Violation> violations(std::span<const spacing::LoggedEncounter> encounters,
                                           const spacing::SpacingRules &rules,
                                           std::span<const std::uint8_t> waivers);

} // namespace tanviro::verify
