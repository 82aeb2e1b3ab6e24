// Row readers of the course store's tables, each column read strictly by its declared kind, and
// the loop that reads every row of a query. Internal to the data layer.
#pragma once

#include "data/course_records.h"
#include "data/statement.h"
#include "data/try.h"

#include <utility>
#include <vector>

namespace tanviro {

Result<CourseRow> row_to_course(const Statement &row);
Result<LessonRow> row_to_lesson(const Statement &row);
Result<LessonItemRow> row_to_lesson_item(const Statement &row);

// Runs `sql` with ?1 the default user and ?2 the course.
Result<void> run_for_course(sqlite3 *db, std::string_view sql, std::string_view course_id);

// Steps the statement to its end, reading every row with `read`; the first failing row ends it.
template <typename T, typename Read> Result<std::vector<T>> collect_rows(Statement &statement, Read read)
{
    std::vector<T> rows;
    while (true) {
        TANVIRO_TRY(more, statement.step());
        if (!more) {
            return rows;
        }
        TANVIRO_TRY(row, read(statement));
        rows.push_back(std::move(row));
    }
}

} // namespace tanviro
