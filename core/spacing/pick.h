// The pick verdict: whether one item may be shown and graded now, or why it has to wait.
// Pure: no database, no clock; any thread may call it.
#pragma once

#include "spacing/types.h"

#include <cstdint>
#include <optional>
#include <span>

namespace tanviro::pick {

// Judges the pick against the rules (clamped here; the caller's copy is unchanged). `exposure` is
// the item's ledger state, none when the ledger has no entry; `sibling_seqs` are the last ordinals
// of the related items to keep apart, the first one too close deciding. Retry times are not looked at.
spacing::Verdict verdict(const spacing::SpacingRules &rules, const spacing::PickContext &context,
                         const std::optional<spacing::Exposure> &exposure,
                         std::span<const std::int64_t> sibling_seqs);

} // namespace tanviro::pick
