// The study settings and the passive-card settings: one row each for "default_user", read with
// their defaults and saved whole. The store keeps what it is given; it checks no range and no text.
#pragma once

#include "data/date_time.h"
#include "spacing/types.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tanviro {

namespace exposure {

struct StudySettings
{
    std::uint32_t daily_new_limit = 20;
    std::uint32_t cluster_size = 5;
    std::uint32_t phase1_hours = 6;
    std::uint32_t phase2_hours = 6;
    bool quiz_enabled = false;
    bool written_form_drill = true;
    bool show_kanji_in_vocab = true;
    std::uint32_t daily_review_limit = 120;
    std::uint32_t quiz_options = 4;
    std::string quiz_distractor_scope = "lesson";
    bool save_kanji_with_vocab = true;
    std::string new_word_source = "lesson";
    std::string combine_grammar_scope = "learned";
    std::int64_t interleave_run = 5;
    std::uint64_t hard_floor_items = 1;
    std::int64_t hard_floor_minutes = 3;
    std::int64_t min_gap_minutes = 20;
    std::uint64_t min_gap_items = 6;
    std::int64_t ordinal_window_hours = 24;
    std::uint32_t max_recall_per_day = 2;
    std::uint32_t max_recall_after_miss = 3;
    std::uint32_t max_context_per_day = 4;
    std::uint64_t sibling_gap_items = 6;
    std::int64_t retry_delay_minutes = 25;
    std::int64_t hold_minutes = 20;
    std::int64_t keep_log = 500;
    std::uint8_t fuzz_percent = 10;
    bool seeded_from_config = false;

    // The record defaults (they differ from the table's column defaults in quiz_enabled and
    // save_kanji_with_vocab).
    static StudySettings defaults() { return {}; }
    // The spacing limits as stored, unclamped; a negative interleave run becomes 0.
    spacing::SpacingRules spacing_rules() const;
    bool operator==(const StudySettings &) const = default;
};

} // namespace exposure

struct PassiveSettings
{
    bool enabled = true;
    std::int64_t interval_minutes = 15;
    std::int64_t daily_card_limit = 20;
    std::string card_position = "topRight";
    bool auto_play_sound = true;
    bool skip_when_app_focused = true;
    std::int64_t focus_start_hour = 8;
    std::int64_t focus_end_hour = 22;
    std::optional<UtcDateTime> pause_until;
    std::optional<UtcDateTime> last_presented_at;
    std::int64_t today_count = 0;
    std::string today_date;

    static PassiveSettings defaults() { return {}; }
    bool operator==(const PassiveSettings &) const = default;
};

} // namespace tanviro
