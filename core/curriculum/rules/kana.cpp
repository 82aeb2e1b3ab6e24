/*
 * Works on code points, not bytes: text is decoded and katakana folded to hiragana before a
 * comparison or join, so both scripts give the same answers. Voicing is done by arithmetic on the
 * Unicode kana order, which is why the tables hold only kana whose voiced form directly follows.
 */
#include "curriculum/rules/kana.h"

#include "text/text.h"

namespace tanviro::curriculum::rules::kana {

namespace {

std::u32string hiragana_points(std::string_view text)
{
    auto cps = code_points(text);
    for (auto &cp : cps) {
        // The two blocks run in parallel 0x60 apart: カ U+30AB becomes か U+304B. The long mark ー
        // U+30FC lies above the range and stays.
        if (cp >= 0x30A1 && cp <= 0x30F6) {
            cp -= 0x60;
        }
    }
    return cps;
}

bool has_voiced_form(char32_t cp)
{
    static constexpr std::u32string_view voiceable = U"かきくけこさしすせそたちつてとはひふへほ";
    return voiceable.find(cp) != std::u32string_view::npos;
}

bool is_h_row(char32_t cp)
{
    // These five stand in threes, as は, ば, ぱ, so +1 voices and +2 half-voices.
    return std::u32string_view(U"はひふへほ").find(cp) != std::u32string_view::npos;
}

} // namespace

std::string to_hiragana(std::string_view text)
{
    return to_utf8(hiragana_points(text));
}

bool ends_eru_iru(std::string_view reading)
{
    const auto cps = hiragana_points(reading);
    if (cps.size() < 2 || cps.back() != U'る') {
        return false;
    }
    // Only the kana before る counts: はしる passes through し, わかる fails on か.
    static constexpr std::u32string_view rows = U"えけせてねへめれげぜでべぺゑいきしちにひみりぎじぢびぴゐ";
    return rows.find(cps[cps.size() - 2]) != std::u32string_view::npos;
}

std::vector<std::string> compound_variants(std::string_view head_text, std::string_view tail_text)
{
    const auto head = hiragana_points(head_text);
    const auto tail = hiragana_points(tail_text);
    const std::u32string rest = tail.empty() ? std::u32string() : tail.substr(1);
    std::vector<std::string> out;
    out.push_back(to_utf8(head + tail));
    if (!tail.empty() && has_voiced_form(tail[0])) {
        out.push_back(to_utf8(head + char32_t(tail[0] + 1) + rest));
    }
    if (head.empty()) {
        return out;
    }
    // いち + はい adds いっはい and いっぱい after the plain and voiced joins. さん keeps its ん and adds only
    // the half-voiced form.
    const char32_t last = head.back();
    if (last == U'き' || last == U'く' || last == U'ち' || last == U'つ') {
        const std::u32string stem = head.substr(0, head.size() - 1) + U'っ';
        out.push_back(to_utf8(stem + tail));
        if (!tail.empty() && is_h_row(tail[0])) {
            out.push_back(to_utf8(stem + char32_t(tail[0] + 2) + rest));
        }
    } else if (last == U'ん' && !tail.empty() && is_h_row(tail[0])) {
        out.push_back(to_utf8(head + char32_t(tail[0] + 2) + rest));
    }
    return out;
}

} // namespace tanviro::curriculum::rules::kana
