/*
 * Flattens the fields of corpus entries into single separator-joined texts and condenses the row
 * counts of a course into one hash. The content functions are pure text builders whose part order
 * is fixed, so reordering parts changes the text for unchanged data. corpus_stamp tallies its rows
 * per level and passes totals and tallies to stamp_from_counts, so a caller that already holds
 * such counts gets the same stamp without building rows.
 */
#include "curriculum/input.h"

#include "config/config.h"
#include "curriculum/utf8_chars.h"

namespace tanviro::curriculum {
namespace {

std::string joined(const std::vector<std::string> &list)
{
    std::string text;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) {
            text += '\x1e';
        }
        text += list[i];
    }
    return text;
}

void append_counts(std::string &text, std::string_view label, const LevelCounts &counts)
{
    for (const auto &[level, count] : counts) { // std::map: byte order of the level texts
        text += label;
        text += ':';
        text += level;
        text += '=';
        text += decimal(count);
        text += ';';
    }
}

} // namespace

std::string vocab_content(const std::vector<std::string> &gloss_vi, const std::vector<std::string> &gloss_en,
                          const std::optional<std::string> &han_viet)
{
    // An absent han_viet and an empty one give the same text, because the separator before it is
    // written either way.
    return joined(gloss_vi) + '\x1f' + joined(gloss_en) + '\x1f' + han_viet.value_or("");
}

std::string kanji_content(const std::vector<std::string> &meanings_vi,
                          const std::vector<std::string> &meanings_en,
                          const std::vector<std::string> &han_viet,
                          const std::vector<std::string> &on_readings,
                          const std::vector<std::string> &kun_readings)
{
    return joined(meanings_vi) + '\x1f' + joined(meanings_en) + '\x1f' + joined(han_viet) + '\x1f' +
           joined(on_readings) + '\x1f' + joined(kun_readings);
}

std::string grammar_content(const std::string &meaning_en, const std::string &explanation_vi,
                            std::size_t example_count)
{
    // Only the number of examples enters the text, so rewording an example leaves it unchanged.
    return meaning_en + '\x1f' + explanation_vi + '\x1f' + decimal(static_cast<std::uint64_t>(example_count));
}

std::string stamp_from_counts(std::uint64_t vocab_total, std::uint64_t kanji_total,
                              std::uint64_t grammar_total, const LevelCounts &vocab, const LevelCounts &kanji,
                              const LevelCounts &grammar)
{
    // With totals 3, 0 and 1, two N5 words, one N4 word and one N5 grammar entry, the hashed text
    // is "3|0|1|v:N4=1;v:N5=2;g:N5=1;".
    std::string text = decimal(vocab_total) + '|' + decimal(kanji_total) + '|' + decimal(grammar_total) + '|';
    append_counts(text, "v", vocab);
    append_counts(text, "k", kanji);
    append_counts(text, "g", grammar);
    return fnv1a64_hex(text);
}

std::string CourseInput::corpus_stamp() const
{
    LevelCounts v;
    LevelCounts k;
    LevelCounts g;
    // A row without a level is tallied under the empty text, so the tallies of each kind add up to
    // its total.
    for (const VocabRow &row : vocab) {
        ++v[row.level];
    }
    for (const KanjiRow &row : kanji) {
        ++k[row.level];
    }
    for (const GrammarRow &row : grammar) {
        ++g[row.level];
    }
    return stamp_from_counts(vocab.size(), kanji.size(), grammar.size(), v, k, g);
}

} // namespace tanviro::curriculum
