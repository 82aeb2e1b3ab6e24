/*
 * Converts the passive-learning card to and from JSON through one shared field table, and picks
 * the meaning to show for a language.
 */
#include "records/passive_card.h"

#include "models/gloss_lang.h"

namespace tanviro {

namespace {

// Used for both directions, so a key changed here changes what is read and what is written
// together. The return type is deduced, so this must stay above its callers.
auto passiveCardFields()
{
    using R = PassiveCardDTO;
    using wire::field;
    return std::tuple{field("id", &R::id),
                      field("expression", &R::expression),
                      field("reading", &R::reading),
                      field("han_viet", &R::hanViet),
                      field("meaning_vi", &R::meaningVi),
                      field("gloss_i18n", &R::glossI18n),
                      field("level", &R::level),
                      field("image_url", &R::imageUrl),
                      field("example_ja", &R::exampleJa),
                      field("example_vi", &R::exampleVi),
                      field("mnemonic_vi", &R::mnemonicVi)};
}

} // namespace

QString PassiveCardDTO::displayMeaning(const QString &lang) const
{
    // A card without a gloss map and a map without a match for the language both fall through to
    // meaningVi.
    if (glossI18n) {
        if (auto match = GlossLang::lookup(*glossI18n, lang))
            return *match;
    }
    return meaningVi;
}

PassiveCardDTO PassiveCardDTO::fromJson(const nlohmann::json &json)
{
    return wire::decodeObject<PassiveCardDTO>(json, {}, passiveCardFields());
}

nlohmann::ordered_json PassiveCardDTO::toJson() const
{
    return wire::encodeObject(*this, {}, passiveCardFields());
}

} // namespace tanviro
