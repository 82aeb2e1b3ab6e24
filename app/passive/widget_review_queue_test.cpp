#include "passive/widget_review_queue.h"

#include "api/testing/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace tanviro;

namespace {

const QDateTime kNewYear = QDateTime::fromSecsSinceEpoch(1704067200, Qt::UTC);

QByteArray queueBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

struct QueueFixture
{
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("widget_reviews.json"));
    WidgetReviewQueue queue{path};
};

} // namespace

TEST(WidgetReviewQueue, AppendPendingDrainInOrder)
{
    QueueFixture f;
    EXPECT_TRUE(f.queue.drain().isEmpty());
    EXPECT_TRUE(f.queue.pending().isEmpty());
    EXPECT_FALSE(QFile::exists(f.path));

    const WidgetReview first{QStringLiteral("vocab:1"), 3, kNewYear};
    const WidgetReview second{QStringLiteral("kanji:日"), 5, kNewYear.addMSecs(500)};
    f.queue.append(first);
    f.queue.append(second);
    EXPECT_EQ(f.queue.pending(), (QList<WidgetReview>{first, second}));
    EXPECT_TRUE(QFile::exists(f.path));

    const auto stored = nlohmann::json::parse(queueBytes(f.path).toStdString());
    EXPECT_EQ(stored[0]["at"].get<double>(), 1704067200.0);
    EXPECT_EQ(stored[1]["at"].get<double>(), 1704067200.5);
    EXPECT_EQ(stored[1]["rating"], 5);
    EXPECT_EQ(stored[1]["itemKey"], "kanji:日");
    EXPECT_FALSE(queueBytes(f.path).contains('\n'));

    EXPECT_EQ(f.queue.drain(), (QList<WidgetReview>{first, second}));
    EXPECT_FALSE(QFile::exists(f.path));
    EXPECT_TRUE(f.queue.drain().isEmpty());
}

TEST(WidgetReviewQueue, EmptyOrUndecodableFileStaysUntilAppend)
{
    for (const QByteArray &content : {QByteArray("[]"), QByteArray("{}"), QByteArray("\"text\""),
                                      QByteArray(R"([{"itemKey":"vocab:1","rating":3}])"),
                                      QByteArray(R"([{"itemKey":"vocab:1","rating":"3","at":1}])")}) {
        SCOPED_TRACE(content.constData());
        QueueFixture f;
        writeAll(f.path, content);
        EXPECT_TRUE(f.queue.drain().isEmpty());
        EXPECT_TRUE(f.queue.pending().isEmpty());
        EXPECT_EQ(queueBytes(f.path), content);

        const WidgetReview review{QStringLiteral("vocab:2"), 1, kNewYear};
        f.queue.append(review);
        EXPECT_EQ(f.queue.pending(), QList<WidgetReview>{review});
        const QStringList aside =
            QDir(f.dir.path()).entryList({QStringLiteral("widget_reviews.json.unreadable-*")}, QDir::Files);
        EXPECT_EQ(aside.size(), content == "[]" ? 0 : 1);
    }
}

TEST(WidgetReviewQueue, NoLocationKeepsNothing)
{
    WidgetReviewQueue queue{QString()};
    queue.append({QStringLiteral("vocab:1"), 3, kNewYear});
    EXPECT_TRUE(queue.pending().isEmpty());
    EXPECT_TRUE(queue.drain().isEmpty());
}

TEST(WidgetReviewQueue, AppendsFromAnotherProcessDuringDrainsAreNotLost)
{
    QueueFixture f;
    constexpr int grades = 150;
    QProcess helper;
    helper.start(QStringLiteral(WIDGET_APPEND_HELPER), {f.path, QString::number(grades)});
    ASSERT_TRUE(helper.waitForStarted());
    QList<WidgetReview> drained;
    while (helper.state() != QProcess::NotRunning) {
        drained += f.queue.drain();
        helper.waitForFinished(1);
    }
    ASSERT_EQ(helper.exitCode(), 0);
    drained += f.queue.drain();
    ASSERT_EQ(drained.size(), grades);
    for (int i = 0; i < grades; ++i)
        EXPECT_EQ(drained.at(i).itemKey, QStringLiteral("vocab:%1").arg(i));
}
