/*
 * Converts a saved item between its forms: JSON for the notebook file, the service's record, a
 * study card and its text id. The kind's text links them: savedKindText puts it into ids, records
 * and JSON, and savedKindFromText reads it back by comparing with those same texts. An unknown
 * kind makes fromJson throw, while fromDto returns none.
 */
#include "stores/saved_item.h"

#include "stores/whole_seconds.h"

#include <QCoreApplication>

namespace tanviro {

namespace wire {

// Has to stand before itemFields, as a specialization must be declared before anything
// instantiates Coder for SavedKind.
template <> struct Coder<SavedKind>
{
    static SavedKind read(const nlohmann::json &value, const Context &context)
    {
        const QString text = Coder<QString>::read(value, context);
        const auto kind = savedKindFromText(text);
        if (!kind)
            throw RecordDecodeError("unknown kind: " + text.toStdString());
        return *kind;
    }
    static nlohmann::ordered_json write(SavedKind kind, const Context &)
    {
        return savedKindText(kind).toStdString();
    }
};

} // namespace wire

namespace {

auto itemFields()
{
    using R = SavedItem;
    using wire::field;
    // One table serves both fromJson and toJson, so a field added here is read and written under
    // the same name.
    return std::tuple{field("kind", &R::kind),       field("key", &R::key),
                      field("title", &R::title),     field("subtitle", &R::subtitle),
                      field("meaning", &R::meaning), field("level", &R::level),
                      field("note", &R::note),       field("addedAt", &R::addedAt)};
}

} // namespace

QString savedKindText(SavedKind kind)
{
    switch (kind) {
    case SavedKind::vocab:
        return QStringLiteral("vocab");
    case SavedKind::kanji:
        return QStringLiteral("kanji");
    case SavedKind::grammar:
        return QStringLiteral("grammar");
    }
    return {};
}

std::optional<SavedKind> savedKindFromText(const QString &text)
{
    // Searching by savedKindText keeps the texts in one place. A new kind must go into both
    // allSavedKinds and the switch above; missing from the array, it could be written but not read
    // back.
    for (SavedKind kind : allSavedKinds) {
        if (savedKindText(kind) == text)
            return kind;
    }
    return std::nullopt;
}

Card SavedItem::card(const QDateTime &now) const
{
    CardKind cardKind = CardKind::vocab;
    switch (kind) {
    case SavedKind::vocab:
        cardKind = CardKind::vocab;
        break;
    case SavedKind::kanji:
        cardKind = CardKind::kanji;
        break;
    case SavedKind::grammar:
        cardKind = CardKind::grammar;
        break;
    }
    return Card{.itemKey = id(),
                .kind = cardKind,
                .expression = title,
                .reading = subtitle,
                .hanViet = std::nullopt,
                .meaning = meaning,
                .glossI18n = {},
                .exampleJa = std::nullopt,
                .exampleVi = std::nullopt,
                .level = level.isEmpty() ? QStringLiteral("N5") : level,
                .imagePath = std::nullopt,
                .mnemonic = std::nullopt,
                .pos = std::nullopt,
                .memory = MemoryState::fresh(now)};
}

QString savedKindTitle(SavedKind kind)
{
    switch (kind) {
    case SavedKind::vocab:
        return QCoreApplication::translate("SavedItemsStore", "Vocabulary");
    case SavedKind::kanji:
        return QCoreApplication::translate("SavedItemsStore", "Kanji");
    case SavedKind::grammar:
        return QCoreApplication::translate("SavedItemsStore", "Grammar");
    }
    return {};
}

SavedItemDTO SavedItem::dto() const
{
    return SavedItemDTO{id(), savedKindText(kind), key, title, subtitle, meaning, level, note, addedAt};
}

bool SavedItem::hasId(QStringView text) const
{
    // The size test comes first and keeps the later indexing in range. For kind vocab and key
    // "12", text must have 5 + 1 + 2 = 8 characters, with ":" at position 5 and "12" from position
    // 6.
    const QString kindText = savedKindText(kind);
    return text.size() == kindText.size() + 1 + key.size() && text.startsWith(kindText) &&
           text[kindText.size()] == QLatin1Char(':') && text.sliced(kindText.size() + 1) == key;
}

std::optional<SavedItem> SavedItem::fromDto(const SavedItemDTO &record, const QDateTime &now)
{
    const auto kind = savedKindFromText(record.kind);
    if (!kind)
        return std::nullopt;
    // The record's own id is not read: id() builds it again from kind and key. The rounding covers
    // `now` as well, so a date taken from the clock also fits the file's whole-second text.
    return SavedItem{*kind,          record.key,   record.title, record.subtitle,
                     record.meaning, record.level, record.note,  wholeSeconds(record.addedAt.value_or(now))};
}

SavedItem SavedItem::fromJson(const nlohmann::json &json)
{
    return wire::decodeObject<SavedItem>(json, {DateStrategy::iso8601}, itemFields());
}

nlohmann::ordered_json SavedItem::toJson() const
{
    return wire::encodeObject(*this, {DateStrategy::iso8601}, itemFields());
}

} // namespace tanviro
