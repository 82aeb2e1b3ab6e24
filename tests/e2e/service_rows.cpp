/*
 * Reads the database through a read-only connection opened and closed within each call, so nothing
 * is held between calls.
 */
#include "service_rows.h"

#include <sqlite3.h>

namespace tanviro::e2e {

QList<QStringList> serviceRows(const QString &database, const char *sql)
{
    QList<QStringList> rows;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(database.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite can hand out a handle even when opening fails, and it has to be closed too.
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QStringList row;
            // A NULL column becomes a null string, so every row keeps its full number of columns.
            for (int column = 0; column < sqlite3_column_count(statement); ++column)
                row.append(QString::fromUtf8(
                    reinterpret_cast<const char *>(sqlite3_column_text(statement, column))));
            rows.append(row);
        }
    }
    // A statement that failed to prepare is null, which finalize accepts; the answer is then
    // empty, as for a query without rows.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

QStringList serviceLogs(const QString &database)
{
    QStringList logs;
    // Reviews of the same millisecond are ordered by id. A key vocab:本 rated 3 gives vocab:本:3, so
    // the rating follows the last colon.
    for (const QStringList &row :
         serviceRows(database, "SELECT item_key, rating FROM review_logs ORDER BY reviewed_ms, id"))
        logs.append(row.join(QLatin1Char(':')));
    return logs;
}

} // namespace tanviro::e2e
