/*
 * Rebuilds a card from the loose key and value map the screens hand around. Missing keys never
 * fail: they become empty text, an absent optional or a default.
 */
#include "study/card_value.h"

namespace tanviro::study {

namespace {

std::optional<QString> optionalText(const QVariantMap &value, const char *key)
{
    // A missing key and a stored empty string both arrive here as empty text, so both give no
    // value.
    const QString text = value.value(QLatin1String(key)).toString();
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

} // namespace

Card cardFromValue(const QVariantMap &value)
{
    Card card;
    card.itemKey = value.value(QStringLiteral("itemKey")).toString();
    // An unknown or missing kind falls back to vocab, so the card always has a usable kind.
    card.kind =
        cardKindFromRawValue(value.value(QStringLiteral("kind")).toString()).value_or(CardKind::vocab);
    card.expression = value.value(QStringLiteral("expression")).toString();
    card.reading = value.value(QStringLiteral("reading")).toString();
    card.hanViet = optionalText(value, "hanViet");
    card.meaning = value.value(QStringLiteral("meaning")).toString();
    card.exampleJa = optionalText(value, "exampleJa");
    card.exampleVi = optionalText(value, "exampleVi");
    card.level = value.value(QStringLiteral("level")).toString();
    card.imagePath = optionalText(value, "imagePath");
    card.mnemonic = optionalText(value, "mnemonic");
    const QVariant pos = value.value(QStringLiteral("pos"));
    if (pos.isValid() && !pos.toStringList().isEmpty())
        card.pos = pos.toStringList();
    // The review count is the one part of the memory read from the map; the rest keeps the
    // defaults of a new Card.
    card.memory.reps = value.value(QStringLiteral("reps")).toLongLong();
    return card;
}

} // namespace tanviro::study
