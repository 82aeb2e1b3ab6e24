// What callers show and search of the records: glosses, levels, labels, search tests.
#include "corpus/segment.h"
#include "corpus/text.h"
#include "corpus/types.h"
#include "text/text.h"

#include <limits>

namespace tanviro::corpus::types {

namespace {

// The separator goes before every text but the first, so an empty list gives an empty string and a
// single text comes back unchanged.
std::string joined_by_comma(const std::vector<std::string> &texts)
{
    std::string out;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0)
            out += ", ";
        out += texts[i];
    }
    return out;
}

// A byte-wise, case-sensitive search that folds nothing itself, so the needle must already be
// folded as the record's text was. An empty needle matches every record, even one whose folded
// text is empty.
bool contains(const std::string &folded, std::string_view needle)
{
    return needle.empty() || folded.find(needle) != std::string::npos;
}

// The result is a view into the caller's text, so it must not outlive that string.
std::optional<std::string_view> trimmed_unless_blank(std::string_view text)
{
    const std::string_view trimmed = tanviro::trim_white_space(text);
    if (trimmed.empty())
        return std::nullopt;
    return trimmed;
}

} // namespace

// The level with the lowest rank, as a view into `levels` that lasts only while that vector is
// unchanged.
std::optional<std::string_view> Vocab::owner_level() const
{
    const std::string *best = nullptr;
    for (const std::string &level : levels) {
        // Strictly less, so of equal ranks the earliest stays: N1, N4, N4 gives the first N4.
        if (best == nullptr || text::level_rank(level) < text::level_rank(*best))
            best = &level;
    }
    if (best == nullptr)
        return std::nullopt;
    return std::string_view(*best);
}

// Takes the first entry as it stands, untrimmed and even when blank: a list of "" and " ăn " gives
// "", where real_vi_gloss() gives "ăn". English is reached only when the Vietnamese list has no
// entries.
std::optional<std::string_view> Vocab::primary_gloss() const
{
    if (!gloss_vi.empty())
        return std::string_view(gloss_vi.front());
    if (!gloss_en.empty())
        return std::string_view(gloss_en.front());
    return std::nullopt;
}

std::optional<std::string_view> Vocab::real_vi_gloss() const
{
    std::optional<std::string_view> first;
    // The loop runs on after a usable gloss is found, because an artefact later in the list must
    // still void the result.
    for (const std::string &gloss : gloss_vi) {
        // One bracketed list left as text spoils the whole list.
        if (text::is_hanviet_bracket_artefact(gloss))
            return std::nullopt;
        if (!first)
            first = trimmed_unless_blank(gloss);
    }
    return first;
}

bool Vocab::has_real_vi_gloss() const
{
    return real_vi_gloss().has_value();
}

bool Vocab::has_level(std::string_view level) const
{
    for (const std::string &own : levels) {
        if (own == level)
            return true;
    }
    return false;
}

bool Vocab::matches(std::string_view folded_needle) const
{
    return contains(folded, folded_needle);
}

bool Kanji::matches(std::string_view folded_needle) const
{
    return contains(folded, folded_needle);
}

bool Grammar::matches(std::string_view folded_needle) const
{
    return contains(folded, folded_needle);
}

bool ExamQuestion::matches_folded(std::string_view folded_needle) const
{
    return contains(folded, folded_needle);
}

bool ReadingPassage::matches_folded(std::string_view folded_needle) const
{
    return contains(folded, folded_needle);
}

bool ListeningPassage::matches_folded(std::string_view folded_needle) const
{
    return contains(folded, folded_needle);
}

bool ConversationDialogue::matches_folded(std::string_view folded_needle) const
{
    return contains(folded, folded_needle);
}

std::optional<std::string_view> GrammarExample::gloss() const
{
    if (auto text = trimmed_unless_blank(vi))
        return text;
    return trimmed_unless_blank(en);
}

// Tells callers which language gloss() took: true only when it fell back to English, false when
// both texts are blank.
bool GrammarExample::gloss_is_en() const
{
    return tanviro::is_blank(vi) && !tanviro::is_blank(en);
}

std::optional<std::int64_t> GrammarExample::sentence_id() const
{
    constexpr std::string_view kPrefix = "sentences:";
    // The prefix is case-sensitive, so "Sentences:42" has no id.
    if (!src || !src->starts_with(kPrefix))
        return std::nullopt;
    std::string_view rest = std::string_view(*src).substr(kPrefix.size());
    bool negative = false;
    // At most one sign is taken; a second one fails the digit test below.
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    // Without this, "sentences:" and "sentences:-" would pass the loop untouched and come out as
    // id 0.
    if (rest.empty())
        return std::nullopt;
    // Accumulate towards the negative side, which holds one more value than the positive.
    std::int64_t value = 0;
    for (const char c : rest) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const int digit = c - '0';
        // Tested before multiplying, since signed overflow is undefined. Division truncates
        // towards zero, which makes the bound exact: with value -922337203685477580, digit 8 has
        // that same number as its bound and reaches the minimum, while digit 9 has a bound ending
        // in 579 and is refused.
        if (value < (std::numeric_limits<std::int64_t>::min() + digit) / 10)
            return std::nullopt;
        value = value * 10 - digit;
    }
    if (negative)
        return value;
    // The minimum has no positive counterpart, so 9223372036854775808 is refused without a minus
    // sign, and the negation below can't overflow.
    if (value == std::numeric_limits<std::int64_t>::min())
        return std::nullopt;
    return -value;
}

std::string CorpusRef::display_vi() const
{
    if (const Vocab *v = vocab()) {
        // The English fallback below is therefore also reached when one artefact has voided the
        // whole Vietnamese list.
        if (const auto gloss = v->real_vi_gloss())
            return std::string(*gloss);
        if (v->han_viet && !tanviro::is_blank(*v->han_viet))
            return *v->han_viet;
        if (!v->gloss_en.empty())
            return v->gloss_en.front();
        return {};
    }
    if (const Kanji *k = kanji()) {
        // Pointers, so that no list is copied. The first list with entries wins and is joined
        // whole; blank entries are not looked for.
        for (const auto *list : {&k->meanings_vi, &k->han_viet, &k->meanings_en}) {
            if (!list->empty())
                return joined_by_comma(*list);
        }
        return {};
    }
    if (const Grammar *g = grammar())
        return tanviro::is_blank(g->explanation_vi) ? g->meaning_en : g->explanation_vi;
    return {};
}

// Views into the record referred to, not copies. A kanji's or grammar's level is returned even
// when empty; only a vocab without levels, or a reference to none of the three, gives none.
std::optional<std::string_view> CorpusRef::level() const
{
    if (const Vocab *v = vocab())
        return v->owner_level();
    if (const Kanji *k = kanji())
        return std::string_view(k->level);
    if (const Grammar *g = grammar())
        return std::string_view(g->level);
    return std::nullopt;
}

std::optional<std::string> CorpusRef::han_viet() const
{
    if (const Vocab *v = vocab()) {
        if (v->han_viet && !tanviro::is_blank(*v->han_viet))
            return *v->han_viet;
        return std::nullopt;
    }
    if (const Kanji *k = kanji()) {
        if (k->han_viet.empty())
            return std::nullopt;
        return joined_by_comma(k->han_viet);
    }
    // A grammar record ends here too, as this lookup has no reading to take from it.
    return std::nullopt;
}

} // namespace tanviro::corpus::types

namespace tanviro::corpus::segment {

bool Token::has_kanji() const
{
    std::string_view rest = surface;
    while (!rest.empty()) {
        const tanviro::Utf8Char decoded = tanviro::decode_utf8(rest);
        const char32_t c = decoded.code_point;
        // The main CJK ideograph block, Extension A and the compatibility ideographs. The
        // iteration mark 々 (U+3005) and ideographs beyond U+FFFF, such as 𠀋, fall outside and
        // don't count.
        if (decoded.length != 0 &&
            ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF)))
            return true;
        // A malformed byte decodes with length 0; stepping over it singly keeps the loop moving
        // and lets a kanji after it still be found.
        rest.remove_prefix(decoded.length == 0 ? 1 : decoded.length);
    }
    return false;
}

} // namespace tanviro::corpus::segment
