// The content records of the corpus, as loaded from the content database and its side
// files. Every record owns its texts and lists and is never changed after the open.
// `folded` is the record's search text: fold_vi of chosen fields joined by single spaces.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tanviro::corpus::types {

// One segment of a written word and the reading shown over it.
struct Ruby
{
    std::string ruby;
    std::optional<std::string> rt;
};

// One row of `vocab`.
struct Vocab
{
    std::int64_t id = 0;
    std::string expression; // may hold alternatives separated by ";"
    std::string reading;
    std::vector<Ruby> furigana;
    std::vector<std::string> levels;
    std::vector<std::string> pos;
    std::vector<std::string> gloss_en;
    std::vector<std::string> gloss_vi;
    std::optional<std::string> han_viet;
    bool common = false;
    std::vector<std::string> gloss_vi_source;
    std::optional<std::string> mnemonic_vi;
    std::map<std::string, std::string> gloss_i18n; // language code to gloss
    std::string folded;

    // The easiest JLPT level of `levels` (the earliest among equals); none when empty.
    std::optional<std::string_view> owner_level() const;
    // The first Vietnamese gloss, else the first English one, as stored.
    std::optional<std::string_view> primary_gloss() const;
    // The first non-blank Vietnamese gloss, trimmed, when the list is real: not empty, no
    // element a bracketed list left as text, and some element not blank.
    std::optional<std::string_view> real_vi_gloss() const;
    bool has_real_vi_gloss() const;
    bool has_level(std::string_view level) const;
    // Whether the folded search text holds the (already folded) needle.
    bool matches(std::string_view folded_needle) const;
};

// One component of a kanji (`char` in the stored JSON).
struct RadicalComponent
{
    std::string character;
    std::optional<std::int64_t> radical_id;
    std::optional<std::string> han_viet;
    std::optional<std::string> ja_name;
    std::optional<std::string> position;
    bool is_standard_radical = false;
    std::optional<std::string> meaning_vi;
};

// One row of `kanji` (`char` in the table).
struct Kanji
{
    std::string character;
    std::string level;
    std::optional<std::int64_t> strokes;
    std::vector<std::string> on_readings;
    std::vector<std::string> kun_readings;
    std::vector<std::string> meanings_vi;
    std::vector<std::string> meanings_en;
    std::vector<std::string> han_viet;
    std::vector<std::string> radicals;
    std::optional<std::int64_t> grade;
    std::optional<std::int64_t> freq;
    std::optional<std::string> structure_formula;
    std::optional<std::string> mnemonic_vi;
    std::optional<std::string> radical_breakdown_json; // raw; decoded by components()
    std::optional<std::string> image_url;
    std::optional<std::string> related_words_json; // raw
    std::map<std::string, std::string> gloss_i18n;
    std::string folded;

    bool matches(std::string_view folded_needle) const;

    // The decoded radical breakdown: all components, or none when the text is absent or
    // not a valid list. Never fails.
    std::vector<RadicalComponent> components() const;
};

// One example sentence of a grammar point.
struct GrammarExample
{
    std::string ja; // never blank
    std::string vi; // empty when absent
    std::string en; // empty when absent
    std::optional<std::string> src;

    // `vi` trimmed when not blank, else `en` trimmed when not blank, else none.
    std::optional<std::string_view> gloss() const;
    bool gloss_is_en() const;
    // The id of the `sentences` row named by a "sentences:<id>" source.
    std::optional<std::int64_t> sentence_id() const;
};

// One row of `grammar`.
struct Grammar
{
    std::int64_t id = 0;
    std::string level;
    std::string pattern;
    std::string romaji;
    std::string meaning_en;
    std::string explanation_vi;
    std::vector<GrammarExample> examples;
    std::optional<std::int64_t> lesson;
    std::string source;
    std::optional<std::string> mnemonic_vi;
    std::optional<std::string> senses_json; // raw
    std::optional<std::string> nuance_comparison;
    std::optional<std::string> jlpt_pitfalls_json; // raw
    std::map<std::string, std::string> gloss_i18n;
    std::string folded;

    bool matches(std::string_view folded_needle) const;
};

struct DialogueTurn
{
    std::string speaker;
    std::string text_ja;
    std::optional<std::string> reading;
    std::string text_vi;
};

// One row of `conversations`.
struct ConversationDialogue
{
    std::string id;
    std::string level;
    std::string category;
    std::string category_name;
    std::string title;
    std::string situation_vi;
    std::vector<DialogueTurn> turns;
    std::vector<std::string> key_points;
    std::optional<std::string> cultural_tips_vi;
    std::string folded;

    bool matches_folded(std::string_view folded_needle) const;
};

// One row of `exam_questions`.
struct ExamQuestion
{
    std::int64_t id = 0;
    std::string level;
    std::string task;
    std::string question_title;
    std::optional<std::string> context_text;
    std::string question;
    std::array<std::string, 4> options;
    std::int64_t correct_answer = 0; // as stored, not validated
    std::string explanation_vi;
    std::optional<std::string> key_ref;
    std::string folded;

    bool matches_folded(std::string_view folded_needle) const;
    // The Vietnamese label of the task code; "Trắc nghiệm JLPT" for an unknown code.
    std::string_view task_label() const;
};

struct ComprehensionQuestion
{
    std::int64_t q_no = 0;
    std::string question_ja;
    std::optional<std::string> question_vi;
    std::vector<std::string> options;
    std::size_t answer_index = 0; // as stored, not validated against options
    std::optional<std::string> explanation_vi;
};

// One row of `comprehension_reading`.
struct ReadingPassage
{
    std::string id;
    std::string level;
    std::string genre;
    std::string topic;
    std::string passage_ja;
    std::optional<std::string> passage_vi;
    std::vector<ComprehensionQuestion> questions;
    std::string folded;

    bool matches_folded(std::string_view folded_needle) const;
};

// One row of `sentence_patterns`.
struct SentencePattern
{
    std::int64_t id = 0;
    std::string level;
    std::string category;
    std::string pattern_name;
    std::string formula_structure;
    std::vector<std::int64_t> core_vocab_ids;
    std::optional<std::int64_t> grammar_id;
    std::string sentence_ja;
    std::optional<std::string> furigana; // stored text, not decoded
    std::string sentence_vi;
    std::optional<std::string> sentence_en;
    std::optional<std::string> pitch_pattern;
    std::optional<std::string> usage_note;
    std::optional<std::int64_t> lesson_no;
    std::optional<std::string> src;
    std::string folded;
};

// One row of `comprehension_listening`.
struct ListeningPassage
{
    std::string id;
    std::string level;
    std::string type_name;
    std::optional<std::string> situation_vi;
    std::string script_ja;
    std::optional<std::string> script_vi;
    std::vector<std::string> options;
    std::int64_t answer_index = 0; // as stored, not validated
    std::optional<std::string> explanation_vi;
    std::string folded;

    bool matches_folded(std::string_view folded_needle) const;
};

// One Sino-Vietnamese sound rule of the rules file.
struct HvRule
{
    std::string quy_tac;
    std::optional<double> ti_le;
    std::int64_t dung = 0;
    std::int64_t so_chu_khop_ve_trai = 0;
    std::vector<std::string> hv_dau;
    std::vector<std::string> hv_van;
};

// One picture of the image manifest that exists on disk.
struct VocabImage
{
    std::filesystem::path path; // the assets root joined with the manifest's path
    std::string category;

    // 0 "illustration", 1 "real_photo", 2 "ai_illustration", 3 anything else.
    std::uint8_t rank() const;
};

// A borrowed reference to one dictionary record of a corpus; valid while the corpus lives.
class CorpusRef
{
public:
    explicit CorpusRef(const Vocab &vocab) : m_record(&vocab) {}
    explicit CorpusRef(const Kanji &kanji) : m_record(&kanji) {}
    explicit CorpusRef(const Grammar &grammar) : m_record(&grammar) {}

    const Vocab *vocab() const { return get<Vocab>(); }
    const Kanji *kanji() const { return get<Kanji>(); }
    const Grammar *grammar() const { return get<Grammar>(); }

    // The Vietnamese text to show for the record (a word's real gloss, Sino-Vietnamese
    // reading or English gloss; a kanji's meanings; a grammar point's explanation).
    std::string display_vi() const;
    std::optional<std::string_view> level() const;
    std::optional<std::string> han_viet() const;

private:
    template <typename T> const T *get() const
    {
        const auto *held = std::get_if<const T *>(&m_record);
        return held != nullptr ? *held : nullptr;
    }

    std::variant<const Vocab *, const Kanji *, const Grammar *> m_record;
};

// One row of the `sentences` table.
struct Sentence
{
    std::string id;
    std::string ja;
    std::optional<std::string> vi;
    std::optional<std::string> en;
};

// A sentence and the index, in the caller's pattern set, of the grammar pattern found in it.
struct CombinedSentence
{
    Sentence sentence;
    std::size_t pattern_index = 0;
};

} // namespace tanviro::corpus::types
