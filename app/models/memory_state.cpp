/*
 * Converts one card's review memory to a JSON object and back, and hashes it. toJson and fromJson
 * use the same keys, so a field added to one belongs in the other as well. The nlohmann hooks at
 * the end go through this pair with one fixed date coding; a caller needing another coding calls
 * the pair directly.
 */
#include "models/memory_state.h"

#include <QHashFunctions>

namespace tanviro {

MemoryState MemoryState::fresh(const QDateTime &now)
{
    MemoryState memory;
    memory.due = now;
    return memory;
}

nlohmann::json MemoryState::toJson(DateStrategy coding) const
{
    nlohmann::json object = {
        {"stability", stability}, {"difficulty", difficulty}, {"reps", reps},
        {"lapses", lapses},       {"fsrsState", fsrsState},   {"due", json::date(due, coding)},
    };
    // fromJson reads this key as optional, so a card never reviewed is still never reviewed after
    // a round trip.
    if (lastReview)
        object["lastReview"] = json::date(*lastReview, coding);
    return object;
}

MemoryState MemoryState::fromJson(const nlohmann::json &value, DateStrategy coding)
{
    json::requireObject(value, "a memory state");
    MemoryState memory;
    memory.stability = json::requireDouble(value, "stability");
    memory.difficulty = json::requireDouble(value, "difficulty");
    memory.reps = json::requireInt(value, "reps");
    memory.lapses = json::requireInt(value, "lapses");
    memory.fsrsState = json::requireInt(value, "fsrsState");
    memory.due = json::requireDate(value, "due", coding);
    memory.lastReview = json::optionalDate(value, "lastReview", coding);
    return memory;
}

size_t qHash(const MemoryState &memory, size_t seed) noexcept
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, memory.stability);
    seed = combine(seed, memory.difficulty);
    seed = combine(seed, memory.reps);
    seed = combine(seed, memory.lapses);
    seed = combine(seed, memory.fsrsState);
    seed = combine(seed, memory.due);
    // Mixed in before the date itself, so a memory without a review date and one with a date feed
    // different sequences into the seed.
    seed = combine(seed, memory.lastReview.has_value());
    if (memory.lastReview)
        seed = combine(seed, *memory.lastReview);
    return seed;
}

void to_json(nlohmann::json &out, const MemoryState &memory)
{
    out = memory.toJson(DateStrategy::secondsSince1970);
}

void from_json(const nlohmann::json &in, MemoryState &memory)
{
    memory = MemoryState::fromJson(in, DateStrategy::secondsSince1970);
}

} // namespace tanviro
