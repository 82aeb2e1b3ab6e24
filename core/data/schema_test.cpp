/*
 * Checks that opening a vault creates the full schema, extends an old one without losing rows, and
 * fails with a usable error when it cannot. Tests that need a file on disk use the VaultFile
 * fixture, which gives each a folder of its own; the others work on an in-memory vault. Results
 * are read back as text from SQLite's own catalogue and compared with the constants in the schema
 * header, so a change to a table, an index or their order must be made here as well.
 */
#include "data/schema_sql.h"
#include "data/vault.h"
#include "data/vault_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace tanviro {
namespace {

using testing::exec;
using testing::memory_vault;
using testing::rows;
using testing::value;

// The text SQLite keeps in sqlite_master for a CREATE ... IF NOT EXISTS statement.
std::string stored_form(std::string_view statement)
{
    std::string text(statement);
    // The trailing space belongs to the marker, so "CREATE TABLE IF NOT EXISTS x" becomes "CREATE
    // TABLE x" with a single space.
    const std::string marker = "IF NOT EXISTS ";
    // A statement without the marker makes find return npos, and erase then throws, so such a
    // statement cannot slip through unconverted.
    text.erase(text.find(marker), marker.size());
    return text;
}

// Picks one field out of each row. The index is not checked and must exist in all the rows; an
// empty table gives an empty list.
std::vector<std::string> column(const std::vector<std::vector<std::string>> &table, std::size_t index)
{
    std::vector<std::string> values;
    for (const auto &row : table) {
        values.push_back(row[index]);
    }
    return values;
}

// Gives each test a folder path of its own and removes whatever is there before and after. The
// folder itself is not created: some tests need it missing, and the others create it themselves or
// let Vault::open do so.
class VaultFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test runs in parallel apart, and the test name separates the tests
        // within one process.
        m_root = std::filesystem::temp_directory_path() /
                 ("tanviro-vault-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a crashed run with the same process id may have left. A missing path is not
        // an error for remove_all.
        std::filesystem::remove_all(m_root);
    }
    // Runs after a failed ASSERT too, and after the test body's vaults have been destroyed, so the
    // files are closed by then.
    void TearDown() override { std::filesystem::remove_all(m_root); }

    std::filesystem::path m_root;
};

// In the order of the query's ORDER BY name, since the lists are compared position by position.
// sqlite_sequence, which SQLite adds for AUTOINCREMENT, is filtered out by the query.
const std::vector<std::string> ALL_TABLES = {
    "curriculum_course",      "curriculum_lesson",    "curriculum_lesson_item", "curriculum_meta",
    "curriculum_rule_group",  "curriculum_rule_item", "curriculum_vocab_freq",  "passive_settings",
    "user_course_enrollment", "user_daily_counters",  "user_encounter_log",     "user_item_exposure",
    "user_lesson_progress",   "user_saved_items",     "user_study_settings",
};

// Holds the indexes created by name. Those SQLite makes itself for PRIMARY KEY and UNIQUE start
// with sqlite_ and are filtered out.
const std::vector<std::string> ALL_INDEXES = {
    "crg_by_axis",
    "cri_by_batch",
    "cri_lookup",
    "curriculum_item_by_lesson",
    "curriculum_item_lookup",
    "uel_recent",
    "uie_hold",
    "uie_recency",
    "uie_retry",
    "usi_due",
    "usi_item",
    "usi_origin",
};

TEST_F(VaultFile, OpeningAPathInMissingFoldersCreatesThemAndTheWholeSchema)
{
    // Neither the root nor a or b exists yet, so the open has to create three levels of folders.
    const auto path = m_root / "a" / "b" / "user_vault.sqlite";
    auto vault = Vault::open(path.string());
    ASSERT_TRUE(vault.ok()) << vault.error().message();
    EXPECT_TRUE(std::filesystem::exists(path));

    EXPECT_EQ(column(rows(*vault, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                  "'sqlite_%' ORDER BY name"),
                     0),
              ALL_TABLES);
    EXPECT_EQ(column(rows(*vault, "SELECT name FROM sqlite_master WHERE type = 'index' AND name NOT LIKE "
                                  "'sqlite_%' ORDER BY name"),
                     0),
              ALL_INDEXES);
    // Joining the columns into one string checks in a single comparison that the row was inserted
    // and took the table's defaults.
    EXPECT_EQ(value(*vault, "SELECT user_id || '/' || enabled || '/' || card_position FROM passive_settings"),
              "default_user/1/topRight");
    EXPECT_EQ(value(*vault, "SELECT user_id || '/' || fuzz_percent FROM user_study_settings"),
              "default_user/10");
}

// Compares text and order. The card table is left out because ALTER TABLE ADD COLUMN rewrites its
// stored statement, which then no longer equals the declared one.
TEST(VaultSchema, StoredStatementsAreExactlyTheDeclaredOnes)
{
    Vault vault = memory_vault();
    // Listed in the order ensure_schema runs them. The two INSERT statements are absent because
    // they leave nothing in sqlite_master.
    const std::vector<std::string_view> statements = {
        schema::CREATE_PASSIVE_SETTINGS,
        schema::CREATE_CURRICULUM_COURSE,
        schema::CREATE_CURRICULUM_LESSON,
        schema::CREATE_CURRICULUM_LESSON_ITEM,
        schema::CREATE_CURRICULUM_ITEM_LOOKUP,
        schema::CREATE_CURRICULUM_ITEM_BY_LESSON,
        schema::CREATE_USER_COURSE_ENROLLMENT,
        schema::CREATE_USER_LESSON_PROGRESS,
        schema::CREATE_USER_DAILY_COUNTERS,
        schema::CREATE_CURRICULUM_VOCAB_FREQ,
        schema::CREATE_CURRICULUM_META,
        schema::CREATE_USI_DUE,
        schema::CREATE_USI_ORIGIN,
        schema::CREATE_USI_ITEM,
        schema::CREATE_CURRICULUM_RULE_GROUP,
        schema::CREATE_CURRICULUM_RULE_ITEM,
        schema::CREATE_CRI_LOOKUP,
        schema::CREATE_CRI_BY_BATCH,
        schema::CREATE_CRG_BY_AXIS,
        schema::CREATE_USER_ITEM_EXPOSURE,
        schema::CREATE_UIE_RECENCY,
        schema::CREATE_UIE_HOLD,
        schema::CREATE_UIE_RETRY,
        schema::CREATE_USER_ENCOUNTER_LOG,
        schema::CREATE_UEL_RECENT,
        schema::CREATE_USER_STUDY_SETTINGS,
    };
    std::vector<std::string> expected;
    for (auto statement : statements) {
        expected.push_back(stored_form(statement));
    }
    // Automatic indexes have a NULL sql and drop out. sqlite_sequence does have a text but is
    // SQLite's own table, so it is excluded by name. Sorting by rowid gives the order of creation.
    std::vector<std::string> stored = column(
        rows(vault,
             "SELECT sql FROM sqlite_master WHERE sql IS NOT NULL AND name NOT IN ('user_saved_items', "
             "'sqlite_sequence') ORDER BY rowid"),
        0);
    EXPECT_EQ(stored, expected);
}

// A new table already declares updated_at, so five of the six migrated columns are added, then the
// two origin columns: 16 + 5 + 2 = 23.
TEST(VaultSchema, NewCardTableHasTheSixteenColumnsThenTheMigratedOnes)
{
    Vault vault = memory_vault();
    // dflt_value is the default as SQL text, which is why 'default_user' keeps its quotes below
    // while a column without a default reads NULL.
    const auto info = rows(vault, "SELECT name, type, dflt_value FROM pragma_table_info('user_saved_items')");
    const std::vector<std::vector<std::string>> expected = {
        {"id", "INTEGER", "NULL"},
        {"user_id", "TEXT", "'default_user'"},
        {"item_type", "TEXT", "NULL"},
        {"item_key", "TEXT", "NULL"},
        {"term_display", "TEXT", "NULL"},
        {"reading", "TEXT", "NULL"},
        {"han_viet", "TEXT", "NULL"},
        {"meaning_vi", "TEXT", "NULL"},
        {"level", "TEXT", "'N3'"},
        {"note", "TEXT", "NULL"},
        {"source_sentence", "TEXT", "NULL"},
        {"srs_interval", "REAL", "1.0"},
        {"repetition_count", "INTEGER", "0"},
        {"next_review", "TIMESTAMP", "CURRENT_TIMESTAMP"},
        {"created_at", "TIMESTAMP", "CURRENT_TIMESTAMP"},
        {"updated_at", "TIMESTAMP", "CURRENT_TIMESTAMP"},
        {"stability", "REAL", "0"},
        {"difficulty", "REAL", "0"},
        {"fsrs_state", "INTEGER", "0"},
        {"lapses", "INTEGER", "0"},
        {"last_review", "TEXT", "NULL"},
        {"origin_course_id", "TEXT", "NULL"},
        {"origin_lesson_no", "INTEGER", "NULL"},
    };
    EXPECT_EQ(info, expected);
    const std::string sql = value(vault, "SELECT sql FROM sqlite_master WHERE name = 'user_saved_items'");
    // ADD COLUMN changes the end of the stored text, so just the first 60 characters are compared.
    // rfind with position 0 can match at the start alone, which makes this a prefix test.
    EXPECT_EQ(sql.rfind(stored_form(schema::CREATE_USER_SAVED_ITEMS).substr(0, 60), 0), 0U) << sql;
}

TEST(VaultSchema, ANewRowNamingOnlyRequiredColumnsTakesTheDefaults)
{
    Vault vault = memory_vault();
    exec(vault,
         "INSERT INTO user_saved_items (item_type, item_key, term_display) VALUES ('vocab', 'k', 't')");
    // Comparisons come back as 1 or 0. SQLite keeps the current time fixed within one statement,
    // so the three default times must be equal; the one-minute margin allows for time passing
    // between the insert and this query.
    const auto row =
        rows(vault, "SELECT user_id, level, srs_interval, repetition_count, fsrs_state, stability, "
                    "difficulty, last_review, next_review = created_at AND created_at = updated_at, "
                    "next_review >= datetime('now', '-1 minute') FROM user_saved_items");
    // The REAL columns read 1.0 and 0.0 although stability and difficulty declare DEFAULT 0, while
    // the INTEGER ones read 0.
    const std::vector<std::string> expected = {"default_user", "N3",  "1.0",  "0", "0",
                                               "0.0",          "0.0", "NULL", "1", "1"};
    ASSERT_EQ(row.size(), 1U);
    EXPECT_EQ(row[0], expected);
}

TEST_F(VaultFile, OpeningTheSameFileAgainChangesNothing)
{
    const auto path = (m_root / "vault.sqlite").string();
    std::vector<std::vector<std::string>> schema_before;
    {
        auto vault = Vault::open(path);
        ASSERT_TRUE(vault.ok());
        exec(*vault,
             "INSERT INTO user_saved_items (item_type, item_key, term_display) VALUES ('kanji', '日', '日')");
        // Includes the stored SQL, so a column added a second time or a rewritten statement would
        // show up, not just a new object.
        schema_before = rows(*vault, "SELECT type, name, sql FROM sqlite_master ORDER BY rowid");
    }
    // The first vault has left its scope, so this open works from what was stored in the file.
    auto again = Vault::open(path);
    ASSERT_TRUE(again.ok()) << again.error().message();
    EXPECT_EQ(rows(*again, "SELECT type, name, sql FROM sqlite_master ORDER BY rowid"), schema_before);
    // A count of 1 shows that OR IGNORE dropped the repeated insert of the default row.
    EXPECT_EQ(value(*again, "SELECT COUNT(*) FROM passive_settings"), "1");
    EXPECT_EQ(value(*again, "SELECT COUNT(*) FROM user_study_settings"), "1");
    EXPECT_EQ(value(*again, "SELECT COUNT(*) FROM user_saved_items"), "1");
}

TEST_F(VaultFile, AnOldCardTableGainsTheMissingColumnsInOrderAndItsRowsAnUpdateTime)
{
    const auto path = (m_root / "old.sqlite").string();
    std::filesystem::create_directories(m_root);
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        // An older card table written by hand: it already has difficulty but lacks the other
        // migrated columns and both origin columns. Row b sets created_at to NULL explicitly,
        // which overrides the default and forces the backfill to use next_review.
        const char *old_schema =
            "CREATE TABLE user_saved_items (id INTEGER PRIMARY KEY AUTOINCREMENT, user_id TEXT DEFAULT "
            "'default_user', item_type TEXT NOT NULL, item_key TEXT NOT NULL, term_display TEXT NOT NULL, "
            "reading "
            "TEXT, han_viet TEXT, meaning_vi TEXT, level TEXT DEFAULT 'N3', note TEXT, source_sentence TEXT, "
            "srs_interval REAL DEFAULT 1.0, repetition_count INTEGER DEFAULT 0, next_review TIMESTAMP "
            "DEFAULT "
            "CURRENT_TIMESTAMP, created_at TIMESTAMP DEFAULT CURRENT_TIMESTAMP, difficulty REAL DEFAULT 0, "
            "UNIQUE(user_id, item_type, item_key));"
            "INSERT INTO user_saved_items (item_type, item_key, term_display, next_review, created_at) "
            "VALUES "
            "('vocab', 'a', 'a', '2024-01-02 00:00:00', '2024-01-01 00:00:00'),"
            "('vocab', 'b', 'b', '2024-02-02 00:00:00', NULL);";
        ASSERT_EQ(sqlite3_exec(db, old_schema, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    auto vault = Vault::open(path);
    ASSERT_TRUE(vault.ok()) << vault.error().message();
    // Columns count from 0, so the fifteen from id to created_at are 0 to 14 and difficulty is 15.
    const auto names =
        column(rows(*vault, "SELECT name FROM pragma_table_info('user_saved_items') WHERE cid >= 15"), 0);
    // difficulty keeps its old place and is skipped by the migration; the missing columns follow
    // in list order, with the origin columns last.
    const std::vector<std::string> expected = {"difficulty",       "stability",       "fsrs_state",
                                               "lapses",           "last_review",     "updated_at",
                                               "origin_course_id", "origin_lesson_no"};
    EXPECT_EQ(names, expected);
    // Row a takes its created_at and row b falls back to next_review. The added columns give their
    // defaults for rows that existed before.
    EXPECT_EQ(
        rows(*vault, "SELECT item_key, updated_at, stability, fsrs_state FROM user_saved_items ORDER BY id"),
        (std::vector<std::vector<std::string>>{{"a", "2024-01-01 00:00:00", "0.0", "0"},
                                               {"b", "2024-02-02 00:00:00", "0.0", "0"}}));
    // Reads a migrated row through the vault's own lookup, which shows that the extended table
    // works beyond plain SQL.
    auto item = vault->find_by_key("vocab", "b");
    ASSERT_TRUE(item.ok()) << item.error().message();
    EXPECT_TRUE(item->has_value());
}

TEST_F(VaultFile, AFolderThatCannotBeCreatedFailsWithSQLitesMessage)
{
    std::filesystem::create_directories(m_root);
    // A regular file where a folder is needed: nothing can be created beneath it, whatever the
    // user's rights.
    const auto blocker = m_root / "file";
    {
        std::ofstream(blocker) << "x";
    }
    auto vault = Vault::open((blocker / "sub" / "vault.sqlite").string());
    ASSERT_FALSE(vault.ok());
    EXPECT_TRUE(vault.error().is_database_error());
    EXPECT_EQ(vault.error().message(), "unable to open database file");
    EXPECT_EQ(vault.error().sqlite_code(), SQLITE_CANTOPEN);
}

TEST_F(VaultFile, AFileThatIsNotADatabaseFailsTheSchemaStepAndIsLeftAsItWas)
{
    std::filesystem::create_directories(m_root);
    const auto path = m_root / "notes.txt";
    const std::string text(4096, 'x');
    {
        std::ofstream(path) << text;
    }
    // SQLite does not read the file header when it opens a file, so the error appears with the
    // first schema statement.
    auto vault = Vault::open(path.string());
    ASSERT_FALSE(vault.ok());
    EXPECT_EQ(vault.error().message(), "file is not a database");
    EXPECT_EQ(vault.error().sqlite_code(), SQLITE_NOTADB);
    // The size alone is compared: the failed open must not have added pages or truncated the file.
    EXPECT_EQ(std::filesystem::file_size(path), text.size());
}

// A vault the system lets this process only read (mode=ro: how SQLite opens a write-protected
// file) opens read-only: its cards read as before, and a write fails with SQLite's own message.
TEST_F(VaultFile, AVaultThatMayOnlyBeReadOpensReadOnly)
{
    const auto path = m_root / "user_vault.sqlite";
    NewItem item;
    item.item_type = "vocab";
    item.item_key = "1";
    item.term_display = "語";
    item.level = "N5";
    {
        // This writable open creates the whole schema first; the read-only open below can add
        // nothing and needs it complete.
        auto vault = Vault::open(path.string());
        ASSERT_TRUE(vault.ok()) << vault.error().message();
        ASSERT_TRUE(vault->save_new_item(item).ok());
    }
    auto vault = Vault::open("file:" + path.string() + "?mode=ro");
    ASSERT_TRUE(vault.ok()) << vault.error().message();
    auto found = vault->find_by_key("vocab", "1");
    ASSERT_TRUE(found.ok() && found->has_value());
    // A new key, so the save cannot be refused as a duplicate and the read-only code is the one
    // expected.
    item.item_key = "2";
    auto refused = vault->save_new_item(item);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().sqlite_code(), SQLITE_READONLY);
}

// Read-only, an old schema cannot be brought up to date: the open fails as the write did.
TEST_F(VaultFile, AnOldVaultThatMayOnlyBeReadFailsToOpen)
{
    std::filesystem::create_directories(m_root);
    const auto path = m_root / "old.sqlite";
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(path.string().c_str(), &db), SQLITE_OK);
        // None of the migrated or origin columns exist here, so the schema check has to find the
        // table out of date.
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE user_saved_items (id INTEGER PRIMARY KEY, item_type TEXT)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    auto vault = Vault::open("file:" + path.string() + "?mode=ro");
    ASSERT_FALSE(vault.ok());
    // The same code as a refused write gives; check_schema returns it for a missing column without
    // trying to write.
    EXPECT_EQ(vault.error().sqlite_code(), SQLITE_READONLY);
}

TEST(VaultSchema, APathHoldingANulByteIsRefusedBeforeOpening)
{
    // The length is given because a view built from the pointer alone would end at the NUL and
    // hold just "vault". It counts 5 letters, the NUL and the 7 characters of ".sqlite": 13.
    auto vault = Vault::open(std::string_view("vault\0.sqlite", 13));
    ASSERT_FALSE(vault.ok());
    // A kind of its own rather than a database error.
    EXPECT_EQ(vault.error().kind(), VaultError::Kind::invalid_path);
}

TEST(VaultSchema, AnInMemoryVaultVanishesWhenDropped)
{
    {
        Vault vault = memory_vault();
        exec(vault, "INSERT INTO curriculum_meta (key, value) VALUES ('k', 'v')");
    }
    // Opened after the first vault is gone. A count of 0 shows that the table was created anew and
    // the row did not carry over.
    Vault fresh = memory_vault();
    EXPECT_EQ(value(fresh, "SELECT COUNT(*) FROM curriculum_meta"), "0");
}

} // namespace
} // namespace tanviro
