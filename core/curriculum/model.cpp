/*
 * Implements the conversions, lookups and messages of the course model. Enumeration texts live in
 * arrays indexed by enumerator value, which text_of reads directly and parse searches, so both
 * directions share one table. The course queries are linear scans over the lessons in stored
 * order. Error messages are composed on demand from the fields of the error value.
 */
#include "curriculum/model.h"

#include <array>
#include <functional>

namespace tanviro::curriculum {

namespace {

// Each array must list its texts in the order of the enumerators in the header. Reordering one
// side alone would silently change both the written text and the parsed value.
constexpr std::array<std::string_view, 3> ITEM_TYPE_TEXTS = {"vocab", "kanji", "grammar"};
constexpr std::array<std::string_view, 3> LESSON_KIND_TEXTS = {"study", "review", "final_review"};
constexpr std::array<std::string_view, 3> TIER_TEXTS = {"A", "B", "C"};
constexpr std::array<std::string_view, 3> ROLE_TEXTS = {"new", "spiral", "bridge"};
constexpr std::array<std::string_view, 2> DISPLAY_TIER_TEXTS = {"vi", "hv_en"};

// The index found becomes the enumerator, so E must count from 0 without gaps: "C" is at index 2
// and gives Tier::C. The error copies both views, so it may outlive the caller's text.
template <typename E, std::size_t N>
Parsed<E> parse(std::string_view text, const std::array<std::string_view, N> &texts, std::string_view field)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (texts[i] == text) {
            return static_cast<E>(i);
        }
    }
    return ParseEnumError{std::string(text), std::string(field)};
}

} // namespace

std::string ParseEnumError::message() const
{
    return "giá trị `" + value + "` không hợp lệ cho " + field;
}

std::string_view text_of(ItemType type)
{
    return ITEM_TYPE_TEXTS[static_cast<std::size_t>(type)];
}
std::string_view text_of(LessonKind kind)
{
    return LESSON_KIND_TEXTS[static_cast<std::size_t>(kind)];
}
std::string_view text_of(Tier tier)
{
    return TIER_TEXTS[static_cast<std::size_t>(tier)];
}
std::string_view text_of(Role role)
{
    return ROLE_TEXTS[static_cast<std::size_t>(role)];
}
std::string_view text_of(DisplayTier tier)
{
    return DISPLAY_TIER_TEXTS[static_cast<std::size_t>(tier)];
}

Parsed<ItemType> item_type_from_str(std::string_view text)
{
    return parse<ItemType>(text, ITEM_TYPE_TEXTS, "item_type");
}
Parsed<LessonKind> lesson_kind_from_str(std::string_view text)
{
    return parse<LessonKind>(text, LESSON_KIND_TEXTS, "kind");
}
Parsed<Tier> tier_from_str(std::string_view text)
{
    return parse<Tier>(text, TIER_TEXTS, "tier");
}
Parsed<Role> role_from_str(std::string_view text)
{
    return parse<Role>(text, ROLE_TEXTS, "role");
}
Parsed<DisplayTier> display_tier_from_str(std::string_view text)
{
    return parse<DisplayTier>(text, DISPLAY_TIER_TEXTS, "display_tier");
}

std::string_view label_vi(ItemType type)
{
    switch (type) {
    case ItemType::vocab:
        return "từ vựng";
    case ItemType::kanji:
        return "kanji";
    case ItemType::grammar:
        return "ngữ pháp";
    }
    // Reached only by a value outside the enumerators. With no default case, compilers can warn
    // when a new enumerator lacks a label.
    return "";
}

std::size_t ItemRefHash::operator()(const ItemRef &item) const
{
    const std::hash<std::string> text_hash;
    std::size_t seed = static_cast<std::size_t>(item.item_type);
    for (const std::string *part : {&item.item_key, &item.disambiguator}) {
        // Mixing in the shifted seed makes the order of the parts matter, so swapping key and
        // disambiguator normally changes the hash. std::hash may differ between library
        // implementations, so the result suits in-memory containers, not stored data.
        seed ^= text_hash(*part) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    }
    return seed;
}

std::uint64_t BuildReport::pool_size(ItemType type) const
{
    for (const auto &[pool, count] : pool_sizes) {
        if (pool == type) {
            return count;
        }
    }
    // A type without an entry and a type with a count of 0 look the same to the caller.
    return 0;
}

std::uint64_t BuiltCourse::total_items() const
{
    std::uint64_t total = 0;
    for (const Lesson &entry : lessons) {
        total += entry.items.size();
    }
    return total;
}

const Lesson *BuiltCourse::lesson(std::int64_t lesson_no) const
{
    // Compares the stored number instead of using it as an index, so it also works on courses
    // whose lessons are partial or out of order. The pointer refers into the lessons vector and is
    // invalidated when that vector reallocates or the course is destroyed.
    for (const Lesson &entry : lessons) {
        if (entry.lesson_no == lesson_no) {
            return &entry;
        }
    }
    return nullptr;
}

std::optional<std::int64_t> BuiltCourse::lesson_of(const ItemRef &item) const
{
    for (const Lesson &entry : lessons) {
        if (entry.kind != LessonKind::study) {
            continue;
        }
        for (const LessonItem &placed : entry.items) {
            // The role must be checked as well as the identity, since a study lesson may hold the
            // item as a repeat. Equality includes the disambiguator, so the same spelling with
            // another reading is a different item.
            if (placed.role == Role::new_item && placed.item == item) {
                return entry.lesson_no;
            }
        }
    }
    return std::nullopt;
}

std::vector<const Lesson *> BuiltCourse::study_lessons() const
{
    std::vector<const Lesson *> result;
    for (const Lesson &entry : lessons) {
        if (entry.kind == LessonKind::study) {
            // These pointers also refer into the course, so they must not outlive it or a change
            // to its lessons.
            result.push_back(&entry);
        }
    }
    return result;
}

std::string BuildError::message() const
{
    // Computed for every kind, though only some messages use it; for the others item_type can keep
    // its default.
    const std::string label(label_vi(item_type));
    switch (kind) {
    case Kind::InvalidSortKey:
        return "khoá sắp xếp \"" + text + "\" không hợp lệ cho " + label;
    case Kind::ChainNotTotal:
        return "chuỗi sắp xếp của " + label + " không kết thúc bằng khoá toàn phần, thứ tự sẽ không tất định";
    case Kind::MissingLessonSource:
        return "khoá \"" + text + "\" của " + label +
               " cần nguồn số bài nhưng không có nguồn nào được truyền vào";
    case Kind::InvalidShape:
        return "hình dạng giáo trình không hợp lệ: " + text;
    case Kind::EmptyPool:
        return "pool " + label + " rỗng, không dựng được khoá học";
    case Kind::SeedMap:
        return "không đọc được bản đồ số bài: " + text;
    case Kind::Io:
        return "lỗi đọc tệp: " + text;
    case Kind::Matcher:
        return "không dựng được bộ dò chuỗi: " + text;
    case Kind::Corpus:
        return "lỗi đọc kho: " + text;
    case Kind::Invariant:
        return "bất biến của bộ dựng bị vi phạm: " + text;
    }
    return text;
}

} // namespace tanviro::curriculum
