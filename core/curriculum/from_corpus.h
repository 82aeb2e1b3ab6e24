// The course builder's entries that read the content corpus: the course-input snapshot, the
// corpus stamp, the sentence frequency count and the whole build.
//
// They are written against the shape of the loaded corpus rather than its header: lists
// `vocab`, `kanji` and `grammar` of rows with the corpus's field names, `Vocab::owner_level()`
// (an optional level text), `Vocab::has_real_vi_gloss()`, and `for_each_sentence_ja(visit)`
// returning a result that tests true on success and carries an error with `display()`.
#pragma once

#include "curriculum/build.h"
#include "curriculum/freq.h"
#include "curriculum/input.h"
#include "text/text.h"

#include <optional>
#include <string>

namespace tanviro::curriculum {

template <typename CorpusT> CourseInput CourseInput::from_corpus(const CorpusT &corpus)
{
    CourseInput input;
    input.vocab.reserve(corpus.vocab.size());
    for (const auto &entry : corpus.vocab) {
        VocabRow row;
        row.expression = entry.expression;
        row.reading = entry.reading;
        row.level = std::string(entry.owner_level().value_or(""));
        row.pos = entry.pos.empty() ? std::string() : entry.pos.front();
        row.content = vocab_content(entry.gloss_vi, entry.gloss_en, entry.han_viet);
        row.id = entry.id;
        row.common = entry.common;
        row.has_vi_gloss = entry.has_real_vi_gloss();
        input.vocab.push_back(std::move(row));
    }
    input.kanji.reserve(corpus.kanji.size());
    for (const auto &entry : corpus.kanji) {
        KanjiRow row;
        row.grade = entry.grade;
        row.freq = entry.freq;
        row.strokes = entry.strokes;
        row.character = entry.character;
        row.level = entry.level;
        row.content = kanji_content(entry.meanings_vi, entry.meanings_en, entry.han_viet, entry.on_readings,
                                    entry.kun_readings);
        row.has_on = !entry.on_readings.empty();
        row.has_kun = !entry.kun_readings.empty();
        row.has_vi_meaning = false;
        for (const std::string &meaning : entry.meanings_vi) {
            row.has_vi_meaning = row.has_vi_meaning || !is_blank(meaning);
        }
        input.kanji.push_back(std::move(row));
    }
    input.grammar.reserve(corpus.grammar.size());
    for (const auto &entry : corpus.grammar) {
        GrammarRow row;
        row.lesson = entry.lesson;
        row.level = entry.level;
        row.pattern = entry.pattern;
        row.romaji = entry.romaji;
        row.source = entry.source;
        for (const auto &example : entry.examples) {
            row.example_ja.push_back(example.ja);
        }
        row.content = grammar_content(entry.meaning_en, entry.explanation_vi, entry.examples.size());
        row.id = entry.id;
        row.has_vi_explanation = !is_blank(entry.explanation_vi);
        input.grammar.push_back(std::move(row));
    }
    return input;
}

namespace freq {

// The corpus stamp straight from the corpus's counts per kind and level.
template <typename CorpusT> std::string corpus_stamp_of(const CorpusT &corpus)
{
    LevelCounts vocab;
    LevelCounts kanji;
    LevelCounts grammar;
    for (const auto &entry : corpus.vocab) {
        ++vocab[std::string(entry.owner_level().value_or(""))];
    }
    for (const auto &entry : corpus.kanji) {
        ++kanji[entry.level];
    }
    for (const auto &entry : corpus.grammar) {
        ++grammar[entry.level];
    }
    return stamp_from_counts(corpus.vocab.size(), corpus.kanji.size(), corpus.grammar.size(), vocab, kanji,
                             grammar);
}

template <typename CorpusT> Outcome<FreqTable> compute_sent_freq(const CorpusT &corpus)
{
    std::vector<std::string> expressions;
    expressions.reserve(corpus.vocab.size());
    for (const auto &entry : corpus.vocab) {
        expressions.push_back(entry.expression);
    }
    const SentenceWalk walk = [&corpus](const std::function<void(std::string_view)> &visit) {
        const auto walked = corpus.for_each_sentence_ja(visit);
        return walked ? std::optional<std::string>() : std::optional<std::string>(walked.error().display());
    };
    return count_sentences(expressions, walk, corpus_stamp_of(corpus));
}

} // namespace freq

namespace build {

template <typename CorpusT>
Outcome<BuiltCourse> build_course_from_corpus(const CorpusT &corpus, const BuildContext &context)
{
    return build_course(CourseInput::from_corpus(corpus), context);
}

} // namespace build
} // namespace tanviro::curriculum
