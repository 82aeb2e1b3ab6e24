/*
 * Drives the exam screen's model, and the host that lends it to pages, against a fake HTTP service
 * and a clock the tests move by hand. Each test first sets the canned replies, then opens a screen
 * and waits for its phase, because appearing returns before the exam has loaded. The first fixture
 * owns its screen and checks what an exam stores: history, wrong-answer book and queued logs. The
 * second leaves ownership to the host and checks which screens outlive their page or their
 * learner. Where a test claims that nothing more happened, it lets the event loop settle first, so
 * that late work would show.
 */
#include "exam/exam_screen_model.h"

#include "api/api_error.h"
#include "exam/exam_session_host.h"
#include "state/app_model_test_support.h"
#include "stores/exam_history.h"
#include "stores/learner_test_support.h"
#include "stores/wrong_answer_book.h"

#include <QFile>
#include <QPointer>

#include <functional>

namespace tanviro {
namespace {

using testing::AppModelFixture;
using testing::questionsJson;
using testing::run;
using testing::settle;
using testing::waitUntil;

// An exam question with the given key, which a review log carries as its item key. Option 0 is the
// right answer in the exams below.
ExamQuestionDTO keyed(qint64 id, std::optional<QString> keyRef, const QString &level = QStringLiteral("N3"))
{
    ExamQuestionDTO q =
        testing::question(id, QStringLiteral("vocab"), QStringLiteral("Vocabulary"), 1, level);
    q.keyRef = std::move(keyRef);
    return q;
}

// A stored result out of ten, so 8 correct means 80 percent. Each gets its own id, but all share
// one finish time, so nothing but the order of adding tells results of one level and score apart.
ExamResult pastResult(const QString &level, int correct)
{
    ExamResult result;
    result.id = QUuid::createUuid();
    result.level = level;
    result.correct = correct;
    result.total = 10;
    result.seconds = 300;
    result.finishedAt = testing::kModelNow;
    return result;
}

// A screen of its own on the fixture's model, with two question types and a four-question exam
// served by default.
class ExamScreen : public AppModelFixture
{
protected:
    void SetUp() override
    {
        AppModelFixture::SetUp();
        fake.answerJson("GET", "/api/v1/exam/tasks",
                        R"([{"task":"vocab","task_label":"Vocabulary","count":40},)"
                        R"({"task":"kanji_reading","task_label":"Kanji reading","count":25}])");
        serveExam({keyed(1, QStringLiteral("vocab:12")), keyed(2, QStringLiteral("kanji:日")),
                   keyed(3, QStringLiteral("grammar:7")), keyed(4, QStringLiteral("sentence:3"))});
    }

    // Replaces the reply for exams generated from now on; one already loaded keeps its questions.
    // The fake serves this list whatever count the request asks for.
    void serveExam(const std::vector<ExamQuestionDTO> &questions)
    {
        fake.answerJson("GET", "/api/v1/exam/generate", questionsJson(questions));
    }

    ExamScreenModel &openScreen()
    {
        // A test that needs a level or past results makes the model beforehand, and this keeps it.
        if (!model)
            makeModel();
        screen = std::make_unique<ExamScreenModel>();
        screen->setModel(model.get());
        screen->appear();
        return *screen;
    }

    // Waits for the exam to load. Answers and submissions in a test come after this, since before
    // it there is no question to act on.
    bool taking()
    {
        return waitUntil([this] { return screen->phase() == ExamScreenModel::Phase::Taking; });
    }

    // "item key:grade" of every log in the sync queue's file.
    QStringList queuedLogs() const
    {
        QFile queue(paths.pendingSyncFile());
        // No file reads as no logs, so a comparison with expected logs fails plainly instead of
        // throwing in the parser.
        if (!queue.open(QIODevice::ReadOnly))
            return {};
        QStringList queued;
        for (const auto &log : nlohmann::json::parse(queue.readAll().toStdString()))
            queued.append(QString::fromStdString(log.at("item_key").get<std::string>()) + QLatin1Char(':') +
                          QString::fromStdString(log.at("rating").get<std::string>()));
        return queued;
    }

    // The requests to one path in the order they were sent. The path is matched without its query,
    // which tests compare separately through rawQuery.
    QList<testing::RecordedRequest> requestsTo(const QByteArray &path) const
    {
        QList<testing::RecordedRequest> found;
        for (const auto &request : fake.requests()) {
            if (request.rawPath == "/api/v1/" + path)
                found.append(request);
        }
        return found;
    }

    std::unique_ptr<ExamScreenModel> screen;
};

TEST_F(ExamScreen, FirstAppearanceStartsAMixedPracticeExamAtTheAppLevel)
{
    makeModel().selectLevel(QStringLiteral("N3"));
    // Eleven results are one more than the ten the screen lists, and their 90 percent beats the N3
    // result, so a best score that ignored the level would read 90 instead of 80.
    for (int i = 0; i < 11; ++i)
        run(model->examHistory().add(pastResult(QStringLiteral("N5"), 9)));
    run(model->examHistory().add(pastResult(QStringLiteral("N3"), 8)));

    ExamScreenModel &exam = openScreen();
    ASSERT_TRUE(taking());
    // The exam and the history load separately, so reaching Taking does not mean the best score is
    // there yet.
    ASSERT_TRUE(waitUntil([&] { return exam.bestPercent().has_value(); }));
    EXPECT_EQ(exam.store()->level(), QStringLiteral("N3"));
    EXPECT_EQ(exam.store()->tasks().size(), 2);
    EXPECT_EQ(requestsTo("exam/tasks").constFirst().rawQuery, "level=N3");
    const auto generated = requestsTo("exam/generate");
    ASSERT_EQ(generated.size(), 1);
    EXPECT_EQ(generated.constFirst().rawQuery, "level=N3&count=15");
    EXPECT_EQ(exam.store()->mode(), ExamStore::Mode::practice);
    EXPECT_EQ(exam.history().size(), 10);
    // The N3 result was added last and must come first: the list runs from the newest and spans
    // all levels.
    EXPECT_EQ(exam.history().constFirst().level, QStringLiteral("N3"));
    EXPECT_EQ(exam.bestPercent(), 80);
}

TEST_F(ExamScreen, AppearingAgainLeavesARunUnderWay)
{
    ExamScreenModel &exam = openScreen();
    ASSERT_TRUE(taking());
    exam.answer(0);
    // Counted before the second appearance, so the wait below ends on that appearance's own
    // request and not on the first one's.
    const qsizetype taskLoads = requestsTo("exam/tasks").size();
    exam.appear();
    ASSERT_TRUE(waitUntil([&] { return requestsTo("exam/tasks").size() > taskLoads; }));
    // A second exam would be requested after the types load, so it gets time to show up before the
    // count is checked.
    settle();
    EXPECT_EQ(requestsTo("exam/generate").size(), 1);
    EXPECT_EQ(exam.store()->answeredCount(), 1);
}

TEST_F(ExamScreen, ALevelChangeMidRunStartsANewExamAndStoresNothing)
{
    ExamScreenModel &exam = openScreen();
    ASSERT_TRUE(taking());
    // A wrong answer, which would enter the wrong-answer book if the abandoned run were counted.
    exam.answer(1);
    serveExam({keyed(9, std::nullopt, QStringLiteral("N4"))});
    model->selectLevel(QStringLiteral("N4"));
    // The phase is already Taking from the old exam. Only the total, going from four questions to
    // one, shows that the new exam has arrived.
    ASSERT_TRUE(waitUntil([&] { return exam.store()->questionTotal() == 1; }));
    EXPECT_EQ(exam.phase(), ExamScreenModel::Phase::Taking);
    EXPECT_EQ(requestsTo("exam/generate").constLast().rawQuery, "level=N4&count=15");
    settle();
    EXPECT_EQ(run(model->examHistory().count()), 0);
    EXPECT_EQ(model->wrongBook().count(QStringLiteral("N3")), 0);
}

// Grading stores one result, and going through the review and back to the result must not store it
// again. Two of the four questions count as wrong: the one answered wrongly and the one left
// unanswered.
TEST_F(ExamScreen, ASubmissionCountsOnceWhateverTheReviewTrips)
{
    ExamScreenModel &exam = openScreen();
    ASSERT_TRUE(taking());
    ExamStore &store = *exam.store();
    exam.answer(0); // vocab:12, right
    store.next();
    exam.answer(2); // kanji:日, wrong
    store.next();   // grammar:7 left unanswered
    store.next();
    exam.answer(0);   // sentence:3, right
    exam.goForward(); // the last practice question grades the exam
    ASSERT_EQ(exam.phase(), ExamScreenModel::Phase::Finished);
    for (int trip = 0; trip < 2; ++trip) {
        store.enterReview();
        // Three steps lead from the first of four questions to the last, where the forward button
        // leaves the review instead of moving on.
        for (int i = 0; i < 3; ++i)
            exam.goForward();
        exam.goForward(); // "Results"
        ASSERT_EQ(exam.phase(), ExamScreenModel::Phase::Finished);
    }
    settle(100);

    EXPECT_EQ(run(model->examHistory().count()), 1);
    ASSERT_EQ(model->wrongBook().count(QStringLiteral("N3")), 2);
    // A submission counted again on a review trip would raise these counts to 2 even though the
    // book still held two questions.
    for (const auto &entry : model->wrongBook().entries())
        EXPECT_EQ(entry.wrongCount, 1) << entry.question.id;
    // An unanswered question is logged as "again", like a wrong one. The question keyed sentence:3
    // was answered right and still leaves no log.
    EXPECT_EQ(queuedLogs(), (QStringList{QStringLiteral("vocab:12:good"), QString::fromUtf8("kanji:日:again"),
                                         QStringLiteral("grammar:7:again")}));
    EXPECT_EQ(model->pendingSyncCount(), 0) << "the screen starts no push and counts nothing";
}

TEST_F(ExamScreen, AllLogsOfAnExamReachTheQueueFileWhenTheApplicationQuitsRightAfterItsSubmission)
{
    std::vector<ExamQuestionDTO> ten;
    QStringList expected;
    // Nothing is answered, so all ten questions are expected as "again", in the order of the exam.
    for (int id = 1; id <= 10; ++id) {
        ten.push_back(keyed(id, QStringLiteral("vocab:%1").arg(id)));
        expected.append(QStringLiteral("vocab:%1:again").arg(id));
    }
    serveExam(ten);
    ExamScreenModel &exam = openScreen();
    ASSERT_TRUE(taking());
    // Nothing settles between here and the teardown, so finishing the pending work is the one
    // chance the logs have to reach the file.
    exam.submit();
    // What the application runs when it quits, then the model goes at once.
    run(model->finishPendingWork());
    screen.reset();
    model.reset();
    EXPECT_EQ(queuedLogs(), expected);
}

TEST_F(ExamScreen, TheClockRunsWhileTakingAndStandsStillAfter)
{
    ExamScreenModel &exam = openScreen();
    ASSERT_TRUE(taking());
    int redraws = 0;
    QObject::connect(&exam, &ExamScreenModel::clockChanged, [&redraws] { ++redraws; });
    clock.advance(std::chrono::milliseconds(1000));
    EXPECT_EQ(redraws, 1);
    // The text comes from the exam's elapsed time: 1 second and then 60 make 61, shown as 1:01.
    clock.advance(std::chrono::milliseconds(60000));
    EXPECT_EQ(exam.clockText(), QStringLiteral("1:01"));
    exam.store()->setMode(ExamStore::Mode::exam);
    exam.store()->submit();
    // Zeroed after the submission, so the count covers only the five seconds that follow it.
    redraws = 0;
    clock.advance(std::chrono::milliseconds(5000));
    EXPECT_EQ(redraws, 0);
    EXPECT_EQ(exam.clockText(), QStringLiteral("1:01"));
}

// ---- the window's host of the screen ------------------------------------

using Phase = ExamScreenModel::Phase;

// Screens come from the host here, one page at a time or several at once. The host owns them, so
// tests watch them through a QPointer, which turns null once the screen is destroyed.
class ExamHost : public AppModelFixture
{
protected:
    void SetUp() override
    {
        AppModelFixture::SetUp();
        fake.answerJson("GET", "/api/v1/exam/tasks", "[]");
        serveExam();
        host = std::make_unique<ExamSessionHost>(makeModel());
    }

    void serveExam()
    {
        fake.answerJson("GET", "/api/v1/exam/generate",
                        questionsJson({testing::question(1), testing::question(2)}));
    }

    // A page goes, and the event loop runs on past its teardown.
    void closePage()
    {
        // An object released with deleteLater() is destroyed only when its DeferredDelete event is
        // delivered. Sending those events here makes the QPointer checks after a closed page
        // reliable.
        host->closePage();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
    }

    void TearDown() override
    {
        // The host was built on the fixture's model, so it goes before the base class takes its
        // own state down.
        host.reset();
        AppModelFixture::TearDown();
    }

    // What a page does as it comes: its screen, appeared, with an exam taken.
    ExamScreenModel *openTaking()
    {
        ExamScreenModel *screen = host->openPage();
        screen->appear();
        // ASSERT_TRUE returns without a value and so cannot be used in a function that returns a
        // pointer; a timeout is recorded and the test runs on.
        EXPECT_TRUE(waitUntil([screen] { return screen->phase() == Phase::Taking; }));
        return screen;
    }

    std::unique_ptr<ExamSessionHost> host;
};

// One state a page can leave behind: bringTo takes a screen with one answer given to that phase,
// and kept says whether the screen outlives its page.
struct LeftIn
{
    const char *name;
    std::function<void(ExamScreenModel &, FakeService &)> bringTo;
    Phase phase;
    bool kept;
};

TEST_F(ExamHost, APageLeavingAnExamUnderWayLeavesItForTheNextAndAnyOtherScreenGoes)
{
    const LeftIn cases[] = {
        {"taking", [](ExamScreenModel &, FakeService &) {}, Phase::Taking, true},
        {"being generated",
         [](ExamScreenModel &screen, FakeService &fake) {
             // The held reply keeps the screen in Loading until releaseAll() lets it go.
             fake.answer("GET", "/api/v1/exam/generate", {.body = "[]", .hold = true});
             screen.startExam();
         },
         Phase::Loading, true},
        {"submitted", [](ExamScreenModel &screen, FakeService &) { screen.submit(); }, Phase::Finished,
         false},
        {"in review",
         [](ExamScreenModel &screen, FakeService &) {
             screen.submit();
             screen.store()->enterReview();
         },
         Phase::Review, false},
        {"back at set-up", [](ExamScreenModel &screen, FakeService &) { screen.reset(); }, Phase::Setup,
         false},
    };
    for (const LeftIn &left : cases) {
        SCOPED_TRACE(left.name);
        const QPointer<ExamScreenModel> screen = openTaking();
        screen->answer(0);
        left.bringTo(*screen, fake);
        ASSERT_EQ(screen->phase(), left.phase);
        screen->setShowSheet(true);
        closePage();
        // Taking and Loading count as under way and keep the screen; the finished, review and
        // set-up phases let it go with its page.
        EXPECT_EQ(screen.isNull(), !left.kept);
        ExamScreenModel *next = host->openPage();
        if (left.kept) {
            EXPECT_EQ(next, screen.data());
            EXPECT_FALSE(next->showSheet()) << "the sheet went with the page";
        } else {
            EXPECT_EQ(next->phase(), Phase::Setup);
            EXPECT_EQ(next->store()->answeredCount(), 0);
        }
        // The next round starts from no screen at all.
        next->reset();
        closePage();
        // The loading case leaves a held reply and an empty exam behind; both are cleared before
        // the next round.
        fake.releaseAll();
        serveExam();
    }
}

// The More page's tile shows the section's page over it, and the sidebar's
// row then makes another while that one goes: the screen stays while a page
// shows it.
TEST_F(ExamHost, AScreenStaysWhileAnyPageShowsIt)
{
    const QPointer<ExamScreenModel> screen = openTaking();
    screen->submit();
    // A second page gets the same screen, so two pages now have to close before it may go.
    EXPECT_EQ(host->openPage(), screen.data());
    closePage();
    ASSERT_FALSE(screen.isNull());
    // A finished exam is not kept for its own sake, so its survival here is due to the page still
    // open.
    EXPECT_EQ(screen->phase(), Phase::Finished);
    closePage();
    EXPECT_TRUE(screen.isNull());
}

// One way for a learner to leave, run against an exam under way.
struct Leaving
{
    const char *name;
    bool pageShown; // a page shows the exam as its learner leaves
    std::function<void(AppModel &)> leave;
};

// An exam is its learner's: signing out, or a session the service ended,
// ends it, kept by the host or shown by a page, and the next learner's page
// starts from set-up with nothing of it.
TEST_F(ExamHost, AnExamEndsWithItsLearner)
{
    fake.answerJson("POST", "/api/v1/auth/logout", "{}");
    const auto signOut = [](AppModel &app) { run(app.logout()); };
    const Leaving cases[] = {
        {"signed out, the exam kept", false, signOut},
        {"signed out, the exam on its page", true, signOut},
        {"a session the service ended", false,
         [](AppModel &app) {
             // Hands the application the failure a request would have met: a 401 whose body names
             // the ended session.
             run(app.handleRemoteSignOutIfNeeded(std::make_exception_ptr(
                 APIError::http(401, QStringLiteral(R"({"error":"session_terminated_by_new_device"})")))));
         }},
    };
    for (const Leaving &leaving : cases) {
        SCOPED_TRACE(leaving.name);
        // Each case needs a learner who is signed in, so host and model are made anew, the host
        // going first because it was built on the old model.
        host.reset();
        model.reset();
        host = std::make_unique<ExamSessionHost>(
            makeModel(testing::userOf(QStringLiteral("an@x.vn"), QStringLiteral("google"))));
        const QPointer<ExamScreenModel> screen = openTaking();
        screen->answer(0);
        if (!leaving.pageShown)
            closePage();
        ASSERT_FALSE(screen.isNull()) << "kept while under way";

        leaving.leave(*model);
        ASSERT_FALSE(model->isLoggedIn());
        if (leaving.pageShown)
            closePage(); // the sign-in screen takes the window
        // When the exam was only kept, no page closes after the learner leaves, so the deferred
        // deletion is delivered here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(screen.isNull()) << "the exam outlived its learner";

        ExamScreenModel *next = host->openPage();
        EXPECT_EQ(next->phase(), Phase::Setup);
        EXPECT_EQ(next->store()->answeredCount(), 0);
        closePage();
    }
}

// A level change replaces the exam: the one that went counts no answer on
// the exam card while the next is generated, nor when that one fails.
TEST_F(ExamHost, ALevelChangeLeavesNothingOfTheExamItReplaced)
{
    ExamScreenModel *screen = openTaking();
    screen->answer(0);
    const auto counts = [screen] { return screen->mixedCard().value(QStringLiteral("counts")).toString(); };
    // The card counts against the 15 questions an exam asks for, not the two the fake served.
    ASSERT_EQ(counts(), QStringLiteral("15 questions \u2022 1/15 done"));
    // The failure is held back, so the card can be read while the next exam is loading and again
    // after it has failed.
    fake.answer("GET", "/api/v1/exam/generate", testing::reply(500, "{}", true));
    model->selectLevel(QStringLiteral("N4"));
    // Checked without waiting: the change of level must drop the old exam at once, not when the
    // reply comes.
    ASSERT_EQ(screen->phase(), Phase::Loading);
    EXPECT_EQ(counts(), QStringLiteral("15 questions \u2022 0/15 done"));
    ASSERT_TRUE(fake.waitForHeld(1));
    fake.releaseAll();
    ASSERT_TRUE(waitUntil([screen] { return screen->phase() == Phase::Failed; }));
    EXPECT_EQ(counts(), QStringLiteral("15 questions \u2022 0/15 done"));
    EXPECT_EQ(screen->store()->questionTotal(), 0);
}

} // namespace
} // namespace tanviro
