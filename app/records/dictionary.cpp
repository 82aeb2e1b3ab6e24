/*
 * Converts the dictionary records to and from JSON and picks the meaning to show for a language.
 * Each record has one table pairing JSON keys with members, and its fromJson and toJson both use
 * that table, so reading and writing agree on the keys. The meaning functions try the translated
 * glosses first and then fall back to the record's own Vietnamese and English texts. A kanji's
 * component breakdown stays plain text during decoding and is parsed only when asked for.
 */
#include "records/dictionary.h"

#include "models/gloss_lang.h"

namespace tanviro {

namespace {

// A member added to VocabDTO needs an entry here too; without one it is neither read nor written,
// yet operator== still compares it, so a round trip would no longer give an equal record.
auto vocabFields()
{
    using R = VocabDTO;
    using wire::field;
    return std::tuple{field("id", &R::id),
                      field("expression", &R::expression),
                      field("reading", &R::reading),
                      field("han_viet", &R::hanViet),
                      field("gloss_vi", &R::glossVi),
                      field("gloss_en", &R::glossEn),
                      field("gloss_i18n", &R::glossI18n),
                      field("levels", &R::levels),
                      field("image_urls", &R::imageUrls),
                      field("pos", &R::pos),
                      field("mnemonic_vi", &R::mnemonicVi),
                      field("ex_ja", &R::exampleJa),
                      field("ex_vi", &R::exampleVi)};
}

auto relatedWordFields()
{
    using R = RelatedWordDTO;
    using wire::field;
    return std::tuple{field("expression", &R::expression), field("reading", &R::reading),
                      field("han_viet", &R::hanViet), field("meaning", &R::meaning),
                      field("level", &R::level)};
}

// The JSON key "char" is a C++ keyword and cannot name a member, hence ch.
auto radicalPieceFields()
{
    using R = KanjiDTO::RadicalPiece;
    using wire::field;
    return std::tuple{field("char", &R::ch),
                      field("radical_id", &R::radicalId),
                      field("han_viet", &R::hanViet),
                      field("ja_name", &R::jaName),
                      field("position", &R::position),
                      field("meaning_vi", &R::meaningVi),
                      field("is_standard_radical", &R::isStandard)};
}

// The reading, meaning and radical lists go through listOrEmpty, unlike the lists of VocabDTO,
// which use plain field. The breakdown is taken as a string here, so malformed JSON inside it does
// not make the whole kanji fail to decode.
auto kanjiFields()
{
    using R = KanjiDTO;
    using wire::field;
    using wire::listOrEmpty;
    return std::tuple{field("ch", &R::ch),
                      field("level", &R::level),
                      field("strokes", &R::strokes),
                      listOrEmpty("on_readings", &R::onReadings),
                      listOrEmpty("kun_readings", &R::kunReadings),
                      listOrEmpty("han_viet", &R::hanViet),
                      listOrEmpty("meanings_vi", &R::meaningsVi),
                      listOrEmpty("meanings_en", &R::meaningsEn),
                      field("gloss_i18n", &R::glossI18n),
                      field("mnemonic_vi", &R::mnemonicVi),
                      field("image_url", &R::imageUrl),
                      listOrEmpty("radicals", &R::radicals),
                      field("structure_formula", &R::structureFormula),
                      field("radical_breakdown_json", &R::radicalBreakdownJson),
                      field("related_words", &R::relatedWords)};
}

auto grammarFields()
{
    using R = GrammarDTO;
    using wire::field;
    return std::tuple{field("id", &R::id),
                      field("level", &R::level),
                      field("pattern", &R::pattern),
                      field("explanation_vi", &R::explanationVi),
                      field("meaning_en", &R::meaningEn),
                      field("image_url", &R::imageUrl),
                      field("gloss_i18n", &R::glossI18n)};
}

// Language codes are compared with these exactly, so "EN" does not count as "en" in the
// comparisons below.
const QString vi = QStringLiteral("vi");
const QString en = QStringLiteral("en");

} // namespace

// ---- VocabDTO ---------------------------------------------------------------

GlossMap VocabDTO::fullGlossMap() const
{
    // Works on a copy, so completing the map leaves the record's own glossI18n unchanged.
    GlossMap map = glossI18n.value_or(GlossMap{});
    // Only the first gloss is considered: with glossVi ["", "trước"] no "vi" entry is added.
    // Testing for the key and not its text is what keeps an existing empty entry.
    if (!map.contains(vi) && !glossVi.isEmpty() && !glossVi.first().isEmpty())
        map.insert(vi, glossVi.first());
    if (!map.contains(en) && !glossEn.isEmpty() && !glossEn.first().isEmpty())
        map.insert(en, glossEn.first());
    return map;
}

QString VocabDTO::displayMeaning(const QString &lang) const
{
    return GlossLang::meaning(fullGlossMap(), lang).value_or(QString());
}

VocabDTO VocabDTO::fromJson(const nlohmann::json &json)
{
    return wire::decodeObject<VocabDTO>(json, {}, vocabFields());
}

nlohmann::ordered_json VocabDTO::toJson() const
{
    return wire::encodeObject(*this, {}, vocabFields());
}

// ---- RelatedWordDTO ---------------------------------------------------------

RelatedWordDTO RelatedWordDTO::fromJson(const nlohmann::json &json)
{
    return wire::decodeObject<RelatedWordDTO>(json, {}, relatedWordFields());
}

nlohmann::ordered_json RelatedWordDTO::toJson() const
{
    return wire::encodeObject(*this, {}, relatedWordFields());
}

// ---- KanjiDTO ---------------------------------------------------------------

KanjiDTO::RadicalPiece KanjiDTO::RadicalPiece::fromJson(const nlohmann::json &json)
{
    return wire::decodeObject<RadicalPiece>(json, {}, radicalPieceFields());
}

nlohmann::ordered_json KanjiDTO::RadicalPiece::toJson() const
{
    return wire::encodeObject(*this, {}, radicalPieceFields());
}

std::vector<KanjiDTO::RadicalPiece> KanjiDTO::radicalBreakdown() const
{
    if (!radicalBreakdownJson)
        return {};
    // With exceptions turned off by the last argument, malformed text gives a discarded value
    // instead of throwing, which the next check turns into an empty result.
    const auto parsed = nlohmann::json::parse(radicalBreakdownJson->toStdString(), nullptr, false);
    if (parsed.is_discarded())
        return {};
    // Text can be valid JSON and still not be a list of pieces. One piece that fails to decode
    // empties the whole result; no partial list is returned.
    try {
        return wire::decode<std::vector<RadicalPiece>>(parsed);
    } catch (const RecordDecodeError &) {
        return {};
    }
}

QString KanjiDTO::displayMeaning(const QString &lang) const
{
    // A match found here is returned without looking at the plain lists, whatever they hold.
    if (glossI18n) {
        if (auto match = GlossLang::lookup(*glossI18n, lang))
            return *match;
    }
    // Only "en" prefers English. With meaningsEn ["before"], meaningsVi ["trước"] and no
    // translated gloss, "en" gives "before" while "fr" gives "trước".
    if (lang == en && !meaningsEn.isEmpty() && !meaningsEn.first().isEmpty())
        return meaningsEn.first();
    if (!meaningsVi.isEmpty() && !meaningsVi.first().isEmpty())
        return meaningsVi.first();
    // Reached when there is no usable Vietnamese meaning, so English is then given for any
    // language. The isEmpty test guards first(), which needs a non-empty list.
    return meaningsEn.isEmpty() ? QString() : meaningsEn.first();
}

KanjiDTO KanjiDTO::fromJson(const nlohmann::json &json)
{
    return wire::decodeObject<KanjiDTO>(json, {}, kanjiFields());
}

nlohmann::ordered_json KanjiDTO::toJson() const
{
    return wire::encodeObject(*this, {}, kanjiFields());
}

// ---- GrammarDTO -------------------------------------------------------------

QString GrammarDTO::displayMeaning(const QString &lang) const
{
    if (glossI18n) {
        if (auto match = GlossLang::lookup(*glossI18n, lang))
            return *match;
    }
    // Unlike for kanji, every language other than "vi" gets the English text here, so "fr" gives
    // meaningEn. An empty meaningEn falls through to the Vietnamese explanation.
    if (lang != vi && !meaningEn.isEmpty())
        return meaningEn;
    return explanationVi;
}

GrammarDTO GrammarDTO::fromJson(const nlohmann::json &json)
{
    return wire::decodeObject<GrammarDTO>(json, {}, grammarFields());
}

nlohmann::ordered_json GrammarDTO::toJson() const
{
    return wire::encodeObject(*this, {}, grammarFields());
}

} // namespace tanviro
