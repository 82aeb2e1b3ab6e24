// Splitting Japanese text into dictionary tokens by longest match over the lexicon.
#include "corpus/segment.h"
#include "corpus/corpus.h"
#include "corpus/text.h"
#include "text/text.h"

namespace tanviro::corpus {

namespace {

using segment::Form;
using segment::FormKind;
using segment::Token;
using segment::TokenKind;

// A byte that is not UTF-8 is a character of its own that belongs to no class.
constexpr char32_t kNotACharacter = 0xFFFFFFFF;

bool is_kanji(char32_t c)
{
    return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF);
}

// The long vowel mark ー (U+30FC) lies outside this range, so a key such as らーめん does not count as
// all hiragana in accepted.
bool is_hiragana(char32_t c)
{
    return c >= 0x3041 && c <= 0x309F;
}

bool is_japanese(char32_t c)
{
    return is_kanji(c) || is_hiragana(c) || (c >= 0x30A0 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) ||
           c == 0x3005 || c == 0x3006;
}

// The text's characters with their byte offsets (one more offset for the end).
struct Characters
{
    std::vector<char32_t> code;
    // One entry more than code: "aあ" gives 0, 1, 4, so character k spans offset[k] to offset[k +
    // 1], the last character included.
    std::vector<std::size_t> offset;

    explicit Characters(std::string_view text)
    {
        code.reserve(text.size());
        offset.reserve(text.size() + 1);
        std::size_t at = 0;
        while (at < text.size()) {
            const Utf8Char decoded = decode_utf8(std::string_view(text.data() + at, text.size() - at));
            offset.push_back(at);
            // A malformed byte moves the position by one. That keeps the loop going forward and
            // keeps the byte inside some slice, so no input is lost.
            if (decoded.length == 0) {
                code.push_back(kNotACharacter);
                at += 1;
                continue;
            }
            code.push_back(decoded.code_point);
            at += decoded.length;
        }
        offset.push_back(at);
    }
    std::size_t size() const { return code.size(); }
};

std::optional<std::string_view> owner_level_of(const std::vector<Vocab> &vocab, std::uint32_t index)
{
    if (index >= vocab.size())
        return std::nullopt;
    return vocab[index].owner_level();
}

// Decides whether the longest key may become a token. One character that is not hiragana is
// enough. An all-hiragana key needs two characters when some form is written or inflected, and
// three plus an N5 entry when it has readings alone: すし as a written form passes, ねこ as a reading
// does not.
bool accepted(const std::vector<Vocab> &vocab, const Characters &chars, std::size_t i, std::size_t length,
              std::span<const Form> forms)
{
    for (std::size_t k = i; k < i + length; ++k) {
        if (!is_hiragana(chars.code[k]))
            return true;
    }
    for (const Form &form : forms) {
        if (form.kind != FormKind::Reading)
            return length >= 2;
    }
    if (length < 3)
        return false;
    for (const Form &form : forms) {
        if (owner_level_of(vocab, form.vocab) == "N5")
            return true;
    }
    return false;
}

// Ranks written forms before inflected ones and common entries first within each kind; ties go to
// the form added first. The forms must not be empty, since front() is the last resort, as for a
// key with readings alone. The result refers into the span, and token_of_hit computes its position
// from that.
const Form &chosen_form(const std::vector<Vocab> &vocab, std::span<const Form> forms)
{
    const auto first = [&](auto wanted) -> const Form * {
        for (const Form &form : forms) {
            // The range check comes before the call of wanted, so common can index the vocabulary
            // without a check of its own.
            if (form.vocab < vocab.size() && wanted(form))
                return &form;
        }
        return nullptr;
    };
    const auto common = [&](const Form &f) { return vocab[f.vocab].common; };
    if (const Form *f = first([&](const Form &x) { return x.kind == FormKind::Written && common(x); }))
        return *f;
    if (const Form *f = first([](const Form &x) { return x.kind == FormKind::Written; }))
        return *f;
    if (const Form *f = first([&](const Form &x) { return x.kind == FormKind::Inflected && common(x); }))
        return *f;
    if (const Form *f = first([](const Form &x) { return x.kind == FormKind::Inflected; }))
        return *f;
    return forms.front();
}

// The dictionary form shown for a derived token: the first alternative without a
// parenthesised note.
std::optional<std::string> lemma_of(std::string_view expression, std::string_view surface)
{
    expression = expression.substr(0, expression.find(';'));
    // find gives npos when nothing matches, and npos is the largest value, so min picks the
    // earlier bracket and leaves the text whole when there is none.
    expression = expression.substr(0, std::min(expression.find("（"), expression.find('(')));
    const std::string_view lemma = tanviro::trim_white_space(expression);
    if (lemma.empty() || lemma == surface)
        return std::nullopt;
    return std::string(lemma);
}

} // namespace

// Walks the text once from left to right without going back. Each turn takes at least one
// character and puts exactly the characters it took into a token, so the surfaces joined give the
// input again.
std::vector<Token> Corpus::segment(std::string_view text) const
{
    std::vector<Token> tokens;
    const Characters chars(text);
    const std::size_t n = chars.size();
    const auto slice = [&](std::size_t from, std::size_t to) {
        return text.substr(chars.offset[from], chars.offset[to] - chars.offset[from]);
    };
    // Adds a token; an Other token right after another becomes part of it.
    const auto add = [&](Token t) {
        if (t.kind == TokenKind::Other && !tokens.empty() && tokens.back().kind == TokenKind::Other)
            tokens.back().surface += t.surface;
        else
            tokens.push_back(std::move(t));
    };
    const auto other = [&](std::size_t from, std::size_t to) {
        if (!tokens.empty() && tokens.back().kind == TokenKind::Other) {
            tokens.back().surface += slice(from, to);
            return;
        }
        Token t;
        t.surface = std::string(slice(from, to));
        t.start = chars.offset[from];
        tokens.push_back(std::move(t));
    };
    // The longest key at a position, trying at most max_len characters.
    const auto longest_at = [&](std::size_t j) {
        const std::size_t length = std::min(n - j, lexicon.max_len);
        return lexicon.longest_at(text, std::span<const std::size_t>(chars.offset).subspan(j, length + 1));
    };
    // Whether a key starts there; a one-character key counts only when it is not hiragana.
    const auto key_starts_at = [&](std::size_t j) {
        // This does not ask accepted, so a kana run may stop at a key that is refused on the next
        // turn; other then joins the pieces into one token again.
        return longest_at(j).chars >= (is_hiragana(chars.code[j]) ? 2U : 1U);
    };

    std::size_t i = 0;
    while (i < n) {
        const char32_t c = chars.code[i];
        if (!is_japanese(c)) {
            std::size_t j = i + 1;
            while (j < n && !is_japanese(chars.code[j]))
                ++j;
            other(i, j);
            i = j;
            continue;
        }
        if (const auto hit = longest_at(i); hit.chars > 0) {
            const auto forms = lexicon.forms_of(hit.key);
            // A refused key is not retried at a shorter length; the position is then handled below
            // as if no key began there.
            if (accepted(vocab, chars, i, hit.chars, forms)) {
                tokens.push_back(
                    token_of_hit(std::string(slice(i, i + hit.chars)), chars.offset[i], hit.key));
                i += hit.chars;
                continue;
            }
        }
        if (is_kanji(c)) {
            Token t;
            t.surface = std::string(slice(i, i + 1));
            t.start = chars.offset[i];
            // A kanji missing from the kanji table keeps the kind Other, so add merges it into an
            // Other token right before it.
            if (const auto index = kanji_index_of(t.surface)) {
                t.kind = TokenKind::SingleKanji;
                t.kanji.push_back(*index);
            }
            add(std::move(t));
            ++i;
            continue;
        }
        // Starting at i + 1 takes the character at i even when a refused key begins there; testing
        // it again could end the run at once and leave i in place.
        std::size_t j = i + 1;
        while (j < n && is_japanese(chars.code[j]) && !is_kanji(chars.code[j]) && !key_starts_at(j))
            ++j;
        other(i, j);
        i = j;
    }

    return tokens;
}

Token Corpus::token_of_hit(std::string surface, std::size_t start, std::uint32_t key) const
{
    const std::span<const Form> forms = lexicon.forms_of(key);
    Token t;
    const Form &chosen = chosen_form(vocab, forms);
    for (const Form &form : forms)
        t.vocab.push_back(form.vocab);
    // t.vocab has one entry per form in the same order, so the distance of the chosen form from
    // the start of the span is also its place there. The swap leaves the other candidates where
    // they were.
    const std::size_t chosen_at = static_cast<std::size_t>(&chosen - forms.data());
    std::swap(t.vocab.front(), t.vocab[chosen_at]);
    t.kind = chosen.kind == FormKind::Written ? TokenKind::Written : TokenKind::Derived;

    std::optional<std::string_view> level;
    for (const std::size_t index : t.vocab) {
        const auto own = owner_level_of(vocab, static_cast<std::uint32_t>(index));
        if (!own || own->empty())
            continue;
        if (!level || text::level_rank(*own) < text::level_rank(*level))
            level = own;
    }
    if (level)
        t.level = std::string(*level);

    const Vocab *entry = chosen.vocab < vocab.size() ? &vocab[chosen.vocab] : nullptr;
    // The form's own text comes first because it is inflected like the surface: 食べました gets たべました.
    // A written form has no text, so 私 falls back to its entry's reading わたし. A reading equal to
    // the surface stays unset.
    std::string reading = lexicon.text_of(lexicon.key(key), chosen);
    if (reading.empty() && entry != nullptr)
        reading = entry->reading;
    if (!reading.empty() && reading != surface)
        t.reading = std::move(reading);
    if (chosen.kind != FormKind::Written && entry != nullptr)
        t.lemma = lemma_of(entry->expression, surface);

    const Characters chars(surface);
    for (std::size_t k = 0; k < chars.size(); ++k) {
        if (!is_kanji(chars.code[k]))
            continue;
        const auto index = kanji_index_of(
            std::string_view(surface).substr(chars.offset[k], chars.offset[k + 1] - chars.offset[k]));
        // Each kanji is listed once, in order of first appearance, and one that the table does not
        // have is left out.
        if (index && std::find(t.kanji.begin(), t.kanji.end(), *index) == t.kanji.end())
            t.kanji.push_back(*index);
    }
    t.surface = std::move(surface);
    t.start = start;
    return t;
}

} // namespace tanviro::corpus
