/*
 * Turns the current row of a course query into a record, reading the columns by position, and runs
 * single statements for one course. The positions follow the select list of the matching query, so
 * the query and its converter must be changed together. A column that cannot be read ends the
 * conversion with its error, and no partly filled record gets out. The converters do not step the
 * statement; the code that walks the rows, such as collect_rows in the course read, does that.
 */
#include "data/course_rows.h"

#include "data/card_records.h"

namespace tanviro {

Result<CourseRow> row_to_course(const Statement &row)
{
    CourseRow course;
    TANVIRO_TRY(course_id, row.text(0));
    TANVIRO_TRY(level, row.text(1));
    TANVIRO_TRY(title_vi, row.text(2));
    TANVIRO_TRY(lesson_count, row.integer(3));
    TANVIRO_TRY(slot_count, row.integer(4));
    TANVIRO_TRY(config_hash, row.text(5));
    TANVIRO_TRY(corpus_stamp, row.text(6));
    TANVIRO_TRY(build_digest, row.text(7));
    TANVIRO_TRY(builder_version, row.integer(8));
    TANVIRO_TRY(built_at, row.text(9));
    TANVIRO_TRY(frozen, row.integer(10));
    // The one column here that may be NULL; the others are read as required values.
    TANVIRO_TRY(coverage_note_vi, row.optional_text(11));
    // The values are locals at this point and are not used again, so the texts are moved into the
    // record instead of copied.
    course.course_id = std::move(course_id);
    course.level = std::move(level);
    course.title_vi = std::move(title_vi);
    course.lesson_count = lesson_count;
    course.slot_count = slot_count;
    course.config_hash = std::move(config_hash);
    course.corpus_stamp = std::move(corpus_stamp);
    course.build_digest = std::move(build_digest);
    course.builder_version = builder_version;
    course.built_at = std::move(built_at);
    course.frozen = frozen != 0;
    course.coverage_note_vi = std::move(coverage_note_vi);
    return course;
}

Result<LessonRow> row_to_lesson(const Statement &row)
{
    LessonRow lesson;
    TANVIRO_TRY(lesson_no, row.integer(0));
    // NULL is kept as an empty optional, so a lesson without a study number differs from one
    // numbered 0.
    TANVIRO_TRY(study_no, row.optional_integer(1));
    // Taken as text without a check; an unknown kind is refused only when read_course parses it.
    TANVIRO_TRY(kind, row.text(2));
    TANVIRO_TRY(block_no, row.integer(3));
    TANVIRO_TRY(title_vi, row.text(4));
    TANVIRO_TRY(n_vocab, row.integer(5));
    TANVIRO_TRY(n_kanji, row.integer(6));
    TANVIRO_TRY(n_grammar, row.integer(7));
    lesson.lesson_no = lesson_no;
    lesson.study_no = study_no;
    lesson.kind = std::move(kind);
    lesson.block_no = block_no;
    lesson.title_vi = std::move(title_vi);
    lesson.n_vocab = n_vocab;
    lesson.n_kanji = n_kanji;
    lesson.n_grammar = n_grammar;
    return lesson;
}

Result<LessonItemRow> row_to_lesson_item(const Statement &row)
{
    LessonItemRow item;
    TANVIRO_TRY(lesson_no, row.integer(0));
    TANVIRO_TRY(item_type, row.text(1));
    TANVIRO_TRY(item_key, row.text(2));
    TANVIRO_TRY(disambiguator, row.text(3));
    // Stays 64 bits wide here; it is narrowed when the row becomes a lesson item of the built
    // course.
    TANVIRO_TRY(slot, row.integer(4));
    TANVIRO_TRY(tier, row.text(5));
    TANVIRO_TRY(role, row.text(6));
    TANVIRO_TRY(display_tier, row.text(7));
    TANVIRO_TRY(content_hash, row.text(8));
    TANVIRO_TRY(corpus_id, row.optional_integer(9));
    item.lesson_no = lesson_no;
    item.item_type = std::move(item_type);
    item.item_key = std::move(item_key);
    item.disambiguator = std::move(disambiguator);
    item.slot = slot;
    item.tier = std::move(tier);
    item.role = std::move(role);
    item.display_tier = std::move(display_tier);
    item.content_hash = std::move(content_hash);
    item.corpus_id = corpus_id;
    return item;
}

Result<void> run_for_course(sqlite3 *db, std::string_view sql, std::string_view course_id)
{
    // The SQL must take the user as parameter 1 and the course id as parameter 2, the order
    // read_course also uses for its items. The statement is prepared for each call and released on
    // return, so the course id needs to live only as long as the call.
    TANVIRO_TRY(statement, Statement::prepare(db, sql));
    statement.bind(1, DEFAULT_USER).bind(2, course_id);
    return statement.run();
}

} // namespace tanviro
