// The course input: one flat snapshot row per vocabulary, kanji and grammar entry of the content
// corpus, with exactly what pools, sort keys, identities and content hashes need, and the corpus
// stamp computed from it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tanviro::curriculum {

struct VocabRow
{
    std::string expression;
    std::string reading;
    std::string level; // the owner level: the easiest listed level, empty when none
    std::string pos;   // the first part-of-speech tag, empty when none
    std::string content;
    std::int64_t id = 0;
    bool common = false;
    bool has_vi_gloss = false;
};

struct KanjiRow
{
    std::optional<std::int64_t> grade; // 9 marks a name-only (jinmeiyō) kanji
    std::optional<std::int64_t> freq;  // frequency rank, lower is more frequent
    std::optional<std::int64_t> strokes;
    std::string character;
    std::string level;
    std::string content;
    bool has_on = false;
    bool has_kun = false;
    bool has_vi_meaning = false;
};

struct GrammarRow
{
    std::optional<std::int64_t> lesson; // textbook lesson
    std::string level;
    std::string pattern;
    std::string romaji;
    std::string source;
    std::vector<std::string> example_ja;
    std::string content;
    std::int64_t id = 0;
    bool has_vi_explanation = false;
};

// Content texts: parts joined by U+001F, list elements by U+001E.
std::string vocab_content(const std::vector<std::string> &gloss_vi, const std::vector<std::string> &gloss_en,
                          const std::optional<std::string> &han_viet);
std::string kanji_content(const std::vector<std::string> &meanings_vi,
                          const std::vector<std::string> &meanings_en,
                          const std::vector<std::string> &han_viet,
                          const std::vector<std::string> &on_readings,
                          const std::vector<std::string> &kun_readings);
std::string grammar_content(const std::string &meaning_en, const std::string &explanation_vi,
                            std::size_t example_count);

using LevelCounts = std::map<std::string, std::uint64_t>;

// The shared stamp formula: "{v}|{k}|{g}|" then "{label}:{level}={count};" per kind (v, k, g) and
// level in byte order, through fnv1a64_hex. The stamp depends on the counts only: editing entries
// without changing how many there are per kind and level leaves it unchanged.
std::string stamp_from_counts(std::uint64_t vocab_total, std::uint64_t kanji_total,
                              std::uint64_t grammar_total, const LevelCounts &vocab, const LevelCounts &kanji,
                              const LevelCounts &grammar);

struct CourseInput
{
    std::vector<VocabRow> vocab;
    std::vector<KanjiRow> kanji;
    std::vector<GrammarRow> grammar;

    // One row per corpus entry, in the corpus's order (defined in from_corpus.h).
    template <typename CorpusT> static CourseInput from_corpus(const CorpusT &corpus);
    std::string corpus_stamp() const;
};

} // namespace tanviro::curriculum
