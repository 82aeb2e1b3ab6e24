#include "platform/files/atomic_file.h"
#include "platform/testing/file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tanviro;
using tanviro::testing::FileSizeLimit;

namespace {

QByteArray bytesOrUnreadable(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

} // namespace

// A disk that fills up fails the write at the flush, after write() has taken
// every byte into QSaveFile's buffer: the write reports the failure and the
// file keeps its old content, whole.
TEST(WriteFileAtomically, AWriteThatDoesNotFitFailsAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("store/records.json"));
    const QByteArray old(2002, 'o');
    ASSERT_TRUE(writeFileAtomically(path, old));

    for (const qsizetype size : {qsizetype(100), qsizetype(5000), qsizetype(100'000)}) {
        FileWrite written = FileWrite::done();
        {
            const FileSizeLimit full(50);
            written = writeFileAtomically(path, QByteArray(size, 'n'));
        }
        EXPECT_FALSE(written) << size << " bytes";
        EXPECT_EQ(written.reason(), QStringLiteral("File too large")) << size << " bytes";
        EXPECT_EQ(bytesOrUnreadable(path), old) << size << " bytes";
        EXPECT_EQ(QDir(dir.filePath(QStringLiteral("store"))).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("records.json")})
            << "no temporary file is left behind";
    }

    // Room again: the next write goes through.
    EXPECT_TRUE(writeFileAtomically(path, "[]"));
    EXPECT_EQ(bytesOrUnreadable(path), QByteArray("[]"));
}

TEST(WriteFileAtomically, AFolderThatCannotBeMadeIsTheReason)
{
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("plain-file"));
    ASSERT_TRUE(writeFileAtomically(blocker, "x"));
    const FileWrite written = writeFileAtomically(blocker + QStringLiteral("/inside/records.json"), "[]");
    EXPECT_FALSE(written);
    EXPECT_FALSE(written.reason().isEmpty());
}

// What a caller finishing its own QSaveFile gets (the worksheet's PDF).
TEST(CommitSaveFile, AFailedFlushDropsTheNewFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    ASSERT_TRUE(writeFileAtomically(path, "old"));
    QSaveFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    FileWrite committed = FileWrite::done();
    {
        const FileSizeLimit full(10);
        ASSERT_EQ(file.write(QByteArray(1000, 'p')), 1000); // buffered: taken whole
        committed = commitSaveFile(file);
    }
    EXPECT_FALSE(committed);
    EXPECT_EQ(bytesOrUnreadable(path), QByteArray("old"));
}
