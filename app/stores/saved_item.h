#pragma once

#include "models/card.h"
#include "records/saved_items.h"

#include <QDateTime>
#include <QHashFunctions>
#include <QString>

#include <nlohmann/json.hpp>

#include <array>
#include <optional>

namespace tanviro {

// The kind of a saved notebook item, coded as its text ("vocab", "kanji",
// "grammar").
enum class SavedKind { vocab, kanji, grammar };

inline constexpr std::array<SavedKind, 3> allSavedKinds{SavedKind::vocab, SavedKind::kanji,
                                                        SavedKind::grammar};

QString savedKindText(SavedKind kind);
// Exactly the three texts, case counts; anything else gives none.
std::optional<SavedKind> savedKindFromText(const QString &text);
// "Vocabulary", "Kanji" or "Grammar" through the application's translations.
QString savedKindTitle(SavedKind kind);

// What tells one item from another: its kind and key (id() spells it as text).
// Made without allocating, for lists that compare many items at once.
struct SavedItemKey
{
    SavedKind kind = SavedKind::vocab;
    QString key;
    friend bool operator==(const SavedItemKey &, const SavedItemKey &) = default;
};

inline size_t qHash(const SavedItemKey &key, size_t seed = 0) noexcept
{
    return qHashMulti(seed, static_cast<int>(key.kind), key.key);
}

// One saved word, kanji or grammar point with the learner's optional note.
//
// File form (the notebook file): "kind", "key", "title", "subtitle",
// "meaning", "level", "note" (left out when none) and "addedAt" as
// whole-second UTC text, "2026-03-01T08:15:30Z" (no other form is read).
struct SavedItem
{
    SavedKind kind = SavedKind::vocab;
    QString key;
    QString title;
    QString subtitle;
    QString meaning;
    QString level;
    std::optional<QString> note;
    QDateTime addedAt; // whole seconds

    // The kind's text, ":" and the key; for a study card, its item key.
    QString id() const { return savedKindText(kind) + QLatin1Char(':') + key; }
    SavedItemKey itemKey() const { return {kind, key}; }
    // Whether id() is `text`, without making id().
    bool hasId(QStringView text) const;

    // The item as a study card: item key id(), its kind, the title as the
    // expression, the subtitle as the reading, its meaning and its level
    // ("N5" when it has none); nothing else, and a fresh memory due `now`.
    Card card(const QDateTime &now) const;

    // The service's record of the item; addedAt always set.
    SavedItemDTO dto() const;
    // The item of a service record: none for a kind that is not one of the
    // three; a record without addedAt takes `now`. Dates keep whole seconds.
    static std::optional<SavedItem> fromDto(const SavedItemDTO &record, const QDateTime &now);

    static SavedItem fromJson(const nlohmann::json &json); // throws RecordDecodeError
    nlohmann::ordered_json toJson() const;
    friend bool operator==(const SavedItem &, const SavedItem &) = default;
};

} // namespace tanviro
