#include "conjugation/conjugation.h"

#include "conjugation/verb_forms.h"

#include <algorithm>
#include <array>

namespace tanviro {
namespace {

// Unicode White_Space characters in UTF-8, longest first where one is a prefix of another.
constexpr std::array<std::string_view, 25> WHITE_SPACE = {
    "\u3000", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006", "\u2007",
    "\u2008", "\u2009", "\u200A", "\u2028", "\u2029", "\u202F", "\u205F", "\u1680", "\u0085",
    "\u00A0", "\t",     "\n",     "\v",     "\f",     "\r",     " ",
};

std::string_view trim(std::string_view text)
{
    bool changed = true;
    while (changed && !text.empty()) {
        changed = false;
        for (std::string_view space : WHITE_SPACE) {
            if (text.starts_with(space)) {
                text.remove_prefix(space.size());
                changed = true;
                break;
            }
        }
    }
    changed = true;
    while (changed && !text.empty()) {
        changed = false;
        for (std::string_view space : WHITE_SPACE) {
            if (text.ends_with(space)) {
                text.remove_suffix(space.size());
                changed = true;
                break;
            }
        }
    }
    return text;
}

bool any_tag(std::span<const std::string> tags, auto predicate)
{
    return std::ranges::any_of(tags, predicate);
}

bool is_ichidan_tag(std::string_view tag)
{
    return tag == "v1" || tag == "v1-s";
}
bool is_godan_tag(std::string_view tag)
{
    return tag.starts_with("v5");
}

} // namespace

std::string_view verb_class_name(VerbClass group)
{
    switch (group) {
    case VerbClass::ichidan:
        return "ichidan";
    case VerbClass::godan:
        return "godan";
    case VerbClass::suru:
        return "suru";
    case VerbClass::kuru:
        return "kuru";
    case VerbClass::aru:
        return "aru";
    case VerbClass::iku:
        return "iku";
    }
    return "godan";
}

namespace conjugate {

std::optional<ConjugationResult> conjugate_verb(std::string_view expression, std::string_view reading,
                                                std::span<const std::string> tags)
{
    expression = trim(expression);
    reading = trim(reading);
    if (reading.empty())
        reading = expression;

    if (any_tag(tags, [](const std::string &t) { return t == "vk"; }) || expression == "来る" ||
        expression == "くる")
        return ConjugationResult{VerbClass::kuru, conjugate_kuru(expression, reading)};

    // "vs-c" marks the older す verb (愛す, 訳す): it conjugates on its godan tag, not as a suru verb.
    if (any_tag(tags, [](const std::string &t) { return t.starts_with("vs") && t != "vs-c"; })) {
        const SuruKind kind = any_tag(tags, [](const std::string &t) { return t == "vs-s"; })
                                  ? SuruKind::one_kanji_stem
                                  : SuruKind::regular;
        return ConjugationResult{VerbClass::suru, conjugate_suru(expression, reading, kind)};
    }

    // A word that ends in する is a suru verb unless a tag says it is godan or ichidan: 擦る read
    // こする is a godan verb of the る row.
    const bool tagged_ichidan = any_tag(tags, [](const std::string &t) { return is_ichidan_tag(t); });
    const bool tagged_godan = any_tag(tags, [](const std::string &t) { return is_godan_tag(t); });
    if (!tagged_ichidan && !tagged_godan && (expression.ends_with("する") || reading.ends_with("する")))
        return ConjugationResult{VerbClass::suru, conjugate_suru(expression, reading, SuruKind::regular)};

    if (expression == "ある" || expression == "有る" || reading == "ある")
        return ConjugationResult{VerbClass::aru, conjugate_aru(expression, reading)};

    if (tagged_ichidan) {
        const IchidanKind kind = any_tag(tags, [](const std::string &t) { return t == "v1-s"; })
                                     ? IchidanKind::kureru
                                     : IchidanKind::regular;
        auto forms = conjugate_ichidan(expression, reading, kind);
        if (!forms)
            return std::nullopt;
        return ConjugationResult{VerbClass::ichidan, std::move(*forms)};
    }

    const auto godan_tag = std::ranges::find_if(tags, [](const std::string &t) { return is_godan_tag(t); });
    if (godan_tag == tags.end())
        return std::nullopt;
    // 行く and the expressions built on it (出て行く, 連れて行く) always take 行って and 行った, however the
    // tag is spelled.
    const bool iku = *godan_tag == "v5k-s" || expression.ends_with("行く") || reading.ends_with("いく");
    auto forms = conjugate_godan(expression, reading, iku ? std::string_view("v5k-s") : *godan_tag);
    if (!forms)
        return std::nullopt;
    return ConjugationResult{iku ? VerbClass::iku : VerbClass::godan, std::move(*forms)};
}

} // namespace conjugate
} // namespace tanviro
