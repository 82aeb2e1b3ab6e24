/*
 * Turns card kinds into their stored text and back; both functions must keep the same spellings,
 * or a written kind could not be read again.
 */
#include "models/card_kind.h"

namespace tanviro {

QString cardKindRawValue(CardKind kind)
{
    switch (kind) {
    case CardKind::vocab:
        return QStringLiteral("vocab");
    case CardKind::kanji:
        return QStringLiteral("kanji");
    case CardKind::grammar:
        return QStringLiteral("grammar");
    }
    // Reached only by a value outside the enumerators, such as one from a cast.
    return QStringLiteral("vocab");
}

std::optional<CardKind> cardKindFromRawValue(const QString &raw)
{
    if (raw == QLatin1String("vocab"))
        return CardKind::vocab;
    if (raw == QLatin1String("kanji"))
        return CardKind::kanji;
    if (raw == QLatin1String("grammar"))
        return CardKind::grammar;
    return std::nullopt;
}

} // namespace tanviro
