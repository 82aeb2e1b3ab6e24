// The exposure ledger's records: the in-memory copy of the per-item exposure state that the caller
// loads for its session and hands to every write, the item pair, a showing to record and the result
// of recording, and the report of admitting new items.
#pragma once

#include "spacing/types.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tanviro::exposure {

// An item named by its type text and key (the type is not checked).
struct ItemPair
{
    std::string item_type;
    std::string item_key;

    bool operator==(const ItemPair &) const = default;
};

struct ItemPairHash
{
    std::size_t operator()(const ItemPair &pair) const;
};

// A hold in force, as Ledger::holds lists it.
struct HoldInfo
{
    std::string item_type;
    std::string item_key;
    spacing::Surface surface = spacing::Surface::lesson;
    std::int64_t minutes_left = 0;

    bool operator==(const HoldInfo &) const = default;
};

// The caller's copy of the exposure table, loaded by Vault::load_ledger. Plain value; the vault's
// writes update it only after their transaction committed.
struct Ledger
{
    std::string session;
    std::unordered_map<ItemPair, spacing::Exposure, ItemPairHash> entries;
    std::int64_t next_seq = 1; // the ordinal the next showing will get

    // The item's state, or nullptr.
    const spacing::Exposure *get(std::string_view item_type, std::string_view item_key) const;
    // Items whose retry time is set and not later than `now`, in no particular order.
    std::vector<ItemPair> retry_due(const UtcDateTime &now) const;
    // Holds ending after `now`, of any session, with at least 1 minute left; in no particular order.
    std::vector<HoldInfo> holds(const UtcDateTime &now) const;
};

// One showing to record.
struct Shown
{
    std::string item_type;
    std::string item_key;
    spacing::Outcome outcome = spacing::Outcome::hien;
    spacing::Surface surface = spacing::Surface::lesson;
    spacing::Mode mode = spacing::Mode::gioi_thieu;
};

struct ShownBatch
{
    std::int64_t first_seq = 0;
    std::int64_t last_seq = 0;
    std::uint64_t count = 0;
    UtcDateTime shown_at;
};

struct AdmitReport
{
    std::uint64_t admitted = 0;        // cards inserted
    std::uint64_t already_present = 0; // cards that existed
    std::uint64_t new_today = 0;       // added to the day's new-card counter (= admitted)

    bool operator==(const AdmitReport &) const = default;
};

} // namespace tanviro::exposure
