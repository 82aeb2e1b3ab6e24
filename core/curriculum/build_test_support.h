// Small builders of course-input rows for the builder's tests.
#pragma once

#include "curriculum/input.h"

#include <optional>
#include <string>
#include <vector>

namespace tanviro::curriculum::testing {

// Builds input rows for tests from a few arguments, with defaults for the rest, so that a test
// spells out just the fields it cares about. The vi flag drives both the has_vi field and the
// content text, which keeps the two in agreement. Arguments are moved into the row first, so later
// lines must read the row's members and not the emptied parameters.
inline VocabRow word(std::int64_t id, std::string expression, std::string reading, std::string level = "N5",
                     bool common = true, std::string pos = "n", bool vi = true)
{
    VocabRow row;
    row.id = id;
    row.expression = std::move(expression);
    row.reading = std::move(reading);
    row.level = std::move(level);
    row.pos = std::move(pos);
    row.common = common;
    row.has_vi_gloss = vi;
    row.content =
        vocab_content(vi ? std::vector<std::string>{"nghĩa " + row.reading} : std::vector<std::string>{},
                      {"gloss"}, std::nullopt);
    return row;
}

// The default grade 1 keeps the kanji in the pool when grade 9 is excluded, and with both readings
// set its reading_type key is 2. freq and strokes are empty by default, so they sort last.
inline KanjiRow kanji(std::string character, std::string level = "N5", std::optional<std::int64_t> freq = {},
                      std::optional<std::int64_t> grade = 1, std::optional<std::int64_t> strokes = {},
                      bool vi = true)
{
    KanjiRow row;
    row.character = std::move(character);
    row.level = std::move(level);
    row.freq = freq;
    row.grade = grade;
    row.strokes = strokes;
    row.has_on = true;
    row.has_kun = true;
    row.has_vi_meaning = vi;
    row.content = kanji_content(vi ? std::vector<std::string>{"nghĩa"} : std::vector<std::string>{},
                                {"meaning"}, {}, {"オン"}, {"くん"});
    return row;
}

// The default source starts with minna_ and so has source rank 1. With no lesson given, the row
// has no seed lesson.
inline GrammarRow grammar(std::int64_t id, std::string pattern, std::string romaji, std::string level = "N5",
                          std::optional<std::int64_t> lesson = {}, std::string source = "minna_n5",
                          std::vector<std::string> examples = {}, bool vi = true)
{
    GrammarRow row;
    row.id = id;
    row.pattern = std::move(pattern);
    row.romaji = std::move(romaji);
    row.level = std::move(level);
    row.lesson = lesson;
    row.source = std::move(source);
    row.example_ja = std::move(examples);
    row.has_vi_explanation = vi;
    // Counts the examples through the row, since the examples parameter has been moved from by
    // now.
    row.content = grammar_content("meaning", vi ? "giải thích" : "", row.example_ja.size());
    return row;
}

} // namespace tanviro::curriculum::testing
