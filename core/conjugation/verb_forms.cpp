/*
 * Builds a verb's forms by cutting the dictionary ending off the written word and its reading and
 * appending the same suffix to each stem. Ichidan, suru and the affirmative ある forms use constant
 * tables, while godan assembles a table per call from the row of its final kana. Kuru has its own
 * loop because its kana stem changes from form to form while 来 does not. The order of the rows is
 * the order of the forms returned. Ichidan, godan and ある yield nothing unless both texts share the
 * expected ending; suru and kuru return forms for whatever text they get.
 */
#include "conjugation/verb_forms.h"

#include <array>
#include <string>

namespace tanviro::conjugate {
namespace {

// Appended to the word without its る: 食べ and られる give 食べられる, which serves as both potential and
// passive.
constexpr std::array<FormSuffix, 15> ICHIDAN_SUFFIXES = {{
    {"masu", "ます"},
    {"masen", "ません"},
    {"mashita", "ました"},
    {"masendeshita", "ませんでした"},
    {"te", "て"},
    {"ta", "た"},
    {"tara", "たら"},
    {"nai", "ない"},
    {"nakatta", "なかった"},
    {"potential", "られる"},
    {"volitional", "よう"},
    {"passive", "られる"},
    {"causative", "させる"},
    {"ba", "れば"},
    {"imperative", "ろ"},
}};

// The stem has lost the whole of する, so each suffix carries its own し, す, さ or でき. For する itself
// the stem is empty and the suffix is the complete form.
constexpr std::array<FormSuffix, 15> SURU_SUFFIXES = {{
    {"masu", "します"},
    {"masen", "しません"},
    {"mashita", "しました"},
    {"masendeshita", "しませんでした"},
    {"te", "して"},
    {"ta", "した"},
    {"tara", "したら"},
    {"nai", "しない"},
    {"nakatta", "しなかった"},
    {"potential", "できる"},
    {"volitional", "しよう"},
    {"passive", "される"},
    {"causative", "させる"},
    {"ba", "すれば"},
    {"imperative", "しろ"},
}};

// A table with one row's suffix replaced.
template <std::size_t N>
constexpr std::array<FormSuffix, N> with_suffix(std::array<FormSuffix, N> table, std::string_view name,
                                                std::string_view suffix)
{
    // The table was passed by value, so the constant it came from stays as it was. A name that
    // matches no row leaves the copy unchanged, so it must be spelled as in the table.
    for (FormSuffix &row : table) {
        if (row.name == name)
            row.suffix = suffix;
    }
    return table;
}

// A one-kanji stem + する (愛する, 訳する) forms its potential on the older す verb: 愛せる.
constexpr auto ONE_KANJI_SURU_SUFFIXES = with_suffix(SURU_SUFFIXES, "potential", "せる");

// くれる: the imperative is the bare stem, くれ.
constexpr auto KURERU_SUFFIXES = with_suffix(ICHIDAN_SUFFIXES, "imperative", "");

// The forms of ある before its two whole-word negatives.
constexpr std::array<FormSuffix, 7> ARU_SUFFIXES = {{
    {"masu", "ります"},
    {"masen", "りません"},
    {"mashita", "りました"},
    {"masendeshita", "りませんでした"},
    {"te", "って"},
    {"ta", "った"},
    {"tara", "ったら"},
}};
// Kept apart from the first seven because conjugate_aru places the whole word なかった between the two
// groups.
constexpr std::array<FormSuffix, 2> ARU_LATE_SUFFIXES = {{
    {"ba", "れば"},
    {"volitional", "ろう"},
}};

// The suffix is shared by both texts; what stands before it depends on whether the word is written
// with 来.
struct KuruForm
{
    std::string_view name;
    // Used in each reading, and in the written form only when that is in kana.
    std::string_view kana_stem;
    std::string_view suffix;
};

// 来 hides the change of stem: 来ます, 来ない and 来れば are read きます, こない and くれば.
constexpr std::array<KuruForm, 15> KURU_FORMS = {{
    {"masu", "き", "ます"},
    {"masen", "き", "ません"},
    {"mashita", "き", "ました"},
    {"masendeshita", "き", "ませんでした"},
    {"te", "き", "て"},
    {"ta", "き", "た"},
    {"tara", "き", "たら"},
    {"nai", "こ", "ない"},
    {"nakatta", "こ", "なかった"},
    {"potential", "こ", "られる"},
    {"volitional", "こ", "よう"},
    {"passive", "こ", "られる"},
    {"causative", "こ", "させる"},
    {"ba", "く", "れば"},
    {"imperative", "こ", "い"},
}};

// The kana of one godan row, by the final kana of the dictionary form.
struct GodanRow
{
    // The same kana as final_utf8, as a scalar value for strip_last. If the two differed, a word
    // could match the row and then fail to be stripped.
    char32_t final_kana;
    std::string_view final_utf8;
    // The first four are the kana placed between stem and ending, as in 書か, 書き, 書け and 書こ. te and
    // ta are complete endings, because the final kana contracts there: 書いて, 読んで.
    std::string_view a, i, e, o, te, ta;
};

// The final kana are all different characters, so at most one row matches a word and the order of
// rows does not matter. The う row has わ in its first column: 会う gives 会わない.
constexpr std::array<GodanRow, 9> GODAN_ROWS = {{
    {U'う', "う", "わ", "い", "え", "お", "って", "った"},
    {U'く', "く", "か", "き", "け", "こ", "いて", "いた"},
    {U'ぐ', "ぐ", "が", "ぎ", "げ", "ご", "いで", "いだ"},
    {U'す', "す", "さ", "し", "せ", "そ", "して", "した"},
    {U'つ', "つ", "た", "ち", "て", "と", "って", "った"},
    {U'ぬ', "ぬ", "な", "に", "ね", "の", "んで", "んだ"},
    {U'ぶ', "ぶ", "ば", "び", "べ", "ぼ", "んで", "んだ"},
    {U'む', "む", "ま", "み", "め", "も", "んで", "んだ"},
    {U'る', "る", "ら", "り", "れ", "ろ", "って", "った"},
}};

// With both stems empty the suffix becomes the whole word, which is how the negatives of ある are
// made.
ConjugatedForm make_form(std::string_view name, std::string_view expression_stem,
                         std::string_view reading_stem, std::string_view suffix)
{
    std::string expression;
    expression.reserve(expression_stem.size() + suffix.size());
    expression.append(expression_stem).append(suffix);
    std::string reading;
    reading.reserve(reading_stem.size() + suffix.size());
    reading.append(reading_stem).append(suffix);
    return ConjugatedForm{std::string(name), std::move(expression), std::move(reading)};
}

// Text without the suffix comes back whole, and text equal to the suffix comes back empty. The
// result is a view into the argument.
std::string_view without_suffix(std::string_view text, std::string_view suffix)
{
    return text.ends_with(suffix) ? text.substr(0, text.size() - suffix.size()) : text;
}

} // namespace

// Each form copies its text, so the stems and the table need to live only until this returns.
// conjugate_godan relies on that, as its table refers to local strings.
std::vector<ConjugatedForm> push_forms(std::string_view expression_stem, std::string_view reading_stem,
                                       std::span<const FormSuffix> table)
{
    std::vector<ConjugatedForm> forms;
    forms.reserve(table.size());
    for (const FormSuffix &row : table)
        forms.push_back(make_form(row.name, expression_stem, reading_stem, row.suffix));
    return forms;
}

std::optional<std::vector<ConjugatedForm>> conjugate_ichidan(std::string_view expression,
                                                             std::string_view reading)
{
    return conjugate_ichidan(expression, reading, IchidanKind::regular);
}

std::optional<std::vector<ConjugatedForm>> conjugate_ichidan(std::string_view expression,
                                                             std::string_view reading, IchidanKind kind)
{
    const auto stems = segment::strip_last(expression, reading, U'る');
    if (!stems)
        return std::nullopt;
    // Both tables have the same type, so the condition can choose between them and the chosen one
    // converts to a span.
    return push_forms(stems->word, stems->reading,
                      kind == IchidanKind::kureru ? KURERU_SUFFIXES : ICHIDAN_SUFFIXES);
}

std::vector<ConjugatedForm> conjugate_aru(std::string_view expression, std::string_view reading)
{
    const auto stems = segment::strip_last(expression, reading, U'る');
    if (!stems)
        return {};
    std::vector<ConjugatedForm> forms = push_forms(stems->word, stems->reading, ARU_SUFFIXES);
    // The empty stems drop the word altogether, so 有る also gives なかった in both texts.
    forms.push_back(make_form("nakatta", "", "", "なかった"));
    for (const FormSuffix &row : ARU_LATE_SUFFIXES)
        forms.push_back(make_form(row.name, stems->word, stems->reading, row.suffix));
    forms.push_back(make_form("nai", "", "", "ない"));
    return forms;
}

std::optional<std::vector<ConjugatedForm>> conjugate_godan(std::string_view expression,
                                                           std::string_view reading, std::string_view tag)
{
    // The written word alone chooses the row; strip_last then requires the reading to end in the
    // same kana. 書く read かく picks the く row and leaves 書 and か.
    const GodanRow *row = nullptr;
    for (const GodanRow &candidate : GODAN_ROWS) {
        if (expression.ends_with(candidate.final_utf8)) {
            row = &candidate;
            break;
        }
    }
    if (row == nullptr)
        return std::nullopt;
    const auto stems = segment::strip_last(expression, reading, row->final_kana);
    if (!stems)
        return std::nullopt;

    // These four start as the regular kana of the row and are the only ones a tag can change. i
    // feeds all four polite forms. The imperative is held apart from row->e so that "v5aru" can
    // change it and leave the potential and ba forms alone: いらっしゃい, but いらっしゃれば.
    std::string_view i = row->i;
    std::string_view te = row->te;
    std::string_view ta = row->ta;
    std::string_view imperative = row->e;
    // The tag is not checked against the row. conjugate_verb also passes "v5k-s" for words it
    // recognises as 行く by their ending.
    if (tag == "v5k-s") {
        te = "って";
        ta = "った";
    } else if (tag == "v5u-s") {
        te = "うて";
        ta = "うた";
    } else if (tag == "v5aru") {
        // The honorific verbs (いらっしゃる, くださる, なさる): いらっしゃいます, いらっしゃい.
        i = "い";
        imperative = "い";
    }

    // FormSuffix holds views, so the joined suffixes need named strings that live until push_forms
    // has copied them. Temporaries written straight into the table would be gone before the call.
    // tara is built after the tag exceptions, so it follows a changed ta.
    const std::string tara = std::string(ta) + "ら";
    const std::string masu = std::string(i) + "ます";
    const std::string masen = std::string(i) + "ません";
    const std::string mashita = std::string(i) + "ました";
    const std::string masendeshita = std::string(i) + "ませんでした";
    const std::string nai = std::string(row->a) + "ない";
    const std::string nakatta = std::string(row->a) + "なかった";
    const std::string potential = std::string(row->e) + "る";
    const std::string volitional = std::string(row->o) + "う";
    const std::string passive = std::string(row->a) + "れる";
    const std::string causative = std::string(row->a) + "せる";
    const std::string ba = std::string(row->e) + "ば";

    const std::array<FormSuffix, 15> table = {{
        {"masu", masu},
        {"masen", masen},
        {"mashita", mashita},
        {"masendeshita", masendeshita},
        {"te", te},
        {"ta", ta},
        {"tara", tara},
        {"nai", nai},
        {"nakatta", nakatta},
        {"potential", potential},
        {"volitional", volitional},
        {"passive", passive},
        {"causative", causative},
        {"ba", ba},
        {"imperative", imperative},
    }};
    return push_forms(stems->word, stems->reading, table);
}

std::vector<ConjugatedForm> conjugate_suru(std::string_view expression, std::string_view reading,
                                           SuruKind kind)
{
    // Each text is cut independently, so either may come with or without する. The kind affects just
    // the potential: 愛する gives 愛せる, 勉強する gives 勉強できる.
    return push_forms(without_suffix(expression, "する"), without_suffix(reading, "する"),
                      kind == SuruKind::one_kanji_stem ? ONE_KANJI_SURU_SUFFIXES : SURU_SUFFIXES);
}

std::vector<ConjugatedForm> conjugate_kuru(std::string_view expression, std::string_view reading)
{
    // A compound (持って来る, やってくる) keeps everything before its final 来る or くる in every form.
    // A word ending in neither is written with 来 when it begins with 来, else in kana.
    std::string_view expression_prefix;
    // This first value stands only when neither ending below matches; a matching ending sets it
    // again.
    bool written_with_kanji = expression.starts_with("来");
    if (expression.ends_with("来る")) {
        expression_prefix = without_suffix(expression, "来る");
        written_with_kanji = true;
    } else if (expression.ends_with("くる")) {
        expression_prefix = without_suffix(expression, "くる");
        written_with_kanji = false;
    }
    // The second test serves a blank reading that was replaced by the expression: 来る then still
    // gets kana readings such as きます. A reading with neither ending contributes no prefix.
    std::string_view reading_prefix;
    if (reading.ends_with("くる"))
        reading_prefix = without_suffix(reading, "くる");
    else if (reading.ends_with("来る"))
        reading_prefix = without_suffix(reading, "来る");

    std::vector<ConjugatedForm> forms;
    forms.reserve(KURU_FORMS.size());
    // For 持って来る read もってくる, the nai row joins 持って, 来 and ない for the written form and もって, こ and ない
    // for the reading.
    for (const KuruForm &row : KURU_FORMS) {
        std::string written(expression_prefix);
        written.append(written_with_kanji ? std::string_view("来") : row.kana_stem).append(row.suffix);
        std::string kana(reading_prefix);
        kana.append(row.kana_stem).append(row.suffix);
        forms.push_back(ConjugatedForm{std::string(row.name), std::move(written), std::move(kana)});
    }
    return forms;
}

} // namespace tanviro::conjugate
