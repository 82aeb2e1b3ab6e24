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
#include "corpus/segment.h"
#include "corpus/types.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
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

    static Result<Corpus>
    open_inner(const std::filesystem::path &corpus_db, std::optional<std::filesystem::path> audio_dir,
               std::optional<std::filesystem::path> assets_root,
               const std::optional<std::filesystem::path> &hanviet_rules,
               const std::optional<std::pair<std::filesystem::path, std::filesystem::path>> &images);
};

} // namespace tanviro::corpus
