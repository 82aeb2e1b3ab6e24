// Lookups of loaded records through the index maps.
#include "corpus/corpus.h"

namespace tanviro::corpus {

namespace {

// Gives a pointer to the list held inside the map, or null for an absent key, so the caller can
// tell "no entry" without copying the list. The pointer holds only as long as that map entry does.
template <typename Map, typename Key> const Indices *find_indices(const Map &map, const Key &key)
{
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

// Turns positions into pointers into `patterns`, in the order of the index list. A null list,
// which is how find_indices reports an unknown key, gives an empty result. The pointers hold only
// while that vector keeps its elements in place.
std::vector<const SentencePattern *> patterns_at(const std::vector<SentencePattern> &patterns,
                                                 const Indices *indices)
{
    std::vector<const SentencePattern *> refs;
    if (indices == nullptr)
        return refs;
    refs.reserve(indices->size());
    for (const std::size_t i : *indices)
        refs.push_back(&patterns[i]);
    return refs;
}

} // namespace

const Vocab *Corpus::vocab_for_id(std::int64_t id) const
{
    const auto found = vocab_index_by_id.find(id);
    return found == vocab_index_by_id.end() ? nullptr : &vocab[found->second];
}

// The span views the list inside the index map, so it must not outlive the corpus. The key has to
// equal the whole expression: there is no trimming and no partial match. An unknown expression
// gives an empty span.
std::span<const std::size_t> Corpus::vocab_by_expression(std::string_view expression) const
{
    const Indices *indices = find_indices(vocab_index_by_expression, std::string(expression));
    return indices == nullptr ? std::span<const std::size_t>() : std::span<const std::size_t>(*indices);
}

const Kanji *Corpus::kanji_for(std::string_view character) const
{
    const auto index = kanji_index_of(character);
    return index ? &kanji[*index] : nullptr;
}

// Gives the position in `kanji`, where kanji_for gives the record at that position. The whole text
// is the key, so a character followed by a space finds nothing.
std::optional<std::size_t> Corpus::kanji_index_of(std::string_view character) const
{
    const auto found = kanji_index_by_char.find(std::string(character));
    if (found == kanji_index_by_char.end())
        return std::nullopt;
    return found->second;
}

std::span<const std::size_t> Corpus::grammar_by_pattern(std::string_view pattern) const
{
    const Indices *indices = find_indices(grammar_index_by_pattern, std::string(pattern));
    return indices == nullptr ? std::span<const std::size_t>() : std::span<const std::size_t>(*indices);
}

std::vector<const SentencePattern *> Corpus::patterns_for_level(std::string_view level) const
{
    return patterns_at(sentence_patterns, find_indices(pattern_index_by_level, std::string(level)));
}

// The index key is the pair of level and lesson, so a pattern is found only when both are equal.
std::vector<const SentencePattern *> Corpus::patterns_for_lesson(std::string_view level,
                                                                 std::int64_t lesson) const
{
    return patterns_at(sentence_patterns, find_indices(pattern_index_by_lesson,
                                                       std::pair<std::string, std::int64_t>(level, lesson)));
}

std::vector<const SentencePattern *> Corpus::patterns_for_grammar_id(std::int64_t grammar_id) const
{
    return patterns_at(sentence_patterns, find_indices(pattern_index_by_grammar_id, grammar_id));
}

// Leads a kind and a key to one record through the lookups above. Kinds are compared exactly, and
// `reading` counts for vocabulary alone.
std::optional<types::CorpusRef> Corpus::resolve(std::string_view kind, std::string_view key,
                                                std::string_view reading) const
{
    if (kind == "grammar") {
        const auto indices = grammar_by_pattern(key);
        if (indices.empty())
            return std::nullopt;
        return types::CorpusRef(grammar[indices.front()]);
    }
    if (kind == "vocab") {
        const auto indices = vocab_by_expression(key);
        if (indices.empty())
            return std::nullopt;
        // An entry whose reading also matches wins over an earlier one with another reading. When
        // none matches, the first index of the list is taken, so a wrong or empty reading still
        // finds the word.
        for (const std::size_t i : indices) {
            if (vocab[i].reading == reading)
                return types::CorpusRef(vocab[i]);
        }
        return types::CorpusRef(vocab[indices.front()]);
    }
    // A character without a record drops through to the same empty result as an unknown kind.
    if (kind == "kanji") {
        if (const Kanji *k = kanji_for(key))
            return types::CorpusRef(*k);
    }
    return std::nullopt;
}

} // namespace tanviro::corpus
