// Runs the application under the end-to-end driver as a process of its own,
// with its data folders and its service address, and reports how it ended.
#pragma once

#include "shell_steps.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace tanviro::e2e {

struct ShellRunResult
{
    // Every step passed, and no script of the screens failed, at the end neither.
    bool passed = false;
    QString output; // stdout and stderr, for the failure message
};

// What the test does when a step asks it to ("service:stop" asks "stop"):
// the run waits until it returns.
using ShellRequestHandler = std::function<void(const QString &request)>;

// One start of the application: its home folder (the same folder across runs
// is the same computer), the service and the steps; requests of the steps
// go to `onRequest`. `driverOptions` go to the driver as they stand
// ("--relay").
ShellRunResult runShell(const QString &homeDir, const QUrl &apiBase, const Learner &learner,
                        const QStringList &steps, const ShellRequestHandler &onRequest = {},
                        const QStringList &driverOptions = {});

// Where the runs save their screenshots.
QString artifactDir();

} // namespace tanviro::e2e
