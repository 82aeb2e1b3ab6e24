// The course store: installing, dropping and listing courses, and where an item stands.
#include "data/course_rows.h"
#include "data/course_sql.h"
#include "data/transaction.h"
#include "data/vault.h"

#include <array>

namespace tanviro {

using curriculum::BuiltCourse;
using curriculum::ItemType;
using curriculum::Lesson;
using curriculum::LessonItem;

namespace {

constexpr std::string_view REFUSED_IF_ABSENT = "khoá học đã tồn tại; chế độ IfAbsent không ghi đè";
constexpr std::string_view REFUSED_FROZEN =
    "khoá học đang được ghim (frozen); cần xác nhận của người dùng trước khi dựng lại";
// Takes the place of the old digest in the history text of a first install, as in "(chưa có) ->
// digest-1".
constexpr std::string_view NOT_INSTALLED_BEFORE = "(chưa có)";

struct InstalledState
{
    std::string digest;
    bool frozen = false;
};

// Keeps two outcomes apart: an error means the row could not be read, an empty optional means the
// course is not installed. install_course calls it inside its transaction, so the answer still
// holds when the rows are written.
Result<std::optional<InstalledState>> installed_state(sqlite3 *db, std::string_view course_id)
{
    TANVIRO_TRY(statement, Statement::prepare(db, course_sql::INSTALLED_STATE));
    statement.bind(1, DEFAULT_USER).bind(2, course_id);
    TANVIRO_TRY(found, statement.step());
    if (!found) {
        return std::optional<InstalledState>();
    }
    TANVIRO_TRY(digest, statement.text(0));
    TANVIRO_TRY(frozen, statement.integer(1));
    return std::optional<InstalledState>(InstalledState{std::move(digest), frozen != 0});
}

// Inserts each lesson and then its items, counting both in the report. The caller must have
// deleted the old rows and must hold the transaction, because an error returns at once with the
// earlier inserts already made.
Result<void> write_lessons(sqlite3 *db, const BuiltCourse &course, CourseInstallReport &report)
{
    // Both statements are prepared once and reset after each run, so a large course does not
    // compile the same SQL for each row.
    TANVIRO_TRY(lesson_insert, Statement::prepare(db, course_sql::INSERT_LESSON));
    TANVIRO_TRY(item_insert, Statement::prepare(db, course_sql::INSERT_ITEM));
    for (const Lesson &lesson : course.lessons) {
        // Indexed by the numeric value of ItemType, so those values must stay within 0 to 2. Items
        // of every role count: two new vocab items and one bridge vocab item give n_vocab 3.
        std::array<std::int64_t, 3> per_type{};
        for (const LessonItem &item : lesson.items) {
            ++per_type[static_cast<std::size_t>(item.item.item_type)];
        }
        lesson_insert.bind(1, DEFAULT_USER)
            .bind(2, std::string_view(course.course_id))
            .bind(3, lesson.lesson_no);
        // The statement is reused, and sqlite3_reset leaves bound values in place. Binding the
        // null explicitly keeps a lesson without a study number from taking over the number of the
        // lesson before it.
        if (lesson.study_no) {
            lesson_insert.bind(4, *lesson.study_no);
        } else {
            lesson_insert.bind_null(4);
        }
        lesson_insert.bind(5, text_of(lesson.kind))
            .bind(6, lesson.block_no)
            .bind(7, std::string_view(lesson.title_vi))
            .bind(8, per_type[static_cast<std::size_t>(ItemType::vocab)])
            .bind(9, per_type[static_cast<std::size_t>(ItemType::kanji)])
            .bind(10, per_type[static_cast<std::size_t>(ItemType::grammar)]);
        TANVIRO_TRY_VOID(lesson_insert.run());
        lesson_insert.reset();
        ++report.lessons_written;

        for (const LessonItem &item : lesson.items) {
            item_insert.bind(1, DEFAULT_USER)
                .bind(2, std::string_view(course.course_id))
                .bind(3, lesson.lesson_no)
                .bind(4, text_of(item.item.item_type))
                .bind(5, std::string_view(item.item.item_key))
                .bind(6, std::string_view(item.item.disambiguator))
                .bind(7, static_cast<std::int64_t>(item.slot))
                .bind(8, text_of(item.tier))
                .bind(9, text_of(item.role))
                .bind(10, text_of(item.display_tier))
                .bind(11, std::string_view(item.content_hash));
            // Null is bound explicitly for the same reason as study_no above.
            if (item.corpus_id) {
                item_insert.bind(12, *item.corpus_id);
            } else {
                item_insert.bind_null(12);
            }
            TANVIRO_TRY_VOID(item_insert.run());
            item_insert.reset();
            ++report.items_written;
        }
    }
    return {};
}

} // namespace

// Decides from the mode and the installed state whether to go ahead, then replaces the course in
// one transaction. A refusal is not an error: the result is ok, with refusal_vi set and installed
// false. If any step fails, the transaction is left uncommitted and the previous install remains.
Result<CourseInstallReport> Vault::install_course(const BuiltCourse &course, InstallMode mode)
{
    // Begun before the installed state is read, so that the decision and the writes belong to one
    // transaction.
    TANVIRO_TRY(transaction, Transaction::begin(m_db));
    TANVIRO_TRY(installed, installed_state(m_db, course.course_id));

    CourseInstallReport report;
    report.course_id = course.course_id;
    // WRITE_COURSE replaces the whole row, the frozen flag included. A confirmed replacement must
    // therefore carry the old flag over, or the course would come out unfrozen; in the other cases
    // that get through there is no set flag to keep.
    bool frozen = false;
    if (installed) {
        report.previous_digest = installed->digest;
        if (mode == InstallMode::IfAbsent) {
            report.refusal_vi = std::string(REFUSED_IF_ABSENT);
        } else if (mode == InstallMode::Replace && installed->frozen) {
            report.refusal_vi = std::string(REFUSED_FROZEN);
        } else if (mode == InstallMode::ReplaceConfirmed) {
            frozen = installed->frozen;
        }
    }
    // Nothing has been written at this point; the commit just ends the transaction.
    if (report.refusal_vi) {
        TANVIRO_TRY_VOID(transaction.commit());
        return report;
    }

    TANVIRO_TRY_VOID(run_for_course(m_db, course_sql::DELETE_ITEMS, course.course_id));
    TANVIRO_TRY_VOID(run_for_course(m_db, course_sql::DELETE_LESSONS, course.course_id));

    TANVIRO_TRY(write_course, Statement::prepare(m_db, course_sql::WRITE_COURSE));
    // ?5 is the lesson count the builder states, ?6 the number of lesson entries really present,
    // so the two may differ.
    write_course.bind(1, DEFAULT_USER)
        .bind(2, std::string_view(course.course_id))
        .bind(3, std::string_view(course.level))
        .bind(4, std::string_view(course.title_vi))
        .bind(5, course.lesson_count)
        .bind(6, static_cast<std::int64_t>(course.lessons.size()))
        .bind(7, std::string_view(course.config_hash))
        .bind(8, std::string_view(course.corpus_stamp))
        .bind(9, std::string_view(course.build_digest))
        .bind(10, course.builder_version)
        .bind(11, std::int64_t{frozen ? 1 : 0})
        .bind(12, std::string_view(course.coverage_note_vi));
    TANVIRO_TRY_VOID(write_course.run());

    TANVIRO_TRY_VOID(write_lessons(m_db, course, report));

    // Must follow write_lessons, since the query looks for placements in the item table. It covers
    // the user's cards without an origin across all installed courses, so a card may be linked to
    // a course other than this one.
    TANVIRO_TRY(link, Statement::prepare(m_db, course_sql::LINK_ORIGINS));
    link.bind(1, DEFAULT_USER);
    TANVIRO_TRY_VOID(link.run());
    // Read before the next statement runs, because SQLite's change count is that of the latest
    // write.
    report.saved_relinked = static_cast<std::uint64_t>(link.changes());

    TANVIRO_TRY_VOID(execute_sql(m_db, course_sql::WRITE_SCHEMA_VERSION));
    TANVIRO_TRY(history, Statement::prepare(m_db, course_sql::WRITE_BUILD_HISTORY));
    const std::string previous = installed ? installed->digest : std::string(NOT_INSTALLED_BEFORE);
    history.bind(1, std::string_view(course.course_id))
        .bind(2, std::string_view(previous + " -> " + course.build_digest));
    TANVIRO_TRY_VOID(history.run());

    TANVIRO_TRY_VOID(transaction.commit());
    // Set after the commit has succeeded, so a report that says installed speaks of rows that are
    // really stored.
    report.installed = true;
    // False on a first install, where there is no earlier digest to differ from.
    report.digest_changed = installed && installed->digest != course.build_digest;
    return report;
}

// Removes the course with its progress and enrolment, while the cards and the build history stay.
// An unknown course is no error: the statements just match no rows.
Result<void> Vault::drop_course(std::string_view course_id)
{
    TANVIRO_TRY(transaction, Transaction::begin(m_db));
    // Dependent rows go first and the course row last; the shared transaction makes the six
    // statements take effect together or not at all.
    for (const std::string_view sql :
         {course_sql::CLEAR_ORIGINS, course_sql::DELETE_ITEMS, course_sql::DELETE_LESSONS,
          course_sql::DELETE_PROGRESS, course_sql::DELETE_ENROLLMENT, course_sql::DELETE_COURSE}) {
        TANVIRO_TRY_VOID(run_for_course(m_db, sql, course_id));
    }
    return transaction.commit();
}

Result<std::optional<CourseRow>> Vault::course(std::string_view course_id)
{
    TANVIRO_TRY(statement, Statement::prepare(m_db, course_sql::COURSE));
    statement.bind(1, DEFAULT_USER).bind(2, course_id);
    TANVIRO_TRY(found, statement.step());
    if (!found) {
        return std::optional<CourseRow>();
    }
    TANVIRO_TRY(row, row_to_course(statement));
    return std::optional<CourseRow>(std::move(row));
}

Result<std::vector<CourseRow>> Vault::courses()
{
    TANVIRO_TRY(statement, Statement::prepare(m_db, course_sql::COURSES));
    statement.bind(1, DEFAULT_USER);
    return collect_rows<CourseRow>(statement, row_to_course);
}

// An unknown course gives an empty list, not an error; course() is the call that tells the two
// apart.
Result<std::vector<LessonRow>> Vault::lessons(std::string_view course_id)
{
    TANVIRO_TRY(statement, Statement::prepare(m_db, course_sql::LESSONS));
    statement.bind(1, DEFAULT_USER).bind(2, course_id);
    return collect_rows<LessonRow>(statement, row_to_lesson);
}

Result<std::vector<LessonItemRow>> Vault::lesson_items(std::string_view course_id, std::int64_t lesson_no)
{
    TANVIRO_TRY(statement, Statement::prepare(m_db, course_sql::LESSON_ITEMS));
    statement.bind(1, DEFAULT_USER).bind(2, course_id).bind(3, lesson_no);
    return collect_rows<LessonItemRow>(statement, row_to_lesson_item);
}

Result<std::vector<ItemPlacement>> Vault::lessons_of_item(std::string_view item_type,
                                                          std::string_view item_key)
{
    TANVIRO_TRY(statement, Statement::prepare(m_db, course_sql::LESSONS_OF_ITEM));
    statement.bind(1, DEFAULT_USER).bind(2, item_type).bind(3, item_key);
    // The column numbers follow the select list of LESSONS_OF_ITEM and must change along with it.
    return collect_rows<ItemPlacement>(statement, [](const Statement &row) -> Result<ItemPlacement> {
        TANVIRO_TRY(course_id, row.text(0));
        TANVIRO_TRY(lesson_no, row.integer(1));
        TANVIRO_TRY(role, row.text(2));
        return ItemPlacement{std::move(course_id), lesson_no, std::move(role)};
    });
}

} // namespace tanviro
