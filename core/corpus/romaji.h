#pragma once

// Romaji to hiragana: the corpus's strict Hepburn rule, and the searches' rule
// beside it that takes romaji as learners type it (the screens' searches and
// the stand-in service's word search), with the form of a reading such a
// search compares. Pure; any thread.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tanviro::corpus::text {

// Hepburn-style romaji in lower-case ASCII letters to hiragana; none when the text is empty,
// holds anything else, or has a piece without a kana.
std::optional<std::string> romaji_to_hiragana(std::string_view romaji);

// The hiragana a search query in romaji stands for. Where Hepburn writes two
// kana alike, `kana` spells one and `either` names the other: a long o written
// with a macron or a circumflex (ō, ô) is spelt おお and stands for おう as well,
// a long e (ē, ê) ええ and also えい, zu is ず and also づ, ji is じ and also ぢ.
struct SearchKana
{
    // A kana of `kana` that also stands for `other` (a kana as long in UTF-8).
    struct Either
    {
        std::size_t at; // its byte offset in `kana`
        std::string_view other;
    };

    std::string kana;
    std::vector<Either> either; // in the order of `at`
    // The query ends in wa after another syllable, which Hepburn also writes for
    // the particle は: its わ also matches a は that ends the reading
    // (konnichiwa こんにちは, dewa では), and no other わ matches は (warau 払う).
    bool final_wa = false;

    // Whether `hiragana` is this kana, each kana of `either` read either way.
    bool spells(std::string_view hiragana) const;
    // Whether a reading's search form (search_reading_form) holds this kana.
    bool found_in(std::string_view reading_form) const;

private:
    bool matches_at(std::string_view text, std::size_t at) const;
};

// A search query in romaji as learners type it, to hiragana: romaji_to_hiragana's
// table and doubled consonants, in either case, the loanword syllables fa, fi,
// fe, fo, che, je and she (ふぁ ふぃ ふぇ ふぉ ちぇ じぇ しぇ; doubled as ff, tch or cch,
// ssh and jj), Kunrei-shiki's zya, zyu and zyo (じゃ じゅ じょ: zyouzu), zu and ji
// that also stand for づ and ぢ (tsuzuku つづく, hanaji はなぢ; du and di keep
// their own kana), a final wa that also stands for the particle は (final_wa),
// and besides them ん written n' anywhere (ten'in) or nn before a consonant or
// at the end (onngaku, honn; nn before a vowel or y stays ん and the な row:
// onna), m before b, p or m (shimbun), tch (matcha), and long vowels written
// with a macron or a circumflex as the vowel twice (gakkō, onēsan; ō also as
// おう, ē also as えい: tokē とけい). None when the query is empty, holds any
// other character (a space, a digit, an apostrophe not after n) or has a piece
// without a kana.
std::optional<SearchKana> search_romaji_to_hiragana(std::string_view query);

// A reading (UTF-8) as a search in romaji compares it: katakana as hiragana,
// and ー as the vowel of the kana before it (コーヒー こおひい).
std::string search_reading_form(std::string_view reading);

} // namespace tanviro::corpus::text
