/*
 * Drives an exam store through its phases with a hand-moved clock and a fake HTTP service, and
 * checks grading, phase rules, signals and late replies. Tests that need no request install
 * questions with loadQuestions; the others put a reply in place first and then run start. For
 * races, the service holds a reply back while something else happens to the store, and releaseAll
 * then lets the old reply arrive. Time moves only when a test advances the clock, so scores and
 * durations can be compared exactly.
 */
#include "api/tanviro_api.h"
#include "platform/time/clock.h"
#include "stores/exam_store.h"
#include "stores/learner_test_support.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <functional>

using namespace tanviro;
using namespace tanviro::testing;
using PhaseKind = ExamStore::Phase::Kind;
using Cell = ExamStore::CellState;

namespace {

// The order of the members matters: the API needs the URL of a running service and the store is
// built on the clock, so each is declared after what it uses and destroyed before it.
struct ExamStoreTest : ::testing::Test
{
    ManualClock clock{utc(2026, 3, 1, 8)};
    FakeService service;
    TanviroAPI api{service.url()};
    ExamStore store{clock};

    // Three questions; the right options are 0, 1 and 2.
    static QList<ExamQuestionDTO> three()
    {
        // The last argument counts options from 1 while picks count from 0, hence 1, 2, 3 here for
        // the right picks 0, 1, 2.
        return {question(1, "vocab", "Vocabulary", 1), question(2, "kanji", "Kanji", 2),
                question(3, "vocab", "Vocabulary", 3)};
    }

    void answerGenerate(const QByteArray &body, int status = 200)
    {
        service.answerJson("GET", "/api/v1/exam/generate", body, status);
    }

    // Blocks until the whole request is handled, so the reply must be in place beforehand. With a
    // held reply it would not come back, which is why the loading case in enter calls the store
    // directly.
    void start() { QCoro::waitFor(store.start(api)); }

    // Brings the store into `phase` with question 1 of 3 on screen.
    void enter(PhaseKind phase)
    {
        // Each path starts from a store that has just been reset; the caller sees to that.
        switch (phase) {
        case PhaseKind::setup:
            return;
        case PhaseKind::loading:
            // A request that stays out for the whole test.
            service.answer("GET", "/api/v1/exam/generate", CannedReply{200, "[]", {}, false, false, true});
            {
                // The coroutine runs up to its first wait at once and goes on after the task
                // handle is dropped, so the request still goes out.
                [[maybe_unused]] auto pending = store.start(api);
            }
            // Once the service holds the request, no reply can end the loading phase behind the
            // test's back.
            ASSERT_TRUE(service.waitForHeld());
            return;
        case PhaseKind::failed:
            // An empty question list counts as a failed start, even with status 200.
            answerGenerate("[]");
            start();
            return;
        case PhaseKind::taking:
            store.loadQuestions(three());
            // The middle question leaves room on both sides, so next and prev each have a visible
            // effect.
            store.goTo(1);
            return;
        case PhaseKind::finished:
            store.loadQuestions(three());
            store.goTo(1);
            store.answer(0);
            store.submit();
            return;
        case PhaseKind::review:
            store.loadQuestions(three());
            store.submit();
            store.enterReview();
            // Review opens at the first question, so the index has to be moved to the middle
            // again.
            store.goTo(1);
            return;
        }
    }

    // The parts of the store an operation could change, copied as values. Equality compares all
    // the fields, so two equal snapshots around a call mean that it did nothing visible here.
    struct Snapshot
    {
        ExamStore::Phase phase;
        QList<std::optional<int>> answers;
        int index;
        QSet<int> flagged;
        std::optional<QDateTime> finishedAt;
        friend bool operator==(const Snapshot &, const Snapshot &) = default;
    };

    Snapshot snapshot() const
    {
        return {store.phase(), store.answers(), store.currentIndex(), store.flagged(), store.finishedAt()};
    }
};

} // namespace

TEST_F(ExamStoreTest, OperationsActOnlyInTheirPhases)
{
    struct Case
    {
        const char *name;
        std::function<void(ExamStore &)> op;
        // The phases in which the operation must change the snapshot; in the others it must leave
        // it as it was.
        QList<PhaseKind> actsIn;
    };
    // The arguments are picked so that acting in a wrong phase would show: answer(1) differs from
    // the 0 given before finishing, fillAnswers aims at the third question, which enter leaves
    // open, and goTo(2) leaves the middle question.
    const Case cases[] = {
        {"answer", [](ExamStore &s) { s.answer(1); }, {PhaseKind::taking}},
        {"fillAnswers",
         [](ExamStore &s) {
             s.fillAnswers({{2, 0}});
         },
         {PhaseKind::taking}},
        {"next", [](ExamStore &s) { s.next(); }, {PhaseKind::taking, PhaseKind::review}},
        {"prev", [](ExamStore &s) { s.prev(); }, {PhaseKind::taking, PhaseKind::review}},
        {"goTo", [](ExamStore &s) { s.goTo(2); }, {PhaseKind::taking, PhaseKind::review}},
        {"toggleFlag", [](ExamStore &s) { s.toggleFlag(); }, {PhaseKind::taking, PhaseKind::review}},
        {"submit", [](ExamStore &s) { s.submit(); }, {PhaseKind::taking}},
        {"enterReview", [](ExamStore &s) { s.enterReview(); }, {PhaseKind::finished}},
        {"exitReview", [](ExamStore &s) { s.exitReview(); }, {PhaseKind::review}},
    };
    const PhaseKind phases[] = {PhaseKind::setup,    PhaseKind::loading, PhaseKind::taking,
                                PhaseKind::finished, PhaseKind::review,  PhaseKind::failed};
    // Nine operations in six phases make 54 rounds on one store, so each round first clears the
    // service and resets the store.
    for (const Case &c : cases) {
        for (PhaseKind phase : phases) {
            SCOPED_TRACE(std::string(c.name) + " in phase " + std::to_string(int(phase)));
            service.clear();
            store.reset();
            enter(phase);
            ASSERT_EQ(store.phase().kind, phase);
            const Snapshot before = snapshot();
            c.op(store);
            // Tests both directions at once: a missing effect in a listed phase fails, and so does
            // an effect in an unlisted one.
            EXPECT_EQ(snapshot() != before, c.actsIn.contains(phase));
            // Lets go of the request that the loading phase left hanging, before the next round
            // begins.
            service.releaseAll();
        }
    }
}

TEST_F(ExamStoreTest, PracticeKeepsTheFirstAnswerExamTheLast)
{
    for (auto mode : {ExamStore::Mode::practice, ExamStore::Mode::exam}) {
        store.setMode(mode);
        store.loadQuestions(three());
        store.answer(2);
        store.answer(0);
        store.answer(-1);
        store.answer(4); // as many as the options: out of range
        EXPECT_EQ(store.currentAnswer(), mode == ExamStore::Mode::practice ? 2 : 0);
        // fillAnswers skips what practice keeps and what lies out of range.
        store.fillAnswers({{0, 1}, {1, 3}, {2, 9}, {7, 0}});
        // The first question keeps 2 in practice and takes 1 in exam mode. The second was open and
        // takes 3 in both. Option 9 does not exist, so the third stays empty, and index 7 has no
        // question.
        EXPECT_EQ(store.answers(),
                  (QList<std::optional<int>>{mode == ExamStore::Mode::practice ? 2 : 1, 3, std::nullopt}));
    }
}

TEST_F(ExamStoreTest, CellStatesHideExamAnswersUntilSubmission)
{
    // Question 1 is answered right (option 0), question 2 wrong, question 3 not at all.
    store.setMode(ExamStore::Mode::exam);
    store.loadQuestions(three());
    store.fillAnswers({{0, 0}, {1, 0}});
    EXPECT_EQ(store.cellState(0), Cell::marked);
    EXPECT_EQ(store.cellState(1), Cell::marked);
    EXPECT_EQ(store.cellState(2), Cell::unanswered);
    store.submit();
    EXPECT_EQ(store.cellState(0), Cell::correct);
    EXPECT_EQ(store.cellState(1), Cell::wrong);
    EXPECT_EQ(store.cellState(2), Cell::unanswered);
    // One before the first and one past the last cell: both read as unanswered, not as an error.
    EXPECT_EQ(store.cellState(-1), Cell::unanswered);
    EXPECT_EQ(store.cellState(3), Cell::unanswered);
    EXPECT_EQ(store.correctCount(), 1);
    EXPECT_EQ(store.unansweredCount(), 1);

    store.reset();
    store.setMode(ExamStore::Mode::practice);
    store.loadQuestions(three());
    store.fillAnswers({{0, 0}, {1, 0}});
    // Practice shows right and wrong at once, with no submit in between.
    EXPECT_EQ(store.cellState(0), Cell::correct);
    EXPECT_EQ(store.cellState(1), Cell::wrong);
}

TEST_F(ExamStoreTest, ScoresPerQuestionTypeAndTheResult)
{
    // Types A, B, A: the first A right, B wrong, the second A unanswered.
    store.setTaskFilter(QStringLiteral("a"));
    store.loadQuestions({question(1, "a", "Type A", 1), question(2, "b", "Type B", 1),
                         question(3, "a", "Type A (again)", 1)});
    // Option 0 is right for all three questions, so the 2 is a wrong pick.
    store.fillAnswers({{0, 0}, {1, 2}});
    // A row is a label, the right count and the total. The third question joins the row of its
    // type, and the label of the type's first question stands.
    EXPECT_EQ(store.perTaskStats(), (QList<ExamStore::TaskStat>{{QStringLiteral("Type A"), 1, 2},
                                                                {QStringLiteral("Type B"), 0, 1}}));

    std::optional<ExamResult> result;
    int calls = 0;
    store.setOnFinish([&](const ExamResult &r) {
        result = r;
        ++calls;
    });
    clock.advance(std::chrono::milliseconds(59500));
    store.submit();
    // The first call has already left the taking phase, so this one must not report again.
    store.submit();
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(result->seconds, 60);
    EXPECT_EQ(result->correct, 1);
    EXPECT_EQ(result->total, 3);
    // No level was set in this test, so this is the one the store begins with.
    EXPECT_EQ(result->level, QStringLiteral("N5"));
    EXPECT_EQ(result->taskFilter, QStringLiteral("a"));
    // The finish time keeps its milliseconds; only the duration is rounded.
    EXPECT_EQ(result->finishedAt, utc(2026, 3, 1, 8, 0, 59, 500));
    EXPECT_EQ(result->perTask, (QMap<QString, QString>{{QStringLiteral("Type A"), QStringLiteral("1/2")},
                                                       {QStringLiteral("Type B"), QStringLiteral("0/1")}}));

    // Two types under one label add up; 59.49 s rounds down.
    store.loadQuestions(
        {question(4, "a", "Same", 1), question(5, "b", "Same", 1), question(6, "c", "Other", 1)});
    store.fillAnswers({{0, 0}, {1, 0}});
    clock.advance(std::chrono::milliseconds(59490));
    store.submit();
    EXPECT_EQ(calls, 2);
    // Loading the new questions restarted the time. Counted from the first exam it would be 59.5 +
    // 59.49 = 118.99 s.
    EXPECT_EQ(result->seconds, 59);
    EXPECT_EQ(result->perTask, (QMap<QString, QString>{{QStringLiteral("Same"), QStringLiteral("2/2")},
                                                       {QStringLiteral("Other"), QStringLiteral("0/1")}}));
}

TEST_F(ExamStoreTest, NextOnTheLastQuestionFinishesOnlyInPractice)
{
    int calls = 0;
    store.setOnFinish([&](const ExamResult &) { ++calls; });
    store.setMode(ExamStore::Mode::exam);
    store.loadQuestions(three());
    store.goTo(2);
    store.next();
    EXPECT_EQ(store.phase().kind, PhaseKind::taking);
    EXPECT_EQ(store.currentIndex(), 2);

    // The mode can change while questions are being taken, and the same call on the last question
    // then finishes.
    store.setMode(ExamStore::Mode::practice);
    store.next();
    EXPECT_EQ(store.phase().kind, PhaseKind::finished);
    EXPECT_EQ(calls, 1);
    // Review round trips call nothing again.
    for (int i = 0; i < 2; ++i) {
        store.enterReview();
        EXPECT_EQ(store.currentIndex(), 0);
        store.next();
        store.toggleFlag();
        store.exitReview();
        // Entering review goes back to 0, next moves to 1, and leaving review keeps that place.
        EXPECT_EQ(store.currentIndex(), 1);
    }
    EXPECT_EQ(calls, 1);
    // Each round toggles the second question: the first sets its flag, the second takes it away.
    EXPECT_EQ(store.flagged(), QSet<int>{});
}

TEST_F(ExamStoreTest, RetakeIsPracticeOverTheGivenQuestions)
{
    store.setMode(ExamStore::Mode::exam);
    store.loadQuestions(three());
    store.submit();
    // Nothing to retake: the finished exam and its mode stay as they are.
    store.retake({});
    EXPECT_EQ(store.phase().kind, PhaseKind::finished);
    EXPECT_EQ(store.mode(), ExamStore::Mode::exam);

    store.retake({question(9)});
    EXPECT_EQ(store.phase().kind, PhaseKind::taking);
    EXPECT_EQ(store.mode(), ExamStore::Mode::practice);
    EXPECT_TRUE(store.retakeMode());
    EXPECT_EQ(store.questions().size(), 1);
    EXPECT_EQ(store.finishedAt(), std::nullopt);
}

TEST_F(ExamStoreTest, StartAsksWithTheSettingsAndInstallsTheReply)
{
    store.setLevel(QStringLiteral("N3"));
    store.setTaskFilter(QStringLiteral("kanji"));
    store.setQuestionCount(2);
    answerGenerate(questionsJson({question(1), question(2)}));
    // Set up before the start, since a spy counts only the signals sent after it was made.
    QSignalSpy phases(&store, &ExamStore::phaseChanged);
    start();
    EXPECT_EQ(phases.count(), 2); // loading, then taking
    EXPECT_EQ(store.phase().kind, PhaseKind::taking);
    EXPECT_EQ(store.questions().size(), 2);
    EXPECT_EQ(store.answers().size(), 2);
    EXPECT_EQ(service.lastRequest().rawQuery, QByteArray("level=N3&count=2&task=kanji"));

    // A reset drops the exam but keeps level, count and type, so the second request reads the
    // same.
    store.reset();
    start();
    EXPECT_EQ(service.lastRequest().rawQuery, QByteArray("level=N3&count=2&task=kanji"));
}

TEST_F(ExamStoreTest, FailedStartsKeepThePreviousExam)
{
    store.loadQuestions(three());
    store.answer(0);
    store.submit();

    answerGenerate("[]");
    start();
    EXPECT_EQ(store.phase(),
              ExamStore::Phase::failed(QStringLiteral("Empty exam — try another level or question type.")));
    EXPECT_EQ(store.failureText(), ExamStore::emptyExamText());
    EXPECT_EQ(store.questions().size(), 3);
    // Compares an optional with a number, so a lost answer would fail here too and not pass as 0.
    EXPECT_EQ(store.answers().at(0), 0);

    // The status and the body of the reply both end up in the failure text.
    service.answer("GET", "/api/v1/exam/generate", CannedReply{500, "down", {}, false});
    start();
    EXPECT_EQ(store.phase().kind, PhaseKind::failed);
    EXPECT_EQ(store.failureText(), QStringLiteral("Error 500: down"));
    EXPECT_EQ(store.questions().size(), 3);
}

TEST_F(ExamStoreTest, OvertakenRepliesChangeNothing)
{
    // No case expects the ids 41 and 42, so a late reply that got installed would show up.
    CannedReply held{200, questionsJson({question(41), question(42)}), {}, false, false, true};
    struct Case
    {
        const char *name;
        std::function<void()> overtake;
        PhaseKind phase;
        QList<qint64> ids;
    };
    const Case cases[] = {
        {"reset", [&] { store.reset(); }, PhaseKind::setup, {}},
        {"retake", [&] { store.retake({question(7)}); }, PhaseKind::taking, {7}},
        {"newer start",
         [&] {
             // The first request is already held with its own reply; this one serves the request
             // that overtakes it.
             answerGenerate(questionsJson({question(8)}));
             start();
         },
         PhaseKind::taking,
         {8}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        store.reset();
        service.answer("GET", "/api/v1/exam/generate", held);
        auto pending = store.start(api);
        // Without this wait the overtaking step could run before the first request has reached the
        // service.
        ASSERT_TRUE(service.waitForHeld());
        c.overtake();
        service.releaseAll();
        // Runs the overtaken coroutine to its end, so its late reply has been dealt with before
        // the checks.
        QCoro::waitFor(pending);
        EXPECT_EQ(store.phase().kind, c.phase);
        QList<qint64> ids;
        for (const auto &q : store.questions())
            ids.append(q.id);
        EXPECT_EQ(ids, c.ids);
    }
}

TEST_F(ExamStoreTest, QuestionTypesFollowTheLastRequest)
{
    service.answerJson("GET", "/api/v1/exam/tasks",
                       R"([{"task":"vocab","task_label":"Vocabulary","count":3}])");
    QCoro::waitFor(store.loadTasks(api));
    ASSERT_EQ(store.tasks().size(), 1);

    // An older request answering late is dropped; a failure empties the list.
    CannedReply slow{200, R"([{"task":"old","task_label":"Old","count":1}])", {}, false, false, true};
    service.answer("GET", "/api/v1/exam/tasks", slow);
    auto older = store.loadTasks(api);
    ASSERT_TRUE(service.waitForHeld());
    service.answer("GET", "/api/v1/exam/tasks", CannedReply{503, "busy", {}, false});
    QCoro::waitFor(store.loadTasks(api));
    // The failed newer request has removed the vocab entry loaded first.
    EXPECT_TRUE(store.tasks().isEmpty());
    service.releaseAll();
    // The older request succeeds, but it arrives after a newer one was made and must not fill the
    // list again.
    QCoro::waitFor(older);
    EXPECT_TRUE(store.tasks().isEmpty());
}

TEST_F(ExamStoreTest, NotifiesOnlyOnRealChanges)
{
    QSignalSpy level(&store, &ExamStore::levelChanged);
    QSignalSpy finish(&store, &ExamStore::onFinishChanged);
    QSignalSpy index(&store, &ExamStore::currentIndexChanged);
    store.setLevel(QStringLiteral("N5"));
    store.setLevel(QStringLiteral("N4"));
    // Setting the handler notifies each time, even null over null, so two calls give two signals.
    store.setOnFinish(nullptr);
    store.setOnFinish(nullptr);
    store.loadQuestions(three());
    // Loading leaves the index at 0, so this move changes nothing, and 3 lies past the last
    // question.
    store.goTo(0);
    store.goTo(3);
    EXPECT_EQ(level.count(), 1);
    EXPECT_EQ(finish.count(), 2);
    EXPECT_EQ(index.count(), 0);
}
