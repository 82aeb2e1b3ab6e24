/*
 * Runs the end-to-end driver as a child process and turns its exit and merged output into one
 * result. Output is read line by line while the child runs; a line with the request prefix goes to
 * the caller's handler and is then answered on the child's stdin. A clean exit is not enough to
 * pass: the collected output is searched for script errors last.
 */
#include "shell_run.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

namespace tanviro::e2e {

namespace {

// Covers the whole run, all steps and the handler's time included, not a single step.
constexpr int runTimeoutMs = 90000;

} // namespace

QString artifactDir()
{
    return QStringLiteral(TANVIRO_ARTIFACT_DIR);
}

ShellRunResult runShell(const QString &homeDir, const QUrl &apiBase, const Learner &learner,
                        const QStringList &steps, const ShellRequestHandler &onRequest,
                        const QStringList &driverOptions)
{
    // Starts from the test's own environment, so DISPLAY and a TZ set with qputenv before the call
    // reach the child.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QDir home(homeDir);
    for (const char *folder : {"data", "config", "cache", "runtime"})
        home.mkpath(QString::fromLatin1(folder));
    QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert(QStringLiteral("HOME"), homeDir);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("TANVIRO_API_BASE"), apiBase.toString());
    // Stroke files come from the stand-in too, at its origin.
    environment.insert(QStringLiteral("TANVIRO_STROKES_BASE"), apiBase.adjusted(QUrl::RemovePath).toString());
    // The X server of the run (xvfb-run), not the test's offscreen platform.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));

    QProcess process;
    process.setProcessEnvironment(environment);
    // canReadLine, readLine and readAll below see only the stdout channel, so stderr must be
    // merged into it.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The driver splits the list at commas, so a step's argument cannot hold one: "a:1,2" would
    // arrive as "a:1" and "2".
    const QStringList arguments{QStringLiteral("--steps"),        steps.join(QLatin1Char(',')),
                                QStringLiteral("--email"),        learner.email,
                                QStringLiteral("--password"),     learner.password,
                                QStringLiteral("--display-name"), learner.name,
                                QStringLiteral("--artifacts"),    artifactDir()};
    process.start(QStringLiteral(TANVIRO_E2E_SHELL_BINARY), arguments + driverOptions);
    ShellRunResult result;
    // Reads the run's output as it comes, answering the requests of its steps.
    const QDeadlineTimer deadline(runTimeoutMs);
    while (process.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        // Returns after 200 ms at the latest, so a silent child still meets the deadline check.
        process.waitForReadyRead(200);
        while (process.canReadLine()) {
            const QString line = QString::fromUtf8(process.readLine());
            result.output += line;
            if (!line.startsWith(QLatin1String(shellRequestPrefix)))
                continue;
            if (onRequest)
                onRequest(line.mid(QLatin1String(shellRequestPrefix).size()).trimmed());
            // Sent without a handler too, since the step blocks on its stdin until it reads
            // "done".
            process.write("done\n");
        }
    }
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
        result.output += QStringLiteral("the run did not end within %1 s\n").arg(runTimeoutMs / 1000);
    }
    // Picks up what the loop left, such as a last line without a newline; requests found here get
    // no answer.
    result.output += QString::fromUtf8(process.readAll());
    result.passed = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    // A script of the screens that fails fails the run, at its end too (a
    // screen reading what has already gone as the application quits).
    static const QRegularExpression scriptError(QStringLiteral("^qrc:\\S+\\.qml:\\d+: \\w*Error: .*$"),
                                                QRegularExpression::MultilineOption);
    // Matches a line such as "qrc:/A.qml:12: TypeError: x", and overrides an exit code of 0.
    if (const QRegularExpressionMatch error = scriptError.match(result.output); error.hasMatch()) {
        result.passed = false;
        result.output += QStringLiteral("a screen's script failed: %1\n").arg(error.captured());
    }
    return result;
}

} // namespace tanviro::e2e
