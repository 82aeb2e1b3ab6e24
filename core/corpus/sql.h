// The SQL the corpus runs against the content database, word for word.
#pragma once

namespace tanviro::corpus::sql {

// Read-only, no mutex (0x8001); never create.
inline constexpr int kOpenFlags = 0x00000001 | 0x00008000;

// Makes the connection refuse changes to the database, in addition to the read-only open flag.
inline constexpr const char *kPragmaQueryOnly = "PRAGMA query_only = 1";
// Keeps temporary tables and indices, such as those for large sorts, in memory and out of
// temporary files.
inline constexpr const char *kPragmaTempStore = "PRAGMA temp_store = 'MEMORY'";
// The most SQLite may map of the file, in bytes: 256 * 1024 * 1024 = 268435456, or 256 MiB.
inline constexpr const char *kPragmaMmapSize = "PRAGMA mmap_size = 268435456";

// Gives one row holding 1 or 0, so an absent table can be noticed before a query that names it
// fails to prepare. A view of that name does not count, because of the type test.
inline constexpr const char *kProbeI18nGloss =
    "SELECT count(*) FROM sqlite_master WHERE type='table' AND name='i18n_gloss'";

// Vocabulary.
inline constexpr const char *kProbeVocabMnemonic =
    "SELECT count(*) FROM pragma_table_info('vocab') WHERE name='mnemonic_vi'";
inline constexpr const char *kCountVocab = "SELECT count(*) FROM vocab";
// Has no ORDER BY, so the order of the glosses must not be relied on.
inline constexpr const char *kVocabGlosses =
    "SELECT entity_id, lang, gloss FROM i18n_gloss WHERE entity = 'vocab'";
// Returns the same twelve columns in the same order as the variant below, so a change to one list
// has to be made in the other.
inline constexpr const char *kVocabWithMnemonic =
    "select id, expression, reading, furigana, levels, pos, gloss_en, gloss_vi, han_viet, common, "
    "gloss_vi_source, mnemonic_vi from vocab order by id";
// NULL holds the place of mnemonic_vi, which an older table may lack; naming a column that does
// not exist would make the prepare fail.
inline constexpr const char *kVocabWithoutMnemonic =
    "select id, expression, reading, furigana, levels, pos, gloss_en, gloss_vi, han_viet, common, "
    "gloss_vi_source, NULL from vocab order by id";

// Kanji; the SELECT is assembled from these pieces by the columns present.
inline constexpr const char *kProbeKanjiStructure =
    "SELECT count(*) FROM pragma_table_info('kanji') WHERE name='structure_formula'";
inline constexpr const char *kProbeKanjiImage =
    "SELECT count(*) FROM pragma_table_info('kanji') WHERE name='image_url'";
inline constexpr const char *kProbeKanjiRelated =
    "SELECT count(*) FROM pragma_table_info('kanji') WHERE name='related_words_json'";
// char() turns a numeric code point into its character, so the id 26085 comes back as 日 and can be
// compared with the char column of kanji.
inline constexpr const char *kKanjiGlosses =
    "SELECT char(entity_id), lang, gloss FROM i18n_gloss WHERE entity = 'kanji'";
// Eleven columns, indexes 0 to 10, ending in a comma and a space so that a structure piece can
// follow directly.
inline constexpr const char *kKanjiHead =
    "select char, level, strokes, on_readings, kun_readings, meanings_vi, "
    "meanings_en, han_viet, radicals, grade, freq, ";
// The probe looks for structure_formula alone, so the other two columns have to exist whenever
// that one does.
inline constexpr const char *kKanjiStructure = "structure_formula, mnemonic_vi, radical_breakdown_json, ";
// Three NULLs for the three structure columns keep whatever follows at the same index: 11 from the
// head and 3 here put the next column at 14.
inline constexpr const char *kKanjiNoStructure = "NULL, NULL, NULL, ";
// Unlike the pieces before it, this one and the related words carry no comma, so the code that
// joins them has to add it.
inline constexpr const char *kKanjiImage = "image_url";
inline constexpr const char *kKanjiRelated = "related_words_json";
// The leading space separates it from the last column. Kanji with equal level and strokes have no
// fixed order among themselves.
inline constexpr const char *kKanjiTail = " from kanji order by level desc, strokes asc";

// Grammar.
inline constexpr const char *kProbeGrammarMnemonic =
    "SELECT count(*) FROM pragma_table_info('grammar') WHERE name='mnemonic_vi'";
// Stands for more than it checks: the query with senses also names nuance_comparison,
// jlpt_pitfalls_json and mnemonic_vi, which must be present too.
inline constexpr const char *kProbeGrammarSenses =
    "SELECT count(*) FROM pragma_table_info('grammar') WHERE name='senses_json'";
inline constexpr const char *kGrammarGlosses =
    "SELECT entity_id, lang, gloss FROM i18n_gloss WHERE entity = 'grammar'";
// All three grammar queries return thirteen columns in the same order, with NULL for what the
// table lacks: three of them in the second and four in the third.
inline constexpr const char *kGrammarWithSenses =
    "select id, level, pattern, romaji, meaning_en, explanation_vi, examples, lesson, source, mnemonic_vi, "
    "senses_json, nuance_comparison, jlpt_pitfalls_json from grammar order by level desc, id";
inline constexpr const char *kGrammarWithMnemonic =
    "select id, level, pattern, romaji, meaning_en, explanation_vi, examples, lesson, source, mnemonic_vi, "
    "NULL, NULL, NULL from grammar order by level desc, id";
inline constexpr const char *kGrammarPlain =
    "select id, level, pattern, romaji, meaning_en, explanation_vi, examples, lesson, source, NULL, NULL, "
    "NULL, NULL from grammar order by level desc, id";

// The five optional tables: probe and SELECT.
inline constexpr const char *kProbeConversations =
    "SELECT count(*) FROM sqlite_master WHERE type='table' AND name='conversations'";
// Cannot be prepared when the table is absent, so its probe has to come first; the same holds for
// the other optional tables below.
inline constexpr const char *kConversations =
    "SELECT id, level, category, category_name, title, situation_vi, turns_json, key_points_json, "
    "cultural_tips_vi FROM conversations ORDER BY id";
inline constexpr const char *kProbeExamQuestions =
    "SELECT count(*) FROM sqlite_master WHERE type='table' AND name='exam_questions'";
inline constexpr const char *kExamQuestions =
    "SELECT id, level, task, question_title, context_text, question, option1, option2, option3, option4, "
    "correct_answer, explanation_vi, key_ref FROM exam_questions ORDER BY id";
inline constexpr const char *kProbeReading =
    "SELECT count(*) FROM sqlite_master WHERE type='table' AND name='comprehension_reading'";
inline constexpr const char *kReading =
    "SELECT id, level, genre, topic, passage_ja, passage_vi, questions_json FROM comprehension_reading "
    "ORDER BY id";
inline constexpr const char *kProbeSentencePatterns =
    "SELECT count(*) FROM sqlite_master WHERE type='table' AND name='sentence_patterns'";
inline constexpr const char *kSentencePatterns =
    "select id, level, category, pattern_name, formula_structure, core_vocab_ids, grammar_id, sentence_ja, "
    "furigana, sentence_vi, sentence_en, pitch_pattern, usage_note, lesson_no, src from sentence_patterns "
    "order by id";
inline constexpr const char *kProbeListening =
    "SELECT count(*) FROM sqlite_master WHERE type='table' AND name='comprehension_listening'";
inline constexpr const char *kListening =
    "SELECT id, level, type_name, situation_vi, script_ja, script_vi, options_json, answer_index, "
    "explanation_vi FROM comprehension_listening ORDER BY id";

// Example sentences; the escape character of the LIKE patterns is one backslash.
inline constexpr const char *kSentencesMatching =
    "select id, ja, vi, en from sentences where ja like ?1 escape '\\' order by (case when "
    "trim(coalesce(vi, '')) <> '' then 0 else 1 end), (case when n_chars between ?2 and ?3 then 0 else 1 "
    "end), "
    "n_chars asc, ja asc limit ?4";
// Adds n_chars at index 4 because ranking happens in the caller. Without ORDER BY or LIMIT, every
// row that matches the pattern is returned.
inline constexpr const char *kSentencesCombined =
    "select id, ja, vi, en, n_chars from sentences where ja like ?1 escape '\\'";
// Has no WHERE clause, so a NULL ja comes back as well and the reader must check the column type.
inline constexpr const char *kSentenceTexts = "select ja from sentences";

// The sentence table's size, for the fingerprint.
inline constexpr const char *kSentenceTotals = "select count(*), coalesce(sum(n_chars), 0) from sentences";

} // namespace tanviro::corpus::sql
