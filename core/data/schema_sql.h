// The vault's schema, statement by statement, in creation order. The declarations are those of the
// stored vault files; every statement is idempotent (IF NOT EXISTS / OR IGNORE), so running the
// whole schema again on an existing vault adds only what is missing.
#pragma once

#include <array>
#include <string_view>

namespace tanviro::schema {

// Table 1: one row per saved card with its spaced-repetition state. The FSRS, update and origin
// columns are added by migration (MIGRATED_CARD_COLUMNS, ORIGIN_CARD_COLUMNS), also in a new vault.
inline constexpr std::string_view CREATE_USER_SAVED_ITEMS = R"(CREATE TABLE IF NOT EXISTS user_saved_items (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id TEXT DEFAULT 'default_user',
    item_type TEXT NOT NULL,
    item_key TEXT NOT NULL,
    term_display TEXT NOT NULL,
    reading TEXT,
    han_viet TEXT,
    meaning_vi TEXT,
    level TEXT DEFAULT 'N3',
    note TEXT,
    source_sentence TEXT,
    srs_interval REAL DEFAULT 1.0,
    repetition_count INTEGER DEFAULT 0,
    next_review TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    created_at TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    updated_at TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    UNIQUE(user_id, item_type, item_key)
))";

// Table 2: the one row of passive-card settings.
inline constexpr std::string_view CREATE_PASSIVE_SETTINGS = R"(CREATE TABLE IF NOT EXISTS passive_settings (
    user_id TEXT PRIMARY KEY DEFAULT 'default_user',
    enabled INTEGER NOT NULL DEFAULT 1,
    interval_minutes INTEGER NOT NULL DEFAULT 15,
    daily_card_limit INTEGER NOT NULL DEFAULT 20,
    card_position TEXT NOT NULL DEFAULT 'topRight',
    auto_play_sound INTEGER NOT NULL DEFAULT 1,
    skip_when_app_focused INTEGER NOT NULL DEFAULT 1,
    focus_start_hour INTEGER NOT NULL DEFAULT 8,
    focus_end_hour INTEGER NOT NULL DEFAULT 22,
    pause_until TIMESTAMP,
    last_presented_at TIMESTAMP,
    today_count INTEGER NOT NULL DEFAULT 0,
    today_date TEXT NOT NULL DEFAULT ''
))";

// Only user_id is named, so the other columns take the defaults declared in
// CREATE_PASSIVE_SETTINGS. On a later open the primary key conflicts and OR IGNORE drops the
// insert, which keeps settings the user has changed.
inline constexpr std::string_view INSERT_PASSIVE_SETTINGS_ROW =
    "INSERT OR IGNORE INTO passive_settings (user_id) VALUES ('default_user')";

// Gives one row per column with the name at index 1, the index card_column_names reads. A table
// that does not exist gives no rows and no error, so check_schema then takes all the columns as
// missing.
inline constexpr std::string_view CARD_TABLE_INFO = "PRAGMA table_info(user_saved_items)";

// The trailing space is needed: add_missing_columns appends the name, a space and the declaration,
// as in "ALTER TABLE user_saved_items ADD COLUMN lapses INTEGER DEFAULT 0". SQLite has no IF NOT
// EXISTS for ADD COLUMN and fails on a duplicate, so the caller must first compare with the
// existing columns.
inline constexpr std::string_view ADD_CARD_COLUMN = "ALTER TABLE user_saved_items ADD COLUMN ";

// One card column to add to an existing table. Both parts are pasted into the SQL unquoted, so
// they must be constant text from this header.
struct ColumnMigration
{
    // Compared byte for byte with the stored column names. SQLite itself ignores case, so a name
    // differing only in case would count as missing here and then fail as a duplicate.
    std::string_view name;
    // Must be something ADD COLUMN accepts on a table with rows: no PRIMARY KEY or UNIQUE, and NOT
    // NULL only with a default that is not null.
    std::string_view declaration;
};

// Added, in this order, when missing. updated_at has no default here: SQLite cannot add a column
// whose default is CURRENT_TIMESTAMP, so BACKFILL_UPDATED_AT fills it.
inline constexpr std::array<ColumnMigration, 6> MIGRATED_CARD_COLUMNS = {{
    {"stability", "REAL DEFAULT 0"},
    {"difficulty", "REAL DEFAULT 0"},
    {"fsrs_state", "INTEGER DEFAULT 0"},
    {"lapses", "INTEGER DEFAULT 0"},
    {"last_review", "TEXT"},
    {"updated_at", "TIMESTAMP"},
}};

// Must run after updated_at has been added, or the statement fails on an unknown column. A row
// with no created_at takes next_review; one lacking both stays NULL and is tried again at the next
// open. The WHERE clause leaves times already set alone, so repeating it is harmless.
inline constexpr std::string_view BACKFILL_UPDATED_AT =
    "UPDATE user_saved_items SET updated_at = COALESCE(created_at, next_review) WHERE updated_at IS NULL";

// Both columns are nullable without a default, so cards that existed before read NULL. They must
// be in place before COURSE_BATCH runs, because its usi_origin index names them.
inline constexpr std::array<ColumnMigration, 2> ORIGIN_CARD_COLUMNS = {{
    {"origin_course_id", "TEXT"},
    {"origin_lesson_no", "INTEGER"},
}};

// Tables 3 to 10 with their indexes, then the two card-table indexes (which need the origin columns).
inline constexpr std::string_view CREATE_CURRICULUM_COURSE = R"(CREATE TABLE IF NOT EXISTS curriculum_course (
    user_id TEXT NOT NULL DEFAULT 'default_user',
    course_id TEXT NOT NULL,
    level TEXT NOT NULL,
    title_vi TEXT NOT NULL,
    lesson_count INTEGER NOT NULL,
    slot_count INTEGER NOT NULL,
    config_hash TEXT NOT NULL,
    corpus_stamp TEXT NOT NULL,
    build_digest TEXT NOT NULL,
    builder_version INTEGER NOT NULL,
    built_at TEXT NOT NULL DEFAULT (datetime('now')),
    frozen INTEGER NOT NULL DEFAULT 0,
    coverage_note_vi TEXT,
    PRIMARY KEY (user_id, course_id)
))";

// IF NOT EXISTS looks at the table name alone. Editing this text therefore changes new vaults,
// while a vault that already has the table keeps its old columns. No foreign key ties a lesson to
// its course, so deleting a course row leaves its lessons behind.
inline constexpr std::string_view CREATE_CURRICULUM_LESSON = R"(CREATE TABLE IF NOT EXISTS curriculum_lesson (
    user_id TEXT NOT NULL DEFAULT 'default_user',
    course_id TEXT NOT NULL,
    lesson_no INTEGER NOT NULL,
    study_no INTEGER,
    kind TEXT NOT NULL,
    block_no INTEGER NOT NULL,
    title_vi TEXT NOT NULL,
    n_vocab INTEGER NOT NULL DEFAULT 0,
    n_kanji INTEGER NOT NULL DEFAULT 0,
    n_grammar INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (user_id, course_id, lesson_no)
))";

// The key leaves out disambiguator and slot: one type and key can appear once per lesson, even
// with another disambiguator, but may return in other lessons. Slots are not unique as far as the
// schema is concerned.
inline constexpr std::string_view CREATE_CURRICULUM_LESSON_ITEM =
    R"(CREATE TABLE IF NOT EXISTS curriculum_lesson_item (
    user_id TEXT NOT NULL DEFAULT 'default_user',
    course_id TEXT NOT NULL,
    lesson_no INTEGER NOT NULL,
    item_type TEXT NOT NULL,
    item_key TEXT NOT NULL,
    disambiguator TEXT NOT NULL DEFAULT '',
    slot INTEGER NOT NULL,
    tier TEXT NOT NULL DEFAULT 'A',
    role TEXT NOT NULL DEFAULT 'new',
    display_tier TEXT NOT NULL DEFAULT 'vi',
    content_hash TEXT NOT NULL,
    corpus_id INTEGER,
    PRIMARY KEY (user_id, course_id, lesson_no, item_type, item_key)
))";

// Finds the lessons that hold a given item. The primary key has course and lesson before the item,
// so without this index such a search could narrow by user alone.
inline constexpr std::string_view CREATE_CURRICULUM_ITEM_LOOKUP =
    "CREATE INDEX IF NOT EXISTS curriculum_item_lookup ON curriculum_lesson_item (user_id, item_type, "
    "item_key)";
// With slot last, the items of one lesson come out in slot order without a sort; the primary key
// would give them by type and key.
inline constexpr std::string_view CREATE_CURRICULUM_ITEM_BY_LESSON =
    "CREATE INDEX IF NOT EXISTS curriculum_item_by_lesson ON curriculum_lesson_item (user_id, course_id, "
    "lesson_no, slot)";

// One row per user and course, so a user may have several enrolments, and active is a plain flag
// that the schema does not limit to one of them. SQLite requires the parentheses around
// datetime('now') because the default is an expression; it gives UTC text.
inline constexpr std::string_view CREATE_USER_COURSE_ENROLLMENT =
    R"(CREATE TABLE IF NOT EXISTS user_course_enrollment (
    user_id TEXT NOT NULL DEFAULT 'default_user',
    course_id TEXT NOT NULL,
    enrolled_at TEXT NOT NULL DEFAULT (datetime('now')),
    current_lesson INTEGER NOT NULL DEFAULT 1,
    unlock_mode TEXT NOT NULL DEFAULT 'sequential',
    active INTEGER NOT NULL DEFAULT 1,
    PRIMARY KEY (user_id, course_id)
))";

// Has the same key as curriculum_lesson, but no constraint links the two. A row inserted with just
// course and lesson starts as locked with nothing introduced, and its three times stay NULL until
// they are written.
inline constexpr std::string_view CREATE_USER_LESSON_PROGRESS =
    R"(CREATE TABLE IF NOT EXISTS user_lesson_progress (
    user_id TEXT NOT NULL DEFAULT 'default_user',
    course_id TEXT NOT NULL,
    lesson_no INTEGER NOT NULL,
    state TEXT NOT NULL DEFAULT 'locked',
    items_introduced INTEGER NOT NULL DEFAULT 0,
    introduced_at TEXT,
    completed_at TEXT,
    last_studied_at TEXT,
    PRIMARY KEY (user_id, course_id, lesson_no)
))";

// A new day means a new row, so counts start from 0 without a reset step. The day is compared as
// text and has no default: writers must agree on one format, since '2024-1-5' and '2024-01-05'
// would count separately.
inline constexpr std::string_view CREATE_USER_DAILY_COUNTERS =
    R"(CREATE TABLE IF NOT EXISTS user_daily_counters (
    user_id TEXT NOT NULL DEFAULT 'default_user',
    day TEXT NOT NULL,
    new_count INTEGER NOT NULL DEFAULT 0,
    review_count INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (user_id, day)
))";

// Has no user_id, so the frequencies are shared by all users of the vault. NOT NULL is spelled out
// because SQLite otherwise accepts NULL in a text primary key.
inline constexpr std::string_view CREATE_CURRICULUM_VOCAB_FREQ =
    R"(CREATE TABLE IF NOT EXISTS curriculum_vocab_freq (
    expression TEXT NOT NULL PRIMARY KEY,
    sent_freq INTEGER NOT NULL,
    corpus_stamp TEXT NOT NULL
))";

// Key and value pairs for the whole vault, without a user. The value column has TEXT affinity, so
// a number stored here is read back as text.
inline constexpr std::string_view CREATE_CURRICULUM_META = R"(CREATE TABLE IF NOT EXISTS curriculum_meta (
    key TEXT PRIMARY KEY,
    value TEXT NOT NULL
))";

// With next_review after user_id, one user's cards due up to a given time form a single range of
// the index.
inline constexpr std::string_view CREATE_USI_DUE =
    "CREATE INDEX IF NOT EXISTS usi_due ON user_saved_items(user_id, next_review)";
// Fails on a card table without the origin columns, so ORIGIN_CARD_COLUMNS must be added first. A
// search by user and course, without a lesson, can use it too.
inline constexpr std::string_view CREATE_USI_ORIGIN =
    "CREATE INDEX IF NOT EXISTS usi_origin ON user_saved_items(user_id, origin_course_id, origin_lesson_no)";
// Cards by type and key for every user: the reading refresh updates them without naming the user,
// which the unique (user_id, item_type, item_key) index cannot serve.
inline constexpr std::string_view CREATE_USI_ITEM =
    "CREATE INDEX IF NOT EXISTS usi_item ON user_saved_items(item_type, item_key)";

// Run in this order by run_batch, which stops at the first failure, so each table must stand
// before its indexes. The last three entries index user_saved_items, which ensure_schema has
// created and extended by then. Keep the array size equal to the list: a larger one would compile
// and leave empty statements at the end.
inline constexpr std::array<std::string_view, 13> COURSE_BATCH = {
    CREATE_CURRICULUM_COURSE,
    CREATE_CURRICULUM_LESSON,
    CREATE_CURRICULUM_LESSON_ITEM,
    CREATE_CURRICULUM_ITEM_LOOKUP,
    CREATE_CURRICULUM_ITEM_BY_LESSON,
    CREATE_USER_COURSE_ENROLLMENT,
    CREATE_USER_LESSON_PROGRESS,
    CREATE_USER_DAILY_COUNTERS,
    CREATE_CURRICULUM_VOCAB_FREQ,
    CREATE_CURRICULUM_META,
    CREATE_USI_DUE,
    CREATE_USI_ORIGIN,
    CREATE_USI_ITEM,
};

// Tables 11 and 12 with their three indexes.
inline constexpr std::string_view CREATE_CURRICULUM_RULE_GROUP =
    R"(CREATE TABLE IF NOT EXISTS curriculum_rule_group (
    user_id TEXT NOT NULL DEFAULT 'default_user',
    group_key TEXT NOT NULL,
    axis TEXT NOT NULL,
    natural_key TEXT NOT NULL,
    label_vi TEXT NOT NULL,
    claim TEXT NOT NULL,
    claim_vi TEXT NOT NULL,
    accuracy REAL,
    n_measured INTEGER,
    control REAL,
    control_vi TEXT,
    corpus_rev TEXT,
    content_rev TEXT NOT NULL,
    n_members INTEGER NOT NULL DEFAULT 0,
    n_exceptions INTEGER NOT NULL DEFAULT 0,
    retired INTEGER NOT NULL DEFAULT 0,
    built_at TEXT NOT NULL DEFAULT (datetime('now')),
    PRIMARY KEY (user_id, group_key)
))";

// An item may belong to several groups but appears once in each. slot and batch_index have no
// default, so an insert must give both.
inline constexpr std::string_view CREATE_CURRICULUM_RULE_ITEM =
    R"(CREATE TABLE IF NOT EXISTS curriculum_rule_item (
    user_id TEXT NOT NULL DEFAULT 'default_user',
    group_key TEXT NOT NULL,
    item_type TEXT NOT NULL,
    item_key TEXT NOT NULL,
    slot INTEGER NOT NULL,
    batch_index INTEGER NOT NULL,
    is_exception INTEGER NOT NULL DEFAULT 0,
    note_vi TEXT,
    PRIMARY KEY (user_id, group_key, item_type, item_key)
))";

// Goes from an item to its groups; the primary key has group_key first and serves the opposite
// direction.
inline constexpr std::string_view CREATE_CRI_LOOKUP =
    "CREATE INDEX IF NOT EXISTS cri_lookup ON curriculum_rule_item (user_id, item_type, item_key)";
// Reads one group batch by batch, and in slot order within a batch, without a sort.
inline constexpr std::string_view CREATE_CRI_BY_BATCH =
    "CREATE INDEX IF NOT EXISTS cri_by_batch ON curriculum_rule_item (user_id, group_key, batch_index, slot)";
// retired comes last, so the index serves a search by axis both with and without that flag.
inline constexpr std::string_view CREATE_CRG_BY_AXIS =
    "CREATE INDEX IF NOT EXISTS crg_by_axis ON curriculum_rule_group (user_id, axis, retired)";

// Both tables come before the three indexes that name them. These statements do not depend on
// COURSE_BATCH.
inline constexpr std::array<std::string_view, 5> RULE_GROUP_BATCH = {
    CREATE_CURRICULUM_RULE_GROUP, CREATE_CURRICULUM_RULE_ITEM, CREATE_CRI_LOOKUP,
    CREATE_CRI_BY_BATCH,          CREATE_CRG_BY_AXIS,
};

// Tables 13 to 15 with their four indexes and the study-settings row.
inline constexpr std::string_view CREATE_USER_ITEM_EXPOSURE =
    R"(CREATE TABLE IF NOT EXISTS user_item_exposure (
    user_id TEXT NOT NULL DEFAULT 'default_user',
    item_type TEXT NOT NULL,
    item_key TEXT NOT NULL,
    last_shown_at TEXT,
    last_shown_seq INTEGER NOT NULL DEFAULT 0,
    last_surface TEXT NOT NULL DEFAULT '',
    last_mode TEXT NOT NULL DEFAULT '',
    last_outcome TEXT NOT NULL DEFAULT '',
    shown_total INTEGER NOT NULL DEFAULT 0,
    day_key TEXT NOT NULL DEFAULT '',
    recall_today INTEGER NOT NULL DEFAULT 0,
    context_today INTEGER NOT NULL DEFAULT 0,
    graded_day TEXT NOT NULL DEFAULT '',
    graded_rating INTEGER,
    retry_after TEXT,
    hold_until TEXT,
    hold_surface TEXT NOT NULL DEFAULT '',
    hold_session TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (user_id, item_type, item_key)
))";

// Orders a user's items by the sequence number of their last showing. SQLite can walk an index
// backwards, so it serves newest first as well; rows still at the default 0 sort before those with
// a positive number.
inline constexpr std::string_view CREATE_UIE_RECENCY =
    "CREATE INDEX IF NOT EXISTS uie_recency ON user_item_exposure (user_id, last_shown_seq)";
// Rows with no hold have NULL here, and a comparison with NULL is not true, so a range search on
// hold_until passes over them.
inline constexpr std::string_view CREATE_UIE_HOLD =
    "CREATE INDEX IF NOT EXISTS uie_hold ON user_item_exposure (user_id, hold_until)";
// Separate from uie_hold because an index ordered by hold_until cannot narrow a range on
// retry_after.
inline constexpr std::string_view CREATE_UIE_RETRY =
    "CREATE INDEX IF NOT EXISTS uie_retry ON user_item_exposure (user_id, retry_after)";

// Keeps a row per showing, where user_item_exposure keeps one per item. AUTOINCREMENT stops ids of
// deleted rows from being used again, so a higher id stays the later entry even after rows are
// removed.
inline constexpr std::string_view CREATE_USER_ENCOUNTER_LOG =
    R"(CREATE TABLE IF NOT EXISTS user_encounter_log (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id TEXT NOT NULL DEFAULT 'default_user',
    shown_at TEXT NOT NULL,
    item_type TEXT NOT NULL,
    item_key TEXT NOT NULL,
    surface TEXT NOT NULL,
    mode TEXT NOT NULL,
    outcome TEXT NOT NULL DEFAULT 'hien'
))";

// The id stands in for time: a user's latest entries come first, with no need to compare shown_at.
inline constexpr std::string_view CREATE_UEL_RECENT =
    "CREATE INDEX IF NOT EXISTS uel_recent ON user_encounter_log (user_id, id DESC)";

// All columns are NOT NULL with a default, so a row can be made from user_id alone. Column
// migration covers just the card table: a setting or default changed in this text reaches new
// vaults but not a table that already exists.
inline constexpr std::string_view CREATE_USER_STUDY_SETTINGS =
    R"(CREATE TABLE IF NOT EXISTS user_study_settings (
    user_id TEXT PRIMARY KEY DEFAULT 'default_user',
    daily_new_limit INTEGER NOT NULL DEFAULT 20,
    cluster_size INTEGER NOT NULL DEFAULT 5,
    phase1_hours INTEGER NOT NULL DEFAULT 6,
    phase2_hours INTEGER NOT NULL DEFAULT 6,
    quiz_enabled INTEGER NOT NULL DEFAULT 1,
    written_form_drill INTEGER NOT NULL DEFAULT 1,
    show_kanji_in_vocab INTEGER NOT NULL DEFAULT 1,
    daily_review_limit INTEGER NOT NULL DEFAULT 120,
    quiz_options INTEGER NOT NULL DEFAULT 4,
    quiz_distractor_scope TEXT NOT NULL DEFAULT 'lesson',
    save_kanji_with_vocab INTEGER NOT NULL DEFAULT 0,
    new_word_source TEXT NOT NULL DEFAULT 'lesson',
    combine_grammar_scope TEXT NOT NULL DEFAULT 'learned',
    interleave_run INTEGER NOT NULL DEFAULT 5,
    hard_floor_items INTEGER NOT NULL DEFAULT 1,
    hard_floor_minutes INTEGER NOT NULL DEFAULT 3,
    min_gap_minutes INTEGER NOT NULL DEFAULT 20,
    min_gap_items INTEGER NOT NULL DEFAULT 6,
    ordinal_window_hours INTEGER NOT NULL DEFAULT 24,
    max_recall_per_day INTEGER NOT NULL DEFAULT 2,
    max_recall_after_miss INTEGER NOT NULL DEFAULT 3,
    max_context_per_day INTEGER NOT NULL DEFAULT 4,
    sibling_gap_items INTEGER NOT NULL DEFAULT 6,
    retry_delay_minutes INTEGER NOT NULL DEFAULT 25,
    hold_minutes INTEGER NOT NULL DEFAULT 20,
    keep_log INTEGER NOT NULL DEFAULT 500,
    fuzz_percent INTEGER NOT NULL DEFAULT 10,
    seeded_from_config INTEGER NOT NULL DEFAULT 0
))";

// Needs the table from CREATE_USER_STUDY_SETTINGS. On later opens the existing row wins and its
// values stay.
inline constexpr std::string_view INSERT_STUDY_SETTINGS_ROW =
    "INSERT OR IGNORE INTO user_study_settings (user_id) VALUES ('default_user')";

// The insert must follow its table, as the indexes follow theirs. ensure_schema runs this batch
// last and returns its result as its own.
inline constexpr std::array<std::string_view, 8> EXPOSURE_BATCH = {
    CREATE_USER_ITEM_EXPOSURE,  CREATE_UIE_RECENCY,        CREATE_UIE_HOLD,
    CREATE_UIE_RETRY,           CREATE_USER_ENCOUNTER_LOG, CREATE_UEL_RECENT,
    CREATE_USER_STUDY_SETTINGS, INSERT_STUDY_SETTINGS_ROW,
};

} // namespace tanviro::schema
