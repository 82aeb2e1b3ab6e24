// The statements of the exposure ledger, the holds and the admission of new items, word for word.
// ?1 is always "default_user".
#pragma once

#include <string_view>

namespace tanviro::exposure_sql {

// ?2 now, ?3 the loading session.
inline constexpr std::string_view RELEASE_ENDED_HOLDS =
    "UPDATE user_item_exposure SET hold_until = NULL, hold_surface = '', hold_session = '' WHERE user_id = "
    "?1 "
    "AND (hold_until IS NOT NULL AND (hold_until <= ?2 OR hold_session <> ?3))";
// MAX over an empty log still yields one row, holding NULL, and a ledger loaded then starts at
// ordinal 1. Otherwise the next ordinal is one past this id: a log ending at id 11 gives 12.
inline constexpr std::string_view MAX_SEQ = "SELECT MAX(id) FROM user_encounter_log WHERE user_id = ?1";
// Filters by user alone, so a row that CLAIM created for an item not yet shown is loaded too, with
// its hold.
inline constexpr std::string_view LOAD =
    "SELECT item_type, item_key, last_shown_at, last_shown_seq, last_surface, last_mode, last_outcome, "
    "shown_total, day_key, recall_today, context_today, graded_day, graded_rating, retry_after, hold_until, "
    "hold_surface, hold_session FROM user_item_exposure WHERE user_id = ?1";

// ?2 shown at, ?3 type, ?4 key: the time comes before the item here, unlike in RECORD_SHOWING. The
// id is left to the database.
inline constexpr std::string_view LOG_SHOWING =
    "INSERT INTO user_encounter_log (user_id, shown_at, item_type, item_key, surface, mode, outcome) VALUES "
    "(?1, ?2, ?3, ?4, ?5, ?6, ?7)";
// ?2 type, ?3 key, ?4 shown at, ?5 seq, ?6 surface, ?7 mode, ?8 outcome, ?9 day, ?10 and ?11 the
// recall and context increments.
inline constexpr std::string_view RECORD_SHOWING =
    "INSERT INTO user_item_exposure (user_id, item_type, item_key, last_shown_at, last_shown_seq, "
    "last_surface, last_mode, last_outcome, shown_total, day_key, recall_today, context_today, retry_after, "
    "hold_until, hold_surface, hold_session) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, 1, ?9, ?10, ?11, NULL, "
    "NULL, '', '') ON CONFLICT(user_id, item_type, item_key) DO UPDATE SET last_shown_at  = "
    "excluded.last_shown_at, last_shown_seq = excluded.last_shown_seq, last_surface   = "
    "excluded.last_surface, last_mode      = excluded.last_mode, last_outcome   = excluded.last_outcome, "
    "shown_total    = user_item_exposure.shown_total + 1, recall_today   = CASE WHEN "
    "user_item_exposure.day_key = excluded.day_key THEN user_item_exposure.recall_today  + ?10 ELSE ?10 END, "
    "context_today  = CASE WHEN user_item_exposure.day_key = excluded.day_key THEN "
    "user_item_exposure.context_today + ?11 ELSE ?11 END, day_key        = excluded.day_key, retry_after    "
    "= NULL, hold_until     = NULL, hold_surface   = '', hold_session   = ''";
// ?2 is how many of the newest ids to keep. With ids up to 11 and ?2 = 3, ids up to 8 go and 9, 10
// and 11 stay. It measures ids, not rows, so gaps leave fewer rows. On an empty log the comparison
// is with NULL and deletes nothing.
inline constexpr std::string_view TRIM_LOG =
    "DELETE FROM user_encounter_log WHERE user_id = ?1 AND id <= (SELECT MAX(id) - ?2 FROM "
    "user_encounter_log WHERE user_id = ?1)";

// ?4 day, ?5 rating. As a plain UPDATE it changes nothing for an item without a row, and it leaves
// retry_after as it was.
inline constexpr std::string_view NOTE_GRADED =
    "UPDATE user_item_exposure SET graded_day = ?4, graded_rating = ?5, last_outcome = 'cham' WHERE user_id "
    "= ?1 AND item_type = ?2 AND item_key = ?3";
// ?4 outcome, ?5 retry time. ?5 is stored for 'sai' alone; another outcome keeps an earlier retry
// time, which stays until RECORD_SHOWING sets it to NULL.
inline constexpr std::string_view NOTE_OUTCOME =
    "UPDATE user_item_exposure SET last_outcome = ?4, retry_after  = CASE WHEN ?4 = 'sai' THEN ?5 ELSE "
    "retry_after END WHERE user_id = ?1 AND item_type = ?2 AND item_key = ?3";
// Newest first by id, whatever shown_at says. SQLite takes a negative ?2 as no limit.
inline constexpr std::string_view RECENT_ENCOUNTERS = "SELECT id, shown_at, item_type, item_key, surface, "
                                                      "mode, outcome FROM user_encounter_log WHERE user_id = "
                                                      "?1 ORDER BY id DESC LIMIT ?2";

// ?4 hold end, ?5 surface, ?6 session, ?7 now.
inline constexpr std::string_view CLAIM =
    "INSERT INTO user_item_exposure (user_id, item_type, item_key, hold_until, hold_surface, hold_session) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT(user_id, item_type, item_key) DO UPDATE SET hold_until   = "
    "excluded.hold_until, hold_surface = excluded.hold_surface, hold_session = excluded.hold_session WHERE "
    "user_item_exposure.hold_until IS NULL OR user_item_exposure.hold_until <= ?7 OR "
    "user_item_exposure.hold_session <> ?6 OR user_item_exposure.hold_surface = ?5";
// ?4 surface. A hold of another surface is left alone; the session is not compared.
inline constexpr std::string_view RELEASE = "UPDATE user_item_exposure SET hold_until = NULL, hold_surface = "
                                            "'', hold_session = '' WHERE user_id = ?1 "
                                            "AND item_type = ?2 AND item_key = ?3 AND hold_surface = ?4";
// ?2 surface, ?3 session. The end time is not tested, so holds that have run out but are still
// stored are cleared and counted as well.
inline constexpr std::string_view RELEASE_ALL = "UPDATE user_item_exposure SET hold_until = NULL, "
                                                "hold_surface = '', hold_session = '' WHERE user_id = ?1 "
                                                "AND hold_surface = ?2 AND hold_session = ?3";

} // namespace tanviro::exposure_sql
