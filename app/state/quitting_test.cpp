// Quitting by a signal waits for what quitting by the window waits for.
#include "platform/files/app_paths.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tanviro {
namespace {

TEST(Quitting, AGradeThenSigtermLeavesTheLogInTheQueueFileAndStatusZero)
{
    QTemporaryDir dir;
    QProcess program;
    program.start(QStringLiteral(GRADE_THEN_TERMINATE), {dir.path()});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << program.readAllStandardError().constData();
    EXPECT_EQ(program.exitCode(), 0);

    QFile queue(AppPaths::under(dir.path()).pendingSyncFile());
    ASSERT_TRUE(queue.open(QIODevice::ReadOnly));
    const auto logs = nlohmann::json::parse(queue.readAll().toStdString());
    ASSERT_EQ(logs.size(), 1u) << logs.dump();
    EXPECT_EQ(logs[0]["item_key"], "vocab:1") << logs.dump();
}

} // namespace
} // namespace tanviro
