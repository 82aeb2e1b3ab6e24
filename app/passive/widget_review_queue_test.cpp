/*
 * Checks the queue through its public calls and through the bytes it leaves on disk. The cases go
 * from a plain append, look and drain to damaged files, a lock held elsewhere, an empty path and a
 * second process appending during drains. Each test builds its own temporary directory, so none
 * depends on another's file.
 */
#include "passive/widget_review_queue.h"

#include "api/testing/qt_printers.h"
#include "platform/files/file_problems.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace tanviro;
using namespace std::chrono_literals;

namespace {

// Midnight UTC on 1 January 2024, a whole second, so a fraction in a stored time comes only from
// what a test adds.
const QDateTime kNewYear = QDateTime::fromSecsSinceEpoch(1704067200, Qt::UTC);

// Gives empty bytes for a missing file as well as for an empty one, so tests check existence
// separately.
QByteArray queueBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns void because ASSERT_TRUE needs it. A failed open leaves only this helper, and the
// calling test runs on.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The order matters: path reads dir, and queue reads path.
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
    // Draining or looking at a queue that was never written must not create its file.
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
    // 500 ms become .5, which a double holds exactly, so comparing for equality is sound.
    EXPECT_EQ(stored[1]["at"].get<double>(), 1704067200.5);
    EXPECT_EQ(stored[1]["rating"], 5);
    EXPECT_EQ(stored[1]["itemKey"], "kanji:日");
    EXPECT_FALSE(queueBytes(f.path).contains('\n'));

    EXPECT_EQ(f.queue.drain(), (QList<WidgetReview>{first, second}));
    EXPECT_FALSE(QFile::exists(f.path));
    EXPECT_TRUE(f.queue.drain().isEmpty());
}

TEST(WidgetReviewQueue, AnEmptyQueueFileStays)
{
    QueueFixture f;
    // This decodes without damage but holds no grade, so drain() neither removes the file nor sets
    // it aside.
    writeAll(f.path, "[]");
    EXPECT_TRUE(f.queue.drain().isEmpty());
    EXPECT_EQ(queueBytes(f.path), "[]");
}

// A damaged file gives every whole grade it holds, before and after the
// damage; draining or appending sets it aside untouched and tells it.
TEST(WidgetReviewQueue, ADamagedFileKeepsEveryWholeGradeAndIsSetAsideAndTold)
{
    const QByteArray one = R"({"itemKey":"vocab:1","rating":3,"at":1704067200})";
    const QByteArray two = R"({"itemKey":"vocab:2","rating":1,"at":1704067201.5})";
    const QByteArray three =
        R"({"itemKey":"vocab:3","rating":7,"at":1704067202})"; // whole: no range is checked
    // Valid JSON with a rating of the wrong type: the array parses and only this element fails to
    // decode.
    const QByteArray bad = R"({"itemKey":"vocab:4","rating":"3","at":1})";
    // Each case pairs the bytes with the keys that must survive. In the cut case, left(20) keeps
    // {"itemKey":"vocab:3" and ends before the comma, so the third object never closes and only
    // two grades are whole. The byte 0xff can't occur in UTF-8, so that file fails to parse as a
    // whole, yet its first and third grades are still recovered.
    const struct
    {
        const char *name;
        QByteArray bytes;
        QStringList kept;
    } cases[] = {
        {"not an array", "{}", {}},
        {"a text", "\"text\"", {}},
        {"empty", "", {}},
        {"a grade without its time", R"([{"itemKey":"vocab:1","rating":3}])", {}},
        {"cut inside the third grade", "[" + one + "," + two + "," + three.left(20), {"vocab:1", "vocab:2"}},
        {"one bad grade among good ones",
         "[" + one + "," + bad + "," + two + "," + three + "]",
         {"vocab:1", "vocab:2", "vocab:3"}},
        {"invalid UTF-8 inside the second grade",
         "[" + one + "," + QByteArray(two).replace("vocab:2", "vocab:\xff") + "," + three + "]",
         {"vocab:1", "vocab:3"}},
    };
    for (const auto &c : cases) {
        for (const bool appending : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (appending ? ", appended to" : ", drained"));
            QueueFixture f;
            FileProblems problems;
            // The fixture's own queue has no FileProblems, so a second one on the same path does
            // the telling.
            const WidgetReviewQueue queue(f.path, &problems);
            writeAll(f.path, c.bytes);

            QStringList keys;
            for (const WidgetReview &review : queue.pending())
                keys.append(review.itemKey);
            EXPECT_EQ(keys, c.kept);
            EXPECT_EQ(queueBytes(f.path), c.bytes) << "looking changes nothing";

            const WidgetReview added{QStringLiteral("vocab:9"), 2, kNewYear};
            if (appending) {
                queue.append(added);
                keys.append(added.itemKey);
            }
            QStringList taken;
            // After an append the look must leave the new file in place for the existence check
            // below, so it uses pending() rather than drain().
            for (const WidgetReview &review : appending ? queue.pending() : queue.drain())
                taken.append(review.itemKey);
            EXPECT_EQ(taken, keys);

            // Exactly one: the earlier pending() met the same damage but set nothing aside, and
            // the file an append writes afterwards is whole.
            ASSERT_EQ(problems.setAsides().size(), 1);
            EXPECT_EQ(problems.setAsides().first().file, f.path);
            EXPECT_EQ(queueBytes(problems.setAsides().first().copy), c.bytes);
            EXPECT_EQ(QFile::exists(f.path), appending);
        }
    }
}

// A drain leaves the grades for the next one rather than take them without
// the lock; an append still writes its grade.
TEST(WidgetReviewQueue, WithoutTheLockADrainTakesNothingAndAnAppendStillWrites)
{
    QueueFixture f;
    // A short wait, because the calls made while the lock is held below run it out in full.
    const WidgetReviewQueue queue(f.path, nullptr, 50ms);
    const WidgetReview first{QStringLiteral("vocab:1"), 3, kNewYear};
    const WidgetReview second{QStringLiteral("vocab:2"), 4, kNewYear};
    queue.append(first);
    // Stands in for another process: a second QLockFile on the same name blocks the queue's own
    // lock even within one process.
    QLockFile elsewhere(f.path + QStringLiteral(".lock"));
    ASSERT_TRUE(elsewhere.tryLock(0));

    EXPECT_TRUE(queue.drain().isEmpty());
    // Looking takes no lock, so it works while the lock is held.
    EXPECT_EQ(queue.pending(), QList<WidgetReview>{first});
    queue.append(second);
    EXPECT_EQ(queue.pending(), (QList<WidgetReview>{first, second}));

    elsewhere.unlock();
    EXPECT_EQ(queue.drain(), (QList<WidgetReview>{first, second}));
    EXPECT_FALSE(QFile::exists(f.path));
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
        // No event loop runs here, so this wait is also what lets QProcess notice the exit;
        // without it state() would not change and the loop would not end.
        helper.waitForFinished(1);
    }
    ASSERT_EQ(helper.exitCode(), 0);
    // Takes the grades written between the loop's last drain and the helper's exit.
    drained += f.queue.drain();
    ASSERT_EQ(drained.size(), grades);
    // With the size already checked, matching keys 0 to 149 in turn rules out a lost, repeated or
    // reordered grade.
    for (int i = 0; i < grades; ++i)
        EXPECT_EQ(drained.at(i).itemKey, QStringLiteral("vocab:%1").arg(i));
}
