// The lesson sequence, study lessons, block reviews and the final review.
#include "curriculum/build.h"
#include "curriculum/utf8_chars.h"

#include <array>
#include <unordered_set>

namespace tanviro::curriculum::build {
namespace {

// Lays out the numbered lessons of a course and fills them from the items placed in its study
// lessons. lesson_sequence fixes numbers, blocks and kinds; study_lesson turns a study slot into a
// lesson, while block_review_items and final_review_items draw their lists from the same map keyed
// by study number. Study numbers start at 1: with review_every 5, lessons 1 to 5 form block 1 and
// lesson 6 opens block 2. review_every is a divisor here and in lesson_sequence, so it must not be
// zero.
std::int64_t block_of(std::int64_t study_no, std::int64_t review_every)
{
    return (study_no - 1) / review_every + 1;
}

// The items of the listed study lessons, lessons in order, each in slot order.
std::vector<LessonItem> items_of(const StudyItems &study_items, std::span<const std::int64_t> lessons)
{
    std::vector<LessonItem> items;
    for (const std::int64_t lesson : lessons) {
        const auto found = study_items.find(lesson);
        if (found != study_items.end()) {
            items.insert(items.end(), found->second.begin(), found->second.end());
        }
    }
    return items;
}

// Positions index items unchecked, so each one must be below items.size().
std::vector<LessonItem> picked(const std::vector<LessonItem> &items, const Positions &positions)
{
    std::vector<LessonItem> result;
    result.reserve(positions.size());
    for (const std::uint64_t at : positions) {
        result.push_back(items[at]);
    }
    return result;
}

} // namespace

// Bridge lessons come first as reviews of block 0, and lesson numbers run on through every kind.
// With 1 bridge lesson, 5 study lessons and review_every 2, studies 1 and 2 are lessons 2 and 3,
// their review is 4, studies 3 and 4 are 5 and 6, their review is 7, and study 5 is lesson 8. A
// short last block gets no review of its own.
std::vector<Slot> lesson_sequence(const LevelCurriculum &plan)
{
    std::vector<Slot> slots;
    for (std::int64_t k = 1; k <= plan.bridge_lessons; ++k) {
        slots.push_back({std::nullopt, k, 0, LessonKind::review});
    }
    std::int64_t n = plan.bridge_lessons + 1;
    for (std::int64_t s = 1; s <= plan.lesson_count; ++s) {
        const std::int64_t block = block_of(s, plan.review_every);
        slots.push_back({s, n++, block, LessonKind::study});
        if (s % plan.review_every == 0) {
            slots.push_back({std::nullopt, n++, block, LessonKind::review});
        }
    }
    if (plan.final_review) {
        // Rounding up counts a partly filled last block, and the final review takes the block
        // after it: 5 lessons by 2 give 3 + 1 = 4.
        slots.push_back({std::nullopt, n, (plan.lesson_count + plan.review_every - 1) / plan.review_every + 1,
                         LessonKind::final_review});
    }
    return slots;
}

// The index counts from 0. With tier_a 3 and tier_b 2, positions 0 to 2 are A, 3 and 4 are B, and
// the rest are C.
Tier kanji_tier(std::size_t index, std::int64_t tier_a, std::int64_t tier_b)
{
    const auto p = static_cast<std::int64_t>(index);
    if (p < tier_a) {
        return Tier::A;
    }
    if (p < tier_a + tier_b) {
        return Tier::B;
    }
    return Tier::C;
}

std::string study_title(std::int64_t study_no, const std::vector<LessonItem> &items)
{
    std::array<std::uint64_t, 3> counts{};
    for (const LessonItem &item : items) {
        ++counts[static_cast<std::size_t>(item.item.item_type)];
    }
    // Indexed by the numeric value of ItemType, so the words must stay in enumerator order. Types
    // with no items are left out of the title.
    static constexpr std::array<std::string_view, 3> words = {"từ", "Hán tự", "ngữ pháp"};
    std::string title = "Bài " + decimal(study_no);
    for (std::size_t t = 0; t < 3; ++t) {
        if (counts[t] > 0) {
            title += " · " + decimal(counts[t]) + " " + std::string(words[t]);
        }
    }
    return title;
}

// Needs a slot of kind study, since study_no is dereferenced without a check. A study number
// missing from the map gives a lesson with no items.
Lesson study_lesson(const Slot &slot, const StudyItems &study_items)
{
    Lesson lesson;
    lesson.study_no = slot.study_no;
    const auto found = study_items.find(*slot.study_no);
    if (found != study_items.end()) {
        lesson.items = found->second;
    }
    lesson.title_vi = study_title(*slot.study_no, lesson.items);
    lesson.lesson_no = slot.lesson_no;
    lesson.block_no = slot.block_no;
    lesson.kind = LessonKind::study;
    return lesson;
}

// Lessons missing from the map add nothing to the total but still count in the divisor, which
// lowers the average.
std::uint64_t lesson_average(const StudyItems &study_items, std::span<const std::int64_t> lessons)
{
    if (lessons.empty()) {
        return 0;
    }
    std::uint64_t total = 0;
    for (const std::int64_t lesson : lessons) {
        const auto found = study_items.find(lesson);
        total += found == study_items.end() ? 0 : found->second.size();
    }
    return round_count(static_cast<double>(total) / static_cast<double>(lessons.size()));
}

// The list aims at the average size n of the block's own lessons. With n 8, spiral_ratio 0.25 and
// bridge_ratio 0.125 on a first review, 6 places are kept, 2 remain, 1 goes to a bridge item, 1 to
// an earlier block and 6 to the block itself. Places that earlier blocks or candidates cannot fill
// go back to the block's own items.
std::vector<LessonItem> block_review_items(std::int64_t block, bool first_review,
                                           const StudyItems &study_items,
                                           std::span<const LessonItem> candidates, const ReviewPlan &plan)
{
    std::vector<std::int64_t> own_lessons;
    std::vector<std::int64_t> earlier_lessons;
    for (std::int64_t s = 1; s <= plan.lesson_count; ++s) {
        const std::int64_t b = block_of(s, plan.review_every);
        if (b == block) {
            own_lessons.push_back(s);
        } else if (b < block) {
            earlier_lessons.push_back(s);
        }
    }
    const std::uint64_t n = lesson_average(study_items, own_lessons);
    const std::vector<LessonItem> own = items_of(study_items, own_lessons);
    const std::vector<LessonItem> earlier = items_of(study_items, earlier_lessons);

    const std::uint64_t bridge_wanted =
        first_review && plan.bridge_ratio > 0 ? round_count(plan.bridge_ratio * static_cast<double>(n)) : 0;
    const std::uint64_t keep = round_count(static_cast<double>(n) * (1.0 - plan.spiral_ratio));
    // The counts are unsigned, so keep above n must give 0 here instead of wrapping round.
    const std::uint64_t rest = keep > n ? 0 : n - keep;
    const std::uint64_t bridge_count =
        std::min({rest, bridge_wanted, static_cast<std::uint64_t>(candidates.size())});
    const std::uint64_t spiral_count = std::min<std::uint64_t>(rest - bridge_count, earlier.size());
    const std::uint64_t own_count = n >= spiral_count + bridge_count ? n - spiral_count - bridge_count : 0;

    std::vector<LessonItem> list = picked(own, stride(own.size(), own_count));
    const std::vector<LessonItem> spiral = picked(earlier, stride(earlier.size(), spiral_count));
    list.insert(list.end(), spiral.begin(), spiral.end());
    list = renumber(std::move(list), Role::spiral);
    // Bridge items join after renumber so that they carry their own role, and their slots continue
    // from the end of the list.
    for (const std::uint64_t at : stride(candidates.size(), bridge_count)) {
        LessonItem item = candidates[at];
        item.role = Role::bridge;
        item.slot = static_cast<std::uint32_t>(list.size());
        list.push_back(std::move(item));
    }

    // The first copy of an item wins, so the block's own items beat earlier ones and those beat
    // bridge items. Slots are dealt again to close the gaps, because check_invariants wants slot
    // equal to position. The result can be shorter than n.
    std::unordered_set<ItemRef, ItemRefHash> seen;
    std::vector<LessonItem> kept;
    for (LessonItem &item : list) {
        if (seen.insert(item.item).second) {
            item.slot = static_cast<std::uint32_t>(kept.size());
            kept.push_back(std::move(item));
        }
    }
    return kept;
}

// The final review is as long as an average study lesson: lessons of 10, 10 and 7 items give 27 /
// 3 = 9 picks out of the 27.
std::vector<LessonItem> final_review_items(const StudyItems &study_items, std::int64_t lesson_count)
{
    std::vector<std::int64_t> lessons;
    for (std::int64_t s = 1; s <= lesson_count; ++s) {
        lessons.push_back(s);
    }
    const std::vector<LessonItem> all = items_of(study_items, lessons);
    const std::uint64_t n = lesson_average(study_items, lessons);
    return renumber(picked(all, stride(all.size(), n)), Role::spiral);
}

} // namespace tanviro::curriculum::build
