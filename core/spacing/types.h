// The values of the spacing rules: where and how an item is shown and what came of it, the limits,
// the ledger state of one item, the pick being judged, the verdict, a logged showing and a broken
// rule. Pure values; the enumerations' texts are the ones the exposure ledger stores.
#pragma once

#include "data/date_time.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tanviro::spacing {

enum class ItemType : std::uint8_t { vocab, kanji, grammar };
enum class Surface : std::uint8_t { passive_new, passive_practice, passive_due, lesson, review };
enum class Mode : std::uint8_t { gioi_thieu, nhac_lai, mat_chu, ghep_cau, on_tap };
enum class Outcome : std::uint8_t { hien, mo, bo_qua, dung, sai, cham, ngat_quang };

// Text forms; parsing compares the whole text byte for byte.
std::string_view text_of(ItemType type);
std::string_view text_of(Surface surface);
std::string_view text_of(Mode mode);
std::string_view text_of(Outcome outcome);
std::optional<ItemType> parse_item_type(std::string_view text);
std::optional<Surface> parse_surface(std::string_view text);
std::optional<Mode> parse_mode(std::string_view text);
// Never fails: every text that is not another outcome, "hien" and "" included, gives hien.
Outcome parse_outcome(std::string_view text);

// The surface's Vietnamese name in messages.
std::string_view label_vi(Surface surface);

// Recall modes (nhac_lai, mat_chu, on_tap) count against the recall caps; the others are context modes.
bool is_recall(Mode mode);

// Whole minutes from `from` to `to`, truncated toward zero.
std::int64_t minutes_between(const UtcDateTime &from, const UtcDateTime &to);

struct ItemRef
{
    std::string item_key;
    ItemType item_type = ItemType::vocab;

    bool operator==(const ItemRef &) const = default;
};

// The limits, one field per spacing column of the study settings, as stored (unclamped).
struct SpacingRules
{
    std::uint64_t interleave_run = 5;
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

    // A copy with every bound applied (floors at least 1, gaps at least the floors, caps and windows
    // within their ranges).
    SpacingRules clamped() const;
    bool operator==(const SpacingRules &) const = default;
};

// The ledger state of one item.
struct Exposure
{
    std::string day_key;      // the day of recall_today and context_today; empty when never counted
    std::string graded_day;   // empty when never graded
    std::string hold_session; // empty when not held
    std::int64_t last_shown_seq = 0;
    std::optional<UtcDateTime> last_shown_at;
    std::uint32_t shown_total = 0;
    std::uint32_t recall_today = 0;
    std::uint32_t context_today = 0;
    std::optional<UtcDateTime> retry_after;
    std::optional<UtcDateTime> hold_until;
    std::optional<std::uint8_t> graded_rating;
    std::optional<Surface> last_surface;
    std::optional<Mode> last_mode;
    std::optional<Surface> hold_surface;
    Outcome last_outcome = Outcome::hien;

    bool operator==(const Exposure &) const = default;
};

// What the caller knows about the pick being judged. The three gap fields are used as given; the
// caller chooses them per pick. Gaps of exactly 3 minutes, 1 item and 0 siblings mark a same-day
// repeat: an item at its daily cap is then allowed as SameDayRepeat instead of refused.
struct PickContext
{
    std::string day_key;
    std::string session;
    std::int64_t seq = 0; // the ordinal the next showing will get
    std::uint64_t min_gap_items = 0;
    std::int64_t min_gap_minutes = 0;
    std::uint64_t sibling_gap_items = 0;
    UtcDateTime now;
    Surface surface = Surface::lesson;
    Mode mode = Mode::gioi_thieu;
};

// Whether an item may be shown now, or why it must wait.
struct Verdict
{
    struct Fresh
    {
        bool operator==(const Fresh &) const = default;
    };
    struct Eligible
    {
        bool operator==(const Eligible &) const = default;
    };
    struct SameDayRepeat
    {
        bool operator==(const SameDayRepeat &) const = default;
    };
    struct UnderHardFloor
    {
        std::uint64_t items_since = 0;
        std::int64_t minutes_since = 0;
        bool operator==(const UnderHardFloor &) const = default;
    };
    struct WaitMinutes
    {
        std::int64_t minutes = 0;
        bool operator==(const WaitMinutes &) const = default;
    };
    struct WaitItems
    {
        std::uint64_t items = 0;
        bool operator==(const WaitItems &) const = default;
    };
    struct DailyCap
    {
        std::uint32_t count = 0;
        std::uint32_t cap = 0;
        bool operator==(const DailyCap &) const = default;
    };
    struct Held
    {
        Surface surface = Surface::lesson;
        std::int64_t minutes_left = 0;
        bool operator==(const Held &) const = default;
    };
    struct SiblingTooClose
    {
        std::uint64_t items = 0;
        bool operator==(const SiblingTooClose &) const = default;
    };

    std::variant<Fresh, Eligible, SameDayRepeat, UnderHardFloor, WaitMinutes, WaitItems, DailyCap, Held,
                 SiblingTooClose>
        value;

    // 0 (Fresh) to 8 (SiblingTooClose), the variant's position.
    int code() const { return static_cast<int>(value.index()); }
    // The Vietnamese reason, with the payload's numbers and the holding surface's label.
    std::string reason_vi() const;
    bool operator==(const Verdict &) const = default;
};

// One showing as read from the encounter log.
struct LoggedEncounter
{
    std::string item_key;
    ItemType item_type = ItemType::vocab;
    std::string day_key; // "YYYY-MM-DD" of the showing
    std::int64_t seq = 0;
    UtcDateTime shown_at;
    Surface surface = Surface::passive_new;
    Mode mode = Mode::gioi_thieu;
    Outcome outcome = Outcome::hien;

    bool operator==(const LoggedEncounter &) const = default;
};

// One broken rule found by verification.
struct Violation
{
    struct HardFloor
    {
        std::int64_t previous_seq = 0;
        std::int64_t seq = 0;
        bool operator==(const HardFloor &) const = default;
    };
    struct MinGapMinutes
    {
        std::int64_t minutes_since = 0;
        std::int64_t required = 0;
        bool operator==(const MinGapMinutes &) const = default;
    };
    struct MinGapItems
    {
        std::uint64_t items_since = 0;
        std::uint64_t required = 0;
        bool operator==(const MinGapItems &) const = default;
    };
    struct DailyCap
    {
        std::uint32_t count = 0;
        std::uint32_t cap = 0;
        bool operator==(const DailyCap &) const = default;
    };

    ItemRef item;
    std::variant<HardFloor, MinGapMinutes, MinGapItems, DailyCap> rule;

    bool operator==(const Violation &) const = default;
};

} // namespace tanviro::spacing
