#pragma once

// The service's word for passive learning (the next-passive-card reply, which
// may also be JSON null for "no card").

#include "coding/wire_json.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace tanviro {

struct PassiveCardDTO
{
    quint32 id = 0; // unsigned 32-bit: a negative id or one above 4294967295 does not decode
    QString expression;
    QString reading;
    std::optional<QString> hanViet;
    QString meaningVi;
    std::optional<GlossMap> glossI18n;
    QString level;
    std::optional<QString> imageUrl;
    std::optional<QString> exampleJa; // JSON "example_ja" (the word record says "ex_ja")
    std::optional<QString> exampleVi;
    std::optional<QString> mnemonicVi;

    // The first non-empty gloss among the aliases of `lang`, else meaningVi
    // (even when empty).
    QString displayMeaning(const QString &lang) const;

    static PassiveCardDTO fromJson(const nlohmann::json &json); // throws RecordDecodeError
    nlohmann::ordered_json toJson() const;
    friend bool operator==(const PassiveCardDTO &, const PassiveCardDTO &) = default;
};

} // namespace tanviro
