#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

namespace tanviro::testing {

// Collects the messages of the passive log while it exists, as
// "debug: <text>" or "critical: <text>".
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList lines;

private:
    QtMessageHandler m_previous;
};

} // namespace tanviro::testing
