// The synced card state accepted by tanviro_vault_apply, read strictly.
//
// Two forms are accepted: an object with the keys stability, difficulty,
// fsrs_state, reps, lapses, due_unix, last_review_unix and updated_unix (any
// order; unknown keys skipped with their values; last_review_unix may be
// missing or null; any key given twice is refused), or an array of exactly
// these eight values in that order (the seventh may be null). fsrs_state,
// reps and lapses must be integers (no fraction or exponent, signed 64-bit);
// the others any finite JSON number.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tanviro::ffi {

struct SyncedStateJson
{
    double stability = 0;
    double difficulty = 0;
    std::int64_t fsrs_state = 0;
    std::int64_t reps = 0;
    std::int64_t lapses = 0;
    double due_unix = 0;
    std::optional<double> last_review_unix;
    double updated_unix = 0;
};

// The state, or nothing when `text` is not an acceptable state in either form.
std::optional<SyncedStateJson> parse_synced_state_json(std::string_view text);

} // namespace tanviro::ffi
