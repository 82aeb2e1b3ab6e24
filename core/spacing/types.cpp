/*
 * Converts the spacing enumerations to and from text, bounds the limits and words the verdicts.
 * Both directions of the text conversion share one table per enumeration, indexed by the
 * enumerator's numeric value, so a text written by one is read back by the other. Clamping works
 * on a copy, and the reason texts are chosen by visiting the verdict's variant.
 */
#include "spacing/types.h"

#include <algorithm>
#include <array>

namespace tanviro::spacing {

namespace {

// Entries in these tables must stand in the declaration order of their enumeration. Inserting or
// moving an enumerator without its text shifts the later ones: Surface::lesson has value 3 and
// reads the fourth entry.
constexpr std::array<std::string_view, 3> ITEM_TYPE_TEXTS = {"vocab", "kanji", "grammar"};
constexpr std::array<std::string_view, 5> SURFACE_TEXTS = {"passive_new", "passive_practice", "passive_due",
                                                           "lesson", "review"};
// Display names, indexed like SURFACE_TEXTS but not used for parsing.
constexpr std::array<std::string_view, 5> SURFACE_LABELS = {
    "Thẻ nổi · Nạp mới", "Thẻ nổi · Luyện câu", "Thẻ nổi · Đến hạn", "Bài học", "Màn hình Ôn tập"};
constexpr std::array<std::string_view, 5> MODE_TEXTS = {"gioi_thieu", "nhac_lai", "mat_chu", "ghep_cau",
                                                        "on_tap"};
constexpr std::array<std::string_view, 7> OUTCOME_TEXTS = {"hien", "mo",   "bo_qua",    "dung",
                                                           "sai",  "cham", "ngat_quang"};

// Scans the table and casts the matching index back to the enumeration, which relies on
// enumerators numbered from 0 without gaps. "kanji" is found at index 1 and becomes
// ItemType::kanji.
template <typename E, std::size_t N>
std::optional<E> parse(std::string_view text, const std::array<std::string_view, N> &texts)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (texts[i] == text) {
            return static_cast<E>(i);
        }
    }
    return std::nullopt;
}

template <typename T> T clamp_between(T value, T low, T high)
{
    return std::min(std::max(value, low), high);
}

} // namespace

std::string_view text_of(ItemType type)
{
    // The index is not checked, so the value must be a declared enumerator; the same holds for the
    // overloads below and for label_vi.
    return ITEM_TYPE_TEXTS[static_cast<std::size_t>(type)];
}
std::string_view text_of(Surface surface)
{
    return SURFACE_TEXTS[static_cast<std::size_t>(surface)];
}
std::string_view text_of(Mode mode)
{
    return MODE_TEXTS[static_cast<std::size_t>(mode)];
}
std::string_view text_of(Outcome outcome)
{
    return OUTCOME_TEXTS[static_cast<std::size_t>(outcome)];
}
std::string_view label_vi(Surface surface)
{
    return SURFACE_LABELS[static_cast<std::size_t>(surface)];
}

std::optional<ItemType> parse_item_type(std::string_view text)
{
    return parse<ItemType>(text, ITEM_TYPE_TEXTS);
}
std::optional<Surface> parse_surface(std::string_view text)
{
    return parse<Surface>(text, SURFACE_TEXTS);
}
std::optional<Mode> parse_mode(std::string_view text)
{
    return parse<Mode>(text, MODE_TEXTS);
}
Outcome parse_outcome(std::string_view text)
{
    // The fallback hides unknown texts: a misspelt outcome cannot be told from a real "hien"
    // afterwards.
    return parse<Outcome>(text, OUTCOME_TEXTS).value_or(Outcome::hien);
}

bool is_recall(Mode mode)
{
    // A newly added mode counts against the context cap until it is listed here.
    return mode == Mode::nhac_lai || mode == Mode::mat_chu || mode == Mode::on_tap;
}

std::int64_t minutes_between(const UtcDateTime &from, const UtcDateTime &to)
{
    // Truncating the whole seconds first and then the minutes equals truncating the exact difference.
    return to.whole_seconds_since(from) / 60;
}

SpacingRules SpacingRules::clamped() const
{
    // The right-hand sides below read the original members unless they name `rules`, so the result
    // does not depend on edits already made, apart from the two gaps.
    SpacingRules rules = *this;
    rules.hard_floor_items = std::max<std::uint64_t>(hard_floor_items, 1);
    rules.hard_floor_minutes = std::max<std::int64_t>(hard_floor_minutes, 1);
    // Uses the floor already raised above, so both floor lines must come first. A stored gap of 0
    // with a floor of -1 becomes 1; against the raw floor it would stay 0.
    rules.min_gap_minutes = std::max(min_gap_minutes, rules.hard_floor_minutes);
    rules.min_gap_items = std::max(min_gap_items, rules.hard_floor_items);
    // At most a week, which also keeps the conversion to minutes in the pick verdict far from
    // overflow.
    rules.ordinal_window_hours = clamp_between<std::int64_t>(ordinal_window_hours, 1, 168);
    // Has just an upper bound, because 0 is a valid setting that switches sibling spacing off.
    rules.sibling_gap_items = std::min<std::uint64_t>(sibling_gap_items, 50);
    rules.retry_delay_minutes = clamp_between<std::int64_t>(retry_delay_minutes, 5, 180);
    rules.hold_minutes = clamp_between<std::int64_t>(hold_minutes, 1, 120);
    rules.interleave_run = clamp_between<std::uint64_t>(interleave_run, 1, 20);
    rules.max_recall_per_day = clamp_between<std::uint32_t>(max_recall_per_day, 1, 20);
    rules.max_recall_after_miss = clamp_between<std::uint32_t>(max_recall_after_miss, 1, 30);
    rules.max_context_per_day = clamp_between<std::uint32_t>(max_context_per_day, 1, 50);
    return rules;
}

std::string Verdict::reason_vi() const
{
    // One overload per alternative of the variant. Adding an alternative without its overload
    // stops std::visit from compiling, so no verdict can lack a text.
    struct Reason
    {
        std::string operator()(const Fresh &) const { return "Mục mới tinh, chưa từng hiện."; }
        std::string operator()(const Eligible &) const { return "Đủ điều kiện xuất hiện và chấm điểm."; }
        std::string operator()(const SameDayRepeat &) const
        {
            return "Lượt nhắc lại trong ngày — không tính vào lịch ôn FSRS.";
        }
        std::string operator()(const UnderHardFloor &v) const
        {
            // The minutes are printed as they are, so a clock set back shows a negative number.
            return "Vừa mới xuất hiện (" + std::to_string(v.items_since) + " mục / " +
                   std::to_string(v.minutes_since) + " phút trước, dưới sàn cứng).";
        }
        std::string operator()(const WaitMinutes &v) const
        {
            return "Chưa đủ thời gian giãn cách (còn " + std::to_string(v.minutes) + " phút nữa).";
        }
        std::string operator()(const WaitItems &v) const
        {
            return "Chưa đủ số mục xen giữa (còn thiếu " + std::to_string(v.items) + " mục).";
        }
        std::string operator()(const DailyCap &v) const
        {
            return "Đã đạt trần tối đa trong ngày (" + std::to_string(v.count) + "/" + std::to_string(v.cap) +
                   " lượt).";
        }
        std::string operator()(const Held &v) const
        {
            // label_vi returns a view, which has to become a std::string before `+` can join it to
            // the literal.
            return "Đang được giữ bởi " + std::string(label_vi(v.surface)) + " (còn " +
                   std::to_string(v.minutes_left) + " phút).";
        }
        std::string operator()(const SiblingTooClose &v) const
        {
            return "Từ anh em vừa xuất hiện (cần cách thêm " + std::to_string(v.items) + " mục).";
        }
    };
    return std::visit(Reason{}, value);
}

} // namespace tanviro::spacing
