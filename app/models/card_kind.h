#pragma once

#include <QString>

#include <optional>

namespace tanviro {

// What a study card holds. The raw value is also the item-key prefix
// ("vocab:", "kanji:", "grammar:") and the vault's item type.
enum class CardKind { vocab, kanji, grammar };

QString cardKindRawValue(CardKind kind);
// Exactly "vocab", "kanji" or "grammar" (case-sensitive); none otherwise.
std::optional<CardKind> cardKindFromRawValue(const QString &raw);

} // namespace tanviro
