// Content hashes, the build digest and the invariant checks of a finished course.
#include "curriculum/build.h"
#include "curriculum/utf8_chars.h"

#include <array>
#include <map>
#include <set>

namespace tanviro::curriculum::build {
namespace {

// Stamps a course with reproducible hashes and checks that it is well formed. hash_content
// fingerprints the content of one item, digest fingerprints the placement of items over the whole
// course, and both join their fields with control characters before hashing. check_invariants
// walks the lessons once, returns the first broken rule it meets, and compares the totals with the
// pool sizes at the end. This helper wraps a message as an Invariant error with no item type.
BuildError invariant(std::string text)
{
    return BuildError{BuildError::Kind::Invariant, std::move(text), {}};
}

} // namespace

// The separator marks where a field ends. Without it, key "ab" with disambiguator "c" would give
// the same text as "a" with "bc". Changing the field order or the separator changes every hash.
std::string hash_content(ItemType type, std::string_view key, std::string_view disambiguator,
                         std::string_view content)
{
    std::string text(text_of(type));
    text += '\x1f';
    text += key;
    text += '\x1f';
    text += disambiguator;
    text += '\x1f';
    text += content;
    return fnv1a64_hex(text);
}

// Covers lesson number, type, key, slot, tier and role, in course order. Titles, content hashes
// and display tiers do not enter, and a lesson with no items leaves no trace.
std::string digest(const BuiltCourse &course)
{
    std::string text;
    for (const Lesson &lesson : course.lessons) {
        const std::string lesson_no = decimal(lesson.lesson_no);
        for (const LessonItem &item : lesson.items) {
            text += lesson_no;
            text += '\x1f';
            text += text_of(item.item.item_type);
            text += '\x1f';
            text += item.item.item_key;
            text += '\x1f';
            text += decimal(item.slot);
            text += '\x1f';
            text += text_of(item.tier);
            text += '\x1f';
            text += text_of(item.role);
            // A different character closes the item, which keeps the end of a record distinct from
            // the end of a field.
            text += '\x1e';
        }
    }
    return fnv1a64_hex(text);
}

std::optional<BuildError> check_invariants(const BuiltCourse &course, std::uint64_t vocab,
                                           std::uint64_t kanji, std::uint64_t grammar)
{
    std::map<ItemRef, std::int64_t> first_new;
    std::array<std::uint64_t, 3> counted{};
    for (std::size_t p = 0; p < course.lessons.size(); ++p) {
        const Lesson &lesson = course.lessons[p];
        const std::string lesson_no = decimal(lesson.lesson_no);
        // Lesson numbers must run 1, 2, 3 without gaps, across study and review lessons alike.
        if (lesson.lesson_no != static_cast<std::int64_t>(p) + 1) {
            return invariant("lesson_no không liên tục tại vị trí " + decimal(static_cast<std::uint64_t>(p)) +
                             ": " + lesson_no);
        }
        // Rebuilt for each lesson: an item may return in a later review, but not twice in one
        // lesson.
        std::set<ItemRef> in_lesson;
        for (std::size_t i = 0; i < lesson.items.size(); ++i) {
            const LessonItem &item = lesson.items[i];
            if (item.slot != i) {
                return invariant("bài " + lesson_no + " có slot " + decimal(item.slot) + " ở vị trí " +
                                 decimal(static_cast<std::uint64_t>(i)));
            }
            if (!in_lesson.insert(item.item).second) {
                return invariant("bài " + lesson_no + " chứa " + std::string(text_of(item.item.item_type)) +
                                 " `" + item.item.item_key + "` hai lần");
            }
            // Spiral and bridge items are repeats, so the rules below and the totals apply to new
            // items alone.
            if (item.role != Role::new_item) {
                continue;
            }
            if (lesson.kind != LessonKind::study) {
                return invariant("bài ôn " + lesson_no + " chứa item role=new");
            }
            // emplace leaves an existing entry untouched, so on a clash earlier still names the
            // lesson that introduced the item first.
            const auto [earlier, inserted] = first_new.emplace(item.item, lesson.lesson_no);
            if (!inserted) {
                return invariant(std::string(text_of(item.item.item_type)) + " `" + item.item.item_key +
                                 "` xuất hiện mới ở cả bài " + decimal(earlier->second) + " lẫn bài " +
                                 lesson_no);
            }
            ++counted[static_cast<std::size_t>(item.item.item_type)];
        }
    }
    // Listed in the numeric order of ItemType, because counted is indexed by that value. Since no
    // item can be new twice, a total below the pool size means that something was not placed: 80
    // pool words against 79 new ones is an error.
    const std::array<std::uint64_t, 3> expected = {vocab, kanji, grammar};
    for (std::size_t t = 0; t < 3; ++t) {
        if (counted[t] != expected[t]) {
            return invariant("pool " + std::string(label_vi(static_cast<ItemType>(t))) + " có " +
                             decimal(expected[t]) + " mục nhưng khoá học đặt " + decimal(counted[t]));
        }
    }
    return std::nullopt;
}

} // namespace tanviro::curriculum::build
