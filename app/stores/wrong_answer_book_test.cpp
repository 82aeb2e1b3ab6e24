/*
 * Tests the wrong-answer book on its own and against a fake service. Each test gets a fresh
 * temporary folder, a clock that moves only when told to, and a service that at first holds no
 * entries. Tests without an account look at the entries, the removals and the written file. Those
 * that call configure start the sync loop, wait for it to settle, then compare the book with the
 * pulls and pushes the service counted. Building a second book on the same folder stands for a
 * restart.
 */
#include "api/tanviro_api.h"
#include "platform/time/clock.h"
#include "stores/learner_test_support.h"
#include "stores/wrong_answer_book.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace tanviro;
using namespace tanviro::testing;
using Entry = WrongAnswerBook::Entry;

namespace {

const QString bookUserA = QStringLiteral("an@example.vn");
const QString bookUserB = QStringLiteral("binh@example.vn");

// The picked answer is fixed at 2 and the time is passed through as given, so a test can hand
// merge a time with milliseconds and see it cut to whole seconds.
Entry entry(qint64 id, const QDateTime &at, qint64 count = 1, const QString &level = QStringLiteral("N5"))
{
    return Entry{question(id, "vocab", "Vocabulary", 1, level), 2, count, at};
}

QList<qint64> entryIds(const QList<Entry> &entries)
{
    QList<qint64> out;
    for (const Entry &e : entries)
        out.append(e.question.id);
    return out;
}

struct WrongBookTest : ::testing::Test
{
    QTemporaryDir dir;
    ManualClock clock{utc(2026, 3, 1, 8)};
    FakeService service;
    TanviroAPI api{service.url()};

    WrongBookTest()
    {
        // Both calls get a good reply from the start, so a test that only needs a sync to succeed
        // sets up nothing; a later serverHolds replaces the pull's reply.
        serverHolds({});
        service.answerJson("POST", "/api/v1/wrongbook", wrongReply({}));
    }

    void serverHolds(const std::vector<Entry> &entries)
    {
        service.answerJson("GET", "/api/v1/wrongbook", wrongReply(entries));
    }

    QString file() const { return dir.filePath(QStringLiteral("wrong-answers.json")); }
    int pulls() const { return countRequests(service, "GET", "/api/v1/wrongbook"); }
    int pushes() const { return countRequests(service, "POST", "/api/v1/wrongbook"); }
    // configure marks the book as syncing before it returns, so this cannot pass before the sync
    // has begun. False means that the wait ran out, which is why callers assert it.
    static bool settled(const WrongAnswerBook &book)
    {
        return settle([&] { return !book.syncing(); });
    }
};

} // namespace

TEST_F(WrongBookTest, RecordingExams)
{
    WrongAnswerBook book(clock, dir.path());
    // Nothing to record: no write.
    book.record({}, {});
    // Option 0 is the right answer of the test questions. A right answer to a question the book
    // does not hold changes nothing, so still no file appears.
    book.record({question(1)}, {0});
    EXPECT_FALSE(QFile::exists(file()));

    // Answers shorter than the questions: the rest count as unanswered.
    book.record({question(1), question(2), question(3)}, {1});
    ASSERT_EQ(entryIds(book.entries()), (QList<qint64>{1, 2, 3}));
    EXPECT_EQ(book.entries().at(0).picked, 1);
    EXPECT_EQ(book.entries().at(1).picked, std::nullopt);

    // Missed again: one entry, counted twice, same place, the second pick and time.
    clock.advance(std::chrono::milliseconds(60500));
    book.record({question(1)}, {3});
    EXPECT_EQ(entryIds(book.entries()), (QList<qint64>{1, 2, 3}));
    EXPECT_EQ(book.entries().at(0).wrongCount, 2);
    EXPECT_EQ(book.entries().at(0).picked, 3);
    // 08:00:00 plus 60.5 seconds is 08:01:00.5; the half second is cut off, because the book keeps
    // whole seconds.
    EXPECT_EQ(book.entries().at(0).lastWrongAt, utc(2026, 3, 1, 8, 1, 0));

    // A right answer removes; a later miss adds it again at the end.
    book.record({question(1)}, {0});
    EXPECT_EQ(entryIds(book.entries()), (QList<qint64>{2, 3}));
    // The removal is remembered under the question's id, so that a pull which still holds the
    // question does not bring it back.
    EXPECT_TRUE(book.removals().contains(1));
    book.record({question(1)}, {std::nullopt});
    EXPECT_EQ(entryIds(book.entries()), (QList<qint64>{2, 3, 1}));
    // The count starts again at 1 and does not go on from the earlier 2: removing an entry forgets
    // its history.
    EXPECT_EQ(book.entries().at(2).wrongCount, 1);
    EXPECT_FALSE(book.removals().contains(1));

    // What was written reads back equal.
    EXPECT_EQ(WrongAnswerBook(clock, dir.path()).entries(), book.entries());
}

TEST_F(WrongBookTest, The301stEntryDropsTheOldestMiss)
{
    WrongAnswerBook book(clock, dir.path());
    QList<ExamQuestionDTO> questions;
    for (int i = 1; i <= 300; ++i)
        questions.append(question(i));
    book.record(questions, {});
    clock.advance(std::chrono::seconds(1));
    // Question 2 is missed again, so it must outlive questions that stand behind it in the book
    // but were missed longer ago.
    book.record({question(2)}, {}); // now newer than the rest
    clock.advance(std::chrono::seconds(1));
    book.record({question(301)}, {});
    ASSERT_EQ(book.entries().size(), 300);
    // Going over 300 sorts the book, newest miss first: 301 (two seconds in), 2 (one second in),
    // then 1, 3, 4 and so on, which share the first time and keep their order. Question 300 falls
    // off the end.
    EXPECT_EQ(book.entries().at(0).question.id, 301);
    EXPECT_EQ(book.entries().at(1).question.id, 2);
    EXPECT_EQ(book.entries().at(2).question.id, 1);
    EXPECT_EQ(book.entries().last().question.id, 299); // 300, the last of the oldest, is gone
}

TEST_F(WrongBookTest, ListingAndCounting)
{
    WrongAnswerBook book(clock, dir.path());
    book.record({question(1, "v", "V", 1, "N5"), question(2, "v", "V", 1, "N4")}, {});
    clock.advance(std::chrono::seconds(1));
    book.record({question(3, "v", "V", 1, "N5")}, {});
    clock.advance(std::chrono::seconds(1));
    book.record({question(1, "v", "V", 1, "N5")}, {}); // now the newest miss
    const auto idsOf = [](const QList<ExamQuestionDTO> &qs) {
        QList<qint64> out;
        for (const auto &q : qs)
            out.append(q.id);
        return out;
    };
    // Questions are listed from the oldest miss to the newest, not in book order (1, 2, 3): 2 was
    // missed at second 0, 3 at second 1, and 1 last at second 2.
    EXPECT_EQ(idsOf(book.questions(std::nullopt)), (QList<qint64>{2, 3, 1}));
    EXPECT_EQ(idsOf(book.questions(QStringLiteral("N5"))), (QList<qint64>{3, 1}));
    EXPECT_TRUE(book.questions(QStringLiteral("N1")).isEmpty());
    EXPECT_EQ(book.count(QStringLiteral("N5")), 2);
    // The level is compared exactly, upper and lower case included.
    EXPECT_EQ(book.count(QStringLiteral("n5")), 0);
}

TEST_F(WrongBookTest, ResolveAndClear)
{
    WrongAnswerBook book(clock, dir.path());
    QSignalSpy changes(&book, &WrongAnswerBook::entriesChanged);
    // Resolving an id the book does not hold is no change: no signal, no write.
    book.resolve(9);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_FALSE(QFile::exists(file()));

    book.clear(); // also when empty: written
    EXPECT_EQ(readAll(file()), QByteArray("[]"));
    book.record({question(1), question(2)}, {});
    book.resolve(1);
    EXPECT_EQ(entryIds(book.entries()), QList<qint64>{2});
    book.clear();
    EXPECT_TRUE(book.entries().isEmpty());
    // Question 1 was removed by resolve and question 2 by clear; both ways leave a removal behind.
    EXPECT_EQ(book.removals().keys().size(), 2);
}

TEST_F(WrongBookTest, BadRecordsCostOnlyThemselves)
{
    const QByteArray good =
        QByteArray::fromStdString(entry(1, utc(2026, 3, 1)).toJson(DateStrategy::iso8601).dump());
    // The same kind of record with its time in the other date format, which the book does not
    // read, so this one is skipped.
    const QByteArray milliseconds =
        QByteArray::fromStdString(entry(2, utc(2026, 3, 1)).toJson(DateStrategy::rfc3339).dump());
    writeAll(file(), "[" + good + "," + milliseconds + R"(,{"question":{},"wrongCount":1}])");
    WrongAnswerBook book(clock, dir.path());
    EXPECT_EQ(entryIds(book.entries()), QList<qint64>{1});
    book.record({question(3)}, {});
    // The first write after a partly unreadable file moves that file aside, so the records that
    // were skipped are not lost when the book is overwritten.
    EXPECT_EQ(filesStartingWith(dir.path(), QStringLiteral("wrong-answers.json.unreadable-")).size(), 1);
}

TEST_F(WrongBookTest, MergeKeepsTheLaterMissAndBookOrder)
{
    WrongAnswerBook book(clock, dir.path());
    book.record({question(1), question(2)}, {});
    const QDateTime t = clock.now();
    // Pulled out of book order on purpose: 1 and 2 keep their places, while 3 and 4 are new and
    // follow in pull order.
    book.merge(
        {entry(3, t.addSecs(-5)), entry(2, t, 7), entry(1, t.addMSecs(1500), 4), entry(4, t.addSecs(-5))});
    EXPECT_EQ(entryIds(book.entries()), (QList<qint64>{1, 2, 3, 4}));
    EXPECT_EQ(book.entries().at(0).wrongCount, 4); // later: replaces whole
    // The pulled time t + 1.5 s is cut to t + 1 s before it is compared and stored; that is still
    // later than t, so the pulled entry wins.
    EXPECT_EQ(book.entries().at(0).lastWrongAt, t.addSecs(1));
    EXPECT_EQ(book.entries().at(1).wrongCount, 1); // a tie keeps the local entry

    // A merge that changes nothing writes nothing.
    QFile::remove(file());
    // The file was deleted first, so any write would show as a new one. The pulled entry ties with
    // the local one, the merged list equals the old, and merge returns before saving.
    book.merge({entry(2, t)});
    EXPECT_FALSE(QFile::exists(file()));
}

TEST_F(WrongBookTest, RemovalsSurviveAPullThatStillHoldsThem)
{
    WrongAnswerBook book(clock, dir.path());
    const QDateTime missed = clock.now();
    book.record({question(1), question(2)}, {});
    serverHolds({entry(1, missed), entry(2, missed)});
    book.configure(&api, bookUserA);
    ASSERT_TRUE(settled(book));
    EXPECT_EQ(pulls(), 1);
    EXPECT_EQ(pushes(), 1);

    clock.advance(std::chrono::seconds(10));
    book.record({question(1)}, {0}); // right: removed
    ASSERT_TRUE(settled(book));
    EXPECT_EQ(entryIds(book.entries()), QList<qint64>{2});
    // The last request is the push that follows the merge. It carries question 2 alone: the pulled
    // miss of question 1 is ten seconds older than its removal and was skipped.
    const auto pushed = nlohmann::json::parse(service.lastRequest().body.toStdString()).at("items");
    EXPECT_EQ(pushed.size(), 1u);

    // After a restart too; a miss elsewhere after the removal comes back.
    WrongAnswerBook restarted(clock, dir.path());
    EXPECT_TRUE(restarted.removals().contains(1));
    serverHolds({entry(1, missed), entry(2, missed)});
    restarted.configure(&api, bookUserA);
    ASSERT_TRUE(settled(restarted));
    EXPECT_EQ(entryIds(restarted.entries()), QList<qint64>{2});

    // This miss of question 1 is five seconds later than its removal, so merge erases the removal
    // and takes the entry. Question 2 is resolved now, after its only miss, and stays out.
    serverHolds({entry(1, clock.now().addSecs(5), 3), entry(2, missed)});
    restarted.resolve(2);
    ASSERT_TRUE(settled(restarted));
    EXPECT_EQ(entryIds(restarted.entries()), QList<qint64>{1});
    EXPECT_FALSE(restarted.removals().contains(1));

    // The service no longer holding a removed question ends the removal.
    serverHolds({entry(1, clock.now().addSecs(5), 3)});
    // The pulled miss was set five seconds ahead of the old time; ten seconds on, clear removes
    // question 1 after that miss, so the pull cannot restore it.
    clock.advance(std::chrono::seconds(10));
    restarted.clear();
    ASSERT_TRUE(settled(restarted));
    // Question 2's removal has ended here, since the last pull no longer held that question.
    EXPECT_EQ(restarted.removals().keys(), QList<qint64>{1});
    serverHolds({});
    // The account is the same, but configure starts a pass all the same, and its empty pull ends
    // the last removal.
    restarted.configure(&api, bookUserA);
    ASSERT_TRUE(settled(restarted));
    EXPECT_TRUE(restarted.removals().isEmpty());
}

TEST_F(WrongBookTest, FailedPullsLeaveTheBookAndRetryLater)
{
    WrongAnswerBook book(clock, dir.path());
    book.record({question(1)}, {});
    service.answer("GET", "/api/v1/wrongbook", CannedReply{500, "down", {}, false});
    book.configure(&api, bookUserA);
    ASSERT_TRUE(settled(book));
    // A failed pass marks the book dirty again and stops; nothing is pushed, as there was no
    // pulled list to merge with.
    EXPECT_TRUE(book.dirty());
    EXPECT_EQ(pushes(), 0);
    EXPECT_EQ(entryIds(book.entries()), QList<qint64>{1});

    serverHolds({});
    // The failed pass is not repeated by itself here; the next change to the book starts a new
    // one.
    book.record({question(2)}, {});
    ASSERT_TRUE(settled(book));
    EXPECT_FALSE(book.dirty());
    EXPECT_EQ(pushes(), 1);
}

TEST_F(WrongBookTest, ASecondAccountGetsNoneOfTheFirstOnes)
{
    WrongAnswerBook book(clock, dir.path());
    book.record({question(1)}, {});
    book.configure(&api, bookUserA);
    ASSERT_TRUE(settled(book));

    serverHolds({entry(9, clock.now())});
    // Claiming the files for the second account moves the first account's aside and reads again,
    // so the merge starts without question 1.
    book.configure(&api, bookUserB);
    ASSERT_TRUE(settled(book));
    EXPECT_EQ(entryIds(book.entries()), QList<qint64>{9});
    const auto pushed = nlohmann::json::parse(service.lastRequest().body.toStdString()).at("items");
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed.at(0).at("question").at("id"), 9);
    // The current account's file and the one set aside for the first account.
    EXPECT_EQ(filesStartingWith(dir.path(), QStringLiteral("wrong-answers.")).size(), 2);
}

TEST_F(WrongBookTest, APullForThePreviousAccountIsDropped)
{
    WrongAnswerBook book(clock, dir.path());
    service.answer("GET", "/api/v1/wrongbook",
                   CannedReply{200, wrongReply({entry(7, clock.now())}), {}, false, false, true});
    book.configure(&api, bookUserA);
    // Account A's pull must have reached the service before the account changes; otherwise there
    // would be no outdated reply to drop.
    ASSERT_TRUE(service.waitForHeld());

    serverHolds({entry(9, clock.now())});
    // A pass is still out, so this starts no second loop: it raises the user generation and marks
    // the book dirty, and the running loop makes another pass for B.
    book.configure(&api, bookUserB);
    service.releaseAll();
    ASSERT_TRUE(settled(book));
    EXPECT_EQ(entryIds(book.entries()), QList<qint64>{9});
    // Only B's pass got as far as a push; A's pass ended when its outdated list arrived.
    EXPECT_EQ(pushes(), 1);
}
