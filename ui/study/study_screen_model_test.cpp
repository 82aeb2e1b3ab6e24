#include "study/study_screen_model.h"

#include "api/api_error.h"
#include "bridge/core_bridge.h"
#include "passive/passive_notices.h"
#include "records/dictionary.h"
#include "state/app_model_test_support.h"
#include "stores/review_cache.h"
#include "stores/streak_store.h"
#include "stores/study_test_support.h"
#include "stores/sync_store.h"
#include "study/card_speaker.h"
#include "study/study_session_host.h"
#include "study/study_speaker_test_support.h"

#include <QSignalSpy>

namespace tanviro {
namespace {

using namespace std::chrono_literals;
using testing::AppModelFixture;
using testing::settle;
using testing::studyCard;
using testing::StudySpeaker;
using testing::waitUntil;

// `count` words "語<id>" from id `first` on.
QByteArray vocabList(int count, int first = 1)
{
    nlohmann::json array = nlohmann::json::array();
    for (int i = first; i < first + count; ++i) {
        VocabDTO word;
        word.id = i;
        word.expression = QStringLiteral("語%1").arg(i);
        word.reading = QStringLiteral("ご");
        word.glossVi = {QStringLiteral("nghĩa %1").arg(i)};
        word.levels = {QStringLiteral("N5")};
        array.push_back(nlohmann::json(word.toJson()));
    }
    return QByteArray::fromStdString(array.dump());
}

class StudyScreen : public AppModelFixture
{
protected:
    void SetUp() override
    {
        AppModelFixture::SetUp();
        fake.answerJson("GET", "/api/v1/kanji/search", "[]");
        fake.answerJson("GET", "/api/v1/grammar/search", "[]");
    }
    void TearDown() override
    {
        screen.reset();
        store.reset();
        AppModelFixture::TearDown();
    }

    StudyScreenModel &make(int deckSize = 3)
    {
        fake.answerJson("GET", "/api/v1/vocab/search", vocabList(deckSize));
        AppModel &app = makeModel();
        store = std::make_unique<StudyStore>(clock, bridge);
        store->setRandomSeed(5);
        screen = std::make_unique<StudyScreenModel>(*store, app, speaker, clock);
        return *screen;
    }

    void startSession(const QList<Card> &cards, StudyStore::Mode mode = StudyStore::Mode::flashcard)
    {
        store->start(cards, mode);
    }

    static QList<Card> cards(int n)
    {
        QList<Card> out;
        for (int i = 1; i <= n; ++i)
            out.append(studyCard(QString::number(i)));
        return out;
    }

    testing::ScriptedBridge bridge; // vault closed
    StudySpeaker speaker;
    std::unique_ptr<StudyStore> store;
    std::unique_ptr<StudyScreenModel> screen;
};

TEST_F(StudyScreen, StartReviewLoadsTheDeckOnceAndClearsTheLessonHeading)
{
    StudyScreenModel &s = make(3);
    s.pickLesson(3, cards(2));
    EXPECT_EQ(s.title(), QStringLiteral("Lesson 3 \u00B7 N5"));

    s.startReview();
    EXPECT_TRUE(s.loading());
    s.startReview(); // Return while loading: ignored
    EXPECT_EQ(s.title(), QStringLiteral("JLPT N5 \u2022 Vocabulary"));
    ASSERT_TRUE(waitUntil([&] { return !s.loading(); }));
    EXPECT_EQ(store->remaining(), 3);
    EXPECT_EQ(s.counter(), "0/3 cards");
    int deckLoads = 0;
    for (const auto &request : fake.requests())
        deckLoads += request.rawPath.startsWith("/api/v1/vocab/search") ? 1 : 0;
    EXPECT_EQ(deckLoads, 1);
}

TEST_F(StudyScreen, EmptyDeckStartsAnEmptySession)
{
    StudyScreenModel &s = make(0);
    s.startReview();
    ASSERT_TRUE(waitUntil([&] { return !s.loading(); }));
    EXPECT_TRUE(store->phase().isReviewing());
    EXPECT_EQ(s.counter(), "0/0 cards");
    s.reveal(); // changes the phase, speaks nothing
    EXPECT_TRUE(speaker.sequences.isEmpty());
}

TEST_F(StudyScreen, CardFaceFollowsThePhaseAfterEveryUndo)
{
    StudyScreenModel &s = make();
    startSession(cards(3));
    s.reveal();
    EXPECT_EQ(s.cardAngle(), 180);
    s.rate(3);
    EXPECT_EQ(s.cardAngle(), 0);

    // Undo while the next card is hidden: the restored card shows its back and is spoken again.
    const qsizetype spoken = speaker.sequences.size();
    s.undo();
    EXPECT_EQ(s.cardAngle(), 180);
    EXPECT_EQ(speaker.sequences.size(), spoken + 1);

    // Undo while the next card is already revealed: the phase does not change, the face still does.
    s.rate(3);
    s.reveal();
    QSignalSpy angle(&s, &StudyScreenModel::cardAngleChanged);
    s.undo();
    EXPECT_EQ(store->currentItemKey(), "vocab:1");
    EXPECT_EQ(s.cardAngle(), 180);
}

TEST_F(StudyScreen, KeysGradeOnlyARevealedCard)
{
    StudyScreenModel &s = make();
    startSession(cards(3));
    s.rate(3); // hidden card: no grade
    s.swipeEnded(200, 0);
    EXPECT_EQ(store->doneCount(), 0);
    s.reveal();
    s.rate(3);
    s.rate(3); // a held key: the next card is hidden
    EXPECT_EQ(store->doneCount(), 1);
    s.reveal();
    s.swipeEnded(-95, 95); // horizontal rule: again
    EXPECT_EQ(store->ratingValues(), (QList<int>{3, 1}));
}

TEST_F(StudyScreen, UndoWithdrawsTheUndoneGradesLogEvenMidEnqueue)
{
    StudyScreenModel &s = make();
    AppModel &app = *model;
    startSession(cards(3));
    s.reveal();
    s.rate(4); // kept
    ASSERT_TRUE(waitUntil([&] { return app.pendingSyncCount() == 1; }));

    s.reveal();
    s.rate(2);
    s.undo(); // before the grade's log has reached the queue
    settle(200);
    EXPECT_EQ(app.pendingSyncCount(), 1);
    // The review cache holds the restored card; today's count keeps the undone grade.
    const QHash<QString, MemoryState> cached = testing::run(app.reviewCache().snapshot());
    ASSERT_TRUE(cached.contains("vocab:2"));
    EXPECT_EQ(cached.value("vocab:2").reps, 0);
    EXPECT_EQ(cached.value("vocab:1").reps, 1);
    EXPECT_EQ(app.streak().todayCount(), 2);
}

TEST_F(StudyScreen, AutoPlayCycle)
{
    StudyScreenModel &s = make();
    startSession(cards(2));
    s.toggleAuto(); // hidden card: turned at once
    EXPECT_TRUE(store->revealed());
    ASSERT_EQ(speaker.sequences.size(), 1);

    speaker.finish();
    clock.advance(899ms);
    EXPECT_EQ(store->doneCount(), 0);
    clock.advance(1ms);
    EXPECT_EQ(store->doneCount(), 1);
    EXPECT_TRUE(store->ratings().isEmpty()); // passed over, not graded
    EXPECT_FALSE(store->revealed());

    clock.advance(699ms);
    EXPECT_FALSE(store->revealed());
    clock.advance(1ms);
    EXPECT_TRUE(store->revealed());
    ASSERT_EQ(speaker.sequences.size(), 2);

    // The time limit passes the last card over into the summary, where auto-play stops.
    clock.advance(4500ms);
    EXPECT_EQ(store->phase(), StudyStore::Phase::summary());
    EXPECT_FALSE(s.autoPlay());
    // The first card's limit, long stale, does nothing.
    clock.advance(20s);
    EXPECT_EQ(store->doneCount(), 2);
}

TEST_F(StudyScreen, AutoPlayEmptyTextsAndTheCap)
{
    StudyScreenModel &s = make();
    QList<Card> deck = cards(3);
    deck[0].reading.clear();
    deck[0].expression.clear(); // nothing to say: over 0.9 s after the turn
    deck[1].reading = QString(400, QChar(u'あ'));
    startSession(deck);
    s.toggleAuto();
    clock.advance(900ms);
    EXPECT_EQ(store->doneCount(), 1);

    clock.advance(700ms); // the long card is turned and spoken; its speech never ends
    ASSERT_TRUE(store->revealed());
    clock.advance(19999ms);
    EXPECT_EQ(store->doneCount(), 1);
    clock.advance(1ms);
    EXPECT_EQ(store->doneCount(), 2);
}

TEST_F(StudyScreen, StoppingAutoPlaySilencesItAndNoAdvanceFollows)
{
    StudyScreenModel &s = make();
    startSession(cards(2));
    s.toggleAuto();
    const int stops = speaker.stops;
    s.toggleAuto();
    EXPECT_FALSE(s.autoPlay());
    EXPECT_EQ(speaker.stops, stops + 1);
    speaker.finish(); // a late end report: the callback was cleared
    clock.advance(30s);
    EXPECT_EQ(store->doneCount(), 0);
}

TEST_F(StudyScreen, ModeChipStopsAutoPlayAndRestartsOverTheCardsLeft)
{
    StudyScreenModel &s = make(5);
    testing::run(model->loadDeck());
    QList<Card> deck;
    for (const char *m : {"a", "b", "c", "d", "e"})
        deck.append(studyCard(QString::fromLatin1(m), QString::fromLatin1(m)));
    startSession(deck);
    s.reveal();
    s.rate(3);
    s.toggleAuto();
    s.switchMode();
    EXPECT_FALSE(s.autoPlay());
    EXPECT_EQ(store->mode(), StudyStore::Mode::quiz);
    EXPECT_EQ(s.mode(), StudyStore::Mode::quiz);
    EXPECT_EQ(s.counter(), "0/4 cards");
    clock.advance(30s); // no auto-play step acts in the quiz
    EXPECT_EQ(store->doneCount(), 0);

    // Quiz rows through the screen: a wrong pick, then the grade 850 ms later.
    const int right = static_cast<int>(store->quizOptions().indexOf(store->quizAnswerText()));
    const int wrong = (right + 1) % 4;
    store->pickQuizOption(wrong);
    EXPECT_EQ(s.quizRowState(wrong), "pickedWrong");
    EXPECT_EQ(s.quizRowState(right), "correct");
    EXPECT_EQ(s.quizRowState((right + 2) % 4), "missed");
    clock.advance(849ms);
    EXPECT_EQ(store->doneCount(), 0);
    clock.advance(1ms);
    EXPECT_EQ(store->ratingValues(), QList<int>{1});
}

TEST_F(StudyScreen, ModeChipOnAnEmptyQueueTakesTheDueDeckAndDropsTheLessonHeading)
{
    StudyScreenModel &s = make(3);
    testing::run(model->loadDeck());
    s.pickLesson(2, QList<Card>());
    EXPECT_FALSE(s.lessonTitleText().isEmpty());
    s.switchMode();
    EXPECT_EQ(store->remaining(), 3);
    EXPECT_TRUE(s.lessonTitleText().isEmpty());
    EXPECT_EQ(store->mode(), StudyStore::Mode::flashcard); // three meanings are too few
}

TEST_F(StudyScreen, RemovingTheLastCardEndsInTheSummaryUncounted)
{
    StudyScreenModel &s = make(1);
    testing::run(model->loadDeck());
    startSession(model->dueQueue().cards());
    s.reportCurrentCard();
    EXPECT_EQ(s.reportCardValue().value("itemKey").toString(), "vocab:1");
    s.deleteCurrent();
    EXPECT_EQ(store->phase(), StudyStore::Phase::summary());
    EXPECT_EQ(store->doneCount(), 0);
    EXPECT_EQ(s.accuracyLabel(), QStringLiteral("\u2014"));
    ASSERT_TRUE(waitUntil([&] { return model->deckCount() == 0; }));
    s.deleteCurrent(); // no card: nothing
}

TEST_F(StudyScreen, ListenSpeaksTheReadingAsIs)
{
    StudyScreenModel &s = make();
    Card card = studyCard("1");
    card.reading = QStringLiteral("コーヒー・カップ");
    startSession({card});
    s.listen();
    EXPECT_EQ(speaker.single, QStringList{card.reading});
    s.reveal();
    ASSERT_EQ(speaker.sequences.size(), 1);
    EXPECT_EQ(speaker.sequences[0], QStringList{QStringLiteral("コーヒー カップ")});
}

// A tapped passive card starts a one-card flash-card session on the deck's
// card of that key; a key the deck does not hold leaves the session as it was.
TEST_F(StudyScreen, TappedPassiveCardStudiesThatCardAlone)
{
    fake.answerJson("GET", "/api/v1/vocab/search", vocabList(5));
    StudySessionHost host(makeModel(), speaker, clock, bridge);
    host.screen()->setModeName(QStringLiteral("quiz"));
    host.screen()->startReview();
    ASSERT_TRUE(waitUntil([&] { return !host.screen()->loading(); }));
    ASSERT_EQ(host.store()->queue().size(), 5);
    ASSERT_EQ(host.store()->mode(), StudyStore::Mode::quiz);

    emit PassiveNotices::instance().cardTapped(QStringLiteral("vocab:9"));
    EXPECT_EQ(host.store()->queue().size(), 5);

    emit PassiveNotices::instance().cardTapped(QStringLiteral("vocab:2"));
    ASSERT_EQ(host.store()->queue().size(), 1);
    EXPECT_EQ(host.store()->queue().first().itemKey, QStringLiteral("vocab:2"));
    EXPECT_EQ(host.store()->mode(), StudyStore::Mode::flashcard);
    EXPECT_TRUE(host.store()->phase().isReviewing());
}

// A window's session host over the model, the N5 deck "語1" to "語3" served
// at once; nothing of N4 is served until a test says what.
class StudyHost : public StudyScreen
{
protected:
    void TearDown() override
    {
        host.reset();
        StudyScreen::TearDown();
    }

    StudySessionHost &makeHost(std::optional<UserDTO> user = std::nullopt)
    {
        host.reset();
        model.reset();
        fake.answerJson("GET", "/api/v1/vocab/search", vocabList(3));
        AppModel &app = makeModel(std::move(user));
        app.selectLevel(QStringLiteral("N5")); // the settings outlive a model
        host = std::make_unique<StudySessionHost>(app, speaker, clock, bridge);
        return *host;
    }

    // The N4 vocabulary as the service answers it.
    void serveN4(const CannedReply &reply)
    {
        fake.answerWhere("GET", "/api/v1/vocab/search", QStringLiteral("level"), QStringLiteral("N4"), reply);
    }

    // A session under way over the N5 deck, one card graded.
    static void underWay(StudyScreenModel &screen)
    {
        screen.startReview();
        ASSERT_TRUE(waitUntil([&] { return !screen.loading(); }));
        screen.reveal();
        screen.rate(3);
    }

    StudyStore *session() const { return host->store(); }

    // Answers the next push with these card states and syncs: they reach the
    // vault, the cache, the deck and the sessions.
    void syncStates(const nlohmann::json &states)
    {
        const nlohmann::json reply = {
            {"server_time", "2026-03-01T08:30:00Z"}, {"logs_accepted", 1}, {"updated_cards", states}};
        fake.answerJson("POST", "/api/v1/sync/push", QByteArray::fromStdString(reply.dump()));
        testing::run(model->syncNow());
        testing::run(model->finishPendingWork());
    }

    QStringList queuedKeys() const
    {
        QStringList keys;
        for (const Card &card : session()->queue())
            keys.append(card.itemKey);
        return keys;
    }

    static int vaultReps(const QString &key)
    {
        const auto state = CoreBridge::vaultState(QStringLiteral("vocab"), key.section(QLatin1Char(':'), 1));
        return state && state.value() ? int(state.value()->reps) : -1;
    }

    // Counts the deck's publications and the synced memories of the sessions.
    struct Moves
    {
        int published = 0;
        int synced = 0;
    };
    void countMoves(Moves &moves)
    {
        QObject::connect(model.get(), &AppModel::deckChanged, [&moves] { ++moves.published; });
        QObject::connect(model.get(), &AppModel::cardMemoriesSynced, [&moves] { ++moves.synced; });
    }

    // The learner's own last grade, of `graded`, pushed and brought back by
    // the reply stamped with its log's time: nothing is published, no card of
    // the session moves, and the grade is still the session's to undo.
    void expectOwnGradeComesBackUnmoved(const QString &graded, const Moves &moves)
    {
        testing::run(model->finishPendingWork());
        const QStringList order = queuedKeys();
        const auto logs = testing::run(model->sync().pending());
        ASSERT_FALSE(logs.empty());
        ASSERT_EQ(logs.back().itemKey, graded);

        syncStates(nlohmann::json::array({testing::loggedState(graded, logs.back().reviewedAt)}));
        EXPECT_EQ(moves.published, 0) << "nothing changed here, nothing is published";
        EXPECT_EQ(moves.synced, 0) << "no card of the session moves";
        EXPECT_EQ(queuedKeys(), order);
        EXPECT_TRUE(session()->canUndo());
        EXPECT_EQ(vaultReps(graded), 1);
    }

    std::unique_ptr<StudySessionHost> host;
};

struct StudyLevelChange
{
    const char *name;
    // The session the change finds; no page shows it.
    std::function<void(StudyScreenModel &)> before;
};

// A level chosen while no page shows the session (another page is on screen)
// replaces it, whatever its phase, with a session over the new level's deck
// under that level's title: no lesson's or weak items' title stays over it.
TEST_F(StudyHost, ALevelChosenAnywhereReplacesTheSessionWithThatLevelsOwn)
{
    const StudyLevelChange changes[] = {
        {"a level session under way", [](StudyScreenModel &s) { underWay(s); }},
        {"a lesson's session", [](StudyScreenModel &s) { s.pickLesson(1, cards(3)); }},
        {"the weak items",
         [](StudyScreenModel &s) { s.startDeck(QStringLiteral("Weak items"), CardDeck(cards(2))); }},
        {"the summary",
         [](StudyScreenModel &s) {
             s.pickLesson(1, cards(1));
             s.reveal();
             s.rate(3);
         }},
        {"an idle session", [](StudyScreenModel &s) { s.closeSession(); }},
    };
    for (const StudyLevelChange &change : changes) {
        SCOPED_TRACE(change.name);
        StudyScreenModel &s = *makeHost().screen();
        serveN4(testing::reply(200, vocabList(2, 41)));
        change.before(s);

        model->selectLevel(QStringLiteral("N4"));
        EXPECT_TRUE(s.followingLevel());
        ASSERT_TRUE(waitUntil([&] { return !s.followingLevel(); }));
        EXPECT_EQ(session()->phase(), StudyStore::Phase::reviewing(false));
        EXPECT_EQ(session()->currentItemKey(), QStringLiteral("vocab:41"));
        EXPECT_EQ(s.counter(), QStringLiteral("0/2 cards"));
        EXPECT_EQ(s.title(), QStringLiteral("JLPT N4 \u2022 Vocabulary"));
        EXPECT_FALSE(session()->canUndo());
    }
}

// A level whose load found nothing (the service down, nothing of it stored)
// starts nothing from the deck kept from the level before: a session under
// way goes on as it was, an idle one stays idle.
TEST_F(StudyHost, ALevelWhoseLoadFoundNothingLeavesTheSessionAsItWas)
{
    const StudyLevelChange changes[] = {
        {"a session under way", [](StudyScreenModel &s) { underWay(s); }},
        {"a lesson's session", [](StudyScreenModel &s) { s.pickLesson(1, cards(3)); }},
        {"an idle session", [](StudyScreenModel &s) { s.closeSession(); }},
    };
    for (const StudyLevelChange &change : changes) {
        SCOPED_TRACE(change.name);
        StudyScreenModel &s = *makeHost().screen();
        serveN4(testing::reply(503, "{}"));
        change.before(s);
        const StudyStore::Phase phase = session()->phase();
        const QString current = session()->currentItemKey();
        const QString counter = s.counter();
        const QString lesson = s.lessonTitleText();

        model->selectLevel(QStringLiteral("N4"));
        ASSERT_TRUE(waitUntil([&] { return !s.followingLevel(); }));
        settle();
        ASSERT_FALSE(model->deckOfSelectedLevel());
        EXPECT_EQ(session()->phase(), phase);
        EXPECT_EQ(session()->currentItemKey(), current);
        EXPECT_EQ(s.counter(), counter);
        EXPECT_EQ(s.lessonTitleText(), lesson);
    }
}

// A window that closes while the level it chose is still loading: the load
// ends into the model alone, and nothing resumes into the gone session.
TEST_F(StudyHost, AHostThatGoesWhileItsLevelLoadsIsLeftAlone)
{
    makeHost().screen()->startReview();
    ASSERT_TRUE(waitUntil([&] { return !host->screen()->loading(); }));
    serveN4(testing::reply(200, vocabList(2, 41), /*hold=*/true));

    model->selectLevel(QStringLiteral("N4"));
    ASSERT_TRUE(fake.waitForHeld());
    host.reset();
    fake.releaseAll();
    ASSERT_TRUE(waitUntil([&] { return model->deckOfSelectedLevel(); }));
    settle();
}

struct StudyLeaving
{
    const char *name;
    std::optional<UserDTO> user;
    std::function<void(AppModel &)> leave;
};

// The learner leaving (a sign-out, or a session the service ended) ends the
// session with its grades and its undo: no undo of theirs is left to take
// back under the next learner, and a load under way at that moment starts
// nothing. Their grades stay recorded and queued.
TEST_F(StudyHost, ALearnerWhoLeavesEndsTheSessionAndItsUndo)
{
    fake.answerJson("POST", "/api/v1/auth/logout", "{}");
    const StudyLeaving cases[] = {
        {"signed out", testing::userOf(QStringLiteral("an@x.vn")),
         [](AppModel &app) { testing::run(app.logout()); }},
        {"a session the service ended", testing::userOf(QStringLiteral("an@x.vn"), QStringLiteral("google")),
         [](AppModel &app) {
             testing::run(app.handleRemoteSignOutIfNeeded(std::make_exception_ptr(
                 APIError::http(401, QStringLiteral(R"({"error":"session_terminated_by_new_device"})")))));
         }},
    };
    for (const StudyLeaving &leaving : cases) {
        SCOPED_TRACE(leaving.name);
        StudyScreenModel &s = *makeHost(leaving.user).screen();
        ASSERT_TRUE(model->isLoggedIn());
        s.pickLesson(1, cards(3));
        s.setModeName(QStringLiteral("quiz"));
        s.reveal();
        s.rate(3);
        s.toggleAuto();
        ASSERT_TRUE(session()->canUndo());
        // The grade has reached the queue, and the count with it.
        testing::run(model->finishPendingWork());
        const int queued = model->pendingSyncCount();
        // A level change and a review are loading when the learner leaves.
        serveN4(testing::reply(200, vocabList(2, 41), true));
        model->selectLevel(QStringLiteral("N4"));
        s.startReview();
        ASSERT_TRUE(fake.waitForHeld(2));

        leaving.leave(*model);
        ASSERT_FALSE(model->isLoggedIn());
        EXPECT_EQ(session()->phase(), StudyStore::Phase::idle());
        EXPECT_FALSE(session()->canUndo());
        EXPECT_EQ(session()->doneCount(), 0);
        EXPECT_TRUE(session()->ratings().isEmpty());
        EXPECT_FALSE(s.autoPlay());
        EXPECT_FALSE(s.loading());
        EXPECT_EQ(s.mode(), StudyStore::Mode::flashcard);
        EXPECT_EQ(s.title(), QStringLiteral("JLPT N4 \u2022 Vocabulary"));

        s.undo();
        fake.releaseAll();
        settle(200);
        EXPECT_EQ(session()->phase(), StudyStore::Phase::idle())
            << "a load of the learner gone started a session";
        EXPECT_EQ(model->pendingSyncCount(), queued) << "the learner's grade stays queued";
    }
}

// A sync's states reach the session under way: the card on show, not graded
// yet, takes its new memory (its rating bar the intervals of it); a card the
// session has graded (again, so it comes back) keeps its grade.
TEST_F(StudyHost, ASyncsStatesReachTheCardsTheSessionHasNotGraded)
{
    StudyScreenModel &s = *makeHost(testing::userOf(QStringLiteral("an@x.vn"))).screen();
    s.startReview();
    ASSERT_TRUE(waitUntil([&] { return !s.loading(); }));
    s.reveal();
    s.rate(1);
    ASSERT_EQ(session()->currentItemKey(), QStringLiteral("vocab:2"));
    ASSERT_EQ(session()->queue().last().itemKey, QStringLiteral("vocab:1"));
    const MemoryState graded = session()->queue().last().memory;
    s.reveal();
    const QStringList previews = session()->intervalPreviewTexts();
    settle();

    nlohmann::json reply = {{"server_time", "2026-03-01T08:30:00Z"}, {"logs_accepted", 1}};
    for (const char *key : {"vocab:1", "vocab:2"})
        reply["updated_cards"].push_back({{"item_key", key},
                                          {"stability", 20},
                                          {"difficulty", 4},
                                          {"fsrs_state", 2},
                                          {"reps", 5},
                                          {"lapses", 0},
                                          {"due_date", "2026-03-20T07:00:00Z"},
                                          {"last_review", "2026-03-01T07:00:00Z"},
                                          {"updated_at", "2026-03-01T07:00:00Z"}});
    fake.answerJson("POST", "/api/v1/sync/push", QByteArray::fromStdString(reply.dump()));
    testing::run(model->syncNow());
    testing::run(model->finishPendingWork());

    EXPECT_EQ(session()->current()->memory.reps, 5);
    EXPECT_NE(session()->intervalPreviewTexts(), previews);
    EXPECT_EQ(session()->queue().last().memory, graded) << "the session's grade stays";
    EXPECT_EQ(model->dueQueue().cards().first().memory.reps, 5) << "the deck shows the synced review";
}

struct StudyReset
{
    const char *name;
    // The session the reset finds, with a grade of vocab:1 to undo.
    std::function<void(StudyScreenModel &)> before;
    bool startsAgain;
};

// A reset of the progress ends the session holding grades of it, with its
// undo, whatever page it belongs to: one under way starts again over the
// level's reset deck (nothing done, no Undo, the graded card New in the
// vault, the cache and the deck); an idle one stays idle, and so does one
// whose reset found no deck. A grade given after the reset stays, and can be
// undone.
TEST_F(StudyHost, AResetEndsTheSessionAndItsUndo)
{
    bridge.ready = true; // grades reach the vault
    const StudyReset resets[] = {
        {"a level session under way", [](StudyScreenModel &s) { underWay(s); }, true},
        {"the weak items",
         [](StudyScreenModel &s) {
             s.startDeck(QStringLiteral("Weak items"), CardDeck(cards(2)));
             s.reveal();
             s.rate(3);
         },
         true},
        {"closed, its undo kept",
         [](StudyScreenModel &s) {
             underWay(s);
             s.closeSession();
         },
         false},
        // The deck kept then still shows the progress deleted: nothing starts over it.
        {"under way, the reset's load finding nothing",
         [this](StudyScreenModel &s) {
             underWay(s);
             fake.answerJson("GET", "/api/v1/vocab/search", "{}", 503);
         },
         false},
    };
    const auto vaultReps = [] {
        const auto state = CoreBridge::vaultState(QStringLiteral("vocab"), QStringLiteral("1"));
        return state && state.value() ? state.value()->reps : -1;
    };
    for (const StudyReset &reset : resets) {
        SCOPED_TRACE(reset.name);
        StudyScreenModel &s = *makeHost().screen();
        reset.before(s);
        ASSERT_TRUE(session()->canUndo());
        ASSERT_EQ(vaultReps(), 1);

        testing::run(model->resetProgress());
        EXPECT_FALSE(session()->canUndo());
        EXPECT_EQ(session()->doneCount(), 0);
        EXPECT_TRUE(session()->ratings().isEmpty());
        EXPECT_LE(vaultReps(), 0);
        EXPECT_FALSE(testing::run(model->reviewCache().memory(QStringLiteral("vocab:1"))));
        EXPECT_FALSE(model->dueQueue().cards().first().memory.isReviewed());
        s.undo();
        EXPECT_LE(vaultReps(), 0) << "no progress of before the reset comes back";
        if (!reset.startsAgain) {
            EXPECT_EQ(session()->phase(), StudyStore::Phase::idle());
            continue;
        }
        EXPECT_EQ(session()->phase(), StudyStore::Phase::reviewing(false));
        EXPECT_EQ(s.counter(), QStringLiteral("0/3 cards"));
        EXPECT_EQ(s.title(), QStringLiteral("JLPT N5 \u2022 Vocabulary"));
        ASSERT_EQ(session()->currentItemKey(), QStringLiteral("vocab:1"));
        EXPECT_FALSE(session()->current()->memory.isReviewed());

        s.reveal();
        s.rate(3);
        EXPECT_EQ(s.counter(), QStringLiteral("1/3 cards"));
        EXPECT_EQ(vaultReps(), 1);
        ASSERT_TRUE(session()->canUndo());
        s.undo();
        EXPECT_EQ(s.counter(), QStringLiteral("0/3 cards"));
        EXPECT_EQ(vaultReps(), 0);
    }
}

struct StudySyncMove
{
    const char *name;
    // What the session does before the sync, dealt over five words of its own.
    std::function<void(StudyScreenModel &, StudyStore &)> before;
    QList<int> queueAfter; // the words by their place in the deck
    bool revealedAfter;
};

// A session dealt from the loaded deck before the first sync; the sync brings
// reviews of its first and third card made today on another device. Not due
// any more, each card the session has not graded goes behind the cards still
// due, in the study order; the total stays. The current card goes too unless
// its answer shows; a card graded in the session keeps its grade and its
// place, a card the learner brought forward stays.
TEST_F(StudyHost, CardsReviewedElsewhereGoBehindTheDueCardsOfASessionDealtBefore)
{
    const StudySyncMove moves[] = {
        {"nothing graded, the current card among them",
         [](StudyScreenModel &, StudyStore &) {},
         {2, 4, 5, 1, 3},
         false},
        {"the current card revealed",
         [](StudyScreenModel &s, StudyStore &) { s.reveal(); },
         {1, 2, 4, 5, 3},
         true},
        {"the first card graded again",
         [](StudyScreenModel &s, StudyStore &) {
             s.reveal();
             s.rate(1);
         },
         {2, 4, 5, 3, 1},
         false},
        {"the third card brought forward by a row click",
         [](StudyScreenModel &, StudyStore &study) { study.selectCard(study.queue().at(2).itemKey); },
         {3, 2, 4, 5, 1},
         false},
    };
    int first = 10;
    for (const StudySyncMove &move : moves) {
        SCOPED_TRACE(move.name);
        first += 10;
        const auto word = [first](int place) { return QStringLiteral("vocab:%1").arg(first + place - 1); };
        StudyScreenModel &s = *makeHost(testing::userOf(QStringLiteral("an@x.vn"))).screen();
        fake.answerJson("GET", "/api/v1/vocab/search", vocabList(5, first));
        s.startReview();
        ASSERT_TRUE(waitUntil([&] { return !s.loading(); }));
        ASSERT_EQ(queuedKeys(), (QStringList{word(1), word(2), word(3), word(4), word(5)}));
        move.before(s, *session());
        const QString counter = s.counter();
        const QList<Rating> ratings = session()->ratings();
        const std::optional<Card> graded =
            ratings.isEmpty() ? std::nullopt : std::optional(session()->queue().last());
        settle();

        syncStates({testing::syncedState(word(1), 3, "2026-03-01T07:30:00Z", "2026-03-01T07:30:00Z"),
                    testing::syncedState(word(3), 3, "2026-03-01T07:40:00Z", "2026-03-01T07:40:00Z")});

        QStringList expected;
        for (int place : move.queueAfter)
            expected.append(word(place));
        EXPECT_EQ(queuedKeys(), expected);
        EXPECT_EQ(s.counter(), counter) << "the total stays";
        EXPECT_EQ(session()->revealed(), move.revealedAfter);
        EXPECT_EQ(session()->ratings(), ratings);
        for (const Card &card : session()->queue()) {
            if (graded && card.itemKey == graded->itemKey) {
                EXPECT_EQ(card.memory, graded->memory) << "the session's grade stays";
            } else if (card.itemKey == word(1) || card.itemKey == word(3)) {
                EXPECT_EQ(card.memory.reps, 3) << card.itemKey.toStdString();
            }
        }
    }
}

struct StudySyncUndo
{
    const char *name;
    std::function<nlohmann::json()> states;
    bool undoStays;
};

// The learner graded the first card, then a sync came: when it changed that
// card (reset on another device after the grade), Undo no longer offers the
// grade, and the vault and the cache keep the synced state; a sync of another
// card, or the push's own reply bringing the grade back, leaves the Undo,
// which then takes the grade back.
TEST_F(StudyHost, ASyncsChangeOfTheGradedCardEndsItsUndo)
{
    bridge.ready = true; // grades reach the vault
    // One state a reply: an array, which a braced json of one element is not
    // under every compiler.
    const StudySyncUndo syncs[] = {
        {"the graded card reset on another device",
         [] {
             return nlohmann::json::array(
                 {testing::syncedState(QStringLiteral("vocab:1"), 0, "2026-03-01T08:05:00Z", std::nullopt)});
         },
         false},
        {"another card reviewed on another device",
         [] {
             return nlohmann::json::array({testing::syncedState(
                 QStringLiteral("vocab:3"), 3, "2026-03-01T08:05:00Z", "2026-03-01T08:05:00Z")});
         },
         true},
        {"the grade's own state coming back",
         [] { return nlohmann::json::array({testing::gradedState(QStringLiteral("vocab:1"))}); }, true},
    };
    for (const StudySyncUndo &sync : syncs) {
        SCOPED_TRACE(sync.name);
        StudyScreenModel &s = *makeHost(testing::userOf(QStringLiteral("an@x.vn"))).screen();
        underWay(s);
        ASSERT_TRUE(session()->canUndo());
        ASSERT_EQ(vaultReps(QStringLiteral("vocab:1")), 1);
        settle();
        clock.advance(10min);

        syncStates(sync.states());
        EXPECT_EQ(session()->canUndo(), sync.undoStays);
        s.undo();
        EXPECT_EQ(s.counter(), sync.undoStays ? QStringLiteral("0/3 cards") : QStringLiteral("1/3 cards"));
        const auto cached = testing::run(model->reviewCache().memory(QStringLiteral("vocab:1")));
        if (sync.undoStays) {
            EXPECT_EQ(vaultReps(QStringLiteral("vocab:1")), 0) << "the grade is taken back";
            continue;
        }
        EXPECT_EQ(vaultReps(QStringLiteral("vocab:1")), 0) << "the synced reset stays";
        ASSERT_TRUE(cached);
        EXPECT_FALSE(cached->isReviewed()) << "the synced reset stays";
    }
}

struct StudyLateReply
{
    const char *name;
    int firstWord; // each case its own new words
    // The reply's state of the graded card, read while the vault holds the grade.
    std::function<nlohmann::json(const QString &)> state;
    int repsAfter;
};

// The learner grades a new card, a push carries the grade's log, and the
// learner takes the grade back before the push's reply lands. The grade's own
// state in it (stamped with the grade's review time) is left out: the vault,
// the cache and the card on show keep the card as it was before the grade. A
// review made on another device, before the grade or after the undo, still
// comes through.
TEST_F(StudyHost, APushAnsweringAfterAnUndoBringsBackAllButTheUndoneGrade)
{
    bridge.ready = true; // grades reach the vault
    const StudyLateReply replies[] = {
        {"the undone grade's own state", 11, [](const QString &key) { return testing::gradedState(key); }, 0},
        {"a review made elsewhere after the undo", 21,
         [](const QString &key) {
             return testing::syncedState(key, 3, "2026-03-01T08:05:00Z", "2026-03-01T08:05:00Z");
         },
         3},
        {"a review made elsewhere before the grade", 31,
         [](const QString &key) {
             return testing::syncedState(key, 3, "2026-03-01T07:55:00Z", "2026-03-01T07:55:00Z");
         },
         3},
    };
    for (const StudyLateReply &late : replies) {
        SCOPED_TRACE(late.name);
        StudyScreenModel &s = *makeHost(testing::userOf(QStringLiteral("an@x.vn"))).screen();
        fake.answerJson("GET", "/api/v1/vocab/search", vocabList(3, late.firstWord));
        s.startReview();
        ASSERT_TRUE(waitUntil([&] { return !s.loading(); }));
        const QString graded = session()->currentItemKey();
        s.reveal();
        s.rate(3);
        testing::run(model->finishPendingWork()); // the grade's log is queued
        const nlohmann::json reply = {{"server_time", "2026-03-01T08:30:00Z"},
                                      {"logs_accepted", 1},
                                      {"updated_cards", nlohmann::json::array({late.state(graded)})}};
        fake.answer("POST", "/api/v1/sync/push",
                    testing::reply(200, QByteArray::fromStdString(reply.dump()), /*hold=*/true));
        auto pushing = model->syncNow();
        ASSERT_TRUE(fake.waitForHeld());

        s.undo();
        ASSERT_EQ(vaultReps(graded), 0);
        fake.releaseAll();
        testing::run(std::move(pushing));
        testing::run(model->finishPendingWork());

        EXPECT_EQ(vaultReps(graded), late.repsAfter);
        const auto cached = testing::run(model->reviewCache().memory(graded));
        ASSERT_TRUE(cached);
        EXPECT_EQ(cached->reps, late.repsAfter);
        ASSERT_EQ(session()->currentItemKey(), graded);
        EXPECT_EQ(session()->current()->memory.reps, late.repsAfter) << "the card on show";
    }
}

// The learner grades a new card and takes the grade back before any push
// carries its log: nothing can bring that grade back, so no synced state of
// the card is left out, not even another device's review stamped in the same
// second as the undone grade.
TEST_F(StudyHost, AGradeTakenBackBeforeAnyPushLeavesNoStateOfItsCardOut)
{
    bridge.ready = true; // grades reach the vault
    StudyScreenModel &s = *makeHost(testing::userOf(QStringLiteral("an@x.vn"))).screen();
    s.startReview();
    ASSERT_TRUE(waitUntil([&] { return !s.loading(); }));
    const QString graded = session()->currentItemKey();
    const std::string gradedAt = clock.now().toString(Qt::ISODate).toStdString();
    s.reveal();
    s.rate(3);
    testing::run(model->finishPendingWork()); // the grade's log is queued
    s.undo();
    ASSERT_TRUE(waitUntil([&] { return model->pendingSyncCount() == 0; })) << "the log is taken back";

    syncStates(nlohmann::json::array({testing::syncedState(graded, 3, gradedAt.c_str(), gradedAt.c_str())}));
    EXPECT_EQ(vaultReps(graded), 3);
    const auto cached = testing::run(model->reviewCache().memory(graded));
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->reps, 3);
    ASSERT_EQ(session()->currentItemKey(), graded);
    EXPECT_EQ(session()->current()->memory.reps, 3) << "the card on show";
}

// Grades given in the last moments of a second, while the vault's write takes
// the clock into the next: each push's reply brings the grade back as the
// service works it out from its review log, stamped with the log's time. It
// is the learner's own grade: nothing is published, the session keeps its
// order, and Undo still offers the grade and takes it back.
TEST_F(StudyHost, GradesAtTheEndOfASecondComeBackAsTheLearnersOwn)
{
    bridge.ready = true; // grades reach the vault
    StudyScreenModel &s = *makeHost(testing::userOf(QStringLiteral("an@x.vn"))).screen();
    s.startReview();
    ASSERT_TRUE(waitUntil([&] { return !s.loading(); }));
    Moves moves;
    countMoves(moves);
    const struct
    {
        int msIntoTheSecond;
        int vaultTakesMs;
    } grades[] = {{950, 80}, {975, 30}, {999, 2}};
    QString graded;
    for (const auto &grade : grades) {
        SCOPED_TRACE(grade.msIntoTheSecond);
        const int ms = clock.now().time().msec();
        clock.advance(std::chrono::milliseconds(1000 - ms + grade.msIntoTheSecond));
        bridge.afterReview = [this, &grade] { clock.advance(std::chrono::milliseconds(grade.vaultTakesMs)); };
        s.reveal();
        graded = session()->currentItemKey();
        s.rate(3);
        bridge.afterReview = nullptr;
        expectOwnGradeComesBackUnmoved(graded, moves);
        if (HasFatalFailure())
            return;
    }
    s.undo();
    EXPECT_EQ(vaultReps(graded), 0) << "the grade is taken back";
}

// "Forgot" on a new card, and a wrong answer to a new card in the quiz,
// given at a whole second, where the grade's time and its log's are the same
// to the millisecond: the session's memory of the card is the vault's, so the
// push's reply, which brings the grade back stamped with the log's time,
// changes nothing here. Nothing is published, the session keeps its order,
// and Undo still offers the grade and takes it back.
TEST_F(StudyHost, AForgottenNewCardAtAWholeSecondComesBackAsTheLearnersOwn)
{
    bridge.ready = true; // grades reach the vault
    const struct
    {
        const char *name;
        bool quiz;
        int firstWord; // each case its own new words
    } forgotten[] = {{"Forgot", false, 21}, {"a wrong answer in the quiz", true, 31}};
    for (const auto &each : forgotten) {
        SCOPED_TRACE(each.name);
        StudyScreenModel &s = *makeHost(testing::userOf(QStringLiteral("an@x.vn"))).screen();
        fake.answerJson("GET", "/api/v1/vocab/search", vocabList(5, each.firstWord)); // four meanings: a quiz
        if (each.quiz)
            s.setModeName(QStringLiteral("quiz"));
        s.startReview();
        ASSERT_TRUE(waitUntil([&] { return !s.loading(); }));
        ASSERT_EQ(session()->mode(), each.quiz ? StudyStore::Mode::quiz : StudyStore::Mode::flashcard);
        Moves moves;
        countMoves(moves);
        const QString graded = session()->currentItemKey();
        ASSERT_FALSE(session()->queue().first().memory.isReviewed());
        // The grade falls at the start of the next second: a quiz's 850 ms after its pick.
        const int ms = clock.now().time().msec();
        if (each.quiz) {
            clock.advance(std::chrono::milliseconds(1000 - ms + 150));
            const auto right = session()->quizOptions().indexOf(session()->quizAnswerText());
            session()->pickQuizOption(int((right + 1) % session()->quizOptions().size()), clock.now());
            clock.advance(850ms);
        } else {
            clock.advance(std::chrono::milliseconds(1000 - ms));
            s.reveal();
            s.rate(1);
        }
        ASSERT_EQ(session()->ratings(), QList<Rating>{Rating::again});
        ASSERT_EQ(clock.now().time().msec(), 0);
        expectOwnGradeComesBackUnmoved(graded, moves);
        if (HasFatalFailure())
            return;
        s.undo();
        EXPECT_EQ(vaultReps(graded), 0) << "the grade is taken back";
    }
}

struct StudyDuringReset
{
    const char *name;
    // A session the learner starts while the reset's service call is held.
    std::function<void(StudyScreenModel &)> start;
};

// A reset whose service call is held; the learner opens a session meanwhile
// (over the progress not deleted yet) and grades its first card. At the
// reset's end that session ends too, whatever page holds it: it starts again
// over the level's reset deck with nothing done and no Undo, and an undo then
// writes nothing. The grade's log went out with the reset's own push.
TEST_F(StudyHost, AResetEndsTheSessionsStartedWhileItRuns)
{
    bridge.ready = true;
    const StudyDuringReset starts[] = {
        {"the level's session",
         [](StudyScreenModel &s) {
             s.startReview();
             ASSERT_TRUE(waitUntil([&] { return !s.loading(); }));
         }},
        {"a lesson's", [](StudyScreenModel &s) { s.pickLesson(1, cards(3)); }},
        {"the weak items",
         [](StudyScreenModel &s) { s.startDeck(QStringLiteral("Weak items"), CardDeck(cards(2))); }},
    };
    for (const StudyDuringReset &start : starts) {
        SCOPED_TRACE(start.name);
        StudyScreenModel &s = *makeHost(testing::userOf(QStringLiteral("an@x.vn"))).screen();
        fake.answer("POST", "/api/v1/user/an@x.vn/reset", testing::reply(200, "{}", true));
        fake.answerJson("POST", "/api/v1/sync/push",
                        R"({"server_time":"2026-03-01T09:00:00Z","logs_accepted":1,"updated_cards":[]})");
        auto resetting = model->resetProgress();
        ASSERT_TRUE(fake.waitForHeld());
        start.start(s);
        s.reveal();
        s.rate(3);
        ASSERT_TRUE(session()->canUndo());
        ASSERT_EQ(vaultReps(QStringLiteral("vocab:1")), 1);
        settle();
        fake.clear();

        fake.releaseAll();
        testing::run(std::move(resetting));
        EXPECT_FALSE(session()->canUndo());
        EXPECT_EQ(session()->doneCount(), 0);
        EXPECT_EQ(session()->phase(), StudyStore::Phase::reviewing(false));
        EXPECT_EQ(s.counter(), QStringLiteral("0/3 cards"));
        EXPECT_EQ(s.title(), QStringLiteral("JLPT N5 \u2022 Vocabulary"));
        s.undo();
        EXPECT_LE(vaultReps(QStringLiteral("vocab:1")), 0) << "no progress of before the reset comes back";
        EXPECT_FALSE(testing::run(model->reviewCache().memory(QStringLiteral("vocab:1"))));
        QStringList pushed;
        for (const auto &request : fake.requests()) {
            if (request.rawPath != "/api/v1/sync/push")
                continue;
            const nlohmann::json body = nlohmann::json::parse(request.body.toStdString());
            for (const auto &log : body["new_logs"])
                pushed.append(QString::fromStdString(log["item_key"].get<std::string>()));
        }
        EXPECT_EQ(pushed, QStringList{QStringLiteral("vocab:1")}) << "the grade keeps its log";
    }
}

// The service answers a held reset while a session dealt meanwhile (over the
// progress being deleted) is on screen, and the reset's own deck is slow to
// come. From the answer on this computer's stores are cleared: that session
// has ended already (nothing done, no Undo), so nothing the learner does in it
// writes the deleted progress back; at the reset's end one starts again over
// the reset deck.
TEST_F(StudyHost, ASessionDealtDuringAResetEndsOnceTheServiceHasAnswered)
{
    bridge.ready = true;
    StudyScreenModel &s = *makeHost(testing::userOf(QStringLiteral("an@x.vn"))).screen();
    underWay(s); // vocab:1 reviewed before the reset
    settle();
    fake.answer("POST", "/api/v1/user/an@x.vn/reset", testing::reply(200, "{}", true));
    fake.answerJson("POST", "/api/v1/sync/push",
                    R"({"server_time":"2026-03-01T09:00:00Z","logs_accepted":0,"updated_cards":[]})");
    auto resetting = model->resetProgress();
    ASSERT_TRUE(fake.waitForHeld());
    s.startReview();
    ASSERT_TRUE(waitUntil([&] { return !s.loading(); }));
    ASSERT_TRUE(session()->phase().isReviewing());
    s.reveal();
    s.rate(3);
    ASSERT_TRUE(session()->canUndo());

    fake.answer("GET", "/api/v1/vocab/search", testing::reply(200, vocabList(3), true));
    ASSERT_TRUE(fake.releaseNext());
    ASSERT_TRUE(fake.waitForHeld()); // the reset's own deck
    EXPECT_FALSE(model->deckOfSelectedLevel()) << "the deck on screen still shows the deleted progress";
    EXPECT_EQ(session()->phase(), StudyStore::Phase::idle());
    EXPECT_FALSE(session()->canUndo());
    EXPECT_EQ(session()->doneCount(), 0);
    // The card reviewed before the reset, brought forward, graded, the grade undone.
    session()->selectCard(QStringLiteral("vocab:1"));
    s.reveal();
    s.rate(3);
    s.undo();
    settle();

    fake.releaseAll();
    testing::run(std::move(resetting));
    EXPECT_LE(vaultReps(QStringLiteral("vocab:1")), 0);
    const auto cached = testing::run(model->reviewCache().memory(QStringLiteral("vocab:1")));
    EXPECT_FALSE(cached && cached->isReviewed()) << "the cache holds progress of before the reset";
    EXPECT_EQ(session()->phase(), StudyStore::Phase::reviewing(false));
    EXPECT_EQ(session()->doneCount(), 0);
    EXPECT_FALSE(session()->canUndo());
    EXPECT_FALSE(session()->current()->memory.isReviewed());
}

} // namespace
} // namespace tanviro
