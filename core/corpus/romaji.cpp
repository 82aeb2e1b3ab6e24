// Romaji to hiragana by longest match over a fixed table.
#include "corpus/romaji.h"

#include "text/text.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tanviro::corpus::text {

namespace {

using Entry = std::pair<std::string_view, std::string_view>;

// 120 keys, all distinct; no key for a lone consonant other than n.
constexpr std::array<Entry, 120> kTable = {{
    {"a", "あ"},     {"i", "い"},     {"u", "う"},     {"e", "え"},     {"o", "お"},     {"n", "ん"},
    {"ka", "か"},    {"ki", "き"},    {"ku", "く"},    {"ke", "け"},    {"ko", "こ"},    {"ga", "が"},
    {"gi", "ぎ"},    {"gu", "ぐ"},    {"ge", "げ"},    {"go", "ご"},    {"sa", "さ"},    {"shi", "し"},
    {"si", "し"},    {"su", "す"},    {"se", "せ"},    {"so", "そ"},    {"za", "ざ"},    {"ji", "じ"},
    {"zi", "じ"},    {"zu", "ず"},    {"ze", "ぜ"},    {"zo", "ぞ"},    {"ta", "た"},    {"chi", "ち"},
    {"ti", "ち"},    {"tsu", "つ"},   {"tu", "つ"},    {"te", "て"},    {"to", "と"},    {"da", "だ"},
    {"di", "ぢ"},    {"du", "づ"},    {"de", "で"},    {"do", "ど"},    {"na", "な"},    {"ni", "に"},
    {"nu", "ぬ"},    {"ne", "ね"},    {"no", "の"},    {"ha", "は"},    {"hi", "ひ"},    {"fu", "ふ"},
    {"hu", "ふ"},    {"he", "へ"},    {"ho", "ほ"},    {"ba", "ば"},    {"bi", "び"},    {"bu", "ぶ"},
    {"be", "べ"},    {"bo", "ぼ"},    {"pa", "ぱ"},    {"pi", "ぴ"},    {"pu", "ぷ"},    {"pe", "ぺ"},
    {"po", "ぽ"},    {"ma", "ま"},    {"mi", "み"},    {"mu", "む"},    {"me", "め"},    {"mo", "も"},
    {"ya", "や"},    {"yu", "ゆ"},    {"yo", "よ"},    {"ra", "ら"},    {"ri", "り"},    {"ru", "る"},
    {"re", "れ"},    {"ro", "ろ"},    {"wa", "わ"},    {"wo", "を"},    {"wi", "うぃ"},  {"we", "うぇ"},
    {"kya", "きゃ"}, {"kyu", "きゅ"}, {"kyo", "きょ"}, {"gya", "ぎゃ"}, {"gyu", "ぎゅ"}, {"gyo", "ぎょ"},
    {"sha", "しゃ"}, {"shu", "しゅ"}, {"sho", "しょ"}, {"sya", "しゃ"}, {"syu", "しゅ"}, {"syo", "しょ"},
    {"ja", "じゃ"},  {"ju", "じゅ"},  {"jo", "じょ"},  {"jya", "じゃ"}, {"jyu", "じゅ"}, {"jyo", "じょ"},
    {"cha", "ちゃ"}, {"chu", "ちゅ"}, {"cho", "ちょ"}, {"tya", "ちゃ"}, {"tyu", "ちゅ"}, {"tyo", "ちょ"},
    {"nya", "にゃ"}, {"nyu", "にゅ"}, {"nyo", "にょ"}, {"hya", "ひゃ"}, {"hyu", "ひゅ"}, {"hyo", "ひょ"},
    {"bya", "びゃ"}, {"byu", "びゅ"}, {"byo", "びょ"}, {"pya", "ぴゃ"}, {"pyu", "ぴゅ"}, {"pyo", "ぴょ"},
    {"mya", "みゃ"}, {"myu", "みゅ"}, {"myo", "みょ"}, {"rya", "りゃ"}, {"ryu", "りゅ"}, {"ryo", "りょ"},
}};

// The searches' rule also takes the syllables Hepburn spells for loanwords
// (ファックス fakkusu, シェフ shefu), and Kunrei-shiki's zya, zyu and zyo
// (zyouzu 上手), as the table above takes its si, tu, sya and tya; ティ and
// ディ stay out, ti and di being the corpus's ち and ぢ.
constexpr std::array<Entry, 10> kSearchTable = {{
    {"fa", "ふぁ"},
    {"fi", "ふぃ"},
    {"fe", "ふぇ"},
    {"fo", "ふぉ"},
    {"che", "ちぇ"},
    {"je", "じぇ"},
    {"she", "しぇ"},
    {"zya", "じゃ"},
    {"zyu", "じゅ"},
    {"zyo", "じょ"},
}};

template <std::size_t N>
std::optional<std::string_view> kana_in(const std::array<Entry, N> &table, std::string_view key)
{
    for (const auto &[romaji, kana] : table) {
        if (romaji == key)
            return kana;
    }
    return std::nullopt;
}

std::optional<std::string_view> kana_of(std::string_view key, bool searching)
{
    if (const auto kana = kana_in(kTable, key))
        return kana;
    return searching ? kana_in(kSearchTable, key) : std::nullopt;
}

bool doubles_into_small_tsu(char letter)
{
    return letter != 'a' && letter != 'e' && letter != 'i' && letter != 'o' && letter != 'u' && letter != 'n';
}

struct Match
{
    std::string_view kana;
    std::size_t length;
};

// The longest key of the table (and of the searches' when asked) that `rest`
// starts with: three letters, then two, then one.
std::optional<Match> longest_key(std::string_view rest, bool searching = false)
{
    for (std::size_t length = std::min<std::size_t>(3, rest.size()); length >= 1; --length) {
        if (const auto kana = kana_of(rest.substr(0, length), searching))
            return Match{*kana, length};
    }
    return std::nullopt;
}

// The kana Hepburn also writes as `key` besides the table's (zu づ, ji ぢ), as long in UTF-8.
std::optional<std::string_view> hepburn_alike(std::string_view key)
{
    if (key == "zu")
        return "づ";
    if (key == "ji")
        return "ぢ";
    return std::nullopt;
}

// A long vowel that Hepburn's macron writes for two spellings: ō for おお and
// おう, ē for ええ and えい (tokē 時計, ēga 映画). The searches' rule writes
// its second vowel as `mark` before converting, and spells the mark `kana`,
// standing for `other` as well.
struct TwoWayLongVowel
{
    char vowel;
    char mark;
    std::string_view kana;
    std::string_view other;
};

constexpr std::array<TwoWayLongVowel, 2> kTwoWayLongVowels = {{
    {'o', '^', "お", "う"},
    {'e', '~', "え", "い"},
}};

// The long vowel whose `field` (its vowel or its mark) is `letter`; none where none is.
const TwoWayLongVowel *two_way(char TwoWayLongVowel::*field, char letter)
{
    for (const TwoWayLongVowel &long_vowel : kTwoWayLongVowels) {
        if (long_vowel.*field == letter)
            return &long_vowel;
    }
    return nullptr;
}

bool is_vowel(char letter)
{
    return letter == 'a' || letter == 'e' || letter == 'i' || letter == 'o' || letter == 'u';
}

bool is_consonant(char letter)
{
    return letter >= 'a' && letter <= 'z' && !is_vowel(letter) && letter != 'y';
}

// The plain vowel of a letter written with a macron or a circumflex, either case.
std::optional<char> long_vowel(char32_t c)
{
    constexpr std::pair<std::u32string_view, char> letters[] = {
        {U"āĀâÂ", 'a'}, {U"īĪîÎ", 'i'}, {U"ūŪûÛ", 'u'}, {U"ēĒêÊ", 'e'}, {U"ōŌôÔ", 'o'},
    };
    for (const auto &[marked, vowel] : letters) {
        if (marked.find(c) != std::u32string_view::npos)
            return vowel;
    }
    return std::nullopt;
}

// A character of UTF-8 text and its length; a byte that starts no well-formed sequence is one
// character of its own, U+FFFD.
std::pair<char32_t, std::size_t> character_at(std::string_view text, std::size_t at)
{
    const Utf8Char c = decode_utf8(text.substr(at));
    if (c.length == 0)
        return {U'\uFFFD', 1};
    return {c.code_point, c.length};
}

// The query as lower-case ASCII letters and apostrophes, each long vowel
// written twice (the second o of ō and e of ē as their marks); none for any
// other character.
std::optional<std::string> plain_letters(std::string_view query)
{
    std::string letters;
    letters.reserve(query.size() + 4);
    for (std::size_t at = 0; at < query.size();) {
        const auto [c, length] = character_at(query, at);
        at += length;
        std::optional<char> vowel = long_vowel(c);
        // A vowel and a combining macron or circumflex, as some input methods send them.
        if (!vowel && (c == 0x304 || c == 0x302) && !letters.empty() && is_vowel(letters.back())) {
            vowel = letters.back();
            letters.pop_back();
        }
        if (vowel) {
            const TwoWayLongVowel *two_ways = two_way(&TwoWayLongVowel::vowel, *vowel);
            letters += *vowel;
            letters += two_ways ? two_ways->mark : *vowel;
        } else if (c >= 'a' && c <= 'z') {
            letters += static_cast<char>(c);
        } else if (c >= 'A' && c <= 'Z') {
            letters += static_cast<char>(c - 'A' + 'a');
        } else if (c == '\'' || c == U'’') {
            letters += '\'';
        } else {
            return std::nullopt;
        }
    }
    return letters;
}

// The vowel kana a hiragana's sound ends in (か あ, きょ お), or none (ん, っ, anything else).
std::optional<char32_t> vowel_of(char32_t kana)
{
    constexpr std::pair<std::u32string_view, char32_t> rows[] = {
        {U"あかさたなはまやらわがざだばぱぁゃゎゕ", U'あ'}, {U"いきしちにひみりぎじぢびぴぃゐ", U'い'},
        {U"うくすつぬふむゆるぐずづぶぷぅゅゔ", U'う'},     {U"えけせてねへめれげぜでべぺぇゑゖ", U'え'},
        {U"おこそとのほもよろをごぞどぼぽぉょ", U'お'},
    };
    for (const auto &[row, vowel] : rows) {
        if (row.find(kana) != std::u32string_view::npos)
            return vowel;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> romaji_to_hiragana(std::string_view romaji)
{
    if (romaji.empty())
        return std::nullopt;
    for (const char c : romaji) {
        if (c < 'a' || c > 'z')
            return std::nullopt;
    }
    std::string out;
    out.reserve(romaji.size() * 3);
    std::size_t k = 0;
    while (k < romaji.size()) {
        if (k + 1 < romaji.size() && romaji[k + 1] == romaji[k] && doubles_into_small_tsu(romaji[k])) {
            out += "っ";
            k += 1;
            continue;
        }
        const std::optional<Match> match = longest_key(romaji.substr(k));
        if (!match)
            return std::nullopt;
        out += match->kana;
        k += match->length;
    }
    return out;
}

bool SearchKana::matches_at(std::string_view text, std::size_t at) const
{
    // Where a final わ ends the text too, it may be the particle は (konnichiwa こんにちは).
    const std::size_t particle = final_wa && at + kana.size() == text.size()
                                     ? kana.size() - std::string_view("わ").size()
                                     : kana.size();
    auto next_either = either.begin();
    for (std::size_t i = 0; i < kana.size();) {
        if (next_either != either.end() && next_either->at == i) {
            const std::string_view other = next_either->other;
            const std::string_view written = text.substr(at + i, other.size());
            if (written != other && written != std::string_view(kana).substr(i, other.size()))
                return false;
            i += other.size();
            ++next_either;
        } else if (i == particle) {
            const std::string_view wa = text.substr(at + i);
            return wa == "わ" || wa == "は";
        } else if (text[at + i] != kana[i]) {
            return false;
        } else {
            ++i;
        }
    }
    return true;
}

bool SearchKana::spells(std::string_view hiragana) const
{
    return hiragana.size() == kana.size() && matches_at(hiragana, 0);
}

bool SearchKana::found_in(std::string_view reading_form) const
{
    // Every alternative is as long as what it stands for, and a whole UTF-8
    // character never matches inside another.
    for (std::size_t at = 0; at + kana.size() <= reading_form.size(); ++at) {
        if (matches_at(reading_form, at))
            return true;
    }
    return false;
}

std::optional<SearchKana> search_romaji_to_hiragana(std::string_view query)
{
    const std::optional<std::string> letters = plain_letters(query);
    if (!letters || letters->empty())
        return std::nullopt;
    const std::string_view romaji = *letters;
    const auto at = [&](std::size_t k) { return k < romaji.size() ? romaji[k] : '\0'; };
    SearchKana out;
    out.kana.reserve(romaji.size() * 3);
    for (std::size_t k = 0; k < romaji.size();) {
        const char letter = romaji[k];
        const char next = at(k + 1);
        if (const TwoWayLongVowel *two_ways = two_way(&TwoWayLongVowel::mark, letter)) {
            out.either.push_back({out.kana.size(), two_ways->other});
            out.kana += two_ways->kana;
            k += 1;
        } else if (letter == 'n' && next == '\'') {
            out.kana += "ん";
            k += 2;
        } else if (letter == 'n' && next == 'n' && (k + 2 == romaji.size() || is_consonant(at(k + 2)))) {
            // nn before a consonant or at the end; before a vowel or y it is ん and the な row.
            out.kana += "ん";
            k += 2;
        } else if (letter == 'm' && (next == 'b' || next == 'p' || next == 'm')) {
            out.kana += "ん";
            k += 1;
        } else if ((letter == 't' && romaji.substr(k + 1, 2) == "ch") ||
                   (next == letter && doubles_into_small_tsu(letter))) {
            out.kana += "っ";
            k += 1;
        } else if (const std::optional<Match> match = longest_key(romaji.substr(k), true)) {
            out.final_wa = k > 0 && k + match->length == romaji.size() && match->kana == "わ";
            if (const auto other = hepburn_alike(romaji.substr(k, match->length)))
                out.either.push_back({out.kana.size(), *other});
            out.kana += match->kana;
            k += match->length;
        } else {
            return std::nullopt;
        }
    }
    return out;
}

std::string search_reading_form(std::string_view reading)
{
    std::string out;
    out.reserve(reading.size());
    std::optional<char32_t> vowel; // of the kana just written
    for (std::size_t at = 0; at < reading.size();) {
        const auto [written, length] = character_at(reading, at);
        char32_t c = written;
        if (c >= U'ァ' && c <= U'ヶ')
            c -= U'ァ' - U'ぁ';
        else if (c == U'ー' && vowel)
            c = *vowel;
        if (c == written)
            out.append(reading.substr(at, length));
        else
            append_utf8(out, c);
        vowel = vowel_of(c);
        at += length;
    }
    return out;
}

} // namespace tanviro::corpus::text
