/*
 * Generates dictionary databases and picture folders of a requested size for the benchmarks and
 * keeps them on disk between runs. A request looks first in a map held for the process, then for a
 * marker file in the folder named after the size; only if both are missing is the folder emptied
 * and filled again. Rows are computed from their index alone, so the same size gives the same
 * data, and the public word and sentence functions let a caller work out what a row holds. The
 * database is committed and closed before the marker is written, and that order keeps a half-built
 * folder from being reused.
 */
#include "scale_corpus.h"

#include "text/text.h"

#include <sqlite3.h>

#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

namespace tanviro::bench {

namespace {

namespace fs = std::filesystem;

// Indexed by i % 5 throughout, so the rows of a table are spread evenly over the five levels.
constexpr const char *kLevels[] = {"N5", "N4", "N3", "N2", "N1"};

// Owns one SQLite connection with a transaction already open. The user must run COMMIT before the
// object is destroyed, since the destructor only closes. Failures are thrown as runtime_error,
// which stops a build before its marker is written.
class Db
{
public:
    explicit Db(const fs::path &path)
    {
        if (sqlite3_open(path.c_str(), &m_db) != SQLITE_OK)
            throw std::runtime_error("cannot create " + path.string());
        exec("PRAGMA journal_mode = OFF; BEGIN;");
    }
    ~Db() { sqlite3_close(m_db); }
    void exec(const std::string &sql)
    {
        char *error = nullptr;
        if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            // The message belongs to SQLite, so it is copied before being freed. The pointer can
            // be null, hence the fallback text.
            const std::string message = error != nullptr ? error : "?";
            sqlite3_free(error);
            throw std::runtime_error("generator SQL failed: " + message);
        }
    }
    // Inserts `rows` rows, each bound by `bind(statement, row)`.
    template <typename Bind> void insert(const char *sql, std::int64_t rows, Bind bind)
    {
        // The statement is prepared once and run again for each row. With zero rows it is prepared
        // and finalized without inserting, so small scales need no special case.
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("cannot prepare ") + sql + ": " + sqlite3_errmsg(m_db));
        for (std::int64_t row = 0; row < rows; ++row) {
            // A statement must be reset before it can be bound and stepped again. The reset does
            // not clear bindings: a parameter that bind leaves alone keeps its earlier value.
            sqlite3_reset(stmt);
            bind(stmt, row);
            if (sqlite3_step(stmt) != SQLITE_DONE)
                throw std::runtime_error(std::string("insert failed: ") + sqlite3_errmsg(m_db));
        }
        sqlite3_finalize(stmt);
    }

private:
    sqlite3 *m_db = nullptr;
};

void text(sqlite3_stmt *stmt, int column, const std::string &value)
{
    // Callers pass temporaries that are gone before the step runs, so SQLITE_TRANSIENT is needed
    // to make SQLite take its own copy. Columns count from 1.
    sqlite3_bind_text(stmt, column, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
}

std::string n(std::int64_t value)
{
    return std::to_string(value);
}

} // namespace

// The remainder and quotient by 3000 choose the two kanji, so no two indexes share a word; the
// manifest relies on this for its keys. Index 3001 gives U+4E01, then the character 3001 places
// after U+4E00, then む because 3001 % 4 is 1.
std::string scale_expression(std::int64_t i)
{
    std::string word = utf8_of(0x4E00 + static_cast<char32_t>(i % 3000)) +
                       utf8_of(0x4E00 + 3000 + static_cast<char32_t>(i / 3000));
    if (i % 4 == 0)
        word += "る";
    else if (i % 4 == 1)
        word += "む";
    return word;
}

// Both kana come from the 80 code points starting at U+3042, so readings repeat every 6400 indexes
// while expressions do not. Among 20000 words, a reading is therefore shared by three or four.
std::string scale_reading(std::int64_t i)
{
    std::string reading = utf8_of(0x3042 + static_cast<char32_t>(i % 80)) +
                          utf8_of(0x3042 + static_cast<char32_t>((i / 80) % 80));
    if (i % 4 == 0)
        reading += "る";
    else if (i % 4 == 1)
        reading += "む";
    return reading;
}

// Uses the same i % 4 test as the expression and the reading: 0 ends in る and is v1, 1 ends in む
// and is v5m, the rest are nouns with no ending. Change all three functions together.
std::string scale_pos(std::int64_t i)
{
    return i % 4 == 0 ? R"(["v1","vt"])" : i % 4 == 1 ? R"(["v5m","vt"])" : R"(["n","vs"])";
}

namespace {

// Creates the four dictionary tables and fills them inside the transaction the caller's Db has
// open. The inserts give values by position, so column order here and parameter order below must
// match.
void write_dictionary(Db &db, std::int64_t vocab, std::int64_t kanji, std::int64_t grammar)
{
    db.exec("CREATE TABLE vocab (id INTEGER PRIMARY KEY, expression TEXT, reading TEXT, furigana TEXT,"
            " levels TEXT, pos TEXT, gloss_en TEXT, gloss_vi TEXT, han_viet TEXT, common INTEGER,"
            " gloss_vi_source TEXT, mnemonic_vi TEXT);"
            "CREATE TABLE i18n_gloss (entity TEXT, entity_id INTEGER, lang TEXT, gloss TEXT);"
            "CREATE TABLE kanji (char TEXT, level TEXT, strokes INTEGER, on_readings TEXT, kun_readings TEXT,"
            " meanings_vi TEXT, meanings_en TEXT, han_viet TEXT, radicals TEXT, grade INTEGER, freq INTEGER,"
            " structure_formula TEXT, mnemonic_vi TEXT, radical_breakdown_json TEXT, image_url TEXT,"
            " related_words_json TEXT);"
            "CREATE TABLE grammar (id INTEGER PRIMARY KEY, level TEXT, pattern TEXT, romaji TEXT, meaning_en "
            "TEXT,"
            " explanation_vi TEXT, examples TEXT, lesson INTEGER, source TEXT, mnemonic_vi TEXT, senses_json "
            "TEXT,"
            " nuance_comparison TEXT, jlpt_pitfalls_json TEXT);");
    db.insert("INSERT INTO vocab VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)", vocab,
              [](sqlite3_stmt *s, std::int64_t i) {
                  sqlite3_bind_int64(s, 1, i + 1);
                  text(s, 2, scale_expression(i));
                  text(s, 3, scale_reading(i));
                  // One entry is an object and the other an array, so whatever parses this column
                  // meets both shapes. The grammar examples and reading questions mix shapes in
                  // the same way.
                  text(s, 4, R"([{"ruby":"語","rt":"ご"},["学生","がくせい"]])");
                  text(s, 5, std::string(R"([")") + kLevels[i % 5] + R"("])");
                  text(s, 6, scale_pos(i));
                  // The index makes the first gloss differ from row to row, while "pupil" is
                  // common to all. Row 7 holds ["student number 7","pupil"].
                  text(s, 7, R"(["student number )" + n(i) + R"(","pupil"])");
                  text(s, 8, R"(["học sinh số )" + n(i) + R"(","Sinh viên"])");
                  text(s, 9, "HỌC SINH");
                  sqlite3_bind_int64(s, 10, i % 3 == 0 ? 1 : 0);
                  text(s, 11, "jmdict ## wiktionary");
                  if (i % 4 == 0)
                      text(s, 12, "Nhớ từ số " + n(i) + " bằng hình ảnh");
              });
    db.insert("INSERT INTO i18n_gloss VALUES ('vocab', ?1, 'en', ?2)", vocab / 2,
              [](sqlite3_stmt *s, std::int64_t i) {
                  // Vocab ids are i + 1, so this picks the odd ids 1, 3, 5 and so on. With vocab /
                  // 2 rows the last one still names an existing word: 19999 for 20000 words.
                  sqlite3_bind_int64(s, 1, 2 * i + 1);
                  text(s, 2, "gloss " + n(i));
              });
    // The characters start at U+4E00, as the first kanji of the generated words do. With 3000 rows
    // the first kanji of any word is found here, but the second, which starts 3000 places later,
    // is not.
    db.insert(
        "INSERT INTO kanji VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, NULL, NULL)",
        kanji, [](sqlite3_stmt *s, std::int64_t i) {
            // Consecutive CJK ideographs from U+4E00.
            text(s, 1, utf8_of(0x4E00 + static_cast<char32_t>(i)));
            text(s, 2, kLevels[i % 5]);
            sqlite3_bind_int64(s, 3, 1 + i % 24);
            text(s, 4, R"(["ガク","コウ"])");
            text(s, 5, R"(["まな.ぶ"])");
            text(s, 6, R"(["học","tập"])");
            text(s, 7, R"(["study","learning"])");
            text(s, 8, R"(["HỌC"])");
            text(s, 9, R"(["子","冖"])");
            sqlite3_bind_int64(s, 10, 1 + i % 6);
            sqlite3_bind_int64(s, 11, i);
            text(s, 12, "⺍+冖+子");
            text(s, 13, "Đứa trẻ học dưới mái nhà");
            text(s, 14, R"([{"char":"子","radical_id":39,"is_standard_radical":true}])");
        });
    db.insert("INSERT INTO grammar VALUES (?1, ?2, ?3, 'temo ii', 'may', ?4, ?5, ?6, 'minna', 'Nhớ', ?7, "
              "NULL, '[]')",
              grammar, [](sqlite3_stmt *s, std::int64_t i) {
                  sqlite3_bind_int64(s, 1, i + 1);
                  text(s, 2, kLevels[i % 5]);
                  text(s, 3, "〜てもいい" + n(i));
                  text(s, 4, "Diễn tả sự cho phép, số " + n(i));
                  text(s, 5,
                       R"([{"ja":"食べてもいいです。","vi":"Ăn cũng được.","en":"You may eat."},)"
                       R"(["見てもいい。","Xem cũng được.","You may look.",null]])");
                  // 50 is a multiple of 5, so all grammar points of one lesson share a level:
                  // lesson 1 is N5, lesson 2 is N4.
                  sqlite3_bind_int64(s, 6, 1 + i % 50);
                  text(s, 7, R"(["permission","concession"])");
              });
}

void write_content(Db &db, double scale)
{
    // Amounts are given for a vocabulary of 20000 and scaled from there, rounding down. At 2000
    // words, 500 becomes 50; below 40 words it becomes 0 and the table stays empty.
    const auto count = [&](double per_20000) { return static_cast<std::int64_t>(per_20000 * scale); };
    db.exec(
        "CREATE TABLE conversations (id TEXT, level TEXT, category TEXT, category_name TEXT, title TEXT,"
        " situation_vi TEXT, turns_json TEXT, key_points_json TEXT, cultural_tips_vi TEXT);"
        "CREATE TABLE exam_questions (id INTEGER PRIMARY KEY, level TEXT, task TEXT, question_title TEXT,"
        " context_text TEXT, question TEXT, option1 TEXT, option2 TEXT, option3 TEXT, option4 TEXT,"
        " correct_answer INTEGER, explanation_vi TEXT, key_ref TEXT);"
        "CREATE TABLE comprehension_reading (id TEXT, level TEXT, genre TEXT, topic TEXT, passage_ja TEXT,"
        " passage_vi TEXT, questions_json TEXT);"
        "CREATE TABLE sentence_patterns (id INTEGER PRIMARY KEY, level TEXT, category TEXT, pattern_name "
        "TEXT,"
        " formula_structure TEXT, core_vocab_ids TEXT, grammar_id INTEGER, sentence_ja TEXT, furigana TEXT,"
        " sentence_vi TEXT, sentence_en TEXT, pitch_pattern TEXT, usage_note TEXT, lesson_no INTEGER,"
        " src TEXT);"
        "CREATE TABLE comprehension_listening (id TEXT, level TEXT, type_name TEXT, situation_vi TEXT,"
        " script_ja TEXT, script_vi TEXT, options_json TEXT, answer_index INTEGER, explanation_vi TEXT);");
    db.insert(
        "INSERT INTO conversations VALUES (?1, ?2, 'shop', 'Mua sắm', ?3, 'Mua táo ở chợ', ?4, "
        "'[\"ください\",\"いくら\"]', 'Người Nhật ít mặc cả')",
        count(500), [](sqlite3_stmt *s, std::int64_t i) {
            text(s, 1, "conv-" + n(i));
            text(s, 2, kLevels[i % 5]);
            text(s, 3, "Ở cửa hàng " + n(i));
            // The JSON is joined by hand, with a comma before each turn except the first, giving
            // eight identical turns.
            std::string turns = "[";
            for (int t = 0; t < 8; ++t)
                turns +=
                    std::string(t ? "," : "") +
                    R"({"speaker":"A","text_ja":"りんごをください。","reading":null,"text_vi":"Cho tôi táo."})";
            text(s, 4, turns + "]");
        });
    db.insert("INSERT INTO exam_questions VALUES (?1, ?2, ?3, 'Đọc kanji', NULL, ?4, 'がくせい', 'がっせい',"
              " 'がくしょう', 'せいと', 1, 'Giải thích: đọc là がくせい', NULL)",
              count(5000), [](sqlite3_stmt *s, std::int64_t i) {
                  sqlite3_bind_int64(s, 1, i + 1);
                  text(s, 2, kLevels[i % 5]);
                  text(s, 3, i % 2 ? "kanji_reading" : "grammar_form");
                  text(s, 4, "この学生は" + n(i) + "番です。");
              });
    db.insert("INSERT INTO comprehension_reading VALUES (?1, ?2, 'letter', 'Thư gửi bạn', ?3, 'Bức thư', ?4)",
              count(500), [](sqlite3_stmt *s, std::int64_t i) {
                  text(s, 1, "read-" + n(i));
                  text(s, 2, kLevels[i % 5]);
                  // The passage is 602 characters long and its only Japanese text is the last two.
                  text(s, 3, std::string(600, 'a') + "手紙");
                  text(s, 4,
                       R"([{"q_no":1,"question_ja":"誰が書きましたか。","options":["a","b","c","d"],)"
                       R"("answer_index":1},[2,"何を?",null,["a","b","c","d"],0,"vì"]])");
              });
    db.insert(
        "INSERT INTO sentence_patterns VALUES (?1, ?2, 'basic', 'Khẳng định', 'N は N です', '[3,1,2]', ?3,"
        " '学生です。', NULL, 'Là học sinh.', 'I am a student.', NULL, 'Dùng lịch sự', ?4, NULL)",
        count(1000), [](sqlite3_stmt *s, std::int64_t i) {
            sqlite3_bind_int64(s, 1, i + 1);
            text(s, 2, kLevels[i % 5]);
            // Cycles through grammar ids 1 to 100. The grammar table has that many rows from a
            // vocabulary of 2000 upwards, so the references resolve from that size on.
            sqlite3_bind_int64(s, 3, 1 + i % 100);
            sqlite3_bind_int64(s, 4, 1 + i % 25);
        });
    db.insert("INSERT INTO comprehension_listening VALUES (?1, ?2, 'Hiểu nhiệm vụ', 'Ở nhà ga', ?3, 'Ở ga',"
              " '[\"a\",\"b\",\"c\",\"d\"]', 2, NULL)",
              count(500), [](sqlite3_stmt *s, std::int64_t i) {
                  text(s, 1, "listen-" + n(i));
                  text(s, 2, kLevels[i % 5]);
                  text(s, 3, std::string(400, 'b') + "駅で");
              });
}

// 1.5 pictures per entry: every entry one picture, every second entry a second.
void write_images(const ScaleCorpus &files, std::int64_t vocab)
{
    // Creates the assets root as well; the manifest and picture streams below do not create
    // folders.
    fs::create_directories(files.assets_root / "images");
    std::ofstream manifest(files.manifest, std::ios::trunc);
    manifest << "{\"words\":{";
    static const char *const categories[] = {"ai_illustration", "real_photo", "illustration", "other"};
    for (std::int64_t i = 0; i < vocab; ++i) {
        manifest << (i ? "," : "") << "\"" << scale_expression(i) << "\":{\"images\":[";
        const int pictures = i % 2 == 0 ? 2 : 1;
        for (int p = 0; p < pictures; ++p) {
            const std::string name = "images/" + n(i) + "-" + n(p) + ".png";
            // The file holds just the three letters "png", so it can be found and read but not
            // decoded as a picture. The temporary stream closes at the end of the statement, so
            // files do not stay open as the loop goes on.
            std::ofstream(files.assets_root / name) << "png";
            // Entry 0 gets images/0-0.png as ai_illustration and images/0-1.png as real_photo;
            // entry 1 gets one picture, real_photo.
            manifest << (p ? "," : "") << "{\"path\":\"" << name << "\",\"category\":\""
                     << categories[(i + p) % 4] << "\"}";
        }
        manifest << "]}";
    }
    manifest << "}}";
    // A stream that failed to open or write stays failed, so one check covers the loop's writes so
    // far. Throwing here leaves the folder without its marker, and the next run builds it again.
    if (!manifest)
        throw std::runtime_error("cannot write " + files.manifest.string());
}

fs::path build_sentences(std::int64_t count)
{
    // The folder name and the marker alone decide whether old data is reused. After a change to
    // the generated rows, the name has to change or the folder be deleted, or the earlier data
    // stays in use.
    const fs::path folder = fs::path(TANVIRO_BENCH_DATA_DIR) / ("sentences-" + n(count));
    const fs::path database = folder / "jlpt.sqlite";
    const fs::path done = folder / "complete";
    if (fs::exists(done))
        return database;
    // Leftovers must go, since CREATE TABLE would fail on a database that already has the tables.
    fs::remove_all(folder);
    fs::create_directories(folder);
    {
        Db db(database);
        // The 2000 words match the modulus in scale_sentence, so the words of each sentence are in
        // this dictionary. Change the two numbers together.
        write_dictionary(db, 2000, 300, 100);
        db.exec("CREATE TABLE sentences (id TEXT PRIMARY KEY, ja TEXT, vi TEXT, en TEXT, n_chars INTEGER);");
        db.insert("INSERT INTO sentences VALUES (?1, ?2, ?3, NULL, ?4)", count,
                  [](sqlite3_stmt *s, std::int64_t i) {
                      text(s, 1, "s" + n(i));
                      const std::string ja = scale_sentence(i);
                      text(s, 2, ja);
                      if (i % 2 == 0)
                          text(s, 3, "Câu số " + n(i));
                      // Cycles through 8 to 47 by index and is not measured from ja.
                      sqlite3_bind_int64(s, 4, 8 + i % 40);
                  });
        db.exec("COMMIT;");
    }
    std::ofstream(done) << "ok";
    return database;
}

ScaleCorpus build(std::int64_t vocab)
{
    // The vocabulary size is part of the name, so corpora of different sizes sit side by side. The
    // version in the name is what sets changed contents apart from folders already on disk.
    const fs::path folder = fs::path(TANVIRO_BENCH_DATA_DIR) / ("corpus-v2-" + n(vocab));
    ScaleCorpus files{folder / "jlpt.sqlite", folder / "manifest.json", folder / "assets"};
    // The marker is written last: a folder without it is an interrupted build.
    const fs::path done = folder / "complete";
    if (fs::exists(done))
        return files;
    fs::remove_all(folder);
    fs::create_directories(folder);
    // 20000 words is scale 1, with 3000 kanji and 1000 grammar points; 2000 words gives 0.1, with
    // 300 and 100.
    const double scale = static_cast<double>(vocab) / 20000.0;
    {
        // The block closes the connection before the pictures and the marker are written.
        Db db(files.database);
        write_dictionary(db, vocab, static_cast<std::int64_t>(3000 * scale),
                         static_cast<std::int64_t>(1000 * scale));
        write_content(db, scale);
        db.exec("COMMIT;");
    }
    write_images(files, vocab);
    std::ofstream(done) << "ok";
    return files;
}

} // namespace

// The returned reference stays valid when other sizes are added, because std::map does not move
// its elements. If a build throws, nothing is stored and the next call tries again. The map has no
// lock, so calls must not overlap.
const ScaleCorpus &scale_corpus(std::int64_t vocab)
{
    static std::map<std::int64_t, ScaleCorpus> built;
    if (const auto found = built.find(vocab); found != built.end())
        return found->second;
    return built.emplace(vocab, build(vocab)).first->second;
}

// 2000 is a multiple of 50, so the text repeats every 2000 indexes and only the row id tells later
// copies apart. Index 0 uses words 0 and 5, index 1 uses words 7 and 18; the two places never hold
// the same word, since 7i and 13i + 5 always differ by an odd number.
std::string scale_sentence(std::int64_t i)
{
    // Words of the generated vocabulary with particles; one sentence in 50 shows ～ば～ほど.
    std::string ja = scale_expression((i * 7) % 2000) + "は" + scale_expression((i * 13 + 5) % 2000) + "を";
    ja += i % 50 == 0 ? "読めば読むほど" : "見ます";
    ja += "。";
    return ja;
}

// Works as scale_corpus does, with a map of its own because here the key counts sentences, not
// words.
const std::filesystem::path &scale_sentences(std::int64_t count)
{
    static std::map<std::int64_t, std::filesystem::path> built;
    if (const auto found = built.find(count); found != built.end())
        return found->second;
    return built.emplace(count, build_sentences(count)).first->second;
}

} // namespace tanviro::bench
