// The learner's plan over the installed courses: enrolment, unlock mode, current lesson, lesson
// states, lesson statistics and the introduction of a lesson's items as cards.
#include "data/course_rows.h"
#include "data/new_cards.h"
#include "data/plan_sql.h"
#include "data/transaction.h"
#include "data/vault.h"

#include <algorithm>
#include <array>

namespace tanviro {

namespace {

// Matching against both lists is exact, and the order here is the order in which the validation
// error names the choices.
constexpr std::array<std::string_view, 2> UNLOCK_MODES = {"sequential", "free"};
constexpr std::array<std::string_view, 5> LESSON_STATES = {"locked", "available", "in_progress", "introduced",
                                                           "mastered"};

// `text` when it is one of `accepted`, else the validation error
// "{field} `{text}` không hợp lệ; phải là một trong ["a", "b"]".
template <std::size_t N>
Result<void> check_choice(std::string_view field, std::string_view text,
                          const std::array<std::string_view, N> &accepted)
{
    // The comparison is byte for byte, with no trimming and no case folding: "free" passes, while
    // "Free" falls through to the error.
    if (std::find(accepted.begin(), accepted.end(), text) != accepted.end()) {
        return {};
    }
    std::string list = "[";
    // Builds the quoted list for the message; the separator comes before each entry but the first,
    // so the unlock modes give ["sequential", "free"].
    for (std::size_t i = 0; i < N; ++i) {
        list.append(i > 0 ? ", \"" : "\"").append(accepted[i]).append("\"");
    }
    return invalid(std::string(field) + " `" + std::string(text) + "` không hợp lệ; phải là một trong " +
                   list + "]");
}

// Runs one of the COUNT statements for a single lesson; the SQL must take the user, course and
// lesson as ?1 to ?3. A plain COUNT(*) yields a row even when nothing matches, so an empty lesson
// returns 0 and a missing row is reported as an error, not read as zero.
Result<std::int64_t> count_lesson(sqlite3 *db, std::string_view sql, std::string_view course_id,
                                  std::int64_t lesson_no)
{
    TANVIRO_TRY(statement, Statement::prepare(db, sql));
    statement.bind(1, DEFAULT_USER).bind(2, course_id).bind(3, lesson_no);
    TANVIRO_TRY(found, statement.step());
    if (!found) {
        return VaultError::no_rows();
    }
    return statement.integer(0);
}

} // namespace

Result<void> Vault::enroll(std::string_view course_id)
{
    // The check and the three writes in one transaction: no state without an active course, and no
    // enrolled course left unfrozen.
    TANVIRO_TRY(transaction, Transaction::begin(m_db));
    // Without this lookup ENROLL would add an enrolment for an uninstalled course, while
    // FREEZE_COURSE would match no row and still succeed.
    TANVIRO_TRY(installed, course(course_id));
    if (!installed) {
        return invalid("chưa cài khoá học `" + std::string(course_id) +
                       "`; gọi install_course trước khi ghi danh");
    }
    // The first statement spares `course_id` itself, and ENROLL then switches it on. Re-enrolling
    // in an earlier course therefore reuses its row with the lesson and unlock mode it had.
    TANVIRO_TRY_VOID(run_for_course(m_db, plan_sql::DEACTIVATE_OTHERS, course_id));
    TANVIRO_TRY_VOID(run_for_course(m_db, plan_sql::ENROLL, course_id));
    TANVIRO_TRY_VOID(run_for_course(m_db, plan_sql::FREEZE_COURSE, course_id));
    return transaction.commit();
}

Result<std::vector<EnrollmentRow>> Vault::enrollments()
{
    TANVIRO_TRY(statement, Statement::prepare(m_db, plan_sql::ENROLLMENTS));
    statement.bind(1, DEFAULT_USER);
    // Columns are read by position, so this order must follow the SELECT list of ENROLLMENTS.
    return collect_rows<EnrollmentRow>(statement, [](const Statement &row) -> Result<EnrollmentRow> {
        TANVIRO_TRY(course_id, row.text(0));
        TANVIRO_TRY(enrolled_at, row.text(1));
        TANVIRO_TRY(current_lesson, row.integer(2));
        TANVIRO_TRY(unlock_mode, row.text(3));
        TANVIRO_TRY(active, row.integer(4));
        return EnrollmentRow{std::move(course_id), std::move(enrolled_at), current_lesson,
                             std::move(unlock_mode), active != 0};
    });
}

Result<void> Vault::set_unlock_mode(std::string_view course_id, std::string_view mode)
{
    // The mode is checked before the statement is prepared, so a bad one fails even for a course
    // with no enrolment. A valid mode for such a course matches no row and succeeds without
    // creating one.
    TANVIRO_TRY_VOID(check_choice("unlock_mode", mode, UNLOCK_MODES));
    TANVIRO_TRY(statement, Statement::prepare(m_db, plan_sql::SET_UNLOCK_MODE));
    statement.bind(1, DEFAULT_USER).bind(2, course_id).bind(3, mode);
    return statement.run();
}

Result<void> Vault::set_current_lesson(std::string_view course_id, std::int64_t lesson_no)
{
    TANVIRO_TRY(statement, Statement::prepare(m_db, plan_sql::SET_CURRENT_LESSON));
    statement.bind(1, DEFAULT_USER).bind(2, course_id).bind(3, lesson_no);
    return statement.run();
}

Result<void> Vault::mark_lesson_state(std::string_view course_id, std::int64_t lesson_no,
                                      std::string_view state, UtcDateTime now)
{
    TANVIRO_TRY_VOID(check_choice("trạng thái bài", state, LESSON_STATES));
    // Decides whether `now` becomes the last study time. "locked" and "available" bind 0, which
    // leaves a stored time as it was. MARK_LESSON_STATE repeats these three states for
    // introduced_at, so a new studied state has to be added in both places.
    const bool studied = state == "mastered" || state == "introduced" || state == "in_progress";
    TANVIRO_TRY(statement, Statement::prepare(m_db, plan_sql::MARK_LESSON_STATE));
    statement.bind(1, DEFAULT_USER)
        .bind(2, course_id)
        .bind(3, lesson_no)
        .bind(4, state)
        .bind(5, std::int64_t{studied ? 1 : 0})
        .bind(6, std::string_view(format_dt(now)));
    return statement.run();
}

Result<std::vector<LessonStats>> Vault::lesson_stats(std::string_view course_id, UtcDateTime now)
{
    TANVIRO_TRY(statement, Statement::prepare(m_db, plan_sql::LESSON_STATS));
    statement.bind(1, DEFAULT_USER).bind(2, course_id).bind(3, std::string_view(format_dt(now)));
    // The positions follow the SELECT list of LESSON_STATS: item rows, cards, due cards and
    // mastered cards sit in columns 3 to 6.
    return collect_rows<LessonStats>(statement, [](const Statement &row) -> Result<LessonStats> {
        LessonStats stats;
        TANVIRO_TRY(lesson_no, row.integer(0));
        TANVIRO_TRY(kind, row.text(1));
        TANVIRO_TRY(title_vi, row.text(2));
        TANVIRO_TRY(total_items, row.integer(3));
        TANVIRO_TRY(saved_items, row.integer(4));
        TANVIRO_TRY(due_now, row.integer(5));
        TANVIRO_TRY(mastered_items, row.integer(6));
        TANVIRO_TRY(state, row.text(7));
        return LessonStats{lesson_no,   std::move(kind), std::move(title_vi), total_items,
                           saved_items, due_now,         mastered_items,      std::move(state)};
    });
}

// Writes the cards, then recounts the lesson from the tables and stores the outcome as its
// progress. The result is the number of cards inserted by this call, while the progress row holds
// all cards the lesson now has; repeating a call returns 0 and keeps the stored count.
Result<std::uint64_t> Vault::introduce_lesson_items(std::string_view course_id, std::int64_t lesson_no,
                                                    std::span<const NewItem> items, UtcDateTime now)
{
    // Runs before the transaction opens, so a list with one invalid item writes nothing.
    TANVIRO_TRY_VOID(validate_new_items(items));
    const std::string now_text = format_dt(now);
    TANVIRO_TRY(transaction, Transaction::begin(m_db));
    TANVIRO_TRY(writer, NewCardWriter::prepare(m_db));
    std::uint64_t inserted = 0;
    for (const NewItem &item : items) {
        // An origin carried by the item wins; the lesson being introduced is the fallback.
        const ItemOrigin origin = item.origin.value_or(ItemOrigin{course_id, lesson_no});
        TANVIRO_TRY(was_inserted, writer.write(item, origin, now_text));
        inserted += was_inserted ? 1 : 0;
    }

    // Both counts come after the writes, so they include the new cards as well as cards the
    // learner already had from elsewhere.
    TANVIRO_TRY(total, count_lesson(m_db, plan_sql::COUNT_LESSON_ITEMS, course_id, lesson_no));
    TANVIRO_TRY(with_card, count_lesson(m_db, plan_sql::COUNT_LESSON_ITEMS_WITH_CARD, course_id, lesson_no));
    // With 5 items, 3 cards give "in_progress" and 5 give "introduced". The test on `total` keeps
    // a lesson without item rows from passing as introduced through 0 >= 0.
    const std::string_view state = total > 0 && with_card >= total ? "introduced" : "in_progress";

    TANVIRO_TRY(progress, Statement::prepare(m_db, plan_sql::INTRODUCED_PROGRESS));
    progress.bind(1, DEFAULT_USER)
        .bind(2, course_id)
        .bind(3, lesson_no)
        .bind(4, state)
        .bind(5, with_card)
        .bind(6, std::string_view(now_text));
    // Progress is stored before the commit, in the same transaction as the cards, so neither is
    // kept without the other.
    TANVIRO_TRY_VOID(progress.run());
    TANVIRO_TRY_VOID(transaction.commit());
    return inserted;
}

} // namespace tanviro
