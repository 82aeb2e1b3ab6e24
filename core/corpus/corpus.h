// The content corpus: the read-only content database held in memory with its two
// optional side files (Sino-Vietnamese rules, image manifest), index maps and the
// segmentation lexicon, plus the open connection for the sentence table.
//
// A corpus is opened once, owned by its caller, never changes afterwards and closes its
// connection when dropped. It has no threads: use it from one thread at a time and never
// query it from inside one of its own callbacks. Callers read the fields directly.
#pragma once

#include "corpus/db.h"
#include "corpus/error.h"
#include "corpus/loader.h"
#include "corpus/pattern.h"
#include "corpus/segment.h"
#include "corpus/types.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tanviro::corpus {

using types::ConversationDialogue;
using types::ExamQuestion;
using types::Grammar;
using types::HvRule;
using types::Kanji;
using types::ListeningPassage;
using types::ReadingPassage;
using types::SentencePattern;
using types::Vocab;
using types::VocabImage;

// Where the corpus's files are; filled by the caller (from the configuration's paths).
struct CorpusPaths
{
    std::filesystem::path corpus_db;
    std::optional<std::filesystem::path> audio_dir;
    std::optional<std::filesystem::path> hanviet_rules;
    std::optional<std::filesystem::path> image_manifest;
    std::optional<std::filesystem::path> assets_root;
};

using Indices = std::vector<std::size_t>;

// The arguments of a sentence query: the text the Japanese sentence must contain, the most
// rows returned and the preferred length window (inclusive) in characters.
struct SentenceQuery
{
    std::string fragment;
    std::size_t limit = 0;
    std::int64_t min_chars = 0;
    std::int64_t max_chars = 0;
};

class Corpus
{
public:
    // Opens the database read-only and loads everything. `images` is the pair (manifest,
    // media root); its root also becomes `assets_root`. The first failing step ends the
    // open with its error and nothing of it survives.
    static Result<Corpus>
    open(const std::filesystem::path &corpus_db, std::optional<std::filesystem::path> audio_dir,
         const std::optional<std::filesystem::path> &hanviet_rules,
         const std::optional<std::pair<std::filesystem::path, std::filesystem::path>> &images);
    // The same from one record: the manifest is read only when both it and the assets root
    // are given; the assets root alone still sets `assets_root`.
    static Result<Corpus> open_with(const CorpusPaths &paths);

    Corpus(Corpus &&) noexcept = default;
    Corpus &operator=(Corpus &&) noexcept = default;
    Corpus(const Corpus &) = delete;
    Corpus &operator=(const Corpus &) = delete;

    // One short text that changes when the dictionary content or the size of the sentence
    // table changes, in any row order. Never fails: a failing sentence query shows as -1.
    std::string fingerprint() const;

    // Lookups from the index maps; keys compared whole. Never fail: an absent key gives
    // none or an empty list. References stay valid while the corpus lives.
    const Vocab *vocab_for_id(std::int64_t id) const;
    std::span<const std::size_t> vocab_by_expression(std::string_view expression) const;
    const Kanji *kanji_for(std::string_view character) const;
    std::optional<std::size_t> kanji_index_of(std::string_view character) const;
    std::span<const std::size_t> grammar_by_pattern(std::string_view pattern) const;
    std::vector<const SentencePattern *> patterns_for_level(std::string_view level) const;
    std::vector<const SentencePattern *> patterns_for_lesson(std::string_view level,
                                                             std::int64_t lesson) const;
    std::vector<const SentencePattern *> patterns_for_grammar_id(std::int64_t grammar_id) const;
    // One record by kind ("vocab", "kanji" or "grammar") and key; for words the entry with
    // that reading is preferred.
    std::optional<types::CorpusRef> resolve(std::string_view kind, std::string_view key,
                                            std::string_view reading) const;

    // The text split into dictionary tokens by longest match; the surfaces join to the
    // text. Never fails; bytes that are not UTF-8 end up in Other tokens.
    std::vector<segment::Token> segment(std::string_view text) const;

    // The sentence patterns whose search text holds the folded query; all for a blank query.
    std::vector<const SentencePattern *> patterns_matching(std::string_view query) const;

    // Example sentences, read from the database on demand (Sqlite errors). Sentences with a
    // Vietnamese translation first, then those inside the length window, then shorter ones.
    Result<std::vector<types::Sentence>> sentences_matching(const SentenceQuery &query) const;
    // sentences_matching with the window 8 to 60 characters.
    Result<std::vector<types::Sentence>> sentences_with(std::string_view fragment, std::size_t limit) const;
    // The sentences holding the fragment in which the pattern set finds a pattern, ranked by
    // pattern index, then as sentences_matching ranks them; rows without usable text skipped.
    Result<std::vector<types::CombinedSentence>>
    combined_sentences(const SentenceQuery &query, const pattern::PatternSet &patterns) const;
    // Calls `visit` with every usable sentence text, in the database's order. `visit` must
    // not query this corpus.
    Result<void> for_each_sentence_ja(const std::function<void(std::string_view)> &visit) const;

    // Exam questions (never touch the database; level and task compared whole).
    using ExamRefs = std::vector<const ExamQuestion *>;
    // The questions of a level and/or a task, in list order; every question without either.
    ExamRefs exam_questions_for(std::optional<std::string_view> level,
                                std::optional<std::string_view> task) const;
    // Up to `count` distinct questions of that selection, drawn deterministically from the
    // seed: the same seed and a smaller count give a prefix of the longer draw.
    ExamRefs generate_mock_exam(std::optional<std::string_view> level, std::uint64_t seed, std::size_t count,
                                std::optional<std::string_view> task) const;
    // The number of questions of a level per task, largest first, equal counts by task text.
    std::vector<std::pair<std::string_view, std::size_t>> exam_task_summary(std::string_view level) const;

    // Media files found by fixed path rules; each returns a path only when a regular file is
    // there now (following links). Text ids that could leave their folder ("/", "\", NUL,
    // "." or "..") give none without touching the disk.
    std::optional<std::filesystem::path> audio_path(std::int64_t vocab_id, std::string_view voice) const;
    std::optional<std::filesystem::path> kanji_audio_path(std::string_view text) const;
    std::optional<std::filesystem::path> kanji_svg_path(std::string_view code) const;
    std::optional<std::string> kanji_svg_content(std::string_view code) const;
    // The "d" values of the drawing's path elements, the first per line; none when there is none.
    std::optional<std::vector<std::string>> kanji_stroke_paths(std::string_view code) const;
    std::optional<std::filesystem::path> dokkai_audio_path(std::string_view passage_id) const;
    std::optional<std::filesystem::path> dokkai_question_audio_path(std::string_view passage_id,
                                                                    std::uint64_t question) const;
    std::optional<std::filesystem::path>
    dokkai_option_audio_path(std::string_view passage_id, std::uint64_t question, std::uint64_t option) const;
    std::optional<std::filesystem::path> choukai_audio_path(std::string_view item_id) const;
    std::optional<std::filesystem::path> choukai_option_audio_path(std::string_view item_id,
                                                                   std::uint64_t option) const;
    std::optional<std::filesystem::path> grammar_example_audio_path(std::string_view grammar_id,
                                                                    std::uint64_t example) const;
    std::optional<std::filesystem::path> conversation_full_audio_path(std::string_view conversation_id) const;
    std::optional<std::filesystem::path> conversation_turn_audio_path(std::string_view conversation_id,
                                                                      std::uint64_t turn) const;
    std::optional<std::filesystem::path> pattern_audio_path(std::int64_t pattern_id,
                                                            std::string_view voice) const;

    // The pictures of a word, or of the second key when the first has none; read from
    // `images`, never from the disk.
    const std::vector<VocabImage> &images_for(std::string_view key, std::string_view second_key) const;
    std::size_t images_count() const;

    std::vector<Vocab> vocab;                       // ascending id
    std::vector<Kanji> kanji;                       // level descending as text, then strokes
    std::vector<Grammar> grammar;                   // level descending as text, then id
    std::vector<SentencePattern> sentence_patterns; // ascending id
    std::vector<HvRule> hv_rules;
    std::vector<ReadingPassage> reading_passages;
    std::vector<ListeningPassage> listening_passages;
    std::vector<ConversationDialogue> conversations;
    std::vector<ExamQuestion> exam_questions;
    std::vector<std::string> load_warnings;           // one per bad JSON cell, in load order
    std::optional<std::filesystem::path> audio_dir;   // kept only when it is a directory
    std::optional<std::filesystem::path> assets_root; // kept only when it is a directory

    // Index maps into the lists above; when a key occurs twice the later row wins (single
    // index) or every row is listed in ascending order (lists).
    std::unordered_map<std::string, std::size_t> kanji_index_by_char;
    std::unordered_map<std::int64_t, std::size_t> vocab_index_by_id;
    // Keyed by the whole expression, ";" alternatives included.
    std::unordered_map<std::string, Indices> vocab_index_by_expression;
    std::unordered_map<std::string, Indices> grammar_index_by_pattern;
    std::map<std::pair<std::string, std::int64_t>, Indices> pattern_index_by_lesson;
    std::unordered_map<std::string, Indices> pattern_index_by_level;
    std::unordered_map<std::int64_t, Indices> pattern_index_by_grammar_id;
    loader::ImageMap images; // word key to its pictures, each list non-empty
    std::unordered_map<std::string, Indices> exam_index_by_level;
    std::unordered_map<std::string, Indices> exam_index_by_task;

    segment::Lexicon lexicon;
    Connection conn; // read-only; used by the sentence queries and the fingerprint

private:
    Corpus() = default;

    // The LIKE statement, prepared on first use and kept (finalised before `conn` closes).
    mutable CachedStatement m_sentences_matching;
    mutable CachedStatement m_sentences_combined;

    segment::Token token_of_hit(std::string surface, std::size_t start, std::uint32_t key) const;

    static Result<Corpus>
    open_inner(const std::filesystem::path &corpus_db, std::optional<std::filesystem::path> audio_dir,
               std::optional<std::filesystem::path> assets_root,
               const std::optional<std::filesystem::path> &hanviet_rules,
               const std::optional<std::pair<std::filesystem::path, std::filesystem::path>> &images);
};

} // namespace tanviro::corpus
