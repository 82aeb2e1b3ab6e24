#pragma once

// The stand-in's SQLite database: one connection, its tables and a small
// query helper. Every statement binds its values; nothing is spliced into SQL.
// Used on one thread (the service's event loop).

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <stdexcept>

namespace tanviro::service {

// A statement or the database itself failed.
class StorageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class ServiceDb
{
public:
    // Opens (creating the file and its tables when missing) the database at
    // `path`. Throws StorageError when it cannot.
    explicit ServiceDb(const QString &path);
    // Closes the connection (writing back the journal).
    ~ServiceDb();
    ServiceDb(const ServiceDb &) = delete;
    ServiceDb &operator=(const ServiceDb &) = delete;

    // Prepares, binds in order and runs one statement; throws StorageError.
    // An invalid QVariant binds NULL; an empty or null QString binds ''.
    QSqlQuery run(const QString &sql, const QVariantList &binds = {});

    // Runs `work` inside one transaction; rolls back when it throws.
    template <class Work> auto inTransaction(Work &&work)
    {
        begin();
        try {
            if constexpr (std::is_void_v<decltype(work())>) {
                work();
                commit();
            } else {
                auto result = work();
                commit();
                return result;
            }
        } catch (...) {
            rollback();
            throw;
        }
    }

private:
    void begin();
    void commit();
    void rollback();
    void createTables();

    QString m_connection;
};

} // namespace tanviro::service
