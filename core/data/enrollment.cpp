// The learner's active course enrolment, as the due summary reads it.
#include "data/card_sql.h"
#include "data/statement.h"
#include "data/try.h"
#include "data/vault.h"

namespace tanviro {

// Takes only the first row, so the query's ordering decides which enrolment counts when several
// are active. Having no row is a success with an empty optional, not an error.
Result<std::optional<EnrollmentRow>> Vault::active_enrollment()
{
    TANVIRO_TRY(statement, Statement::prepare(m_db, card_sql::ACTIVE_ENROLLMENT));
    statement.bind(1, DEFAULT_USER);
    TANVIRO_TRY(row, statement.step());
    if (!row) {
        return std::optional<EnrollmentRow>();
    }
    // Columns are read by position, so indexes 0 to 4 must follow the query's select list. A value
    // of the wrong type ends the call with an error.
    EnrollmentRow enrollment;
    TANVIRO_TRY(course_id, statement.text(0));
    TANVIRO_TRY(enrolled_at, statement.text(1));
    TANVIRO_TRY(current_lesson, statement.integer(2));
    TANVIRO_TRY(unlock_mode, statement.text(3));
    TANVIRO_TRY(active, statement.integer(4));
    enrollment.course_id = std::move(course_id);
    enrollment.enrolled_at = std::move(enrolled_at);
    enrollment.current_lesson = current_lesson;
    enrollment.unlock_mode = std::move(unlock_mode);
    enrollment.active = active != 0;
    return std::optional<EnrollmentRow>(std::move(enrollment));
}

} // namespace tanviro
