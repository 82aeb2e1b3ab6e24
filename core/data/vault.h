// The learner vault: the local SQLite database of card states and learning-plan tables.
//
// A Vault owns exactly one SQLite connection, opened without SQLite's connection mutex: it must be
// used by one thread at a time (the C interface serialises every call with its process-wide lock).
// Every operation runs synchronously on the calling thread and returns its result or a VaultError
// (a database error with SQLite's message, or a DataError with a Vietnamese message). Nothing is
// written inside a transaction: each writing operation is one statement, so a failure leaves the
// row as it was. Writers of other processes are waited for up to 5 seconds.
#pragma once

#include "data/card_records.h"
#include "data/date_time.h"
#include "data/enrollment.h"
#include "data/item_filter.h"
#include "data/vault_error.h"
#include "fsrs/fsrs.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace tanviro {

class Vault
{
public:
    // Creates the missing folders above the file (failures ignored), opens or creates the database
    // and brings its schema up to date.
    static Result<Vault> open(std::string_view path);
    // The same on a private in-memory database that vanishes with the Vault.
    static Result<Vault> open_in_memory();

    Vault(Vault &&other) noexcept;
    Vault &operator=(Vault &&other) noexcept;
    Vault(const Vault &) = delete;
    Vault &operator=(const Vault &) = delete;
    ~Vault(); // closes the connection

    // Brings the schema up to date (idempotent; only ever extends it). Both opens call it.
    Result<void> ensure_schema();

    // --- cards -------------------------------------------------------------------------------

    // The card with this exact (case-sensitive) type and key, or none.
    Result<std::optional<VaultItem>> find_by_key(std::string_view item_type, std::string_view item_key);
    // The card with this row id, or none.
    Result<std::optional<VaultItem>> get_item(std::int64_t id);
    // Validates and inserts the card; true when inserted, false when a card with the same type and
    // key already existed (that card is left unchanged).
    Result<bool> save_new_item(const NewItem &item);
    // save_new_item of a card without origin.
    Result<bool> save_item(std::string_view item_type, std::string_view item_key,
                           std::string_view term_display, std::string_view reading,
                           std::optional<std::string_view> han_viet, std::string_view meaning_vi,
                           std::string_view level);
    // One review of the card `id` with grade `rating` (1 to 4) at `now`: schedules it and stores the
    // new state. Fails without writing when the card is missing or its last review is unreadable.
    Result<NextState> record_review(std::int64_t id, std::uint8_t rating, const Fsrs &scheduler,
                                    UtcDateTime now);
    // The same with the due time spread by the interval fuzz when `fuzz` is set; the interval column
    // is left as it was, and the result carries the interval before fuzzing.
    Result<NextState> record_review_fuzzed(std::int64_t id, std::uint8_t rating, const Fsrs &scheduler,
                                           UtcDateTime now, bool fuzz, std::uint8_t fuzz_percent);
    // Overwrites the card's schedule with a synced state unless the local copy was reviewed and is as
    // new or newer; a card never reviewed (no last review, no repetitions) takes any synced state.
    // True when written; false when the local copy won or no card has this id.
    Result<bool> apply_synced_state(std::int64_t id, const SyncedState &state);
    // Deletes the card; the number of rows deleted (0 when there was none).
    Result<std::int64_t> delete_item(std::string_view item_type, std::string_view item_key);

    // --- card queries ------------------------------------------------------------------------

    // Every card of the default user that passes the filter, newest first.
    Result<std::vector<VaultItem>> all_items(const ItemFilter &filter);
    // The cards due at `now` that pass the filter, earliest due first, ties by row id.
    Result<std::vector<VaultItem>> due_items(UtcDateTime now, const ItemFilter &filter);
    // The due counts at `now` within the scope.
    Result<DueSummary> due_summary_scoped(UtcDateTime now, const ItemScope &scope);
    Result<DueSummary> due_summary(UtcDateTime now);

    // --- learning plan -----------------------------------------------------------------------

    // The learner's active enrolment: the latest enrolled_at first, ties by course id; none when no
    // enrolment is active.
    Result<std::optional<EnrollmentRow>> active_enrollment();

    // The underlying connection, for the learning-plan store and for checks of query plans.
    sqlite3 *connection() const { return m_db; }

private:
    explicit Vault(sqlite3 *db) : m_db(db) {}
    static Result<Vault> open_connection(const std::string &name);
    Result<NextState> review(std::int64_t id, std::uint8_t rating, const Fsrs &scheduler, UtcDateTime now,
                             bool fuzzed_form, std::optional<std::uint8_t> fuzz_percent);

    sqlite3 *m_db = nullptr;
};

} // namespace tanviro
