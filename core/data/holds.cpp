// Surface holds: a surface claims items for a while so that other surfaces of the same session
// leave them alone, and releases them.
#include "data/exposure_sql.h"
#include "data/minutes_later.h"
#include "data/statement.h"
#include "data/transaction.h"
#include "data/try.h"
#include "data/vault.h"

namespace tanviro {

using namespace spacing;
using exposure::ItemPair;
using exposure::Ledger;

namespace {

// Ledger entries changed by a call, applied only after its commit.
using Staged = std::unordered_map<ItemPair, Exposure, exposure::ItemPairHash>;

// The first touch copies the ledger's entry, or starts a default one; later touches in the same
// call return that copy, so a repeated item builds on its earlier change. The reference survives
// further insertions, since unordered_map does not move its elements.
Exposure &staged_entry(Staged &staged, const Ledger &ledger, const ItemPair &pair)
{
    auto entry = staged.find(pair);
    if (entry == staged.end()) {
        const Exposure *current = ledger.get(pair.item_type, pair.item_key);
        entry = staged.emplace(pair, current ? *current : Exposure{}).first;
    }
    return entry->second;
}

// Moves the states out, so `staged` must not be read afterwards.
void apply(Ledger &ledger, Staged &staged)
{
    for (auto &[pair, state] : staged) {
        ledger.entries.insert_or_assign(pair, std::move(state));
    }
}

void clear_hold(Exposure &entry)
{
    entry.hold_until.reset();
    entry.hold_surface.reset();
    entry.hold_session.clear();
}

} // namespace

// The CLAIM statement decides each item from the table; the ledger supplies the session and
// receives the result. Returned positions are ascending, and an item listed twice is claimed
// twice, as its own surface may renew.
Result<std::vector<std::size_t>> Vault::claim(Ledger &ledger, std::span<const ItemPair> items,
                                              Surface surface, UtcDateTime now, std::int64_t hold_minutes)
{
    std::vector<std::size_t> claimed;
    if (items.empty()) {
        return claimed;
    }
    // Worked out before the transaction opens, so an end time out of range returns with nothing
    // written.
    TANVIRO_TRY(hold_end, minutes_later(now, hold_minutes, "thời hạn giữ"));
    const std::string now_text = format_dt(now);
    const std::string end_text = format_dt(hold_end);

    TANVIRO_TRY(transaction, Transaction::begin(m_db));
    TANVIRO_TRY(statement, Statement::prepare(m_db, exposure_sql::CLAIM));
    Staged staged;
    for (std::size_t i = 0; i < items.size(); ++i) {
        statement.reset();
        statement.bind(1, DEFAULT_USER)
            .bind(2, std::string_view(items[i].item_type))
            .bind(3, std::string_view(items[i].item_key))
            .bind(4, std::string_view(end_text))
            .bind(5, text_of(surface))
            .bind(6, std::string_view(ledger.session))
            .bind(7, std::string_view(now_text));
        TANVIRO_TRY_VOID(statement.run());
        // A conflict whose WHERE does not hold is no error in SQLite; it just changes no row, so
        // the count is the way to tell a refusal.
        if (statement.changes() == 0) {
            continue; // another surface of this session holds it
        }
        claimed.push_back(i);
        Exposure &entry = staged_entry(staged, ledger, items[i]);
        entry.hold_until = hold_end;
        entry.hold_surface = surface;
        entry.hold_session = ledger.session;
    }
    // A failed commit returns here, before the ledger is touched. Applying first would leave it
    // showing holds the table does not have.
    TANVIRO_TRY_VOID(transaction.commit());
    apply(ledger, staged);
    return claimed;
}

Result<void> Vault::release(Ledger &ledger, std::span<const ItemPair> items, Surface surface)
{
    if (items.empty()) {
        return {};
    }
    TANVIRO_TRY(transaction, Transaction::begin(m_db));
    TANVIRO_TRY(statement, Statement::prepare(m_db, exposure_sql::RELEASE));
    Staged staged;
    for (const ItemPair &item : items) {
        statement.reset();
        statement.bind(1, DEFAULT_USER)
            .bind(2, std::string_view(item.item_type))
            .bind(3, std::string_view(item.item_key))
            .bind(4, text_of(surface));
        TANVIRO_TRY_VOID(statement.run());
        // The row is updated even if the ledger does not know the item, but staging it would add a
        // default entry to the ledger.
        if (ledger.get(item.item_type, item.item_key) == nullptr) {
            continue;
        }
        Exposure &entry = staged_entry(staged, ledger, item);
        // Mirrors the surface condition of RELEASE, so a hold of another surface stays in memory
        // as it does in the table.
        if (entry.hold_surface == surface) {
            clear_hold(entry);
        }
    }
    TANVIRO_TRY_VOID(transaction.commit());
    apply(ledger, staged);
    return {};
}

// A single statement needs no explicit transaction, and the ledger is changed in place once it has
// succeeded. The count returned is of table rows, not of ledger entries.
Result<std::uint64_t> Vault::release_all(Ledger &ledger, Surface surface)
{
    TANVIRO_TRY(statement, Statement::prepare(m_db, exposure_sql::RELEASE_ALL));
    statement.bind(1, DEFAULT_USER).bind(2, text_of(surface)).bind(3, std::string_view(ledger.session));
    TANVIRO_TRY_VOID(statement.run());
    const auto released = static_cast<std::uint64_t>(statement.changes());
    for (auto &[pair, entry] : ledger.entries) {
        if (entry.hold_surface == surface && entry.hold_session == ledger.session) {
            clear_hold(entry);
        }
    }
    return released;
}

} // namespace tanviro
