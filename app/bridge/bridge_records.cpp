/*
 * Converts between the core library's JSON records, study cards and memory states. A
 * VaultItemState sits in the middle: it is read from or written to JSON, built from a card, and
 * turned back into a card or its memory. VaultItemId settles how a card's single key becomes the
 * type and key pair that the vault uses. Times are held as Unix seconds in the records and as
 * dates in the cards.
 */
#include "bridge/bridge_records.h"

#include <cmath>

namespace tanviro {

double toUnixSeconds(const QDateTime &date)
{
    // Milliseconds survive as the fraction: 1500 ms becomes 1.5.
    return static_cast<double>(date.toMSecsSinceEpoch()) / 1000.0;
}

QDateTime fromUnixSeconds(double seconds)
{
    // Rounded, not truncated, because a decimal fraction is rarely exact in a double: 1.005 * 1000
    // can land just below 1005 and would lose a millisecond. The date comes back in UTC whatever
    // zone it had before, but marks the same instant.
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround(seconds * 1000.0)), Qt::UTC);
}

FsrsNextState FsrsNextState::fromJson(const nlohmann::json &value)
{
    json::requireObject(value, "a scheduling result");
    FsrsNextState state;
    state.stability = json::requireDouble(value, "stability");
    state.difficulty = json::requireDouble(value, "difficulty");
    state.intervalDays = json::requireInt(value, "interval_days");
    state.fsrsState = json::requireInt(value, "fsrs_state");
    return state;
}

nlohmann::json FsrsNextState::toJson() const
{
    return {{"stability", stability},
            {"difficulty", difficulty},
            {"interval_days", intervalDays},
            {"fsrs_state", fsrsState}};
}

VaultItemState VaultItemState::fromJson(const nlohmann::json &value)
{
    json::requireObject(value, "a vault card");
    VaultItemState state;
    state.itemType = json::requireString(value, "item_type");
    state.itemKey = json::requireString(value, "item_key");
    state.termDisplay = json::requireString(value, "term_display");
    state.reading = json::optionalString(value, "reading");
    state.hanViet = json::optionalString(value, "han_viet");
    state.meaningVi = json::optionalString(value, "meaning_vi");
    state.level = json::requireString(value, "level");
    state.stability = json::requireDouble(value, "stability");
    state.difficulty = json::requireDouble(value, "difficulty");
    state.reps = json::requireInt(value, "reps");
    state.lapses = json::requireInt(value, "lapses");
    state.fsrsState = json::requireInt(value, "fsrs_state");
    state.dueUnix = json::requireDouble(value, "due_unix");
    state.lastReviewUnix = json::optionalDouble(value, "last_review_unix");
    return state;
}

nlohmann::json VaultItemState::toJson() const
{
    nlohmann::json object = {
        {"item_type", json::text(itemType)},
        {"item_key", json::text(itemKey)},
        {"term_display", json::text(termDisplay)},
        {"level", json::text(level)},
        {"stability", stability},
        {"difficulty", difficulty},
        {"reps", reps},
        {"lapses", lapses},
        {"fsrs_state", fsrsState},
        {"due_unix", dueUnix},
    };
    // An absent field gets no key at all, not a null.
    if (reading)
        object["reading"] = json::text(*reading);
    if (hanViet)
        object["han_viet"] = json::text(*hanViet);
    if (meaningVi)
        object["meaning_vi"] = json::text(*meaningVi);
    if (lastReviewUnix)
        object["last_review_unix"] = *lastReviewUnix;
    return object;
}

VaultItemState VaultItemState::fromCard(const Card &card)
{
    const VaultItemId id = VaultItemId::of(card);
    VaultItemState state;
    state.itemType = id.itemType;
    state.itemKey = id.itemKey;
    state.termDisplay = card.expression;
    // A card has no separate value for a missing reading, so empty stands for it; card() maps none
    // back to empty.
    if (!card.reading.isEmpty())
        state.reading = card.reading;
    state.hanViet = card.hanViet;
    // The meaning is set even when empty, unlike the reading. A record without a meaning that
    // passes through card() and fromCard() therefore returns with an empty one and compares
    // unequal to the first.
    state.meaningVi = card.meaning;
    state.level = card.level;
    state.stability = card.memory.stability;
    state.difficulty = card.memory.difficulty;
    state.reps = card.memory.reps;
    state.lapses = card.memory.lapses;
    state.fsrsState = card.memory.fsrsState;
    state.dueUnix = toUnixSeconds(card.memory.due);
    if (card.memory.lastReview)
        state.lastReviewUnix = toUnixSeconds(*card.memory.lastReview);
    return state;
}

MemoryState VaultItemState::memoryState() const
{
    MemoryState memory;
    memory.stability = stability;
    memory.difficulty = difficulty;
    memory.reps = reps;
    memory.lapses = lapses;
    memory.fsrsState = fsrsState;
    memory.due = fromUnixSeconds(dueUnix);
    if (lastReviewUnix)
        memory.lastReview = fromUnixSeconds(*lastReviewUnix);
    return memory;
}

Card VaultItemState::card() const
{
    Card card;
    // VaultItemId::of() undoes this for a non-empty key and a non-empty type without a colon:
    // "grammar" and "a:b" give "grammar:a:b", which splits at the first colon into the same pair.
    card.itemKey = itemType + QLatin1Char(':') + itemKey;
    // Only the kind falls back to vocab. The item key above keeps the original type, so later
    // vault calls still use that type.
    card.kind = cardKindFromRawValue(itemType).value_or(CardKind::vocab);
    card.expression = termDisplay;
    card.reading = reading.value_or(QString());
    card.hanViet = hanViet;
    card.meaning = meaningVi.value_or(QString());
    card.level = level;
    card.memory = memoryState();
    return card;
}

std::optional<ConjugatedForm> ConjugationResult::form(const QString &name) const
{
    for (const ConjugatedForm &f : forms) {
        if (f.name == name)
            return f;
    }
    return std::nullopt;
}

ConjugationResult ConjugationResult::fromJson(const nlohmann::json &value)
{
    json::requireObject(value, "a conjugation");
    ConjugationResult result;
    result.group = json::requireString(value, "group");
    auto it = value.find("forms");
    // A missing key and a value of another type fail alike, while an empty array is accepted and
    // gives no forms.
    if (it == value.end() || !it->is_array())
        throw RecordDecodeError("key \"forms\": expected an array");
    for (const auto &element : *it) {
        json::requireObject(element, "a conjugated form");
        result.forms.append({json::requireString(element, "name"), json::requireString(element, "expression"),
                             json::requireString(element, "reading")});
    }
    return result;
}

nlohmann::json ConjugationResult::toJson() const
{
    nlohmann::json array = nlohmann::json::array();
    for (const ConjugatedForm &f : forms)
        array.push_back({{"name", json::text(f.name)},
                         {"expression", json::text(f.expression)},
                         {"reading", json::text(f.reading)}});
    return {{"group", json::text(group)}, {"forms", array}};
}

std::optional<VaultItemId> VaultItemId::split(const QString &itemKey)
{
    const qsizetype colon = itemKey.indexOf(QLatin1Char(':'));
    // The first test rejects both an empty type and the -1 of a missing colon; the second rejects
    // an empty key. "vocab:42" has its colon at 5 and size 8, so 5 < 7 holds; "vocab:" has size 6,
    // and 5 < 5 fails.
    if (colon > 0 && colon < itemKey.size() - 1)
        return VaultItemId{itemKey.left(colon), itemKey.mid(colon + 1)};
    return std::nullopt;
}

bool VaultItemId::typeTakenByVault() const
{
    return cardKindFromRawValue(itemType).has_value();
}

VaultItemId VaultItemId::of(const Card &card)
{
    if (auto id = split(card.itemKey))
        return *id;
    // A key that does not split is kept whole under the card's kind, so a vocab card keyed "42"
    // names the same vault item as one keyed "vocab:42".
    return {cardKindRawValue(card.kind), card.itemKey};
}

} // namespace tanviro
