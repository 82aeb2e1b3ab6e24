// The learner vault: the local SQLite database of card states and learning-plan tables.
//
// A Vault owns exactly one SQLite connection, opened without SQLite's connection mutex: it must be
// used by one thread at a time (the C interface serialises every call with its process-wide lock).
// Every operation runs synchronously on the calling thread and returns its result or a VaultError
// (a database error with SQLite's message, or a DataError with a Vietnamese message). A writing
// operation of one statement runs alone; one of several statements runs in one "BEGIN IMMEDIATE"
// transaction that is rolled back on failure, so a failure leaves the tables as they were.
// Writers of other processes are waited for up to 5 seconds.
#pragma once

#include "curriculum/model.h"
#include "data/card_records.h"
#include "data/course_records.h"
#include "data/date_time.h"
#include "data/enrollment.h"
#include "data/exposure.h"
#include "data/item_filter.h"
#include "data/rule_records.h"
#include "data/settings.h"
#include "data/vault_error.h"
#include "fsrs/fsrs.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;

namespace tanviro {

// An expression and its sentence frequency.
using FreqPair = std::pair<std::string, std::int64_t>;

class Statement;
class StatementCache;

class Vault
{
public:
    // Creates the missing folders above the file (failures ignored), opens or creates the database
    // and brings its schema up to date. A vault this process may only read (its file or folder
    // write-protected, a read-only or full file system) whose schema is already up to date is
    // opened read-only instead: it reads as before, and every write fails with SQLite's message.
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
    // Whether the schema is up to date, changing nothing (a read-only open checks it).
    Result<void> check_schema();

    // --- cards -------------------------------------------------------------------------------

    // The card with this exact (case-sensitive) type and key, or none.
    Result<std::optional<VaultItem>> find_by_key(std::string_view item_type, std::string_view item_key);
    // The card with this row id, or none.
    Result<std::optional<VaultItem>> get_item(std::int64_t id);
    // Validates and inserts the card; true when inserted, false when a card with the same type and
    // key already existed. That card keeps its memory and its texts, unless it holds only the
    // placeholder a synced state left (item key as term, no reading, no meaning): then it takes the
    // texts and level given here.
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

    // --- course store (course_store.cpp, course_read.cpp) -------------------------------------

    // Writes the course in one transaction and links cards without origin to the first lesson, over
    // all installed courses, where their item is new. A refusal (mode) is a report, not an error.
    Result<CourseInstallReport> install_course(const curriculum::BuiltCourse &course, InstallMode mode);
    // Removes the course with its progress and enrolment and clears its cards' origins (the cards and
    // the build history stay). A course that is not installed changes nothing.
    Result<void> drop_course(std::string_view course_id);
    Result<std::optional<CourseRow>> course(std::string_view course_id);
    Result<std::vector<CourseRow>> courses(); // by course id
    Result<std::vector<LessonRow>> lessons(std::string_view course_id);
    Result<std::vector<LessonItemRow>> lesson_items(std::string_view course_id, std::int64_t lesson_no);
    // The installed course as a model value with an empty report, or none. A stored enumeration
    // text that is not the model's fails with its parse message.
    Result<std::optional<curriculum::BuiltCourse>> read_course(std::string_view course_id);
    // Every placement of the item in any installed course, by course id then lesson number.
    Result<std::vector<ItemPlacement>> lessons_of_item(std::string_view item_type, std::string_view item_key);
    // Sets the cards' Sino-Vietnamese readings once per corpus stamp; the number of cards changed
    // (0 when the stamp was refreshed already).
    Result<std::uint64_t> refresh_saved_han_viet(std::span<const HanVietEntry> entries,
                                                 std::string_view corpus_stamp);

    // --- enrolment and lesson progress (lesson_plan.cpp) ---------------------------------------

    // Makes the installed course the only active one and freezes it.
    Result<void> enroll(std::string_view course_id);
    Result<std::vector<EnrollmentRow>> enrollments(); // by course id
    // "sequential" or "free".
    Result<void> set_unlock_mode(std::string_view course_id, std::string_view mode);
    Result<void> set_current_lesson(std::string_view course_id, std::int64_t lesson_no);
    // 'locked', 'available', 'in_progress', 'introduced' or 'mastered'; first times are kept.
    Result<void> mark_lesson_state(std::string_view course_id, std::int64_t lesson_no, std::string_view state,
                                   UtcDateTime now);
    Result<std::vector<LessonStats>> lesson_stats(std::string_view course_id, UtcDateTime now);
    // Inserts the cards (origin: their own, else this lesson) and sets the lesson 'introduced' when
    // every item of it has a card, else 'in_progress'. The number of cards inserted.
    Result<std::uint64_t> introduce_lesson_items(std::string_view course_id, std::int64_t lesson_no,
                                                 std::span<const NewItem> items, UtcDateTime now);

    // --- daily counters (daily_counters.cpp) ---------------------------------------------------

    // Adds the numbers (a negative one counts as 0) to the day's counters.
    Result<void> bump_daily(std::string_view day, std::int64_t new_cards, std::int64_t reviews);
    Result<DailyCounts> daily_counters(std::string_view day); // (0, 0) without a row
    // Cards created, and cards last reviewed, in [start, end).
    Result<DailyCounts> daily_actuals_between(UtcDateTime start, UtcDateTime end);
    // Raises the day's counters to what the cards show; never lowers them.
    Result<DailyCounts> reconcile_daily(std::string_view day, UtcDateTime start, UtcDateTime end);

    // --- exposure ledger, holds, admission (exposure_ledger.cpp, holds.cpp, admission.cpp) -----

    // Ends holds that are over or belong to another session, then loads every item's state.
    Result<exposure::Ledger> load_ledger(std::string_view session, UtcDateTime now);
    // Logs the showings in one transaction and trims the log to `keep_log` rows when positive.
    Result<exposure::ShownBatch> note_shown(exposure::Ledger &ledger, std::span<const exposure::Shown> items,
                                            UtcDateTime now, std::string_view day_key, std::int64_t keep_log);
    Result<void> note_graded(exposure::Ledger &ledger, const exposure::ItemPair &item, std::uint8_t rating,
                             std::string_view day_key);
    // "sai" sets the retry time now + delay; other outcomes keep it.
    Result<void> note_outcome(exposure::Ledger &ledger, const exposure::ItemPair &item,
                              spacing::Outcome outcome, UtcDateTime now, std::int64_t retry_delay_minutes);
    // Newest first; a negative limit reads all.
    Result<std::vector<spacing::LoggedEncounter>> recent_encounters(std::int64_t limit);
    // The positions of the items claimed; an item held by another surface of this session is not.
    Result<std::vector<std::size_t>> claim(exposure::Ledger &ledger,
                                           std::span<const exposure::ItemPair> items,
                                           spacing::Surface surface, UtcDateTime now,
                                           std::int64_t hold_minutes);
    Result<void> release(exposure::Ledger &ledger, std::span<const exposure::ItemPair> items,
                         spacing::Surface surface);
    // Releases the surface's holds of this session; the number of rows released.
    Result<std::uint64_t> release_all(exposure::Ledger &ledger, spacing::Surface surface);
    // Inserts the new cards (origin: their own, else the default) and adds them to the day's count.
    Result<exposure::AdmitReport> admit_new(const std::optional<ItemOrigin> &default_origin,
                                            std::span<const NewItem> items, std::string_view day_key,
                                            UtcDateTime now);

    // --- settings (settings.cpp) ---------------------------------------------------------------

    // The record defaults when the row is missing.
    Result<exposure::StudySettings> study_settings();
    Result<void> save_study_settings(const exposure::StudySettings &settings);
    // A missing row is a no-rows error.
    Result<PassiveSettings> passive_settings();
    Result<void> save_passive_settings(const PassiveSettings &settings);

    // --- frequency store (freq_store.cpp) ------------------------------------------------------

    // Replaces the whole cache with the pairs of one corpus stamp.
    Result<void> store_freq_table(std::string_view corpus_stamp, std::span<const FreqPair> pairs);
    // Every pair of that stamp by expression, or none when the cache holds no row of it.
    Result<std::optional<std::vector<FreqPair>>> freq_table(std::string_view corpus_stamp);

    // --- rule groups (rule_store.cpp, rule_queries.cpp) -----------------------------------------

    // Writes the whole set in one transaction: its groups (reviving retired ones), their items in
    // batch order, the retirement of every stored group the set lacks, and the rule meta keys.
    Result<RuleInstallReport> install_rule_groups(const curriculum::rules::RuleSet &set);
    // The stored group, retired or not, or none.
    Result<std::optional<RuleGroupRow>> rule_group(const curriculum::rules::RuleGroupKey &key);
    // Active groups, of one axis or all, by axis text, more members first, then key.
    Result<std::vector<RuleGroupRow>> rule_groups(std::optional<curriculum::rules::RuleAxis> axis);
    Result<std::vector<RuleBatchRow>> rule_batches(const curriculum::rules::RuleGroupKey &key);
    Result<std::vector<RuleItemRow>> rule_group_items(const curriculum::rules::RuleGroupKey &key);
    // Three separate counts: item rows, the learner's cards among them, and those due at `now`.
    Result<RuleGroupProgress> rule_group_progress(const curriculum::rules::RuleGroupKey &key,
                                                  UtcDateTime now);
    // Active groups holding the item, by axis text then key.
    Result<std::vector<RuleGroupRow>> rule_groups_of_item(std::string_view item_type,
                                                          std::string_view item_key);

    // The underlying connection, for the learning-plan store and for checks of query plans.
    sqlite3 *connection() const { return m_db; }
    // The connection's kept prepared statement for a fixed SQL text (data layer only): prepared on
    // first use, reset when the returned statement ends.
    Result<Statement> prepared(std::string_view sql);

private:
    explicit Vault(sqlite3 *db);
    static Result<Vault> open_connection(const std::string &name);
    static Result<Vault> open_read_only(const std::string &name);
    Result<NextState> review(std::int64_t id, std::uint8_t rating, const Fsrs &scheduler, UtcDateTime now,
                             bool fuzzed_form, std::optional<std::uint8_t> fuzz_percent);

    sqlite3 *m_db = nullptr;
    std::unique_ptr<StatementCache> m_statements; // finalized before the connection closes
};

} // namespace tanviro
