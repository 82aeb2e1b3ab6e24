/*
 * Tanviro core library: the C interface.
 *
 * Conventions
 *  - Text arguments are NUL-terminated UTF-8. A NULL pointer or text that is
 *    not valid UTF-8 counts as an absent argument.
 *  - Every function except tanviro_free_string returns a newly allocated JSON
 *    envelope {"success":...,"data":...,"error":...}. The caller owns it and
 *    releases it exactly once with tanviro_free_string.
 *  - No function throws, aborts or reports failure any other way than inside
 *    the envelope.
 *  - Times cross as doubles of Unix seconds; grades as 1 (again) to 4 (easy).
 *  - All functions may be called from any thread; vault calls are serialised
 *    by one process-wide lock.
 *  - Vault functions fail with "item_type/item_key null" when either is absent,
 *    then with "Vault not initialized — call tanviro_init_db first" until an
 *    init has succeeded; a failing vault operation gives its own message
 *    (database text or Vietnamese validation text), behind the prefix named
 *    below where there is one.
 */
#ifndef TANVIRO_TANVIRO_H
#define TANVIRO_TANVIRO_H

#include <stdint.h>

#if defined(TANVIRO_BUILDING_LIBRARY)
#define TANVIRO_API __attribute__((visibility("default")))
#else
#define TANVIRO_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/*
 * Opens (creating folders, file and schema as needed) the vault at db_path and
 * installs it as the process-wide vault, replacing and closing any earlier one.
 * A failed open leaves the earlier vault in use.
 * Data: "Database initialized successfully".
 * Errors: "Invalid db_path pointer", "Failed to open vault: <reason>".
 */
TANVIRO_API char *tanviro_init_db(const char *db_path);

/*
 * Records one review of the card (item_type, item_key), inserting it first
 * when missing (term term_display or the item key, level level or "N5").
 * rating: 1 again .. 4 easy. now_unix: review time, Unix seconds.
 * Data: {"stability","difficulty","interval_days","fsrs_state"}.
 * Errors: "Rating must be between 1 and 4", "auto-upsert: <reason>".
 */
TANVIRO_API char *tanviro_vault_review(const char *item_type, const char *item_key, const char *term_display,
                                       const char *level, uint8_t rating, double now_unix);

/*
 * Cards due at now_unix, earliest due first. level and item_type are optional
 * filters (NULL: none); limit 0 means no limit.
 * Data: an array of card states.
 */
TANVIRO_API char *tanviro_vault_due(const char *level, const char *item_type, uint32_t limit,
                                    double now_unix);

/*
 * Inserts a new card unless one with this item type and key exists. The
 * existing card is left unchanged, unless it holds only the placeholder that
 * tanviro_vault_apply inserts (the item key as term, no reading, no meaning):
 * it then takes the texts and level given here, never a memory. NULL
 * term_display means the item key; NULL reading, meaning_vi and level mean the
 * empty text; NULL han_viet none.
 * Data: true when inserted, false when it already existed.
 * Errors: "save_new_item: <reason>" (for example a blank level).
 */
TANVIRO_API char *tanviro_vault_upsert(const char *item_type, const char *item_key, const char *term_display,
                                       const char *reading, const char *han_viet, const char *meaning_vi,
                                       const char *level);

/*
 * Applies a card state received from synchronisation, unless the local state
 * is as new or newer; a missing card is inserted first (term the item key,
 * level "N5") and always takes the state. state_json is an object with the keys stability,
 * difficulty, fsrs_state, reps, lapses, due_unix, last_review_unix (optional)
 * and updated_unix, or an array of these eight values in that order.
 * Data: true when written, false when the local state was kept.
 * Errors: "invalid state_json", "auto-upsert: <reason>".
 */
TANVIRO_API char *tanviro_vault_apply(const char *item_type, const char *item_key, const char *state_json);

/* Deletes the card. Data: true when a card was deleted, false when none. */
TANVIRO_API char *tanviro_vault_delete(const char *item_type, const char *item_key);

/* The card's state, or null data when no such card exists. */
TANVIRO_API char *tanviro_vault_state(const char *item_type, const char *item_key);

/*
 * Runs many card operations in one transaction, so that a whole pull, deck
 * load or reset costs one commit. batch_json is an array of objects, each
 * naming its operation under "op" and giving the arguments of that
 * operation's function under the same names (absent or null: an absent
 * argument):
 *   {"op":"upsert","item_type","item_key","term_display","reading","han_viet","meaning_vi","level"}
 *   {"op":"apply","item_type","item_key","state":<state object or array>}
 *   {"op":"delete","item_type","item_key"}
 *   {"op":"state","item_type","item_key"}
 * Data: an array with, for each operation in order, the envelope its own
 * function would answer; an operation that fails that way leaves the others
 * to run and be kept. When the database itself fails, the whole batch is
 * rolled back and the call answers that failure.
 * Errors: "invalid batch_json" (not such an array, an unknown operation, an
 * argument of the wrong kind, a key given twice), then the vault's own.
 */
TANVIRO_API char *tanviro_vault_batch(const char *batch_json);

/*
 * One FSRS scheduling step without storing anything. has_memory 0 means the
 * card was never reviewed (stability and difficulty are then ignored).
 * Data: {"stability","difficulty","interval_days","fsrs_state"}.
 */
TANVIRO_API char *tanviro_calculate_fsrs(uint8_t rating, uint32_t has_memory, float stability,
                                         float difficulty, float elapsed_days);

/*
 * Conjugates a verb given its expression, its kana reading and a JSON array of
 * part-of-speech tags. Data: {"group","forms":[{"name","expression","reading"}]}
 * or null when the word is not a verb handled here.
 */
TANVIRO_API char *tanviro_conjugate(const char *expression, const char *reading, const char *pos_json);

/* Releases a text returned by this interface. NULL does nothing. */
TANVIRO_API void tanviro_free_string(char *s);

#ifdef __cplusplus
}
#endif

#endif /* TANVIRO_TANVIRO_H */
