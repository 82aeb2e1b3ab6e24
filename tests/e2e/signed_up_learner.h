// A test fixture: a new learner on a computer of their own (a temporary home
// folder) against a local service of their own, signed up in a first start
// of the application. The test takes its steps in further starts.
#pragma once

#include "service_process.h"
#include "shell_run.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace tanviro::e2e {

class SignedUpLearner : public ::testing::Test
{
protected:
    explicit SignedUpLearner(Learner who) : learner(std::move(who)) {}

    void SetUp() override
    {
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "run under xvfb-run (the test's launcher)";
        ASSERT_TRUE(dir.isValid());
        database = dir.filePath(QStringLiteral("service.sqlite"));
        service = std::make_unique<ServiceProcess>(database);
        ASSERT_TRUE(service->started());
        home = dir.filePath(QStringLiteral("home"));
        const ShellRunResult first = start({QStringLiteral("sign-up")});
        ASSERT_TRUE(first.passed) << first.output.toStdString();
    }

    // One more start of the application on the same computer; its steps'
    // requests to the test go to `onRequest`, `driverOptions` to the driver.
    ShellRunResult start(const QStringList &steps, const ShellRequestHandler &onRequest = {},
                         const QStringList &driverOptions = {})
    {
        return runShell(home, service->baseUrl(), learner, steps, onRequest, driverOptions);
    }

    Learner learner;
    QTemporaryDir dir;
    QString database; // the service's database file
    std::unique_ptr<ServiceProcess> service;
    QString home;
};

} // namespace tanviro::e2e
