// The course model: the plain values that the course builder produces and the course store keeps.
//
// Five enumerations with fixed texts (used in the vault's columns, the JSON ledger and the digests),
// the identity of an item, the item as placed in a lesson, the lesson, the whole built course with
// its build statistics, and the two failures: a build error and the parse error of an enumeration
// text. Everything here is a value; copying a course copies every lesson and item.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tanviro::curriculum {

enum class ItemType : std::uint8_t { vocab, kanji, grammar };
enum class LessonKind : std::uint8_t { study, review, final_review };
enum class Tier : std::uint8_t { A, B, C };
enum class Role : std::uint8_t { new_item, spiral, bridge };
enum class DisplayTier : std::uint8_t { vi, hv_en };

// The failure of parsing an enumeration text: the rejected text and the field it was meant for.
struct ParseEnumError
{
    std::string value;
    std::string field;

    // "giá trị `{value}` không hợp lệ cho {field}"
    std::string message() const;
    bool operator==(const ParseEnumError &) const = default;
};

// Either a parsed enumeration value or the error naming the rejected text.
template <typename E> class Parsed
{
public:
    Parsed(E value) : m_value(value) {}
    Parsed(ParseEnumError error) : m_error(std::move(error)) {}

    explicit operator bool() const { return m_value.has_value(); }
    E operator*() const { return *m_value; }
    const ParseEnumError &error() const { return m_error; }

private:
    std::optional<E> m_value;
    ParseEnumError m_error;
};

// Text forms. Parsing is strict: exact, case-sensitive, nothing trimmed.
std::string_view text_of(ItemType type);
std::string_view text_of(LessonKind kind);
std::string_view text_of(Tier tier);
std::string_view text_of(Role role);
std::string_view text_of(DisplayTier tier);
Parsed<ItemType> item_type_from_str(std::string_view text);
Parsed<LessonKind> lesson_kind_from_str(std::string_view text);
Parsed<Tier> tier_from_str(std::string_view text);
Parsed<Role> role_from_str(std::string_view text);
Parsed<DisplayTier> display_tier_from_str(std::string_view text);

// The Vietnamese name of an item type in messages: "từ vựng", "kanji", "ngữ pháp".
std::string_view label_vi(ItemType type);

// The identity of one curriculum item; ordered by type, key, then disambiguator (bytewise).
struct ItemRef
{
    ItemType item_type = ItemType::vocab;
    std::string item_key;
    std::string disambiguator; // the reading for vocabulary, empty otherwise

    auto operator<=>(const ItemRef &) const = default;
};

// Hash over all three fields, for hash sets and maps of items.
struct ItemRefHash
{
    std::size_t operator()(const ItemRef &item) const;
};

// One item as placed in one lesson.
struct LessonItem
{
    std::optional<std::int64_t> corpus_id; // absent for kanji
    ItemRef item;
    std::string content_hash;
    std::uint32_t slot = 0; // position in the lesson, from 0
    DisplayTier display_tier = DisplayTier::vi;
    Tier tier = Tier::A;
    Role role = Role::new_item;

    bool operator==(const LessonItem &) const = default;
};

struct Lesson
{
    std::optional<std::int64_t> study_no; // absent for review and final-review lessons
    std::string title_vi;
    std::vector<LessonItem> items; // in slot order
    std::int64_t lesson_no = 0;    // position in the course, from 1
    std::int64_t block_no = 0;
    LessonKind kind = LessonKind::study;

    bool operator==(const Lesson &) const = default;
};

// What one build counted and noticed.
struct BuildReport
{
    std::vector<std::pair<ItemType, std::uint64_t>> pool_sizes = {
        {ItemType::vocab, 0}, {ItemType::kanji, 0}, {ItemType::grammar, 0}};
    std::uint64_t excluded_jinmeiyou = 0;
    std::uint64_t excluded_homograph = 0;
    std::uint64_t display_tier_hv_en = 0;
    std::uint64_t grammar_seeded = 0;
    std::uint64_t grammar_unseeded = 0;
    std::uint64_t vocab_seeded = 0;
    std::uint64_t vocab_unseeded = 0;
    std::vector<std::int64_t> empty_seed_lessons;
    std::vector<std::pair<std::string, std::vector<std::string>>> dropped_readings;
    std::vector<std::string> warnings_vi;

    // The count of the first pool entry of that type; 0 when there is none.
    std::uint64_t pool_size(ItemType type) const;
    bool operator==(const BuildReport &) const = default;
};

struct BuiltCourse
{
    std::string course_id;
    std::string level;
    std::string title_vi;
    std::int64_t lesson_count = 0; // the plan's number of study lessons
    std::string config_hash;
    std::string corpus_stamp;
    std::string build_digest;
    std::int64_t builder_version = 1;
    std::string coverage_note_vi;
    std::vector<Lesson> lessons; // in lesson_no order, every kind
    BuildReport report;

    // The number of items over all lessons.
    std::uint64_t total_items() const;
    // The first lesson with this number, or nullptr.
    const Lesson *lesson(std::int64_t lesson_no) const;
    // The first study lesson, in course order, that holds the item with role "new".
    std::optional<std::int64_t> lesson_of(const ItemRef &item) const;
    // The study lessons, in course order.
    std::vector<const Lesson *> study_lessons() const;

    bool operator==(const BuiltCourse &) const = default;
};

// The failure of a course build, with its Vietnamese message.
struct BuildError
{
    enum class Kind {
        InvalidSortKey,      // text: the key; item_type
        ChainNotTotal,       // item_type
        MissingLessonSource, // text: the key; item_type
        InvalidShape,        // text
        EmptyPool,           // item_type
        SeedMap,             // text
        Io,                  // text: the operating system's message
        Matcher,             // text
        Corpus,              // text: the corpus error's message
        Invariant,           // text
    };

    Kind kind = Kind::InvalidShape;
    std::string text;
    ItemType item_type = ItemType::vocab;

    std::string message() const;
};

} // namespace tanviro::curriculum
