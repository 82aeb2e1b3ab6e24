/*
 * Routes Qt's process-wide message handler to the latest LogCapture, keeping messages of one
 * logging category and dropping the rest, until the destructor reinstalls the previous handler.
 */
#include "passive/testing/log_capture.h"

#include <QLoggingCategory>

namespace tanviro::testing {

namespace {

LogCapture *g_capture = nullptr;

void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!g_capture || qstrcmp(context.category, "com.kestrio.tanviro.passive") != 0)
        return;
    // Warnings and info messages both come out as "other".
    const char *level = type == QtDebugMsg ? "debug" : type == QtCriticalMsg ? "critical" : "other";
    g_capture->lines.append(QString::fromLatin1(level) + QStringLiteral(": ") + message);
}

} // namespace

LogCapture::LogCapture() : m_previous(qInstallMessageHandler(collect))
{
    g_capture = this;
}

LogCapture::~LogCapture()
{
    g_capture = nullptr;
    qInstallMessageHandler(m_previous);
}

} // namespace tanviro::testing
