// What the local service keeps, read straight from its database file.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tanviro::e2e {

// The rows of a query on the service's database, each as its columns' texts;
// empty when the file cannot be read.
QList<QStringList> serviceRows(const QString &database, const char *sql);

// The review logs the service holds, as "itemKey:rating", oldest first.
QStringList serviceLogs(const QString &database);

} // namespace tanviro::e2e
