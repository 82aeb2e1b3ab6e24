// The dictionary tables: vocab, kanji and grammar, with their translations.
#include "corpus/db.h"
#include "corpus/folding.h"
#include "corpus/loader.h"
#include "corpus/sql.h"
#include "corpus/text.h"

#include <sqlite3.h>

#include <unordered_map>

namespace tanviro::corpus::loader {

namespace {

using GlossMap = std::map<std::string, std::string>;

// Best-effort translations of one entity, keyed by integer id or by text: a query that
// cannot be prepared gives none, an unreadable row is skipped, a stepping error keeps
// what was read.
template <typename Key> std::unordered_map<Key, GlossMap> read_glosses(sqlite3 *db, const char *query)
{
    std::unordered_map<Key, GlossMap> glosses;
    // Without translations the dictionary still loads; the records just get empty maps.
    if (!probe(db, sql::kProbeI18nGloss))
        return glosses;
    auto rows = Rows::prepare(db, query, "i18n_gloss");
    if (!rows)
        return glosses;
    while (true) {
        const auto more = rows->step();
        // The end of the rows and a stepping error leave the loop alike.
        if (!more || !*more)
            break;
        const auto lang = rows->text(1);
        const auto gloss = rows->text(2);
        if (!lang || !gloss)
            continue;
        // Column 0 is read strictly as the key's type, so with integer keys an id stored as text
        // is skipped. When key and language repeat, the later row replaces the earlier gloss.
        if constexpr (std::is_same_v<Key, std::int64_t>) {
            const auto id = rows->integer(0);
            if (id)
                glosses[*id][*lang] = *gloss;
        } else {
            const auto key = rows->text(0);
            if (key)
                glosses[*key][*lang] = *gloss;
        }
    }
    return glosses;
}

// A required table's query that cannot be prepared: the table is missing (or lacks a
// column), unless the file is no readable database at all.
Error unpreparable(sqlite3 *db, std::string table)
{
    // The mask cuts an extended code down to its primary one: SQLITE_IOERR_READ is 266, and 266 &
    // 0xFF is 10, SQLITE_IOERR. The code belongs to the connection's latest call, so call this
    // directly after the failed prepare, with no other query between.
    switch (sqlite3_errcode(db) & 0xFF) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_NOMEM:
        return last_error(db);
    default:
        return Error::missing_table(std::move(table));
    }
}

// Moves the translations out instead of copying them and removes the entry, so a second record
// with the same key would get an empty map.
template <typename Key> GlossMap take(std::unordered_map<Key, GlossMap> &glosses, const Key &key)
{
    const auto found = glosses.find(key);
    if (found == glosses.end())
        return {};
    GlossMap taken = std::move(found->second);
    glosses.erase(found);
    return taken;
}

// Columns are read by position, so the numbers must follow the column order of both vocab queries.
// All columns are read before `v` is touched: a bad one returns early and leaves the record as it
// was.
Result<void> read_vocab(const Rows &r, types::Vocab &v)
{
    TANVIRO_CORPUS_TRY(id, r.integer(0));
    TANVIRO_CORPUS_TRY(expression, r.text(1));
    TANVIRO_CORPUS_TRY(reading, r.text(2));
    // The JSON columns are taken as views into the statement's buffer, which saves a copy; they
    // must be parsed before the next step, as happens below.
    TANVIRO_CORPUS_TRY(furigana, r.optional_view(3));
    TANVIRO_CORPUS_TRY(levels, r.optional_view(4));
    TANVIRO_CORPUS_TRY(pos, r.optional_view(5));
    TANVIRO_CORPUS_TRY(gloss_en, r.optional_view(6));
    TANVIRO_CORPUS_TRY(gloss_vi, r.optional_view(7));
    TANVIRO_CORPUS_TRY(han_viet, r.optional_text(8));
    TANVIRO_CORPUS_TRY(common, r.optional_integer(9));
    TANVIRO_CORPUS_TRY(gloss_vi_source, r.optional_view(10));
    TANVIRO_CORPUS_TRY(mnemonic_vi, r.optional_text(11));
    v.id = id;
    v.expression = std::move(expression);
    v.reading = std::move(reading);
    v.furigana = json_ruby(furigana);
    v.levels = text::json_strings(levels);
    v.pos = text::json_strings(pos);
    v.gloss_en = text::json_strings(gloss_en);
    v.gloss_vi = text::json_strings(gloss_vi);
    v.han_viet = std::move(han_viet);
    // NULL and 0 both mean not common; any other integer means common.
    v.common = common.has_value() && *common != 0;
    v.gloss_vi_source = text::json_strings(gloss_vi_source);
    v.mnemonic_vi = std::move(mnemonic_vi);
    // Built last, from the fields of `v`, because the local values have been moved away by now.
    // The translations in `gloss_i18n` are attached after this function returns and so are not
    // part of the folded text.
    v.folded =
        folded_of({v.expression, v.reading, v.gloss_vi, v.gloss_en, piece(v.han_viet), piece(v.mnemonic_vi)});
    return {};
}

// Only the character and the level are required; NULL in another column gives an empty value. As
// in read_vocab, the positions must match the query, which load_kanji assembles from pieces.
Result<void> read_kanji(const Rows &r, types::Kanji &k)
{
    TANVIRO_CORPUS_TRY(character, r.text(0));
    TANVIRO_CORPUS_TRY(level, r.text(1));
    TANVIRO_CORPUS_TRY(strokes, r.optional_integer(2));
    TANVIRO_CORPUS_TRY(on_readings, r.optional_view(3));
    TANVIRO_CORPUS_TRY(kun_readings, r.optional_view(4));
    TANVIRO_CORPUS_TRY(meanings_vi, r.optional_view(5));
    TANVIRO_CORPUS_TRY(meanings_en, r.optional_view(6));
    TANVIRO_CORPUS_TRY(han_viet, r.optional_view(7));
    TANVIRO_CORPUS_TRY(radicals, r.optional_view(8));
    TANVIRO_CORPUS_TRY(grade, r.optional_integer(9));
    TANVIRO_CORPUS_TRY(freq, r.optional_integer(10));
    TANVIRO_CORPUS_TRY(structure_formula, r.optional_text(11));
    TANVIRO_CORPUS_TRY(mnemonic_vi, r.optional_text(12));
    // This column and `related_words_json` are stored as the raw text, so malformed JSON in them
    // is not noticed here.
    TANVIRO_CORPUS_TRY(radical_breakdown_json, r.optional_text(13));
    TANVIRO_CORPUS_TRY(image_url, r.optional_text(14));
    TANVIRO_CORPUS_TRY(related_words_json, r.optional_text(15));
    k.character = std::move(character);
    k.level = std::move(level);
    k.strokes = strokes;
    k.on_readings = text::json_strings(on_readings);
    k.kun_readings = text::json_strings(kun_readings);
    k.meanings_vi = text::json_strings(meanings_vi);
    k.meanings_en = text::json_strings(meanings_en);
    k.han_viet = text::json_strings(han_viet);
    k.radicals = text::json_strings(radicals);
    k.grade = grade;
    k.freq = freq;
    k.structure_formula = std::move(structure_formula);
    k.mnemonic_vi = std::move(mnemonic_vi);
    k.radical_breakdown_json = std::move(radical_breakdown_json);
    k.image_url = std::move(image_url);
    k.related_words_json = std::move(related_words_json);
    // The English meanings and the radicals are left out of the folded text, so a search on it
    // does not find a kanji by them.
    k.folded = folded_of({k.character, k.han_viet, k.meanings_vi, k.on_readings, k.kun_readings,
                          piece(k.structure_formula), piece(k.mnemonic_vi)});
    return {};
}

Result<void> read_grammar(const Rows &r, types::Grammar &g)
{
    TANVIRO_CORPUS_TRY(id, r.integer(0));
    TANVIRO_CORPUS_TRY(level, r.text(1));
    TANVIRO_CORPUS_TRY(pattern, r.text(2));
    TANVIRO_CORPUS_TRY(romaji, r.optional_text(3));
    TANVIRO_CORPUS_TRY(meaning_en, r.optional_text(4));
    TANVIRO_CORPUS_TRY(explanation_vi, r.optional_text(5));
    TANVIRO_CORPUS_TRY(examples, r.optional_text(6));
    TANVIRO_CORPUS_TRY(lesson, r.optional_integer(7));
    TANVIRO_CORPUS_TRY(source, r.optional_text(8));
    TANVIRO_CORPUS_TRY(mnemonic_vi, r.optional_text(9));
    TANVIRO_CORPUS_TRY(senses_json, r.optional_text(10));
    TANVIRO_CORPUS_TRY(nuance_comparison, r.optional_text(11));
    TANVIRO_CORPUS_TRY(jlpt_pitfalls_json, r.optional_text(12));
    g.id = id;
    g.level = std::move(level);
    g.pattern = std::move(pattern);
    // For this and the other value_or fields NULL becomes an empty text, so a missing value and an
    // empty one look the same afterwards. The optional fields further down keep that difference.
    g.romaji = romaji.value_or("");
    g.meaning_en = meaning_en.value_or("");
    g.explanation_vi = explanation_vi.value_or("");
    g.examples = json_examples(std::move(examples));
    g.lesson = lesson;
    g.source = source.value_or("");
    g.mnemonic_vi = std::move(mnemonic_vi);
    g.senses_json = std::move(senses_json);
    g.nuance_comparison = std::move(nuance_comparison);
    g.jlpt_pitfalls_json = std::move(jlpt_pitfalls_json);
    // The senses go in as raw JSON, so their field names are part of the folded text as well.
    g.folded = folded_of(
        {g.pattern, g.romaji, g.meaning_en, g.explanation_vi, piece(g.mnemonic_vi), piece(g.senses_json)});
    return {};
}

// Reads every row of a prepared table query into `records`, each into its place at the end of the
// list; the first bad row or step ends it. Room for `expected` records is made first, so that they
// are not moved as the list grows. `runs`, when given, is told of the records as they are read.
template <typename Record, typename Reader, typename Attach>
Result<void> read_into(std::vector<Record> &records, Rows &rows, Reader read, Attach attach,
                       std::size_t expected = 0, Runs *runs = nullptr)
{
    // `expected` is only a hint: a count that failed arrives as 0, and the list then grows as rows
    // come in.
    records.clear();
    records.reserve(expected);
    if (runs != nullptr)
        runs->expecting(expected);
    std::size_t told = 0;
    while (true) {
        TANVIRO_CORPUS_TRY(more, rows.step());
        if (!more)
            break;
        // A full list is about to move its records to new memory, so `runs` must hear of it before
        // emplace_back, not after.
        if (runs != nullptr && records.size() == records.capacity())
            runs->moving();
        Record &record = records.emplace_back();
        // On a bad row the new record stays at the end of the list, and records since the last
        // report are never passed to `runs`. Callers must treat the list as unusable after an
        // error.
        TANVIRO_CORPUS_TRY_VOID(read(rows, record));
        // Runs after the read because `attach` looks up the translations by the record's own key.
        attach(record);
        // Reports are ranges that include the first index and exclude the last. With a run length
        // of n and 2n + 3 rows, `runs` is told 0 to n, n to 2n and, after the loop, 2n to 2n + 3.
        if (runs != nullptr && records.size() - told == Runs::kLength) {
            runs->read(told, records.size());
            told = records.size();
        }
    }
    if (runs != nullptr && told < records.size())
        runs->read(told, records.size());
    return {};
}

// Reads into a list of its own, so an error discards the partly read records instead of leaving
// them with the caller.
template <typename Record, typename Reader, typename Attach>
Result<std::vector<Record>> read_all(Rows &rows, Reader read, Attach attach)
{
    std::vector<Record> records;
    TANVIRO_CORPUS_TRY_VOID(read_into(records, rows, read, attach));
    return records;
}

} // namespace

Result<void> load_vocab(sqlite3 *db, std::vector<types::Vocab> &vocab, Runs *runs)
{
    // Emptied here as well as in read_into, so that a missing table does not leave old records in
    // the caller's list.
    vocab.clear();
    // An older table without the mnemonic column still loads: the probe picks the query, and
    // read_vocab reads the same positions from either.
    const bool mnemonic = probe(db, sql::kProbeVocabMnemonic);
    auto glosses = read_glosses<std::int64_t>(db, sql::kVocabGlosses);
    auto rows = Rows::prepare(db, mnemonic ? sql::kVocabWithMnemonic : sql::kVocabWithoutMnemonic, "vocab");
    // Nothing may use the connection between the failed prepare and this call, which reads the
    // connection's error code.
    if (!rows)
        return unpreparable(db, "vocab");
    // `glosses` is captured by reference and emptied entry by entry while the rows are read, which
    // is fine because read_into finishes before this function returns.
    return read_into(
        vocab, *rows, read_vocab, [&](types::Vocab &v) { v.gloss_i18n = take(glosses, v.id); },
        count_of(db, sql::kCountVocab), runs);
}

Result<std::vector<types::Vocab>> load_vocab(sqlite3 *db)
{
    std::vector<types::Vocab> vocab;
    TANVIRO_CORPUS_TRY_VOID(load_vocab(db, vocab, nullptr));
    return vocab;
}

Result<std::vector<types::Kanji>> load_kanji(sqlite3 *db)
{
    // The query is put together from pieces, one choice per probe. For a missing image or
    // related-words column the literal NULL takes its place, so the later columns keep their
    // positions and read_kanji gets an empty optional.
    std::string query = sql::kKanjiHead;
    query += probe(db, sql::kProbeKanjiStructure) ? sql::kKanjiStructure : sql::kKanjiNoStructure;
    query += probe(db, sql::kProbeKanjiImage) ? sql::kKanjiImage : "NULL";
    query += ", ";
    query += probe(db, sql::kProbeKanjiRelated) ? sql::kKanjiRelated : "NULL";
    query += sql::kKanjiTail;
    // Kanji translations are keyed by the character itself, not by a number, hence the text key.
    auto glosses = read_glosses<std::string>(db, sql::kKanjiGlosses);
    auto rows = Rows::prepare(db, query, "kanji");
    if (!rows)
        return unpreparable(db, "kanji");
    return read_all<types::Kanji>(*rows, read_kanji,
                                  [&](types::Kanji &k) { k.gloss_i18n = take(glosses, k.character); });
}

Result<std::vector<types::Grammar>> load_grammar(sqlite3 *db)
{
    const bool mnemonic = probe(db, sql::kProbeGrammarMnemonic);
    const bool senses = probe(db, sql::kProbeGrammarSenses);
    auto glosses = read_glosses<std::int64_t>(db, sql::kGrammarGlosses);
    // The senses probe decides first: when it succeeds, the mnemonic probe's result is not used.
    // The plain query is the fallback when both fail.
    const char *query = senses     ? sql::kGrammarWithSenses
                        : mnemonic ? sql::kGrammarWithMnemonic
                                   : sql::kGrammarPlain;
    auto rows = Rows::prepare(db, query, "grammar");
    if (!rows)
        return unpreparable(db, "grammar");
    // Ids are unique keys for `take`: each grammar record removes its own entry, and translations
    // without a matching record are dropped with the map.
    return read_all<types::Grammar>(*rows, read_grammar,
                                    [&](types::Grammar &g) { g.gloss_i18n = take(glosses, g.id); });
}

} // namespace tanviro::corpus::loader
