// The exposure ledger: loading the caller's copy, recording showings, grades and outcomes, and
// reading the encounter log back.
#include "data/column_ranges.h"
#include "data/exposure_sql.h"
#include "data/minutes_later.h"
#include "data/statement.h"
#include "data/transaction.h"
#include "data/try.h"
#include "data/vault.h"

#include <sqlite3.h>

#include <algorithm>
#include <functional>

namespace tanviro {

using namespace spacing;
using exposure::ItemPair;
using exposure::Ledger;

namespace {

// A missing time and an unreadable one both become "not set", so one damaged timestamp does not
// make the whole ledger fail to load.
std::optional<UtcDateTime> lenient_moment(const std::optional<std::string> &stored)
{
    return stored ? parse_dt(*stored) : std::nullopt;
}

// Reads the columns by position, so indexes 0 to 16 must follow the select list of LOAD. A column
// of the wrong type or a count outside its range fails the row, and with it load_ledger. Times,
// surfaces, modes and outcomes are handled more leniently: they are read as text first and parsed
// afterwards into fields that may stay empty.
Result<std::pair<ItemPair, Exposure>> row_to_exposure(const Statement &row)
{
    TANVIRO_TRY(item_type, row.text(0));
    TANVIRO_TRY(item_key, row.text(1));
    TANVIRO_TRY(last_shown_at, row.optional_text(2));
    TANVIRO_TRY(last_shown_seq, row.integer(3));
    TANVIRO_TRY(last_surface, row.text(4));
    TANVIRO_TRY(last_mode, row.text(5));
    TANVIRO_TRY(last_outcome, row.text(6));
    TANVIRO_TRY(shown_total, read_u32(row, 7));
    TANVIRO_TRY(day_key, row.text(8));
    TANVIRO_TRY(recall_today, read_u32(row, 9));
    TANVIRO_TRY(context_today, read_u32(row, 10));
    TANVIRO_TRY(graded_day, row.text(11));
    TANVIRO_TRY(graded_rating, read_optional_u8(row, 12));
    TANVIRO_TRY(retry_after, row.optional_text(13));
    TANVIRO_TRY(hold_until, row.optional_text(14));
    TANVIRO_TRY(hold_surface, row.text(15));
    TANVIRO_TRY(hold_session, row.text(16));
    Exposure entry;
    entry.day_key = std::move(day_key);
    entry.graded_day = std::move(graded_day);
    entry.hold_session = std::move(hold_session);
    entry.last_shown_seq = last_shown_seq;
    entry.last_shown_at = lenient_moment(last_shown_at);
    entry.shown_total = shown_total;
    entry.recall_today = recall_today;
    entry.context_today = context_today;
    entry.retry_after = lenient_moment(retry_after);
    entry.hold_until = lenient_moment(hold_until);
    entry.graded_rating = graded_rating;
    entry.last_surface = parse_surface(last_surface);
    entry.last_mode = parse_mode(last_mode);
    entry.hold_surface = parse_surface(hold_surface);
    entry.last_outcome = parse_outcome(last_outcome);
    return std::pair<ItemPair, Exposure>{ItemPair{std::move(item_type), std::move(item_key)},
                                         std::move(entry)};
}

} // namespace

// There are two ways to fail, and both leave `later` empty and end in the same error: the product
// in seconds does not fit 64 bits, or the moment leaves the storable years. 10 minutes become 600
// seconds; from 153722867280912931 minutes on, the product overflows. A negative count is accepted
// and moves the moment back. `what` names the quantity in the message.
Result<UtcDateTime> minutes_later(const UtcDateTime &now, std::int64_t minutes, std::string_view what)
{
    std::int64_t seconds = 0;
    std::optional<UtcDateTime> later;
    if (!__builtin_mul_overflow(minutes, std::int64_t{60}, &seconds)) {
        later = now.plus_seconds(seconds);
    }
    if (!later) {
        return invalid(std::string(what) + " " + std::to_string(minutes) +
                       " phút vượt ra ngoài các năm 0000–9999");
    }
    return *later;
}

namespace exposure {

std::size_t ItemPairHash::operator()(const ItemPair &pair) const
{
    const std::hash<std::string> text_hash;
    // The multiplication binds tighter than the xor, so type and key weigh differently and
    // swapping them does not simply give the same hash.
    return text_hash(pair.item_type) * 31 ^ text_hash(pair.item_key);
}

// The lookup needs a whole ItemPair, so each call copies both texts. The pointer refers into
// `entries` and is valid only while that entry exists.
const Exposure *Ledger::get(std::string_view item_type, std::string_view item_key) const
{
    const auto found = entries.find(ItemPair{std::string(item_type), std::string(item_key)});
    return found == entries.end() ? nullptr : &found->second;
}

// An item leaves this list once it is shown again, because note_shown clears its retry time.
std::vector<ItemPair> Ledger::retry_due(const UtcDateTime &now) const
{
    std::vector<ItemPair> due;
    for (const auto &[pair, entry] : entries) {
        if (entry.retry_after && *entry.retry_after <= now) {
            due.push_back(pair);
        }
    }
    return due;
}

std::vector<HoldInfo> Ledger::holds(const UtcDateTime &now) const
{
    std::vector<HoldInfo> result;
    for (const auto &[pair, entry] : entries) {
        if (entry.hold_until && entry.hold_surface && *entry.hold_until > now) {
            // A hold that is still in force may have less than a minute left; the lower bound
            // keeps it from being listed with 0.
            const std::int64_t left = std::max<std::int64_t>(1, minutes_between(now, *entry.hold_until));
            result.push_back({pair.item_type, pair.item_key, *entry.hold_surface, left});
        }
    }
    return result;
}

} // namespace exposure

// Writes before it reads: the release statement runs first, so the entries loaded afterwards
// already reflect it. Any failure returns the error and drops the partly filled ledger.
Result<Ledger> Vault::load_ledger(std::string_view session, UtcDateTime now)
{
    TANVIRO_TRY(release, Statement::prepare(m_db, exposure_sql::RELEASE_ENDED_HOLDS));
    release.bind(1, DEFAULT_USER).bind(2, std::string_view(format_dt(now))).bind(3, session);
    TANVIRO_TRY_VOID(release.run());

    Ledger ledger;
    ledger.session = std::string(session);
    TANVIRO_TRY(max_seq, Statement::prepare(m_db, exposure_sql::MAX_SEQ));
    max_seq.bind(1, DEFAULT_USER);
    TANVIRO_TRY(has_row, max_seq.step());
    // A maximum over no rows is one row holding NULL, so an empty log arrives here as a row
    // without a value and numbering starts at 1. A largest ordinal of 41 gives 42.
    if (has_row) {
        TANVIRO_TRY(largest, max_seq.optional_integer(0));
        ledger.next_seq = largest ? *largest + 1 : 1;
    }

    TANVIRO_TRY(load, Statement::prepare(m_db, exposure_sql::LOAD));
    load.bind(1, DEFAULT_USER);
    while (true) {
        TANVIRO_TRY(more, load.step());
        if (!more) {
            break;
        }
        TANVIRO_TRY(entry, row_to_exposure(load));
        ledger.entries.insert_or_assign(std::move(entry.first), std::move(entry.second));
    }
    return ledger;
}

// Each item gets a row in the log, whose row id becomes its ordinal, and then an update of its
// stored state carrying that ordinal. The same change is made to a staged copy in memory. Log,
// states and trimming share one transaction, so a batch is recorded whole or not at all.
Result<exposure::ShownBatch> Vault::note_shown(Ledger &ledger, std::span<const exposure::Shown> items,
                                               UtcDateTime now, std::string_view day_key,
                                               std::int64_t keep_log)
{
    if (items.empty()) {
        return invalid("items rỗng trong note_shown");
    }
    const std::string shown_at = format_dt(now);
    TANVIRO_TRY(transaction, Transaction::begin(m_db));
    TANVIRO_TRY(log, Statement::prepare(m_db, exposure_sql::LOG_SHOWING));
    TANVIRO_TRY(record, Statement::prepare(m_db, exposure_sql::RECORD_SHOWING));

    // The entries change only after the commit, so a failed call leaves the ledger as the tables are.
    std::unordered_map<ItemPair, Exposure, exposure::ItemPairHash> staged;
    exposure::ShownBatch batch;
    batch.shown_at = now;
    for (const exposure::Shown &item : items) {
        // The statement is reused for each item, and SQLite refuses new bindings on one that has
        // been stepped and not reset.
        log.reset();
        log.bind(1, DEFAULT_USER)
            .bind(2, std::string_view(shown_at))
            .bind(3, std::string_view(item.item_type))
            .bind(4, std::string_view(item.item_key))
            .bind(5, text_of(item.surface))
            .bind(6, text_of(item.mode))
            .bind(7, text_of(item.outcome));
        TANVIRO_TRY_VOID(log.run());
        // Must be read before `record` runs: the id belongs to the connection's latest insert, and
        // that statement may insert a row too.
        const std::int64_t seq = sqlite3_last_insert_rowid(m_db);
        if (batch.count == 0) {
            batch.first_seq = seq;
        }
        batch.last_seq = seq;
        ++batch.count;

        // A showing counts either as recall or as context, so the two always add up to 1.
        const std::uint32_t recall = is_recall(item.mode) ? 1 : 0;
        const std::uint32_t context = 1 - recall;
        record.reset();
        record.bind(1, DEFAULT_USER)
            .bind(2, std::string_view(item.item_type))
            .bind(3, std::string_view(item.item_key))
            .bind(4, std::string_view(shown_at))
            .bind(5, seq)
            .bind(6, text_of(item.surface))
            .bind(7, text_of(item.mode))
            .bind(8, text_of(item.outcome))
            .bind(9, day_key)
            .bind(10, std::int64_t{recall})
            .bind(11, std::int64_t{context});
        TANVIRO_TRY_VOID(record.run());

        ItemPair pair{item.item_type, item.item_key};
        auto entry = staged.find(pair);
        // Only the first showing of a pair copies the ledger's entry; a repeat in the same batch
        // continues from the staged copy. An item with shown_total 3 that appears twice ends at 5,
        // not 4.
        if (entry == staged.end()) {
            const Exposure *current = ledger.get(item.item_type, item.item_key);
            entry = staged.emplace(pair, current ? *current : Exposure{}).first;
        }
        // The ledger is not reloaded after the commit, so these changes must match what
        // RECORD_SHOWING stores. The graded day and rating stay as they were.
        Exposure &state = entry->second;
        state.last_shown_at = now;
        state.last_shown_seq = seq;
        state.last_surface = item.surface;
        state.last_mode = item.mode;
        state.last_outcome = item.outcome;
        ++state.shown_total;
        // The daily counts hold for one day_key only. With recall_today at 4, another recall on
        // the same day gives 5; on a new day it gives 1, and context_today goes back to 0.
        if (state.day_key == day_key) {
            state.recall_today += recall;
            state.context_today += context;
        } else {
            state.day_key = std::string(day_key);
            state.recall_today = recall;
            state.context_today = context;
        }
        // Being shown settles a pending retry and ends any hold, whichever session placed it.
        state.retry_after.reset();
        state.hold_until.reset();
        state.hold_surface.reset();
        state.hold_session.clear();
    }

    // A negative size would delete the whole log: only a positive size trims.
    if (keep_log > 0) {
        TANVIRO_TRY(trim, Statement::prepare(m_db, exposure_sql::TRIM_LOG));
        trim.bind(1, DEFAULT_USER).bind(2, keep_log);
        TANVIRO_TRY_VOID(trim.run());
    }
    TANVIRO_TRY_VOID(transaction.commit());

    for (auto &[pair, state] : staged) {
        ledger.entries.insert_or_assign(pair, std::move(state));
    }
    // The batch is never empty here, so last_seq is a real row id: rows 41 to 43 give 44.
    ledger.next_seq = batch.last_seq + 1;
    return batch;
}

// The ledger changes only after the statement has succeeded. An item without an entry is not added
// to it, and the rating is stored without a range check.
Result<void> Vault::note_graded(Ledger &ledger, const ItemPair &item, std::uint8_t rating,
                                std::string_view day_key)
{
    TANVIRO_TRY(statement, Statement::prepare(m_db, exposure_sql::NOTE_GRADED));
    statement.bind(1, DEFAULT_USER)
        .bind(2, std::string_view(item.item_type))
        .bind(3, std::string_view(item.item_key))
        .bind(4, day_key)
        .bind(5, std::int64_t{rating});
    TANVIRO_TRY_VOID(statement.run());
    if (auto entry = ledger.entries.find(item); entry != ledger.entries.end()) {
        entry->second.graded_day = std::string(day_key);
        entry->second.graded_rating = rating;
        entry->second.last_outcome = Outcome::cham;
    }
    return {};
}

Result<void> Vault::note_outcome(Ledger &ledger, const ItemPair &item, Outcome outcome, UtcDateTime now,
                                 std::int64_t retry_delay_minutes)
{
    // Only `sai` sets a retry time, and it is worked out before anything is written, so a delay
    // that leaves the storable years changes neither table nor ledger. For other outcomes the
    // delay is ignored, even an impossible one.
    std::optional<UtcDateTime> retry;
    if (outcome == Outcome::sai) {
        TANVIRO_TRY(later, minutes_later(now, retry_delay_minutes, "thời gian chờ làm lại"));
        retry = later;
    }
    TANVIRO_TRY(statement, Statement::prepare(m_db, exposure_sql::NOTE_OUTCOME));
    statement.bind(1, DEFAULT_USER)
        .bind(2, std::string_view(item.item_type))
        .bind(3, std::string_view(item.item_key))
        .bind(4, text_of(outcome));
    if (retry) {
        statement.bind(5, std::string_view(format_dt(*retry)));
    } else {
        statement.bind_null(5);
    }
    TANVIRO_TRY_VOID(statement.run());
    if (auto entry = ledger.entries.find(item); entry != ledger.entries.end()) {
        entry->second.last_outcome = outcome;
        // Without a new retry time the entry keeps the one it had; only its outcome changes.
        if (retry) {
            entry->second.retry_after = retry;
        }
    }
    return {};
}

// Rows keep the order the query gives them. Unknown type, surface or mode texts fall back to a
// fixed value so that one odd row does not hide the rest, but a column of the wrong type still
// fails the whole call.
Result<std::vector<LoggedEncounter>> Vault::recent_encounters(std::int64_t limit)
{
    TANVIRO_TRY(statement, Statement::prepare(m_db, exposure_sql::RECENT_ENCOUNTERS));
    statement.bind(1, DEFAULT_USER).bind(2, limit);
    std::vector<LoggedEncounter> encounters;
    while (true) {
        TANVIRO_TRY(more, statement.step());
        if (!more) {
            return encounters;
        }
        TANVIRO_TRY(id, statement.integer(0));
        TANVIRO_TRY(shown_at, statement.text(1));
        TANVIRO_TRY(item_type, statement.text(2));
        TANVIRO_TRY(item_key, statement.text(3));
        TANVIRO_TRY(surface, statement.text(4));
        TANVIRO_TRY(mode, statement.text(5));
        TANVIRO_TRY(outcome, statement.text(6));
        LoggedEncounter encounter;
        encounter.item_key = std::move(item_key);
        encounter.item_type = parse_item_type(item_type).value_or(spacing::ItemType::vocab);
        encounter.seq = id;
        // Only a damaged row has an unreadable time; it reads as the start of 2026.
        encounter.shown_at = parse_dt(shown_at).value_or(*UtcDateTime::from_civil(2026, 1, 1));
        // The first ten characters are the UTC date, "2025-03-01" for example. It is derived from
        // the showing time and may differ from the day_key the caller gave note_shown.
        encounter.day_key = format_dt(encounter.shown_at).substr(0, 10);
        encounter.surface = parse_surface(surface).value_or(Surface::passive_new);
        encounter.mode = parse_mode(mode).value_or(Mode::gioi_thieu);
        encounter.outcome = parse_outcome(outcome);
        encounters.push_back(std::move(encounter));
    }
}

} // namespace tanviro
