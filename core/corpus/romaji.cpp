// Romaji to hiragana by longest match over a fixed table.
#include "corpus/romaji.h"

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

std::optional<std::string_view> kana_of(std::string_view key)
{
    for (const auto &[romaji, kana] : kTable) {
        if (romaji == key)
            return kana;
    }
    return std::nullopt;
}

bool doubles_into_small_tsu(char letter)
{
    return letter != 'a' && letter != 'e' && letter != 'i' && letter != 'o' && letter != 'u' && letter != 'n';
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
        bool matched = false;
        for (std::size_t length = 3; length >= 1 && !matched; --length) {
            if (k + length > romaji.size())
                continue;
            if (const auto kana = kana_of(romaji.substr(k, length))) {
                out += *kana;
                k += length;
                matched = true;
            }
        }
        if (!matched)
            return std::nullopt;
    }
    return out;
}

} // namespace tanviro::corpus::text
