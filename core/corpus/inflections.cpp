// Inflected forms of dictionary entries by their part-of-speech tags, for segmentation.
#include "corpus/segment.h"
#include "text/text.h"

#include <array>
#include <initializer_list>
#include <span>

namespace tanviro::corpus::segment {

namespace {

using Endings = std::span<const std::string_view>;

// Attached to a v1 word after its last る is stripped: 食べる leaves 食べ, which gives 食べます or 食べなかった.
// The る entry restores the dictionary form, and the empty ending yields the bare stem 食べ.
constexpr auto kIchidan = std::to_array<std::string_view>(
    {"る",       "ます",     "ました",     "ません", "ませんでした", "ない",   "なかった",
     "なく",     "ず",       "て",         "た",     "たら",         "たり",   "れば",
     "ろ",       "よ",       "られる",     "られた", "させる",       "させた", "たい",
     "たく",     "たかった", "よう",       "ながら", "ています",     "ている", "てる",
     "なければ", "なくて",   "なかったら", "ないで", "なくては",     "ぬ",     "てください",
     "てから",   "ても",     "ておく",     "てくる", "ていく",       ""});

constexpr auto kAdjectiveI =
    std::to_array<std::string_view>({"い", "く", "くて", "くない", "くなかった", "かった", "ければ", "さ",
                                     "み", "すぎる", "そう", "かったら", "くなければ", "くても"});

constexpr auto kSuru = std::to_array<std::string_view>({"する", "します", "した", "しました", "して",
                                                        "しない", "しなかった", "しません", "しよう",
                                                        "すれば", "できる", "できます", "されて", "される"});

constexpr auto kAdjectiveNa =
    std::to_array<std::string_view>({"な", "に", "だ", "です", "でした", "だった", "ではない", "じゃない"});

struct GodanRow
{
    char32_t final;
    std::string_view a, i, e, o, te, ta;
};

// Keyed by the last kana of the dictionary form. Each row holds what replaces that kana before an
// ending, so 読む takes ま in 読まない, み in 読みます and んで in 読んで. The finals are all different, so row
// order does not affect the lookup.
constexpr std::array<GodanRow, 9> kGodan = {{
    {U'う', "わ", "い", "え", "お", "って", "った"},
    {U'く', "か", "き", "け", "こ", "いて", "いた"},
    {U'ぐ', "が", "ぎ", "げ", "ご", "いで", "いだ"},
    {U'す', "さ", "し", "せ", "そ", "して", "した"},
    {U'つ', "た", "ち", "て", "と", "って", "った"},
    {U'ぬ', "な", "に", "ね", "の", "んで", "んだ"},
    {U'ぶ', "ば", "び", "べ", "ぼ", "んで", "んだ"},
    {U'む', "ま", "み", "め", "も", "んで", "んだ"},
    {U'る', "ら", "り", "れ", "ろ", "って", "った"},
}};

// For words whose stem stays the same in every form: the kana argument is left empty, and the
// ending carries the whole change.
void add(InflectionSink &sink, std::string_view surface_stem, std::string_view reading_stem, Endings endings)
{
    for (const std::string_view ending : endings)
        sink.add(surface_stem, reading_stem, {}, ending);
}

// Tags must match exactly, so a variant such as v1-s has to be listed beside v1.
bool has_tag(const std::vector<std::string> &pos, std::initializer_list<std::string_view> tags)
{
    for (const std::string &tag : pos) {
        for (const std::string_view wanted : tags) {
            if (tag == wanted)
                return true;
        }
    }
    return false;
}

const GodanRow *godan_row(std::string_view surface)
{
    for (const GodanRow &row : kGodan) {
        if (surface.ends_with(tanviro::utf8_of(row.final)))
            return &row;
    }
    return nullptr;
}

// Replaces the last kana by the row's kana and adds endings to it. For 書く the stem is 書, so か plus
// ない gives 書かない and け plus ば gives 書けば. A word whose last kana has no row, or for which strip_last
// gives no stems, adds nothing.
void add_godan(InflectionSink &sink, std::string_view surface, std::string_view reading, std::string_view tag)
{
    const GodanRow *row = godan_row(surface);
    if (row == nullptr)
        return;
    const auto stems = strip_last(surface, reading, row->final);
    if (!stems)
        return;
    // Local copies, because some tags depart from their row: v5k-s turns 行く into 行って instead of
    // 行いて, v5u-s turns 問う into 問うて, and v5aru turns くださる into ください instead of くださり.
    std::string_view i = row->i, te = row->te, ta = row->ta;
    if (tag == "v5k-s") {
        te = "って";
        ta = "った";
    } else if (tag == "v5u-s") {
        te = "うて";
        ta = "うた";
    } else if (tag == "v5aru") {
        i = "い";
    }
    const auto with = [&](std::string_view kana, std::string_view ending) {
        sink.add(stems->word, stems->reading, kana, ending);
    };
    for (const std::string_view ending : {"ます", "ました", "ません", "ませんでした", "たい", "たく",
                                          "たかった", "ながら", "やすい", "にくい", ""})
        with(i, ending);
    for (const std::string_view ending :
         {"ない", "なかった", "なく", "ず", "なければ", "なくて", "なかったら", "ないで", "なくては", "ぬ",
          "れる", "れた", "せる", "せた"})
        with(row->a, ending);
    // The same kana serves the conditional (書けば), the potential (書ける, 書けます) and, with the empty
    // ending, the imperative (書け).
    for (const std::string_view ending : {"ば", "る", "ます", ""})
        with(row->e, ending);
    with(row->o, "う");
    for (const std::string_view ending :
         {"", "いる", "います", "ください", "から", "も", "おく", "くる", "いく"})
        with(te, ending);
    for (const std::string_view ending : {"", "ら", "り"})
        with(ta, ending);
}

} // namespace

// Splits at semicolons, trims each piece and drops empty ones, so "a; ;b" gives a and b. Order and
// duplicates are kept, and an empty expression gives an empty list.
std::vector<std::string> alternatives(std::string_view expression)
{
    std::vector<std::string> pieces;
    while (true) {
        const auto split = expression.find(';');
        const std::string_view piece = tanviro::trim_white_space(expression.substr(0, split));
        if (!piece.empty())
            pieces.emplace_back(piece);
        if (split == std::string_view::npos)
            return pieces;
        // A trailing semicolon leaves an empty view here. The next pass then finds no separator
        // and returns.
        expression.remove_prefix(split + 1);
    }
}

namespace {

// Collects the forms as whole texts.
class Collected final : public InflectionSink
{
public:
    // The same kana and ending go onto both stems, which keeps surface and reading in step. The
    // parts are copied into owned strings, so the results do not depend on the views passed in.
    void add(std::string_view surface_stem, std::string_view reading_stem, std::string_view kana,
             std::string_view ending) override
    {
        std::string surface;
        surface.reserve(surface_stem.size() + kana.size() + ending.size());
        surface.append(surface_stem).append(kana).append(ending);
        std::string reading;
        reading.reserve(reading_stem.size() + kana.size() + ending.size());
        reading.append(reading_stem).append(kana).append(ending);
        out.emplace_back(std::move(surface), std::move(reading));
    }

    std::vector<Inflection> out;
};

} // namespace

// The tag groups are tested independently, so a word with tags from several groups gets the forms
// of each, without removal of duplicates. A word with no tag handled here adds nothing, not even
// its dictionary form.
void for_each_inflection_of(std::string_view surface, std::string_view reading,
                            const std::vector<std::string> &pos, InflectionSink &sink)
{
    if (has_tag(pos, {"v1", "v1-s"})) {
        if (const auto stems = strip_last(surface, reading, U'る'))
            add(sink, stems->word, stems->reading, kIchidan);
    }
    // Only the first tag starting with v5 is used. The full tag is passed on because add_godan
    // picks its exceptions by it.
    for (const std::string &tag : pos) {
        if (tag.starts_with("v5")) {
            add_godan(sink, surface, reading, tag);
            break;
        }
    }
    if (has_tag(pos, {"adj-i"})) {
        if (const auto stems = strip_last(surface, reading, U'い'))
            add(sink, stems->word, stems->reading, kAdjectiveI);
    }
    // Handles both verbs written with する and bare nouns: 勉強する is cut to 勉強, while 勉強 is used as it
    // is, and both give 勉強しました. If only one of surface and reading ends in する, the two cannot be
    // cut alike and nothing is added.
    if (has_tag(pos, {"vs", "vs-s", "vs-i"})) {
        const bool surface_suru = surface.ends_with("する");
        const bool reading_suru = reading.ends_with("する");
        if (surface_suru && reading_suru) {
            // する is two kana of three bytes each in UTF-8, hence 6. The word する alone leaves an
            // empty stem and is skipped, since its forms would be bare endings.
            const std::string_view surface_stem = surface.substr(0, surface.size() - 6);
            const std::string_view reading_stem = reading.substr(0, reading.size() - 6);
            if (!surface_stem.empty() && !reading_stem.empty())
                add(sink, surface_stem, reading_stem, kSuru);
        } else if (!surface_suru && !reading_suru) {
            add(sink, surface, reading, kSuru);
        }
    }
    if (has_tag(pos, {"adj-na"}))
        add(sink, surface, reading, kAdjectiveNa);
}

std::vector<Inflection> inflections_of(std::string_view surface, std::string_view reading,
                                       const std::vector<std::string> &pos)
{
    Collected collected;
    for_each_inflection_of(surface, reading, pos, collected);
    // The explicit move is needed because a member of a local object is not moved automatically on
    // return.
    return std::move(collected.out);
}

std::vector<Inflection> inflections(const types::Vocab &entry)
{
    const std::string_view reading =
        entry.reading.empty() ? std::string_view(entry.expression) : entry.reading;
    Collected collected;
    // Every alternative spelling is paired with the same reading, and all forms land in one list
    // in the order of the spellings.
    for (const std::string &alternative : alternatives(entry.expression))
        for_each_inflection_of(alternative, reading, entry.pos, collected);
    return std::move(collected.out);
}

} // namespace tanviro::corpus::segment
