#pragma once

#include "coding/json_fields.h"
#include "models/card_kind.h"
#include "models/memory_state.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>

namespace tanviro {

// One study card: a word, kanji or grammar point with its spaced-repetition
// memory. A plain value; its identity everywhere (vault rows, review logs,
// caches, notifications) is itemKey, "vocab:", "kanji:" or "grammar:" + id.
// Every field but memory is fixed once the card is built.
struct Card
{
    QString itemKey;
    CardKind kind = CardKind::vocab;
    QString expression;               // the word, kanji or grammar pattern as written
    QString reading;                  // kana reading
    std::optional<QString> hanViet;   // Sino-Vietnamese reading
    QString meaning;                  // meaning in the gloss language last resolved
    QMap<QString, QString> glossI18n; // meaning per gloss-language code; may be empty
    std::optional<QString> exampleJa;
    std::optional<QString> exampleVi;
    QString level; // "N5" to "N1"; may be empty on lesson cards
    std::optional<QString> imagePath;
    std::optional<QString> mnemonic;
    std::optional<QStringList> pos; // part-of-speech tags
    MemoryState memory;

    const QString &id() const { return itemKey; }

    // A copy whose meaning is chosen for `lang` from `gloss` (or the card's own
    // map when none is given): the first non-empty alias, else the "vi" entry,
    // else the "en" entry (even when empty), else the current meaning. The
    // result's glossI18n is the map used.
    Card resolved(const QString &lang,
                  const std::optional<QMap<QString, QString>> &gloss = std::nullopt) const;

    // A copy whose empty parts are filled from `other`: empty expression,
    // reading and meaning; absent optional fields (an empty but present one
    // stays); an empty gloss map. itemKey, kind, level and memory never change.
    Card backfilled(const std::optional<Card> &other) const;

    // exp(-elapsed days / stability): 0 when never reviewed or stability is not
    // positive; above 1 when the last review lies after `now`.
    double retrievability(const QDateTime &now) const;

    // JSON object with one key per field (the field names); the six optional
    // fields are left out when they have no value.
    nlohmann::json toJson(DateStrategy coding = DateStrategy::secondsSince1970) const;
    // Throws RecordDecodeError when one of the eight required keys is missing,
    // null or mistyped. Unknown keys are ignored.
    static Card fromJson(const nlohmann::json &value, DateStrategy coding = DateStrategy::secondsSince1970);

    friend bool operator==(const Card &, const Card &) = default;
};

// Hash over all fourteen fields, consistent with equality.
size_t qHash(const Card &card, size_t seed = 0) noexcept;

// nlohmann hooks with the local store files' date coding (seconds since 1970),
// so `json.get<std::vector<Card>>()` reads a whole file.
void to_json(nlohmann::json &out, const Card &card);
void from_json(const nlohmann::json &in, Card &card);

} // namespace tanviro
