#include "stores/documents_account.h"
#include "stores/exam_history.h"
#include "stores/learner_test_support.h"

#include "platform/testing/file_size_limit.h"

#include <QCoro/QCoroTask>
#include <gtest/gtest.h>

using namespace tanviro;
using namespace tanviro::testing;

namespace {

ExamResult result(const QString &level, qint64 correct, qint64 total, int minute = 0)
{
    return ExamResult{QUuid::createUuid(),       level, std::nullopt, correct, total, 600, {},
                      utc(2026, 3, 1, 9, minute)};
}

struct ExamHistoryTest : ::testing::Test
{
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("exam_history.json"));

    QStringList asideCopies() const
    {
        return filesStartingWith(dir.path(), QStringLiteral("exam_history.json."));
    }
};

} // namespace

TEST_F(ExamHistoryTest, KeepsTheNewestHundred)
{
    ExamHistory history(path);
    QList<QUuid> ids;
    for (int i = 0; i < 101; ++i) {
        ExamResult r = result(QStringLiteral("N5"), i, 101);
        ids.append(r.id);
        QCoro::waitFor(history.add(r));
    }
    EXPECT_EQ(QCoro::waitFor(history.count()), 100);
    const QList<ExamResult> recent = QCoro::waitFor(history.recent(200));
    EXPECT_EQ(recent.first().id, ids.last());
    EXPECT_EQ(recent.last().id, ids.at(1));
    EXPECT_TRUE(QCoro::waitFor(history.recent(0)).isEmpty());
    EXPECT_TRUE(QCoro::waitFor(history.recent(-3)).isEmpty());
    EXPECT_EQ(QCoro::waitFor(history.recent(2)).size(), 2);

    // Read back from the file: the same list, newest first.
    ExamHistory again(path);
    EXPECT_EQ(QCoro::waitFor(again.recent(200)), recent);
}

TEST_F(ExamHistoryTest, BestPercentMatchesTheLevelExactly)
{
    ExamHistory history(path);
    EXPECT_EQ(QCoro::waitFor(history.bestPercent(QStringLiteral("N4"))), std::nullopt);
    QCoro::waitFor(history.add(result(QStringLiteral("N4"), 2, 3)));
    EXPECT_EQ(QCoro::waitFor(history.bestPercent(QStringLiteral("N4"))), 66);
    EXPECT_EQ(QCoro::waitFor(history.bestPercent(QStringLiteral("n4"))), std::nullopt);
    QCoro::waitFor(history.add(result(QStringLiteral("N4"), 1, 1)));
    EXPECT_EQ(QCoro::waitFor(history.bestPercent(QStringLiteral("N4"))), 100);
    QCoro::waitFor(history.add(result(QStringLiteral("N3"), 0, 0)));
    EXPECT_EQ(QCoro::waitFor(history.bestPercent(QStringLiteral("N3"))), 0);
}

TEST_F(ExamHistoryTest, WritesTheFileForm)
{
    ExamHistory history(path);
    ExamResult r{QUuid::fromString(QStringLiteral("3F2504E0-4F89-11D3-9A0C-0305E82C3301")),
                 QStringLiteral("N5"),
                 std::nullopt,
                 2,
                 3,
                 75,
                 {{QStringLiteral("Kanji"), QStringLiteral("2/3")}},
                 utc(2026, 3, 1, 8, 15, 30, 250)};
    QCoro::waitFor(history.add(r));
    EXPECT_EQ(readAll(path), QByteArray(R"([{"id":"3f2504e0-4f89-11d3-9a0c-0305e82c3301","level":"N5",)"
                                        R"("correct":2,"total":3,"seconds":75,"perTask":{"Kanji":"2/3"},)"
                                        R"("finishedAt":1772352930.25}])"));
}

TEST_F(ExamHistoryTest, ReadsTheFileBeforeTheFirstAdd)
{
    const QByteArray one = R"([{"id":"3F2504E0-4F89-11D3-9A0C-0305E82C3301","level":"N5","taskFilter":null,)"
                           R"("correct":1,"total":2,"seconds":5,"perTask":{},"finishedAt":1772352930}])";
    writeAll(path, one);
    ExamHistory history(path);
    QCoro::waitFor(history.add(result(QStringLiteral("N4"), 1, 1)));
    const auto all = QCoro::waitFor(history.recent(10));
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all.at(1).id, QUuid::fromString(QStringLiteral("3f2504e0-4f89-11d3-9a0c-0305e82c3301")));
    EXPECT_EQ(all.at(1).taskFilter, std::nullopt);
}

TEST_F(ExamHistoryTest, BadFilesCostOnlyWhatIsBad)
{
    // One record with a text date among good ones: the rest load, and the
    // original is copied aside before the first rewrite.
    const QByteArray mixed =
        R"([{"id":"3f2504e0-4f89-11d3-9a0c-0305e82c3301","level":"N5","correct":1,"total":2,"seconds":5,)"
        R"("perTask":{},"finishedAt":"2026-03-01T08:00:00Z"},)"
        R"({"id":"4f2504e0-4f89-11d3-9a0c-0305e82c3301","level":"N4","taskFilter":"kanji","correct":1,)"
        R"("total":2,"seconds":5,"perTask":{},"finishedAt":1772352930.5}])";
    writeAll(path, mixed);
    {
        ExamHistory history(path);
        QCoro::waitFor(history.load());
        const auto all = QCoro::waitFor(history.recent(10));
        ASSERT_EQ(all.size(), 1);
        EXPECT_EQ(all.at(0).taskFilter, QStringLiteral("kanji"));
        EXPECT_TRUE(asideCopies().isEmpty()); // reading alone writes nothing
        QCoro::waitFor(history.add(result(QStringLiteral("N5"), 1, 1)));
        ASSERT_EQ(asideCopies().size(), 1);
        EXPECT_EQ(readAll(dir.filePath(asideCopies().at(0))), mixed);
        QCoro::waitFor(history.add(result(QStringLiteral("N5"), 1, 1)));
        EXPECT_EQ(asideCopies().size(), 1);
    }

    // An object instead of an array, or an empty file (what a write cut
    // short leaves): set aside, never written over.
    for (const QByteArray &bad : {QByteArray(R"({"results":[]})"), QByteArray()}) {
        QFile::remove(path);
        for (const QString &name : asideCopies())
            QFile::remove(dir.filePath(name));
        writeAll(path, bad);
        ExamHistory history(path);
        QCoro::waitFor(history.add(result(QStringLiteral("N5"), 1, 1)));
        EXPECT_EQ(QCoro::waitFor(history.count()), 1);
        ASSERT_EQ(asideCopies().size(), 1) << bad.constData();
        EXPECT_EQ(readAll(dir.filePath(asideCopies().at(0))), bad);
    }
}

TEST_F(ExamHistoryTest, ClearEmptiesAndDeletes)
{
    ExamHistory history(path);
    QCoro::waitFor(history.clear()); // no file yet: nothing to say
    QCoro::waitFor(history.add(result(QStringLiteral("N5"), 1, 1)));
    QCoro::waitFor(history.clear());
    EXPECT_EQ(QCoro::waitFor(history.count()), 0);
    EXPECT_FALSE(QFile::exists(path));
}

// A result a full disk refused stays, also across a reading of the older
// file, until a retry writes it.
TEST_F(ExamHistoryTest, AResultWhoseWriteFailedStaysUntilARetryWritesIt)
{
    ExamHistory history(path);
    QCoro::waitFor(history.add(result(QStringLiteral("N5"), 1, 1)));
    {
        const FileSizeLimit full(10);
        QCoro::waitFor(history.add(result(QStringLiteral("N4"), 2, 2)));
        QCoro::waitFor(history.load());
        EXPECT_EQ(QCoro::waitFor(history.count()), 2);
        EXPECT_EQ(QCoro::waitFor(history.unsavedCount()), 1);
        QCoro::waitFor(history.retryFailedWrite());
        EXPECT_EQ(QCoro::waitFor(history.unsavedCount()), 1);
    }
    QCoro::waitFor(history.retryFailedWrite());
    EXPECT_EQ(QCoro::waitFor(history.unsavedCount()), 0);
    ExamHistory again(path);
    EXPECT_EQ(QCoro::waitFor(again.bestPercent(QStringLiteral("N4"))), std::optional<qint64>(100));
}

namespace {

// The results as the history file holds them, newest first.
QByteArray historyFile(const QList<ExamResult> &results)
{
    auto array = nlohmann::ordered_json::array();
    for (const ExamResult &r : results)
        array.push_back(r.toJson());
    return QByteArray::fromStdString(array.dump());
}

const QString learnerA = QStringLiteral("a@example.vn");
const QString learnerB = QStringLiteral("b@example.vn");

} // namespace

// Each account finds only its own results; one account's two histories that
// meet (a copy set aside by an earlier version, and the file in place that
// goes aside now) become one, each result once, newest first.
TEST_F(ExamHistoryTest, EachAccountFindsItsOwnResultsEachOnce)
{
    const ExamResult r0 = result(QStringLiteral("N5"), 1, 2, 0);
    const ExamResult r1 = result(QStringLiteral("N5"), 2, 2, 1);
    const ExamResult r2 = result(QStringLiteral("N4"), 0, 2, 2);
    const QString asideOfA =
        dir.filePath(QStringLiteral("exam_history.") + DocumentsAccount::digestOf(learnerA) + ".json");
    ExamHistory history(path);
    QCoro::waitFor(history.claim(learnerA));
    QCoro::waitFor(history.add(r1));
    QCoro::waitFor(history.add(r2));
    writeAll(asideOfA, historyFile({r1, r0}));

    QCoro::waitFor(history.claim(learnerB));
    EXPECT_TRUE(QCoro::waitFor(history.recent(10)).isEmpty());
    EXPECT_EQ(QCoro::waitFor(history.bestPercent(QStringLiteral("N5"))), std::nullopt);
    EXPECT_FALSE(QFile::exists(path));
    const ExamResult ofB = result(QStringLiteral("N5"), 0, 1, 3);
    QCoro::waitFor(history.add(ofB));

    QCoro::waitFor(history.claim(learnerA));
    EXPECT_EQ(QCoro::waitFor(history.recent(10)), (QList<ExamResult>{r2, r1, r0}));
    EXPECT_FALSE(QFile::exists(asideOfA));
    // The next start knows whose file is in place.
    ExamHistory nextStart(path);
    QCoro::waitFor(nextStart.claim(learnerB));
    EXPECT_EQ(QCoro::waitFor(nextStart.recent(10)), QList<ExamResult>{ofB});
}

// A history kept from before the file followed accounts goes with the
// notebook in place: to the account the notebook's record names, or, with
// nobody recorded, to the first account that signs in. It is never lost.
TEST_F(ExamHistoryTest, AHistoryFromBeforeGoesWithTheNotebookInPlace)
{
    const ExamResult kept = result(QStringLiteral("N5"), 3, 4);
    const struct
    {
        const char *name;
        std::optional<QString> notebookOwner;
        QString firstIn;
        QString owner;
    } cases[] = {
        {"the notebook's owner signs in", learnerA, learnerA, learnerA},
        {"another account signs in first", learnerA, learnerB, learnerA},
        {"nobody recorded yet", std::nullopt, learnerB, learnerB},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir home;
        const QString documents = QDir(home.path()).filePath(QStringLiteral("documents"));
        QDir().mkpath(documents);
        const QString file = QDir(home.path()).filePath(QStringLiteral("exam_history.json"));
        writeAll(file, historyFile({kept}));
        // The record as an earlier version kept it: the one account of every file.
        if (c.notebookOwner)
            writeAll(QDir(documents).filePath(QLatin1String(DocumentsAccount::fileName)),
                     DocumentsAccount::digestOf(*c.notebookOwner).toLatin1() + '\n');

        ExamHistory history(file, nullptr, documents);
        QCoro::waitFor(history.load());
        QCoro::waitFor(history.claim(c.firstIn));
        EXPECT_EQ(QCoro::waitFor(history.count()), c.firstIn == c.owner ? 1 : 0);
        const QString other = c.owner == learnerA ? learnerB : learnerA;
        QCoro::waitFor(history.claim(other));
        EXPECT_EQ(QCoro::waitFor(history.count()), 0);
        QCoro::waitFor(history.claim(c.owner));
        EXPECT_EQ(QCoro::waitFor(history.recent(10)), QList<ExamResult>{kept});
    }
}

// A deleted account's results leave the computer: in place and every copy set
// aside for it (numbered ones kept beside included); another account's stay
// byte for byte.
TEST_F(ExamHistoryTest, ForgettingAnAccountDeletesOnlyItsOwnResults)
{
    const ExamResult ofB = result(QStringLiteral("N5"), 1, 1, 1);
    ExamHistory history(path);
    QCoro::waitFor(history.claim(learnerB));
    QCoro::waitFor(history.add(ofB));
    QCoro::waitFor(history.claim(learnerA));
    QCoro::waitFor(history.add(result(QStringLiteral("N5"), 0, 1, 2)));
    const QString digestA = DocumentsAccount::digestOf(learnerA);
    const QString digestB = DocumentsAccount::digestOf(learnerB);
    writeAll(dir.filePath(QStringLiteral("exam_history.%1-1.json").arg(digestA)), "not a history");
    const QString asideOfB = dir.filePath(QStringLiteral("exam_history.%1.json").arg(digestB));
    const QByteArray ofBBytes = readAll(asideOfB);
    ASSERT_FALSE(ofBBytes.isEmpty());

    QCoro::waitFor(history.forgetAccount(learnerA));
    EXPECT_EQ(QCoro::waitFor(history.count()), 0);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*") + digestA + QStringLiteral("*")}).isEmpty());
    EXPECT_EQ(readAll(asideOfB), ofBBytes);

    // Nobody owns the place now: B's own comes back to B alone.
    QCoro::waitFor(history.claim(learnerB));
    EXPECT_EQ(QCoro::waitFor(history.recent(10)), QList<ExamResult>{ofB});
}
