// Opening the content database: the connection, the dictionary tables, their optional
// columns and translations, the index maps, and how an open fails.
#include "corpus_test_support.h"

#include <sqlite3.h>

namespace tanviro::corpus::testing {
namespace {

using Kind = Error::Kind;

// Opens the unchanged fixture and checks row order, the reading of JSON columns and the folded
// search text. The positions matter beyond this test: others here index the same rows, such as
// c.grammar[2] for the grammar with id 10.
TEST_F(CorpusTest, OpensTheDictionaryTablesInTheirOrder)
{
    const Corpus c = opened(database());
    // The size is asserted, not just expected, because indexing a shorter list below would run
    // past its end.
    ASSERT_EQ(c.vocab.size(), 4u);
    EXPECT_EQ(c.vocab[0].id, 1);
    EXPECT_EQ(c.vocab[3].id, 4);

    const Vocab &student = c.vocab[2];
    EXPECT_EQ(student.expression, "学生");
    ASSERT_EQ(student.furigana.size(), 2u);
    EXPECT_EQ(student.furigana[1].rt, "せい");
    EXPECT_EQ(student.gloss_vi, (std::vector<std::string>{"học sinh", "sinh viên"}));
    EXPECT_EQ(student.gloss_vi_source, (std::vector<std::string>{"jmdict"}));
    EXPECT_EQ(student.mnemonic_vi, "Nhớ: học");
    EXPECT_TRUE(student.common);
    // A later translation replaces an earlier one for the same language.
    EXPECT_EQ(student.gloss_i18n, (std::map<std::string, std::string>{{"de", "Schüler"}, {"fr", "élève"}}));
    // The folded text joins expression, reading, glosses and mnemonic with spaces, in lower case
    // and without Vietnamese marks, so `Nhớ: học` ends it as `nho: hoc`. The de and fr
    // translations are not part of it.
    EXPECT_EQ(student.folded, "学生 がくせい hoc sinh sinh vien student hoc sinh nho: hoc");

    const Vocab &eat = c.vocab[0];
    EXPECT_EQ(eat.levels, (std::vector<std::string>{"N5"}));
    EXPECT_EQ(eat.gloss_en, (std::vector<std::string>{"to eat"}));
    EXPECT_TRUE(eat.furigana.empty());
    EXPECT_FALSE(eat.common);
    EXPECT_TRUE(eat.gloss_i18n.empty());
    // Absent pieces stay as empty texts between their spaces.
    EXPECT_EQ(eat.folded, "食べる;喰べる たべる an to eat  ");
    EXPECT_EQ(c.vocab[1].gloss_vi, (std::vector<std::string>{"nhìn", "xem"}));
    // A malformed furigana text or a NULL flag does not fail the open: the entry loads with an
    // empty list or with false. The flag is not limited to 1 either, since 5 reads as true.
    EXPECT_TRUE(c.vocab[1].furigana.empty()); // not JSON
    EXPECT_FALSE(c.vocab[1].common);          // NULL
    EXPECT_TRUE(c.vocab[3].common);           // 5

    // Level descending as text, then strokes ascending.
    ASSERT_EQ(c.kanji.size(), 4u);
    EXPECT_EQ(c.kanji[0].character, "生");
    EXPECT_EQ(c.kanji[1].character, "見");
    EXPECT_EQ(c.kanji[2].character, "学");
    EXPECT_EQ(c.kanji[3].character, "議");
    const Kanji &learn = c.kanji[2];
    EXPECT_EQ(learn.structure_formula, "⺍+冖+子");
    EXPECT_EQ(learn.image_url, "kanji/5b66.png");
    EXPECT_EQ(learn.related_words_json, "[]");
    EXPECT_EQ(learn.components().size(), 1u);
    // Translations of kanji are keyed by code point (学 is U+5B66, 23398).
    EXPECT_EQ(learn.gloss_i18n, (std::map<std::string, std::string>{{"fr", "étudier"}}));
    EXPECT_EQ(learn.folded, "学 hoc hoc ガク まな.ぶ ⺍+冖+子 dua tre hoc duoi mai nha");

    ASSERT_EQ(c.grammar.size(), 3u);
    // Level outranks id: 10 is the smallest id and still comes last.
    EXPECT_EQ(c.grammar[0].id, 11); // N5 first, then id
    EXPECT_EQ(c.grammar[1].id, 12);
    EXPECT_EQ(c.grammar[2].id, 10);
    EXPECT_EQ(c.grammar[0].romaji, "");
    EXPECT_TRUE(c.grammar[1].examples.empty()); // JSON null
    const Grammar &may = c.grammar[2];
    ASSERT_EQ(may.examples.size(), 1u);
    EXPECT_EQ(may.examples[0].vi, "ăn cũng được");
    EXPECT_EQ(may.senses_json, R"(["permission"])");
    EXPECT_EQ(may.nuance_comparison, "khác ても");
    EXPECT_EQ(may.gloss_i18n, (std::map<std::string, std::string>{{"en", "may do"}}));
    // senses_json enters the folded text as stored, with its brackets and quotes, while
    // nuance_comparison (`khác ても`) is left out.
    EXPECT_EQ(may.folded, "〜てもいい temo ii may duoc phep nho [\"permission\"]");
}

TEST_F(CorpusTest, BuildsTheIndexMaps)
{
    // The added row has level N1, which comes last in descending text order, so it lands behind
    // the fixture's 学 even though it has a single stroke. That makes it the later of the two.
    const Corpus c = opened(database({"INSERT INTO kanji (char, level, strokes) VALUES ('学', 'N1', 1);"}));
    EXPECT_EQ(c.kanji.size(), 5u);
    // The later row in list order wins for a character given twice.
    EXPECT_EQ(c.kanji[c.kanji_index_by_char.at("学")].level, "N1");
    // The maps hold positions in the sorted lists, not ids: the entry with id 3 sits at index 2.
    // Reordering a list without rebuilding its map would break every lookup.
    EXPECT_EQ(c.vocab_index_by_id.at(3), 2u);
    // Two entries share this expression, so the map keeps both positions, in ascending order.
    EXPECT_EQ(c.vocab_index_by_expression.at("見る"), (Indices{1, 3}));
    EXPECT_EQ(c.vocab_index_by_expression.count("食べる"), 0u); // keyed by the whole expression
    EXPECT_EQ(c.vocab_index_by_expression.at("食べる;喰べる"), (Indices{0}));
    EXPECT_EQ(c.grammar_index_by_pattern.at("〜です"), (Indices{0}));
    EXPECT_EQ(c.pattern_index_by_level.at("N5"), (Indices{0, 1}));
    EXPECT_EQ(c.pattern_index_by_lesson.at({"N5", 1}), (Indices{0, 1}));
    // The pattern at index 2 is loaded, as the lookup by grammar id shows, but adds no key here,
    // so the pair of N5 and lesson 1 is the only one.
    EXPECT_EQ(c.pattern_index_by_lesson.size(), 1u);
    EXPECT_EQ(c.pattern_index_by_grammar_id.at(10), (Indices{2}));
    EXPECT_EQ(c.exam_index_by_level.at("N5"), (Indices{1, 2}));
    EXPECT_EQ(c.exam_index_by_task.at("grammar"), (Indices{0, 2}));
}

// Absent optional columns come back as empty optionals and absent tables as empty lists or maps,
// while the dictionary rows still load in full.
TEST_F(CorpusTest, OptionalTablesAndColumnsMayBeMissing)
{
    const Corpus c = opened(database(
        {"DROP TABLE i18n_gloss; ALTER TABLE vocab DROP COLUMN mnemonic_vi;"
         "ALTER TABLE kanji DROP COLUMN structure_formula; ALTER TABLE kanji DROP COLUMN image_url;"
         "ALTER TABLE kanji DROP COLUMN related_words_json; ALTER TABLE grammar DROP COLUMN senses_json;"},
        false));
    EXPECT_EQ(c.vocab.size(), 4u);
    for (const Vocab &v : c.vocab) {
        EXPECT_FALSE(v.mnemonic_vi);
        EXPECT_TRUE(v.gloss_i18n.empty());
    }
    for (const Kanji &k : c.kanji) {
        // mnemonic_vi and radical_breakdown_json go with structure_formula.
        EXPECT_FALSE(k.structure_formula || k.mnemonic_vi || k.radical_breakdown_json || k.image_url ||
                     k.related_words_json);
    }
    // Without senses_json the mnemonic is still read, but none of the three others.
    const Grammar &may = c.grammar[2];
    EXPECT_EQ(may.mnemonic_vi, "Nhớ");
    // In the full fixture this row has both senses_json and nuance_comparison, so the empty values
    // come from the dropped column and not from empty data.
    EXPECT_FALSE(may.senses_json || may.nuance_comparison || may.jlpt_pitfalls_json);
    EXPECT_TRUE(c.conversations.empty() && c.exam_questions.empty() && c.reading_passages.empty() &&
                c.listening_passages.empty() && c.sentence_patterns.empty());
    // Absence is a normal state for these pieces, so it must not be reported as a load warning
    // either.
    EXPECT_TRUE(c.load_warnings.empty());
}

// A missing column is reported as if its whole table were missing. Dropping `key_ref` gives the
// message for `exam_questions`, and the name of the column does not appear in it.
TEST_F(CorpusTest, AMissingTableOrColumnIsMissingTable)
{
    const std::pair<const char *, const char *> cases[] = {
        {"DROP TABLE vocab;", "vocab"},
        {"DROP TABLE kanji;", "kanji"},
        {"ALTER TABLE grammar DROP COLUMN source;", "grammar"},
        {"ALTER TABLE exam_questions DROP COLUMN key_ref;", "exam_questions"},
        {"ALTER TABLE conversations DROP COLUMN turns_json;", "conversations"},
    };
    for (const auto &[sql, table] : cases) {
        const Error error = failed(database({sql}));
        EXPECT_EQ(error.kind(), Kind::MissingTable) << sql;
        EXPECT_EQ(error.display(), std::string("CSDL thiếu bảng `") + table + "`") << sql;
    }
}

TEST_F(CorpusTest, TheLexiconIsMadeWhileTheVocabularyIsReadAndHoldsEveryEntry)
{
    // Some runs of entries beyond the fixture's: verbs whose forms are made run by run while the
    // rest is read.
    const std::string verbs =
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1400) "
        "INSERT INTO vocab (id, expression, reading, pos) SELECT 100 + i, "
        "char(19968 + i) || 'る', char(12354 + i % 80) || 'る', '[\"v1\"]' FROM n;";
    const Corpus c = opened(database({verbs}));
    // The recursion runs i from 0 to 1400, which makes 1401 rows with ids 100 to 1500. With the
    // fixture's 4 entries that is 1405.
    ASSERT_EQ(c.vocab.size(), 1405u);
    // A lexicon built in one pass over the finished vocabulary is the reference. The one made
    // during the open must equal it, however the entries were divided into runs.
    EXPECT_TRUE(same_lexicon(c.lexicon, segment::Lexicon::build(c.vocab)));
    // Id 101 is i = 1, whose expression is char(19969), 丁, followed by る. The form found carries a
    // position in c.vocab, not an id, so the id is read through the list.
    const auto found = c.lexicon.get("丁ない"); // the inflected form of the entry with id 101
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(c.vocab[found->front().vocab].id, 101);

    // A bad entry after many runs fails the open, with the runs before it still being made.
    const Error error = failed(database({verbs, "UPDATE vocab SET reading = NULL WHERE id = 1500;"}));
    // Id 1500 is the last generated row. The error still names its column and table, so the work
    // under way does not change what the caller sees.
    EXPECT_EQ(error.kind(), Kind::Sqlite);
    EXPECT_NE(error.display().find("column `reading` of table `vocab`"), std::string::npos)
        << error.display();
}

// SQLite lets a column hold values of another storage class than its declared type suggests, so
// the loader has to check each value. The message tells the column, the table, and the class found
// and expected.
TEST_F(CorpusTest, AValueOfTheWrongStorageClassFailsWithSqlite)
{
    // Some cases rebuild the table first. CREATE TABLE AS copies no keys, so `id` can then hold
    // 'x', which an INTEGER PRIMARY KEY would refuse. The new conversations table declares no
    // types, so 5 stays an INTEGER, where a TEXT column would turn it into '5'.
    const std::pair<const char *, const char *> cases[] = {
        {"UPDATE exam_questions SET explanation_vi = NULL WHERE id = 1;",
         "lỗi CSDL: column `explanation_vi` of table `exam_questions`: found NULL, expected TEXT"},
        {"UPDATE comprehension_reading SET questions_json = NULL;", "`questions_json` of table"},
        {"CREATE TABLE v2 AS SELECT * FROM vocab; DROP TABLE vocab; ALTER TABLE v2 RENAME TO vocab;"
         "UPDATE vocab SET id = 'x' WHERE id = 2;",
         "column `id` of table `vocab`: found TEXT, expected INTEGER"},
        {"UPDATE exam_questions SET correct_answer = 1.5 WHERE id = 2;", "found REAL, expected INTEGER"},
        {"UPDATE kanji SET on_readings = x'00ff' WHERE char = '見';", "found BLOB, expected TEXT"},
        {"UPDATE kanji SET strokes = 'seven' WHERE char = '見';", "found TEXT, expected INTEGER"},
        {"DROP TABLE conversations; CREATE TABLE conversations (id, level, category, category_name, title,"
         " situation_vi, turns_json, key_points_json, cultural_tips_vi);"
         "INSERT INTO conversations VALUES (5, 'N5', 'c', 'c', 't', 's', '[]', '[]', NULL);",
         "column `id` of table `conversations`: found INTEGER, expected TEXT"},
        {"UPDATE vocab SET reading = CAST(x'e3ff' AS TEXT) WHERE id = 1;", "TEXT that is not valid UTF-8"},
    };
    for (const auto &[sql, message] : cases) {
        const Error error = failed(database({sql}));
        EXPECT_EQ(error.kind(), Kind::Sqlite) << sql;
        // Most cases give only a fragment of the message, so it is searched for and not compared
        // whole.
        EXPECT_NE(error.display().find(message), std::string::npos) << sql << " gave " << error.display();
    }
}

// A plain sqlite3_open creates a missing database, so the check that the path still does not exist
// guards the flags used for opening.
TEST_F(CorpusTest, AMissingFileIsASqliteErrorAndIsNotCreated)
{
    const auto path = files.file("absent.sqlite");
    // SQLite can open the text file as a connection and refuse it only on first reading its
    // header, so errors of later statements have to come through as Sqlite too.
    for (const auto &bad :
         {path, files.folder(), files.write("not.sqlite", "not a database at all, really")}) {
        const Error error = failed(bad);
        EXPECT_EQ(error.kind(), Kind::Sqlite) << bad;
        EXPECT_TRUE(error.display().starts_with("lỗi CSDL: ")) << error.display();
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    // The explicit length 3 keeps the zero byte in the path. Read as a C string the name would end
    // after `a` and mean another file, so the open has to fail.
    EXPECT_EQ(failed(std::filesystem::path(std::string("a\0b", 3))).kind(), Kind::Sqlite);
}

TEST_F(CorpusTest, TheConnectionIsReadOnlyAndTunedForReading)
{
    const Corpus c = opened(database());
    sqlite3 *db = c.conn.get();
    char *message = nullptr;
    EXPECT_NE(sqlite3_exec(db, "DELETE FROM vocab", nullptr, nullptr, &message), SQLITE_OK);
    sqlite3_free(message);
    const auto pragma = [&](const char *sql) {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        sqlite3_step(stmt);
        const auto value = sqlite3_column_int64(stmt, 0);
        sqlite3_finalize(stmt);
        return value;
    };
    EXPECT_EQ(pragma("PRAGMA query_only"), 1);
    EXPECT_EQ(pragma("PRAGMA temp_store"), 2); // MEMORY
    EXPECT_EQ(c.vocab.size(), 4u);
}

TEST_F(CorpusTest, FoldersAreKeptOnlyWhenTheyAreDirectories)
{
    const auto db = database();
    const auto file = files.write("a-file", "x");
    const auto audio = files.folder() / "audio";
    std::filesystem::create_directory(audio);

    // The members are the database, audio folder, rules file, picture manifest and assets root, in
    // that order; `{}` leaves one out.
    auto c = Corpus::open_with(CorpusPaths{db, audio, {}, {}, files.folder()});
    ASSERT_TRUE(c);
    EXPECT_EQ(c->audio_dir, audio);
    EXPECT_EQ(c->assets_root, files.folder()); // the assets root alone still counts

    // A regular file given where a folder is wanted is no error: the open succeeds and the member
    // stays empty.
    c = Corpus::open_with(CorpusPaths{db, file, {}, {}, file});
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->audio_dir);
    EXPECT_FALSE(c->assets_root);

    // A manifest that does not exist leaves the images empty and keeps the assets root. A manifest
    // that exists but is broken fails the open, as the next test shows.
    c = Corpus::open(db, audio, std::nullopt, std::pair{files.file("no-manifest.json"), files.folder()});
    ASSERT_TRUE(c);
    EXPECT_EQ(c->assets_root, files.folder());
    EXPECT_TRUE(c->images.empty());
}

TEST_F(CorpusTest, TheFirstFailingStepDecides)
{
    // A bad rules file is read before the exam table, so its error wins.
    const auto db = database({"UPDATE exam_questions SET explanation_vi = NULL;"});
    // `{}` is well-formed JSON and still gives Kind::Json, so a wrong shape counts as much as bad
    // syntax.
    const auto rules = files.write("rules.json", "{}");
    const Error error = failed(CorpusPaths{db, {}, rules, {}, {}});
    EXPECT_EQ(error.kind(), Kind::Json);
    // Without the rules file the same database gets as far as the exam table, which shows that its
    // NULL is an error of its own.
    EXPECT_EQ(failed(db).kind(), Kind::Sqlite);

    // The picture manifest and the lexicon are made beside the tables, yet a broken manifest still
    // fails at its place: after the dictionary tables, before the exam table.
    const auto manifest = files.write("manifest.json", "{\"words\": [");
    const Error broken = failed(CorpusPaths{database(), {}, {}, manifest, files.folder()});
    EXPECT_EQ(broken.kind(), Kind::Json);
    // Every case also has the broken manifest. The three dictionary faults win over it, and the
    // exam fault loses to it.
    const std::pair<const char *, std::string> cases[] = {
        {"DROP TABLE vocab;", "CSDL thiếu bảng `vocab`"},
        {"DROP TABLE kanji;", "CSDL thiếu bảng `kanji`"},
        {"ALTER TABLE grammar DROP COLUMN source;", "CSDL thiếu bảng `grammar`"},
        {"UPDATE exam_questions SET explanation_vi = NULL;", broken.display()},
    };
    for (const auto &[sql, expected] : cases)
        EXPECT_EQ(failed(CorpusPaths{database({sql}), {}, {}, manifest, files.folder()}).display(), expected)
            << sql;
}

} // namespace
} // namespace tanviro::corpus::testing
