// The five optional content tables: conversations, exam questions, reading and
// listening passages, sentence patterns.
#include "corpus/db.h"
#include "corpus/folding.h"
#include "corpus/json_columns.h"
#include "corpus/loader.h"
#include "corpus/sql.h"

namespace tanviro::corpus::loader {

namespace {

// The family's steps: probe, prepare (MissingTable), read every row (Sqlite).
template <typename Record, typename Reader>
Result<std::vector<Record>> load_table(sqlite3 *db, const char *probe_sql, const char *select_sql,
                                       const char *table, Reader read)
{
    // A failed probe counts as success with no records, which is what makes the table optional. It
    // has to come before prepare, whose failure is reported as an error.
    if (!probe(db, probe_sql))
        return std::vector<Record>();
    auto rows = Rows::prepare(db, select_sql, table);
    // Whatever stops the statement from being prepared is reported as a missing table, including a
    // table that passed its probe.
    if (!rows)
        return Error::missing_table(table);
    std::vector<Record> records;
    while (true) {
        // An error from the step or from the reader leaves the function at once, so the records
        // collected so far are dropped and the caller never gets a partial table.
        TANVIRO_CORPUS_TRY(more, rows->step());
        if (!more)
            return records;
        // The reader sees the statement at its current row and must take everything it needs
        // before the next step.
        TANVIRO_CORPUS_TRY(record, read(*rows));
        records.push_back(std::move(record));
    }
}

// Decodes a JSON cell; on failure appends "<table>[<id>].<column> hỏng: <why>" when asked.
template <typename List, typename Decode>
List decode_cell(std::string_view cell, Decode decode, Warnings *warnings, std::string_view table,
                 std::string_view id, std::string_view column)
{
    json::Failure failure;
    // Success is decided by the decoder's optional, not by the size of the list: a cell of "[]"
    // returns an empty list here and produces no warning.
    if (auto list = decode(cell, failure))
        return std::move(*list);
    // A null `warnings` makes the failure silent. Otherwise, table "conversations", id "c3" and
    // column "turns_json" give "conversations[c3].turns_json hỏng: " followed by the decoder's
    // message.
    if (warnings != nullptr) {
        std::string warning(table);
        warning += '[';
        warning += id;
        warning += "].";
        warning += column;
        warning += " hỏng: ";
        warning += failure.message;
        warnings->push_back(std::move(warning));
    }
    // A damaged cell costs only its own list: the row is kept and loading goes on.
    return List();
}

} // namespace

// Appends one warning for each row whose turns cannot be decoded, in row order. Corpus passes the
// same list to the reading and listening loaders first, so these warnings come after theirs.
Result<std::vector<types::ConversationDialogue>> load_conversations(sqlite3 *db, Warnings &warnings)
{
    const auto read = [&](const Rows &r) -> Result<types::ConversationDialogue> {
        types::ConversationDialogue c;
        // The numbers are column positions in the matching SELECT, so a change in that column list
        // must be repeated here. A column read with text() or integer() can fail the whole load,
        // while the optional_ readers let the value be absent.
        TANVIRO_CORPUS_TRY(id, r.text(0));
        TANVIRO_CORPUS_TRY(level, r.text(1));
        TANVIRO_CORPUS_TRY(category, r.text(2));
        TANVIRO_CORPUS_TRY(category_name, r.text(3));
        TANVIRO_CORPUS_TRY(title, r.text(4));
        TANVIRO_CORPUS_TRY(situation_vi, r.text(5));
        TANVIRO_CORPUS_TRY(turns_json, r.text(6));
        TANVIRO_CORPUS_TRY(key_points_json, r.text(7));
        TANVIRO_CORPUS_TRY(cultural_tips_vi, r.optional_text(8));
        // The id has to be in place before the cells are decoded, because the warning is built
        // from c.id; the local `id` must not be used after this move.
        c.id = std::move(id);
        c.level = std::move(level);
        c.category = std::move(category);
        c.category_name = std::move(category_name);
        c.title = std::move(title);
        c.situation_vi = std::move(situation_vi);
        c.turns = decode_cell<std::vector<types::DialogueTurn>>(turns_json, json::decode_turns, &warnings,
                                                                "conversations", c.id, "turns_json");
        // The null argument makes a bad key_points_json silent, unlike turns_json above: the row
        // just ends up without key points.
        c.key_points = decode_cell<std::vector<std::string>>(key_points_json, json::decode_strings, nullptr,
                                                             "conversations", c.id, "key_points_json");
        c.cultural_tips_vi = std::move(cultural_tips_vi);
        // Every text is followed by a space, the last one too, so the turns (a, b) and (c, d) give
        // "a b c d ". With no turns the piece is empty but still takes its place in the folded
        // text.
        std::string turns_text;
        for (const types::DialogueTurn &turn : c.turns) {
            turns_text += turn.text_ja;
            turns_text += ' ';
            turns_text += turn.text_vi;
            turns_text += ' ';
        }
        // Built from the members, since the locals were moved from above, and only after the turns
        // are decoded. If turns_json was damaged, the conversation can still be found by its
        // title, category name, situation and tips.
        c.folded =
            folded_of({c.title, c.category_name, c.situation_vi, turns_text, piece(c.cultural_tips_vi)});
        return c;
    };
    return load_table<types::ConversationDialogue>(db, sql::kProbeConversations, sql::kConversations,
                                                   "conversations", read);
}

Result<std::vector<types::ExamQuestion>> load_exam_questions(sqlite3 *db)
{
    // Captures nothing and takes no warnings, because no column of this table is decoded from
    // JSON.
    const auto read = [](const Rows &r) -> Result<types::ExamQuestion> {
        types::ExamQuestion q;
        TANVIRO_CORPUS_TRY(id, r.integer(0));
        TANVIRO_CORPUS_TRY(level, r.text(1));
        TANVIRO_CORPUS_TRY(task, r.text(2));
        TANVIRO_CORPUS_TRY(question_title, r.text(3));
        TANVIRO_CORPUS_TRY(context_text, r.optional_text(4));
        TANVIRO_CORPUS_TRY(question, r.text(5));
        TANVIRO_CORPUS_TRY(option1, r.text(6));
        TANVIRO_CORPUS_TRY(option2, r.text(7));
        TANVIRO_CORPUS_TRY(option3, r.text(8));
        TANVIRO_CORPUS_TRY(option4, r.text(9));
        TANVIRO_CORPUS_TRY(correct_answer, r.integer(10));
        TANVIRO_CORPUS_TRY(explanation_vi, r.text(11));
        TANVIRO_CORPUS_TRY(key_ref, r.optional_text(12));
        q.id = id;
        q.level = std::move(level);
        q.task = std::move(task);
        q.question_title = std::move(question_title);
        q.context_text = std::move(context_text);
        q.question = std::move(question);
        // option1 lands at index 0 and option4 at index 3; the folded text below reads them by
        // those indices.
        q.options = {std::move(option1), std::move(option2), std::move(option3), std::move(option4)};
        // Stored as it is read, with no check against the four options, so code that indexes with
        // it must test the range first.
        q.correct_answer = correct_answer;
        q.explanation_vi = std::move(explanation_vi);
        q.key_ref = std::move(key_ref);
        // The context text, the task and key_ref are left out, so a match in them does not find
        // the question. The order of the pieces is part of the result that the tests compare.
        q.folded = folded_of({q.question_title, q.question, q.options[0], q.options[1], q.options[2],
                              q.options[3], q.explanation_vi});
        return q;
    };
    return load_table<types::ExamQuestion>(db, sql::kProbeExamQuestions, sql::kExamQuestions,
                                           "exam_questions", read);
}

Result<std::vector<types::ReadingPassage>> load_reading_passages(sqlite3 *db, Warnings &warnings)
{
    const auto read = [&](const Rows &r) -> Result<types::ReadingPassage> {
        types::ReadingPassage p;
        TANVIRO_CORPUS_TRY(id, r.text(0));
        TANVIRO_CORPUS_TRY(level, r.text(1));
        TANVIRO_CORPUS_TRY(genre, r.text(2));
        TANVIRO_CORPUS_TRY(topic, r.text(3));
        TANVIRO_CORPUS_TRY(passage_ja, r.text(4));
        TANVIRO_CORPUS_TRY(passage_vi, r.optional_text(5));
        TANVIRO_CORPUS_TRY(questions_json, r.text(6));
        p.id = std::move(id);
        p.level = std::move(level);
        p.genre = std::move(genre);
        p.topic = std::move(topic);
        p.passage_ja = std::move(passage_ja);
        p.passage_vi = std::move(passage_vi);
        // The questions stand or fall together: one that cannot be decoded leaves the passage with
        // none, plus one warning naming p.id, which is why the id is moved in first.
        p.questions = decode_cell<std::vector<types::ComprehensionQuestion>>(
            questions_json, json::decode_questions, &warnings, "comprehension_reading", p.id,
            "questions_json");
        // An absent translation still adds an empty piece, so the text then ends with the
        // separator: topic and passage "a" and "b" give "a b ".
        p.folded = folded_of({p.topic, p.passage_ja, piece(p.passage_vi)});
        return p;
    };
    return load_table<types::ReadingPassage>(db, sql::kProbeReading, sql::kReading, "comprehension_reading",
                                             read);
}

Result<std::vector<types::SentencePattern>> load_sentence_patterns(sqlite3 *db)
{
    const auto read = [](const Rows &r) -> Result<types::SentencePattern> {
        types::SentencePattern p;
        TANVIRO_CORPUS_TRY(id, r.integer(0));
        TANVIRO_CORPUS_TRY(level, r.text(1));
        TANVIRO_CORPUS_TRY(category, r.text(2));
        TANVIRO_CORPUS_TRY(pattern_name, r.text(3));
        TANVIRO_CORPUS_TRY(formula_structure, r.text(4));
        TANVIRO_CORPUS_TRY(core_vocab_ids, r.optional_text(5));
        TANVIRO_CORPUS_TRY(grammar_id, r.optional_integer(6));
        TANVIRO_CORPUS_TRY(sentence_ja, r.text(7));
        TANVIRO_CORPUS_TRY(furigana, r.optional_text(8));
        TANVIRO_CORPUS_TRY(sentence_vi, r.text(9));
        TANVIRO_CORPUS_TRY(sentence_en, r.optional_text(10));
        TANVIRO_CORPUS_TRY(pitch_pattern, r.optional_text(11));
        TANVIRO_CORPUS_TRY(usage_note, r.optional_text(12));
        TANVIRO_CORPUS_TRY(lesson_no, r.optional_integer(13));
        TANVIRO_CORPUS_TRY(src, r.optional_text(14));
        p.id = id;
        p.level = std::move(level);
        p.category = std::move(category);
        p.pattern_name = std::move(pattern_name);
        p.formula_structure = std::move(formula_structure);
        // NULL skips decoding and leaves the default empty list. Any other text is decoded, and a
        // failure, as with an empty text or a fraction, also gives an empty list without a
        // warning. As `warnings` is null, the blank id is never shown.
        if (core_vocab_ids)
            p.core_vocab_ids = decode_cell<std::vector<std::int64_t>>(
                *core_vocab_ids, json::decode_integers, nullptr, "sentence_patterns", "", "core_vocab_ids");
        p.grammar_id = grammar_id;
        p.sentence_ja = std::move(sentence_ja);
        // Kept as raw text, even when it holds JSON; nothing is decoded or checked at load.
        p.furigana = std::move(furigana);
        p.sentence_vi = std::move(sentence_vi);
        p.sentence_en = std::move(sentence_en);
        p.pitch_pattern = std::move(pitch_pattern);
        p.usage_note = std::move(usage_note);
        p.lesson_no = lesson_no;
        p.src = std::move(src);
        // The English sentence, the furigana and the pitch pattern are not part of the searchable
        // text. An absent usage note becomes an empty last piece.
        p.folded = folded_of(
            {p.pattern_name, p.formula_structure, p.sentence_ja, p.sentence_vi, piece(p.usage_note)});
        return p;
    };
    return load_table<types::SentencePattern>(db, sql::kProbeSentencePatterns, sql::kSentencePatterns,
                                              "sentence_patterns", read);
}

// Works like load_reading_passages, with a list of option strings as its JSON column; the
// situation, the translated script and the explanation may all be absent.
Result<std::vector<types::ListeningPassage>> load_listening_passages(sqlite3 *db, Warnings &warnings)
{
    const auto read = [&](const Rows &r) -> Result<types::ListeningPassage> {
        types::ListeningPassage p;
        TANVIRO_CORPUS_TRY(id, r.text(0));
        TANVIRO_CORPUS_TRY(level, r.text(1));
        TANVIRO_CORPUS_TRY(type_name, r.text(2));
        TANVIRO_CORPUS_TRY(situation_vi, r.optional_text(3));
        TANVIRO_CORPUS_TRY(script_ja, r.text(4));
        TANVIRO_CORPUS_TRY(script_vi, r.optional_text(5));
        TANVIRO_CORPUS_TRY(options_json, r.text(6));
        TANVIRO_CORPUS_TRY(answer_index, r.integer(7));
        TANVIRO_CORPUS_TRY(explanation_vi, r.optional_text(8));
        p.id = std::move(id);
        p.level = std::move(level);
        p.type_name = std::move(type_name);
        p.situation_vi = std::move(situation_vi);
        p.script_ja = std::move(script_ja);
        p.script_vi = std::move(script_vi);
        // An item that is not a string empties the whole list, so no option can shift to another
        // index unnoticed.
        p.options = decode_cell<std::vector<std::string>>(options_json, json::decode_strings, &warnings,
                                                          "comprehension_listening", p.id, "options_json");
        // Not compared with the number of options. A row whose options failed to decode keeps its
        // index, so the index can point past an empty list.
        p.answer_index = answer_index;
        p.explanation_vi = std::move(explanation_vi);
        // The situation comes after the Japanese script here, not in column order; the explanation
        // is not included.
        p.folded = folded_of({p.type_name, p.script_ja, piece(p.situation_vi), piece(p.script_vi)});
        return p;
    };
    return load_table<types::ListeningPassage>(db, sql::kProbeListening, sql::kListening,
                                               "comprehension_listening", read);
}

} // namespace tanviro::corpus::loader
