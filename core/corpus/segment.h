// The segmentation lexicon: every surface form of the vocabulary and the entries behind
// it, built once while the corpus opens.
#pragma once

#include "conjugation/conjugation.h"
#include "corpus/types.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tanviro::corpus::segment {

enum class FormKind : std::uint8_t { Written = 0, Reading = 1, Inflected = 2 };

// One way an entry produces a key.
struct Form
{
    std::string text; // empty for a written form; the (inflected) reading otherwise
    std::uint32_t vocab = 0;
    FormKind kind = FormKind::Written;
};

enum class TokenKind : std::uint8_t {
    Written = 0,     // matched a written form
    Derived = 1,     // matched a reading or an inflected form
    SingleKanji = 2, // a single kanji known only to the kanji table
    Other = 3,       // anything else
};

// One piece of a segmented text.
struct Token
{
    std::string surface;                // the exact slice of the input
    std::vector<std::size_t> vocab;     // candidate entries, the chosen one first
    std::vector<std::size_t> kanji;     // kanji of the surface known to the kanji table
    std::optional<std::string> level;   // the easiest level among the candidates
    std::optional<std::string> reading; // when it differs from the surface
    std::optional<std::string> lemma;   // the dictionary form of a derived surface
    std::size_t start = 0;              // byte offset of the surface in the input
    TokenKind kind = TokenKind::Other;

    // Whether the surface holds a CJK ideograph (U+4E00-U+9FFF, U+3400-U+4DBF, U+F900-U+FAFF).
    bool has_kanji() const;
};

// Hashes texts and views alike, so that probing the lexicon never allocates.
struct TextHash
{
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

struct Lexicon
{
    std::unordered_map<std::string, std::vector<Form>, TextHash, std::equal_to<>> forms;
    std::size_t max_len = 1; // longest key in characters, at least 1

    // Every written alternative and reading of the vocabulary, then their inflected forms.
    static Lexicon build(const std::vector<types::Vocab> &vocab);
    // The forms under a key, or none.
    const std::vector<Form> *get(std::string_view key) const;
};

using tanviro::segment::strip_last;

// The alternatives of an expression: the pieces between ";", trimmed, empty ones dropped.
std::vector<std::string> alternatives(std::string_view expression);
// (inflected surface, inflected reading) of an entry by its part-of-speech tags.
using Inflection = std::pair<std::string, std::string>;
std::vector<Inflection> inflections_of(std::string_view surface, std::string_view reading,
                                       const std::vector<std::string> &pos);
// inflections_of for every alternative of the entry's expression.
std::vector<Inflection> inflections(const types::Vocab &entry);

} // namespace tanviro::corpus::segment
