/*
 * Derives changed copies of a card, its recall estimate, its JSON form and its hash. The const
 * methods leave the card as it is, so callers must use the returned value. toJson and fromJson
 * have to agree on key names and be given the same date coding, which both pass down to the memory
 * state; the nlohmann hooks at the end fix it to seconds since 1970. A new field needs its line in
 * toJson, fromJson and qHash.
 */
#include "models/card.h"

#include "models/gloss_lang.h"

#include <QHashFunctions>

#include <cmath>

namespace tanviro {

Card Card::resolved(const QString &lang, const std::optional<QMap<QString, QString>> &gloss) const
{
    // An empty map passed in still counts as given: it replaces glossI18n in the copy, and as it
    // holds no entry the meaning stays as it was.
    const QMap<QString, QString> map = gloss ? *gloss : glossI18n;
    Card copy = *this;
    if (auto chosen = GlossLang::meaning(map, lang))
        copy.meaning = *chosen;
    copy.glossI18n = map;
    return copy;
}

Card Card::backfilled(const std::optional<Card> &other) const
{
    if (!other)
        return *this;
    Card copy = *this;
    if (copy.expression.isEmpty())
        copy.expression = other->expression;
    if (copy.reading.isEmpty())
        copy.reading = other->reading;
    if (copy.meaning.isEmpty())
        copy.meaning = other->meaning;
    if (!copy.hanViet)
        copy.hanViet = other->hanViet;
    if (!copy.exampleJa)
        copy.exampleJa = other->exampleJa;
    if (!copy.exampleVi)
        copy.exampleVi = other->exampleVi;
    if (!copy.imagePath)
        copy.imagePath = other->imagePath;
    if (!copy.mnemonic)
        copy.mnemonic = other->mnemonic;
    if (!copy.pos)
        copy.pos = other->pos;
    // The map is taken whole or not at all: a card that has only a "vi" entry does not gain the
    // "en" entry of the other card.
    if (copy.glossI18n.isEmpty())
        copy.glossI18n = other->glossI18n;
    return copy;
}

double Card::retrievability(const QDateTime &now) const
{
    const double stability = memory.stability;
    // Written as a negation so that NaN, for which the comparison is false, also returns 0 instead
    // of spreading into the result.
    if (!(stability > 0))
        return 0;
    if (!memory.lastReview)
        return 0;
    const double elapsedSeconds =
        static_cast<double>(now.toMSecsSinceEpoch() - memory.lastReview->toMSecsSinceEpoch()) / 1000.0;
    // 86400 seconds make a day. With stability 10 and a review 864000 seconds ago the exponent is
    // -10 / 10 = -1, which gives about 0.37.
    return std::exp(elapsedSeconds / -86400.0 / stability);
}

nlohmann::json Card::toJson(DateStrategy coding) const
{
    // Each inner pair starts with a string, which makes nlohmann build an object here rather than
    // an array of arrays.
    nlohmann::json object = {
        {"itemKey", json::text(itemKey)},       {"kind", json::text(cardKindRawValue(kind))},
        {"expression", json::text(expression)}, {"reading", json::text(reading)},
        {"meaning", json::text(meaning)},       {"glossI18n", json::stringMap(glossI18n)},
        {"level", json::text(level)},           {"memory", memory.toJson(coding)},
    };
    const auto putOptional = [&object](const char *key, const std::optional<QString> &value) {
        if (value)
            object[key] = json::text(*value);
    };
    putOptional("hanViet", hanViet);
    putOptional("exampleJa", exampleJa);
    putOptional("exampleVi", exampleVi);
    putOptional("imagePath", imagePath);
    putOptional("mnemonic", mnemonic);
    if (pos)
        object["pos"] = json::stringList(*pos);
    return object;
}

Card Card::fromJson(const nlohmann::json &value, DateStrategy coding)
{
    json::requireObject(value, "a card");
    Card card;
    card.itemKey = json::requireString(value, "itemKey");
    const QString kindText = json::requireString(value, "kind");
    const auto kind = cardKindFromRawValue(kindText);
    if (!kind)
        throw RecordDecodeError("key \"kind\": unknown card kind " + kindText.toStdString());
    card.kind = *kind;
    card.expression = json::requireString(value, "expression");
    card.reading = json::requireString(value, "reading");
    card.hanViet = json::optionalString(value, "hanViet");
    card.meaning = json::requireString(value, "meaning");
    card.glossI18n = json::requireStringMap(value, "glossI18n");
    card.exampleJa = json::optionalString(value, "exampleJa");
    card.exampleVi = json::optionalString(value, "exampleVi");
    card.level = json::requireString(value, "level");
    card.imagePath = json::optionalString(value, "imagePath");
    card.mnemonic = json::optionalString(value, "mnemonic");
    card.pos = json::optionalStringList(value, "pos");
    // A null memory is refused here together with a missing one, so the error names the key.
    auto memoryIt = value.find("memory");
    if (memoryIt == value.end() || memoryIt->is_null())
        throw RecordDecodeError("key \"memory\" is missing");
    card.memory = MemoryState::fromJson(*memoryIt, coding);
    return card;
}

size_t qHash(const Card &card, size_t seed) noexcept
{
    QtPrivate::QHashCombine combine;
    // Presence is mixed in before the text, so an absent value and an empty one feed the hash
    // differently, just as they compare unequal.
    const auto optionalText = [&](const std::optional<QString> &text) {
        seed = combine(seed, text.has_value());
        if (text)
            seed = combine(seed, *text);
    };
    seed = combine(seed, card.itemKey);
    seed = combine(seed, static_cast<int>(card.kind));
    seed = combine(seed, card.expression);
    seed = combine(seed, card.reading);
    optionalText(card.hanViet);
    seed = combine(seed, card.meaning);
    // QMap iterates in key order, so equal maps give the same sequence whatever order they were
    // filled in.
    for (auto it = card.glossI18n.cbegin(); it != card.glossI18n.cend(); ++it) {
        seed = combine(seed, it.key());
        seed = combine(seed, it.value());
    }
    optionalText(card.exampleJa);
    optionalText(card.exampleVi);
    seed = combine(seed, card.level);
    optionalText(card.imagePath);
    optionalText(card.mnemonic);
    seed = combine(seed, card.pos.has_value());
    if (card.pos) {
        for (const QString &tag : *card.pos)
            seed = combine(seed, tag);
    }
    seed = combine(seed, qHash(card.memory));
    return seed;
}

void to_json(nlohmann::json &out, const Card &card)
{
    out = card.toJson(DateStrategy::secondsSince1970);
}

void from_json(const nlohmann::json &in, Card &card)
{
    // The assignment happens only after fromJson has returned, so a decode error leaves the target
    // card unchanged.
    card = Card::fromJson(in, DateStrategy::secondsSince1970);
}

} // namespace tanviro
