#include "store/service_db.h"

#include <QAtomicInteger>
#include <QSqlError>

namespace tanviro::service {

namespace {

// Connection names are shared by the whole process, and adding one that exists replaces the old
// connection. The counter gives each ServiceDb a separate name, starting with
// "tanviro-local-service-0".
QAtomicInteger<int> connectionCounter;

// Accounts and their sessions, one-time codes, the learner's synchronised data
// and the sample content (reloaded at every start).
const char *const schema[] = {
    "CREATE TABLE IF NOT EXISTS accounts(id INTEGER PRIMARY KEY AUTOINCREMENT, email TEXT NOT NULL,"
    " email_key TEXT NOT NULL UNIQUE, name TEXT NOT NULL, target_level TEXT NOT NULL, provider TEXT NOT NULL,"
    " password_hash BLOB, password_salt BLOB, password_rounds INTEGER, avatar_url TEXT, theme_pref TEXT,"
    " email_verified INTEGER NOT NULL DEFAULT 0, created_ms INTEGER NOT NULL, last_login_ms INTEGER)",
    "CREATE TABLE IF NOT EXISTS sessions(token_hash BLOB PRIMARY KEY, account_id INTEGER NOT NULL,"
    " device_id TEXT NOT NULL, device_type TEXT NOT NULL, device_name TEXT NOT NULL, os_name TEXT NOT NULL,"
    " created_ms INTEGER NOT NULL, last_active_ms INTEGER NOT NULL, state INTEGER NOT NULL DEFAULT 0)",
    "CREATE INDEX IF NOT EXISTS sessions_by_account ON sessions(account_id)",
    "CREATE TABLE IF NOT EXISTS codes(email_key TEXT NOT NULL, purpose TEXT NOT NULL, code TEXT NOT NULL,"
    " issued_ms INTEGER NOT NULL, tries INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(email_key, purpose))",
    "CREATE TABLE IF NOT EXISTS cards(account_id INTEGER NOT NULL, item_key TEXT NOT NULL,"
    " stability REAL NOT NULL, difficulty REAL NOT NULL, fsrs_state INTEGER NOT NULL, reps INTEGER NOT NULL,"
    " lapses INTEGER NOT NULL, due_ms INTEGER NOT NULL, last_review_ms INTEGER, updated_ms INTEGER NOT NULL,"
    " changed_ms INTEGER NOT NULL, PRIMARY KEY(account_id, item_key))",
    "CREATE INDEX IF NOT EXISTS cards_by_change ON cards(account_id, changed_ms)",
    "CREATE TABLE IF NOT EXISTS review_logs(account_id INTEGER NOT NULL, id TEXT NOT NULL,"
    " item_key TEXT NOT NULL, rating TEXT NOT NULL, reviewed_ms INTEGER NOT NULL, PRIMARY KEY(account_id, "
    "id))",
    "CREATE TABLE IF NOT EXISTS deletions(account_id INTEGER NOT NULL, item_key TEXT NOT NULL,"
    " deleted_ms INTEGER NOT NULL, PRIMARY KEY(account_id, item_key))",
    "CREATE TABLE IF NOT EXISTS saved_items(account_id INTEGER NOT NULL, id TEXT NOT NULL,"
    " added_ms INTEGER, body TEXT NOT NULL, PRIMARY KEY(account_id, id))",
    "CREATE TABLE IF NOT EXISTS wrong_answers(account_id INTEGER NOT NULL, question_id INTEGER NOT NULL,"
    " last_wrong_ms INTEGER NOT NULL, body TEXT NOT NULL, PRIMARY KEY(account_id, question_id))",
    "CREATE TABLE IF NOT EXISTS daily_stats(account_id INTEGER NOT NULL, day TEXT NOT NULL,"
    " cards_count INTEGER NOT NULL, PRIMARY KEY(account_id, day))",
    "CREATE TABLE IF NOT EXISTS content(kind TEXT NOT NULL, position INTEGER NOT NULL, level TEXT NOT NULL,"
    " item_key TEXT NOT NULL, search TEXT NOT NULL, body TEXT NOT NULL, PRIMARY KEY(kind, position))",
};

} // namespace

// The destructor does not run when a constructor throws, so both failure paths below remove the
// connection themselves.
ServiceDb::ServiceDb(const QString &path)
    : m_connection(QStringLiteral("tanviro-local-service-%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(path);
    if (!db.open()) {
        // The error text has to be copied before the handle is cleared, and the handle cleared
        // before removeDatabase, which otherwise finds the connection still in use.
        const QString reason = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connection);
        throw StorageError("cannot open " + path.toStdString() + ": " + reason.toStdString());
    }
    try {
        // These settings come before createTables because SQLite does not change the journal mode
        // or the synchronous level inside a transaction.
        run(QStringLiteral("PRAGMA journal_mode=WAL"));
        // In WAL mode this syncs at checkpoints rather than at each commit: a power cut may lose
        // the latest commits but does not corrupt the file.
        run(QStringLiteral("PRAGMA synchronous=NORMAL"));
        // A statement that meets another connection's lock waits up to five seconds before it
        // fails.
        run(QStringLiteral("PRAGMA busy_timeout=5000"));
        createTables();
    } catch (...) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connection);
        throw;
    }
}

ServiceDb::~ServiceDb()
{
    {
        // The inner block ends this handle's life before removeDatabase. The `false` keeps the
        // lookup from opening a closed connection.
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (db.isOpen()) {
            // Moves the write-ahead log into the database file and empties it. It bypasses run(),
            // so a failure here cannot throw out of the destructor.
            QSqlQuery(db).exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(m_connection);
}

// `binds` fill the `?` marks from left to right. A returned SELECT stands before its first row, so
// callers use next() before value().
QSqlQuery ServiceDb::run(const QString &sql, const QVariantList &binds)
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    // Must be set before exec. Rows can then be read once, front to back, without the driver
    // caching them.
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw StorageError("prepare failed: " + query.lastError().text().toStdString());
    for (const QVariant &value : binds) {
        // A text that is merely empty must stay text: the driver would bind a
        // null QString as NULL. NULL itself is an invalid QVariant.
        if (value.metaType() == QMetaType::fromType<QString>() && value.toString().isNull())
            query.addBindValue(QStringLiteral(""));
        else
            query.addBindValue(value);
    }
    if (!query.exec())
        throw StorageError("statement failed: " + query.lastError().text().toStdString());
    return query;
}

// An index has to follow its table in `schema`. Existing tables are left as they are, so a column
// added to the list does not reach a database file made earlier.
void ServiceDb::createTables()
{
    inTransaction([this] {
        for (const char *statement : schema)
            run(QString::fromLatin1(statement));
    });
}

// IMMEDIATE takes the write lock at once, so waiting for another writer happens before the work
// has read anything. Transactions do not nest: a second BEGIN makes run() throw.
void ServiceDb::begin()
{
    run(QStringLiteral("BEGIN IMMEDIATE"));
}

void ServiceDb::commit()
{
    run(QStringLiteral("COMMIT"));
}

// Does not use run(), because a StorageError from a failed ROLLBACK would replace the exception
// that inTransaction is about to rethrow.
void ServiceDb::rollback()
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.exec(QStringLiteral("ROLLBACK"));
}

} // namespace tanviro::service
