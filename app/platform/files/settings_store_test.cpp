/*
 * Checks that settings survive on disk and that file trouble neither loses nor hides them. The
 * store tests work in a fresh temporary directory and open a second JsonFileSettingsStore on the
 * same path, so what they compare comes from the file and not from the first store's memory. A
 * FileProblems passed to the store collects what went wrong, and the tests read set-aside files
 * and failed writes from it. The last test compares path strings alone and touches no file.
 */
#include "platform/files/app_paths.h"
#include "platform/files/file_problems.h"
#include "platform/files/settings_store.h"
#include "platform/testing/file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tanviro;

namespace {

// The ASSERT returns from this helper only, so after a failed open the calling test is marked
// failed but still runs on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Valid JSON whose value nests far deeper than any setting: 200 KB that once
// overflowed the stack at every start.
QByteArray nestedTooDeep()
{
    // Each level is one opening and one closing bracket, so 100000 levels give 200000 bytes plus
    // the short object around them.
    constexpr qsizetype levels = 100000;
    return QByteArray("{\"tanviro_daily_goal\":") + QByteArray(levels, '[') + QByteArray(levels, ']') + '}';
}

} // namespace

TEST(JsonFileSettingsStore, KeepsTextNumberAndBoolApartAcrossRestarts)
{
    QTemporaryDir dir;
    const QString path = AppPaths::under(dir.path()).settingsFile();
    {
        JsonFileSettingsStore store(path);
        store.setInteger(QStringLiteral("tanviro_streak_days"), 3);
        store.setText(QStringLiteral("tanviro_last_study_date"), QStringLiteral("2026-12-12"));
        store.setText(QStringLiteral("tanviro_text_number"), QStringLiteral("20"));
        store.setNumber(QStringLiteral("tanviro_ratio"), 0.5);
        store.setBoolean(QStringLiteral("tanviro_flag"), true);
    }
    // The inner block has already destroyed the first store, as a restart would.
    JsonFileSettingsStore reopened(path);
    EXPECT_EQ(reopened.integer(QStringLiteral("tanviro_streak_days")), 3);
    EXPECT_EQ(reopened.text(QStringLiteral("tanviro_last_study_date")), QStringLiteral("2026-12-12"));
    // Text made of digits stays text: "20" must not come back as the integer 20.
    EXPECT_FALSE(reopened.integer(QStringLiteral("tanviro_text_number")).has_value());
    EXPECT_FALSE(reopened.integer(QStringLiteral("tanviro_ratio")).has_value());
    EXPECT_EQ(reopened.number(QStringLiteral("tanviro_ratio")), 0.5);
    // Widening works one way: the integer 3 also reads as 3.0, while 0.5 above gives no integer.
    EXPECT_EQ(reopened.number(QStringLiteral("tanviro_streak_days")), 3.0);
    EXPECT_EQ(reopened.boolean(QStringLiteral("tanviro_flag")), true);
    EXPECT_FALSE(reopened.integer(QStringLiteral("tanviro_flag")).has_value());

    reopened.remove(QStringLiteral("tanviro_streak_days"));
    // This store opens while the earlier one still lives, so the removal must reach the file at
    // once, not on destruction.
    EXPECT_FALSE(JsonFileSettingsStore(path).value(QStringLiteral("tanviro_streak_days")).has_value());
}

TEST(JsonFileSettingsStore, MissingFileIsEmptyAndCreatesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config/tanviro/settings.json"));
    JsonFileSettingsStore store(path);
    EXPECT_FALSE(store.value(QStringLiteral("tanviro_daily_goal")).has_value());
    EXPECT_FALSE(QFile::exists(path));
}

TEST(JsonFileSettingsStore, UnreadableFileIsSetAsideNotOverwritten)
{
    // Four ways to be unusable: broken syntax, valid JSON whose root is an array, an empty file,
    // and nesting too deep.
    for (const QByteArray &bad :
         {QByteArray("{not json"), QByteArray("[1,2]"), QByteArray(), nestedTooDeep()}) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("settings.json"));
        writeFile(path, bad);
        FileProblems problems;
        JsonFileSettingsStore store(path, &problems);
        EXPECT_EQ(problems.setAsides().size(), 1) << bad.left(40).constData();
        EXPECT_FALSE(store.value(QStringLiteral("tanviro_daily_goal")).has_value());
        store.setInteger(QStringLiteral("tanviro_daily_goal"), 30);

        const QStringList aside =
            QDir(dir.path()).entryList({QStringLiteral("settings.json.unreadable-*")}, QDir::Files);
        // This must stop the test on failure, because first() below needs a non-empty list.
        ASSERT_EQ(aside.size(), 1) << bad.left(40).constData();
        QFile kept(dir.filePath(aside.first()));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), bad);
        EXPECT_EQ(JsonFileSettingsStore(path).integer(QStringLiteral("tanviro_daily_goal")), 30);
    }
}

// The day's count and the streak written while the file cannot be written
// reach it with the next change, or the retry when quitting.
TEST(JsonFileSettingsStore, ValuesAFailedWriteLackedAreWrittenAgain)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.json"));
    FileProblems problems;
    JsonFileSettingsStore store(path, &problems);
    store.setInteger(QStringLiteral("tanviro_daily_goal"), 20);
    {
        // Ten bytes cannot hold even the one setting already saved, so both changes below fail to
        // be written. The block ends the limit's lifetime before the retry.
        const tanviro::testing::FileSizeLimit full(10);
        store.setInteger(QStringLiteral("tanviro_streak_days"), 4);
        store.setInteger(QStringLiteral("tanviro_daily_cards_2026-03-01"), 17);
    }
    // Two changes failed, yet one entry is expected.
    ASSERT_EQ(problems.failedWrites().size(), 1);
    EXPECT_FALSE(JsonFileSettingsStore(path).value(QStringLiteral("tanviro_streak_days")).has_value());

    store.retryFailedWrite();
    EXPECT_TRUE(problems.failedWrites().isEmpty());
    // A fresh store proves that the retry wrote both values, not just the last one set.
    const JsonFileSettingsStore reread(path);
    EXPECT_EQ(reread.integer(QStringLiteral("tanviro_streak_days")), 4);
    EXPECT_EQ(reread.integer(QStringLiteral("tanviro_daily_cards_2026-03-01")), 17);
}

TEST(AppPaths, LayoutUnderOneRoot)
{
    const AppPaths paths = AppPaths::under(QStringLiteral("/r"));
    EXPECT_EQ(paths.reviewCacheFile(), QStringLiteral("/r/data/tanviro/review_cache.json"));
    EXPECT_EQ(paths.documentsDir, QStringLiteral("/r/data/tanviro/documents"));
    EXPECT_EQ(paths.sharedDir, QStringLiteral("/r/data/tanviro/shared"));
    EXPECT_EQ(paths.cacheDir, QStringLiteral("/r/cache/tanviro"));
    EXPECT_EQ(paths.settingsFile(), QStringLiteral("/r/config/tanviro/settings.json"));
}
