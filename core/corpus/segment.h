// The segmentation lexicon: every surface form of the vocabulary and the entries behind
// it, built once while the corpus opens, and the inflected forms it is built from.
#pragma once

#include "conjugation/conjugation.h"
#include "corpus/large_blocks.h"
#include "corpus/types.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tanviro::corpus::segment {

enum class FormKind : std::uint8_t { Written = 0, Reading = 1, Inflected = 2 };

// One way an entry produces a key. Its text (empty for a written form, the reading for a reading
// form, the inflected reading for an inflected form) is kept as a reading stem shared by the
// entry's forms followed by the last `suffix` bytes of the key; Lexicon::text_of puts it together.
struct Form
{
    std::uint32_t vocab = 0;  // index of the entry in the corpus's vocabulary
    std::uint32_t prefix = 0; // the stem, among the lexicon's stems
    std::uint16_t suffix = 0;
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

// Every key once, in byte order, in one block of text, with the forms of each key in the order
// they were added: a binary search finds a key, and a walk over the characters of a text narrows
// the keys it begins with one character at a time. Read-only once built; safe to share between
// threads.
class Lexicon
{
public:
    // Every written alternative and reading of the vocabulary, then their inflected forms.
    static Lexicon build(const std::vector<types::Vocab> &vocab);

    // Builds the lexicon of a vocabulary handed over a run of entries at a time, in order: the
    // forms of each run are made when it comes, the sort when the last has come. The same lexicon
    // as `build` over the whole vocabulary.
    class Builder
    {
    public:
        // Room for about that many entries.
        explicit Builder(std::size_t expected = 0);
        ~Builder();
        Builder(const Builder &) = delete;
        Builder &operator=(const Builder &) = delete;

        // Room for about that many entries, before the first is handed over.
        void reserve(std::size_t entries);
        // The entries [first, last) of the vocabulary at `entries`, the ones before having come.
        void add(const types::Vocab *entries, std::size_t first, std::size_t last);
        // The lexicon of every entry handed over; the builder is spent.
        Lexicon finish();

    private:
        struct Forms;
        std::unique_ptr<Forms> m_forms;
    };

    Lexicon() = default;
    // A move leaves the source empty, as the arrays go with their block.
    Lexicon(Lexicon &&other) noexcept;
    Lexicon &operator=(Lexicon &&other) noexcept;
    Lexicon(const Lexicon &) = delete;
    Lexicon &operator=(const Lexicon &) = delete;

    // The forms under a key in the order they were added, or none.
    std::optional<std::span<const Form>> get(std::string_view key) const;
    // A form's text under its key.
    std::string text_of(std::string_view key, const Form &form) const;

    // The longest key that the text begins with, when it ends on one of the character boundaries
    // given (`boundaries[0]` is where the text starts, `boundaries[n]` where its n-th character
    // ends): its length in characters (0 when there is none) and its number.
    struct Hit
    {
        std::size_t chars = 0;
        std::uint32_t key = 0;
    };
    Hit longest_at(std::string_view text, std::span<const std::size_t> boundaries) const;
    std::string_view key(std::uint32_t number) const;
    std::span<const Form> forms_of(std::uint32_t number) const;

    std::size_t key_count() const { return m_key_end.size(); }
    // The bytes the lexicon holds, from the sizes of its own blocks.
    std::size_t memory_bytes() const;

    std::size_t max_len = 1; // longest key in characters, at least 1

private:
    // Keys [lo, hi) all begin with the same `depth` bytes: the subrange whose next bytes are `next`.
    std::pair<std::uint32_t, std::uint32_t> narrow(std::uint32_t lo, std::uint32_t hi, std::size_t depth,
                                                   std::string_view next) const;
    std::size_t key_start(std::uint32_t number) const { return number == 0 ? 0 : m_key_end[number - 1]; }

    // The arrays below, in one block.
    LargeBlock m_block;
    std::string_view m_keys;                   // the keys one after another, in byte order
    std::span<const std::uint32_t> m_key_end;  // where each key ends in m_keys
    std::span<const std::uint32_t> m_form_end; // where each key's forms end in m_forms
    std::span<const Form> m_forms;
    std::string m_stems;                                         // the reading stems one after another
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_stem; // each stem's start and length
    // For each code point c up to U+10000, the first key not below c's UTF-8 bytes: the keys that
    // begin with a character c below U+10000 lie in [m_first[c], m_first[c + 1]).
    std::vector<std::uint32_t> m_first;
    bool m_first_is_whole = true; // every key begins with a well-formed character
    // For each key, 1 + the code point of its second character (0: it has one); empty when some
    // key's second character is not well-formed.
    std::span<const char32_t> m_second;
};

using tanviro::segment::strip_last;

// The alternatives of an expression: the pieces between ";", trimmed, empty ones dropped.
std::vector<std::string> alternatives(std::string_view expression);
// (inflected surface, inflected reading) of an entry by its part-of-speech tags.
using Inflection = std::pair<std::string, std::string>;
// Receives the inflected forms piece by piece: surface stem + tail, reading stem + tail, where the
// tail is `kana` followed by `ending`.
class InflectionSink
{
public:
    virtual void add(std::string_view surface_stem, std::string_view reading_stem, std::string_view kana,
                     std::string_view ending) = 0;

protected:
    ~InflectionSink() = default;
};
void for_each_inflection_of(std::string_view surface, std::string_view reading,
                            const std::vector<std::string> &pos, InflectionSink &sink);
std::vector<Inflection> inflections_of(std::string_view surface, std::string_view reading,
                                       const std::vector<std::string> &pos);
// inflections_of for every alternative of the entry's expression.
std::vector<Inflection> inflections(const types::Vocab &entry);

} // namespace tanviro::corpus::segment
