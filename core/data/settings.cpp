// Reading and saving the study settings and the passive-card settings.
#include "data/settings.h"

#include "data/card_records.h"
#include "data/column_ranges.h"
#include "data/statement.h"
#include "data/try.h"
#include "data/vault.h"

#include <algorithm>

namespace tanviro {

namespace {

// row_to_study reads this list by position, from daily_new_limit as column 0 to seeded_from_config
// as column 27. A column added in the middle shifts each later index there, so the two must change
// together.
constexpr std::string_view READ_STUDY =
    "SELECT daily_new_limit, cluster_size, phase1_hours, phase2_hours, quiz_enabled, written_form_drill, "
    "show_kanji_in_vocab, daily_review_limit, quiz_options, quiz_distractor_scope, save_kanji_with_vocab, "
    "new_word_source, combine_grammar_scope, interleave_run, hard_floor_items, hard_floor_minutes, "
    "min_gap_minutes, min_gap_items, ordinal_window_hours, max_recall_per_day, max_recall_after_miss, "
    "max_context_per_day, sibling_gap_items, retry_delay_minutes, hold_minutes, keep_log, fuzz_percent, "
    "seeded_from_config FROM user_study_settings WHERE user_id = ?1";
// Parameter 1 is the user id, so a setting read from column n of READ_STUDY is saved as parameter
// n + 2: fuzz_percent is column 26 and ?28. A new setting has to appear in the column list, in
// VALUES and in the DO UPDATE SET list. Left out of the last one, it would be stored when the row
// is first inserted and then keep its old value on later saves.
constexpr std::string_view SAVE_STUDY =
    "INSERT INTO user_study_settings (user_id, daily_new_limit, cluster_size, phase1_hours, phase2_hours, "
    "quiz_enabled, written_form_drill, show_kanji_in_vocab, daily_review_limit, quiz_options, "
    "quiz_distractor_scope, save_kanji_with_vocab, new_word_source, combine_grammar_scope, interleave_run, "
    "hard_floor_items, hard_floor_minutes, min_gap_minutes, min_gap_items, ordinal_window_hours, "
    "max_recall_per_day, max_recall_after_miss, max_context_per_day, sibling_gap_items, retry_delay_minutes, "
    "hold_minutes, keep_log, fuzz_percent, seeded_from_config) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, "
    "?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22, ?23, ?24, ?25, ?26, ?27, ?28, ?29) ON "
    "CONFLICT(user_id) DO UPDATE SET daily_new_limit = excluded.daily_new_limit, cluster_size = "
    "excluded.cluster_size, phase1_hours = excluded.phase1_hours, phase2_hours = excluded.phase2_hours, "
    "quiz_enabled = excluded.quiz_enabled, written_form_drill = excluded.written_form_drill, "
    "show_kanji_in_vocab = excluded.show_kanji_in_vocab, daily_review_limit = excluded.daily_review_limit, "
    "quiz_options = excluded.quiz_options, quiz_distractor_scope = excluded.quiz_distractor_scope, "
    "save_kanji_with_vocab = excluded.save_kanji_with_vocab, new_word_source = excluded.new_word_source, "
    "combine_grammar_scope = excluded.combine_grammar_scope, interleave_run = excluded.interleave_run, "
    "hard_floor_items = excluded.hard_floor_items, hard_floor_minutes = excluded.hard_floor_minutes, "
    "min_gap_minutes = excluded.min_gap_minutes, min_gap_items = excluded.min_gap_items, "
    "ordinal_window_hours = excluded.ordinal_window_hours, max_recall_per_day = excluded.max_recall_per_day, "
    "max_recall_after_miss = excluded.max_recall_after_miss, max_context_per_day = "
    "excluded.max_context_per_day, sibling_gap_items = excluded.sibling_gap_items, retry_delay_minutes = "
    "excluded.retry_delay_minutes, hold_minutes = excluded.hold_minutes, keep_log = excluded.keep_log, "
    "fuzz_percent = excluded.fuzz_percent, seeded_from_config = excluded.seeded_from_config";

// The user id is written into the SQL, so there is no parameter to bind before stepping.
// passive_settings() reads the columns by position, 0 for enabled to 11 for today_date.
constexpr std::string_view READ_PASSIVE =
    "SELECT enabled, interval_minutes, daily_card_limit, card_position, auto_play_sound, "
    "skip_when_app_focused, focus_start_hour, focus_end_hour, pause_until, last_presented_at, today_count, "
    "today_date FROM passive_settings WHERE user_id = 'default_user'";
// An upsert, so that saving after the row was deleted brings it back instead of writing nothing.
constexpr std::string_view SAVE_PASSIVE =
    "INSERT INTO passive_settings (user_id, enabled, interval_minutes, daily_card_limit, card_position, "
    "auto_play_sound, skip_when_app_focused, focus_start_hour, focus_end_hour, pause_until, "
    "last_presented_at, today_count, today_date) VALUES ('default_user', ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, "
    "?10, ?11, ?12) ON CONFLICT(user_id) DO UPDATE SET enabled=excluded.enabled, "
    "interval_minutes=excluded.interval_minutes, daily_card_limit=excluded.daily_card_limit, "
    "card_position=excluded.card_position, auto_play_sound=excluded.auto_play_sound, "
    "skip_when_app_focused=excluded.skip_when_app_focused, focus_start_hour=excluded.focus_start_hour, "
    "focus_end_hour=excluded.focus_end_hour, pause_until=excluded.pause_until, "
    "last_presented_at=excluded.last_presented_at, today_count=excluded.today_count, "
    "today_date=excluded.today_date";

// Writes just 1 or 0, so a row that held some other non-zero number is normalised by the next
// save: 7 reads as true and is saved as 1.
std::int64_t flag(bool value)
{
    return value ? 1 : 0;
}

// SQLite integers are signed 64-bit, and the bind overloads offer no unsigned form. Values up to
// 2^63 - 1 keep their meaning.
std::int64_t as_int(std::uint64_t value)
{
    return static_cast<std::int64_t>(value);
}

// Any non-zero integer counts as true, including 7 or -1. NULL, text and reals are refused by
// Statement::integer and come back as an error rather than as false. The (row, column) parameters
// match what TANVIRO_READ calls.
Result<bool> read_flag(const Statement &row, int column)
{
    TANVIRO_TRY(value, row.integer(column));
    return value != 0;
}

// Expects a statement whose last step returned a row. The first column that cannot be read ends
// the function with that column's error, so a caller gets either a complete record or none.
Result<exposure::StudySettings> row_to_study(const Statement &row)
{
    exposure::StudySettings s;
// The inner braces give each expansion its own scope, which lets all of them use the name value.
// TANVIRO_TRY returns from row_to_study on failure, so the assignment runs only for a good value.
// Nothing checks that the field matches the column number: two fields of the same type could be
// swapped and still compile.
#define TANVIRO_READ(field, reader, column)                                                                  \
    {                                                                                                        \
        TANVIRO_TRY(value, reader(row, column));                                                             \
        s.field = std::move(value);                                                                          \
    }
    // Member functions cannot be called as reader(row, column), so these lambdas give
    // Statement::integer and Statement::text that shape.
    const auto integer = [](const Statement &r, int c) { return r.integer(c); };
    const auto text = [](const Statement &r, int c) { return r.text(c); };
    // The reader decides what a field accepts. Signed fields take the stored integer as it is, so
    // a negative interleave_run survives, while a negative hard_floor_items makes the whole read
    // fail in read_u64. Column 26 is missing from the run because fuzz_percent is read separately
    // below.
    TANVIRO_READ(daily_new_limit, read_u32, 0)
    TANVIRO_READ(cluster_size, read_u32, 1)
    TANVIRO_READ(phase1_hours, read_u32, 2)
    TANVIRO_READ(phase2_hours, read_u32, 3)
    TANVIRO_READ(quiz_enabled, read_flag, 4)
    TANVIRO_READ(written_form_drill, read_flag, 5)
    TANVIRO_READ(show_kanji_in_vocab, read_flag, 6)
    TANVIRO_READ(daily_review_limit, read_u32, 7)
    TANVIRO_READ(quiz_options, read_u32, 8)
    TANVIRO_READ(quiz_distractor_scope, text, 9)
    TANVIRO_READ(save_kanji_with_vocab, read_flag, 10)
    TANVIRO_READ(new_word_source, text, 11)
    TANVIRO_READ(combine_grammar_scope, text, 12)
    TANVIRO_READ(interleave_run, integer, 13)
    TANVIRO_READ(hard_floor_items, read_u64, 14)
    TANVIRO_READ(hard_floor_minutes, integer, 15)
    TANVIRO_READ(min_gap_minutes, integer, 16)
    TANVIRO_READ(min_gap_items, read_u64, 17)
    TANVIRO_READ(ordinal_window_hours, integer, 18)
    TANVIRO_READ(max_recall_per_day, read_u32, 19)
    TANVIRO_READ(max_recall_after_miss, read_u32, 20)
    TANVIRO_READ(max_context_per_day, read_u32, 21)
    TANVIRO_READ(sibling_gap_items, read_u64, 22)
    TANVIRO_READ(retry_delay_minutes, integer, 23)
    TANVIRO_READ(hold_minutes, integer, 24)
    TANVIRO_READ(keep_log, integer, 25)
    TANVIRO_READ(seeded_from_config, read_flag, 27)
#undef TANVIRO_READ
    // The fuzz percent keeps its low 8 bits (300 reads as 44, -1 as 255).
    TANVIRO_TRY(fuzz_percent, row.integer(26));
    // The step through the unsigned type gives a negative number a well-defined bit pattern before
    // the mask. After the mask the value is at most 255, so the last cast loses nothing. An
    // out-of-range percent therefore never fails the read, unlike the unsigned counts above.
    s.fuzz_percent = static_cast<std::uint8_t>(static_cast<std::uint64_t>(fuzz_percent) & 0xff);
    return s;
}

} // namespace

// The initialiser is positional, so its order has to follow the parameters or members of
// SpacingRules. Several neighbours share a type, and exchanging two of them would compile without
// complaint.
spacing::SpacingRules exposure::StudySettings::spacing_rules() const
{
    // The clamp has to come before the cast: -3 cast directly would become 18446744073709551613, a
    // practically endless run, whereas max(-3, 0) gives 0. The explicit template argument is
    // needed because the field is 64-bit and the literal 0 is an int.
    return {static_cast<std::uint64_t>(std::max<std::int64_t>(interleave_run, 0)),
            hard_floor_items,
            hard_floor_minutes,
            min_gap_minutes,
            min_gap_items,
            ordinal_window_hours,
            max_recall_per_day,
            max_recall_after_miss,
            max_context_per_day,
            sibling_gap_items,
            retry_delay_minutes,
            hold_minutes};
}

// A missing row is not an error here, in contrast to passive_settings(), which reports no_rows.
// Errors come from preparing, stepping or converting a column.
Result<exposure::StudySettings> Vault::study_settings()
{
    TANVIRO_TRY(statement, Statement::prepare(m_db, READ_STUDY));
    statement.bind(1, DEFAULT_USER);
    TANVIRO_TRY(found, statement.step());
    if (!found) {
        // These are the record defaults, not the column defaults a freshly inserted row would get.
        // Nothing is written, so the row stays absent until the settings are saved.
        return exposure::StudySettings::defaults();
    }
    // The statement has to stay on its row while the columns are read. The record owns its
    // strings, so it remains valid after the statement is released on return.
    return row_to_study(statement);
}

// Every setting is overwritten, not just the changed ones. To change a single setting, read the
// record, modify it and save it back; starting from a default record would reset the rest.
Result<void> Vault::save_study_settings(const exposure::StudySettings &s)
{
    TANVIRO_TRY(statement, Statement::prepare(m_db, SAVE_STUDY));
    // The explicit conversions select the overload. A 32-bit unsigned value converts equally well
    // to the integer and the double form, so the call would be ambiguous without std::int64_t{}.
    // The braces reject narrowing, which is why the 64-bit unsigned counts go through as_int
    // instead. The strings are wrapped as views to pick the text overload.
    statement.bind(1, DEFAULT_USER)
        .bind(2, std::int64_t{s.daily_new_limit})
        .bind(3, std::int64_t{s.cluster_size})
        .bind(4, std::int64_t{s.phase1_hours})
        .bind(5, std::int64_t{s.phase2_hours})
        .bind(6, flag(s.quiz_enabled))
        .bind(7, flag(s.written_form_drill))
        .bind(8, flag(s.show_kanji_in_vocab))
        .bind(9, std::int64_t{s.daily_review_limit})
        .bind(10, std::int64_t{s.quiz_options})
        .bind(11, std::string_view(s.quiz_distractor_scope))
        .bind(12, flag(s.save_kanji_with_vocab))
        .bind(13, std::string_view(s.new_word_source))
        .bind(14, std::string_view(s.combine_grammar_scope))
        .bind(15, s.interleave_run)
        .bind(16, as_int(s.hard_floor_items))
        .bind(17, s.hard_floor_minutes)
        .bind(18, s.min_gap_minutes)
        .bind(19, as_int(s.min_gap_items))
        .bind(20, s.ordinal_window_hours)
        .bind(21, std::int64_t{s.max_recall_per_day})
        .bind(22, std::int64_t{s.max_recall_after_miss})
        .bind(23, std::int64_t{s.max_context_per_day})
        .bind(24, as_int(s.sibling_gap_items))
        .bind(25, s.retry_delay_minutes)
        .bind(26, s.hold_minutes)
        .bind(27, s.keep_log)
        .bind(28, std::int64_t{s.fuzz_percent})
        .bind(29, flag(s.seeded_from_config));
    // The bind calls above return no errors of their own; a failure in any of them surfaces here,
    // before the statement executes.
    return statement.run();
}

// The columns are first read into locals, and the record is filled only after the last conversion
// has succeeded. A missing row is reported as no_rows, so a caller who wants defaults has to
// choose them itself.
Result<PassiveSettings> Vault::passive_settings()
{
    TANVIRO_TRY(statement, Statement::prepare(m_db, READ_PASSIVE));
    TANVIRO_TRY(found, statement.step());
    if (!found) {
        return VaultError::no_rows();
    }
    PassiveSettings p;
    TANVIRO_TRY(enabled, read_flag(statement, 0));
    TANVIRO_TRY(interval_minutes, statement.integer(1));
    TANVIRO_TRY(daily_card_limit, statement.integer(2));
    TANVIRO_TRY(card_position, statement.text(3));
    TANVIRO_TRY(auto_play_sound, read_flag(statement, 4));
    TANVIRO_TRY(skip_when_app_focused, read_flag(statement, 5));
    TANVIRO_TRY(focus_start_hour, statement.integer(6));
    TANVIRO_TRY(focus_end_hour, statement.integer(7));
    // The two moments may be NULL, so they are read with the optional form; NULL in one of the
    // other columns is an error.
    TANVIRO_TRY(pause_text, statement.optional_text(8));
    TANVIRO_TRY(presented_text, statement.optional_text(9));
    TANVIRO_TRY(today_count, statement.integer(10));
    TANVIRO_TRY(today_date, statement.text(11));
    // The column label and the user id are passed along to identify the value in an error message.
    // Text that is not a readable time fails the whole read instead of passing for an unset
    // moment.
    TANVIRO_TRY(pause_until, doc_moc_tuy_chon("passive_settings.pause_until", DEFAULT_USER, pause_text));
    TANVIRO_TRY(last_presented_at,
                doc_moc_tuy_chon("passive_settings.last_presented_at", DEFAULT_USER, presented_text));
    p.enabled = enabled;
    p.interval_minutes = interval_minutes;
    p.daily_card_limit = daily_card_limit;
    p.card_position = std::move(card_position);
    p.auto_play_sound = auto_play_sound;
    p.skip_when_app_focused = skip_when_app_focused;
    p.focus_start_hour = focus_start_hour;
    p.focus_end_hour = focus_end_hour;
    p.pause_until = pause_until;
    p.last_presented_at = last_presented_at;
    p.today_count = today_count;
    p.today_date = std::move(today_date);
    return p;
}

// Replaces the whole row or inserts it if it is gone. The moments are written in format_dt's form,
// whatever form their text had when it was read.
Result<void> Vault::save_passive_settings(const PassiveSettings &p)
{
    // An unset moment stays an empty optional, which the bind turns into NULL rather than into an
    // empty string.
    const auto moment = [](const std::optional<UtcDateTime> &value) {
        return value ? std::optional<std::string>(format_dt(*value)) : std::nullopt;
    };
    // The binds below take views into these strings, so the strings are named locals that outlive
    // the whole bind chain.
    const std::optional<std::string> pause_until = moment(p.pause_until);
    const std::optional<std::string> last_presented_at = moment(p.last_presented_at);
    TANVIRO_TRY(statement, Statement::prepare(m_db, SAVE_PASSIVE));
    // Here parameter n corresponds to column n - 1 of READ_PASSIVE, because the user id is not
    // bound: today_date is column 11 and ?12.
    statement.bind(1, flag(p.enabled))
        .bind(2, p.interval_minutes)
        .bind(3, p.daily_card_limit)
        .bind(4, std::string_view(p.card_position))
        .bind(5, flag(p.auto_play_sound))
        .bind(6, flag(p.skip_when_app_focused))
        .bind(7, p.focus_start_hour)
        .bind(8, p.focus_end_hour)
        .bind(9, pause_until ? std::optional<std::string_view>(*pause_until) : std::nullopt)
        .bind(10, last_presented_at ? std::optional<std::string_view>(*last_presented_at) : std::nullopt)
        .bind(11, p.today_count)
        .bind(12, std::string_view(p.today_date));
    return statement.run();
}

} // namespace tanviro
