// The rule input copied from the loaded content corpus.
#include "corpus/corpus.h"
#include "curriculum/rules/input.h"

namespace tanviro::curriculum::rules {

RuleInput RuleInput::from_corpus(const corpus::Corpus &corpus)
{
    RuleInput input;
    input.kanji.reserve(corpus.kanji.size());
    for (const auto &k : corpus.kanji) {
        input.kanji.push_back(RuleKanjiRow{k.freq, k.strokes, k.character, k.level, k.on_readings, k.han_viet,
                                           k.radicals, k.meanings_vi, k.meanings_en});
    }
    input.vocab.reserve(corpus.vocab.size());
    for (const auto &v : corpus.vocab) {
        // Homographs are pushed as separate rows, so index i here stays index i of corpus.vocab. A
        // word with no owner level gets an empty string, not a default level, and value_or is
        // wrapped in std::string so that the row owns its text.
        input.vocab.push_back(RuleVocabRow{v.expression, v.reading, std::string(v.owner_level().value_or("")),
                                           v.pos, v.common});
    }
    return input;
}

} // namespace tanviro::curriculum::rules
