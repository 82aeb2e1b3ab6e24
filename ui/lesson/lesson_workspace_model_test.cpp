/*
 * Drives the workspace model and the quiz model against a fake service whose replies can succeed,
 * fail or be held back. The fixture makes the workspace on first use, and most tests set the
 * replies, run load() or lookUp() to its end, and then read the model. Tests of order and lifetime
 * hold replies instead, act while the request is open, and release them later. Signal spies and
 * recorded events check what was announced as well as the final state.
 */
#include "lesson/lesson_workspace_model.h"

#include "bridge/core_bridge.h"
#include "course/course_test_support.h"
#include "lesson/lesson_quiz_model.h"
#include "state/app_model_test_support.h"
#include "stores/sync_store.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace tanviro;
using namespace tanviro::testing;

namespace {

const QByteArray lesson12 = n5Lessons + "/12";
const QByteArray patternsPath = "/api/v1/patterns";

// Makes patterns numbered from 1 through the record's own toJson(), so the reply has the field
// names the client reads. A count of 2 gives P1 and P2; a count of 0 gives an empty array, which
// is a successful answer without patterns.
QByteArray patternsJson(int count)
{
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (int i = 1; i <= count; ++i) {
        SentencePatternDTO pattern;
        pattern.id = i;
        pattern.level = QStringLiteral("N5");
        pattern.patternName = QStringLiteral("P%1").arg(i);
        pattern.sentenceJa = QStringLiteral("文%1。").arg(i);
        list.push_back(pattern.toJson());
    }
    return QByteArray::fromStdString(list.dump());
}

// Owns one workspace for lesson 12 of N5, the lesson that the reply helpers answer for.
class LessonWorkspaceTest : public AppModelFixture
{
protected:
    LessonWorkspaceModel &workspace()
    {
        // Made on first use, so a test can first call makeModel() with its own user and have the
        // workspace take that model. No load starts here. After a reset of m_workspace, the next
        // call would make a new one.
        if (!m_workspace) {
            m_workspace = std::make_unique<LessonWorkspaceModel>();
            m_workspace->setModel(model ? model.get() : &makeModel());
            m_workspace->setLevel(QStringLiteral("N5"));
            m_workspace->setLessonNo(12);
        }
        return *m_workspace;
    }

    // Sets the replies only; the test still has to start the load. The words of lesson 12 have ids
    // counting up from 1201, which the tests below rely on.
    void answerLesson(int words = 3, int patterns = 2)
    {
        fake.answerJson("GET", lesson12, workspaceJson(12, words));
        fake.answerJson("GET", patternsPath, patternsJson(patterns));
    }

    QStringList tabTitles()
    {
        QStringList titles;
        for (const QVariant &tab : workspace().tabsValue())
            titles.append(tab.toMap().value(QStringLiteral("title")).toString());
        return titles;
    }

    void TearDown() override
    {
        // The workspace goes before the base fixture is torn down, as it works with the model that
        // fixture made.
        m_workspace.reset();
        AppModelFixture::TearDown();
    }

    std::unique_ptr<LessonWorkspaceModel> m_workspace;
};

TEST_F(LessonWorkspaceTest, LoadsTheLessonOfTheChosenBookAndItsPatterns)
{
    answerLesson();
    run(workspace().load());
    EXPECT_TRUE(workspace().loaded());
    EXPECT_EQ(workspace().title(), QStringLiteral("Lesson 12 \u00B7 N5"));
    // Only sections with content get a tab: three words and two patterns give these two, in this
    // order.
    EXPECT_EQ(tabTitles(), (QStringList{"Vocabulary", "Sentence patterns"}));
    EXPECT_EQ(workspace().body(), LessonWorkspaceModel::VocabularyBody);
    EXPECT_EQ(workspace().deck().count(), 3);
    EXPECT_EQ(workspace().vocabRows()->rowCount(), 3);
    bool sawPatterns = false;
    for (const RecordedRequest &request : fake.requests()) {
        if (request.rawPath == patternsPath) {
            sawPatterns = true;
            // The raw query is compared as text, so the order of the parameters counts too; 30 is
            // the model's patternLimit.
            EXPECT_EQ(request.rawQuery, "limit=30&level=N5&lesson_no=12");
        }
    }
    EXPECT_TRUE(sawPatterns);

    // A stored book choice for the level names the course.
    model->selectCourse(QStringLiteral("kp-n5"), QStringLiteral("N5"));
    // Clearing first makes the count below cover the reload alone: one request for the lesson and
    // one for the patterns. Building the deck adds none.
    fake.clear();
    fake.answerJson("GET", kpLessons + "/12", workspaceJson(12, 1));
    run(workspace().load());
    EXPECT_EQ(workspace().vocabRows()->rowCount(), 1);
    EXPECT_EQ(fake.requests().size(), 2);
    EXPECT_TRUE(std::any_of(fake.requests().cbegin(), fake.requests().cend(),
                            [](const RecordedRequest &r) { return r.rawPath == kpLessons + "/12"; }));
}

TEST_F(LessonWorkspaceTest, TheLessonLandsFirstAndTheDeckAfterTheRest)
{
    // The lesson's reply is held while the patterns' reply goes out at once, so the answers arrive
    // in the opposite order to the one the model takes them in.
    fake.answer("GET", lesson12, reply(200, workspaceJson(12, 2), true));
    fake.answerJson("GET", patternsPath, patternsJson(1));
    QStringList events;
    LessonWorkspaceModel &ws = workspace();
    // Each entry records the state at the moment of the signal, so the list shows what was already
    // in place as well as the order.
    QObject::connect(&ws, &LessonWorkspaceModel::lessonChanged,
                     [&] { events.append(QStringLiteral("lesson, patterns %1").arg(ws.patterns().size())); });
    QObject::connect(&ws, &LessonWorkspaceModel::loadingChanged, [&] {
        events.append(QStringLiteral("loading %1, deck %2").arg(ws.loading() ? 1 : 0).arg(ws.deck().count()));
    });
    QObject::connect(&ws, &LessonWorkspaceModel::deckChanged,
                     [&] { events.append(QStringLiteral("deck %1").arg(ws.deck().count())); });
    ws.appear();
    ASSERT_TRUE(fake.waitForHeld(1));
    ASSERT_TRUE(waitUntil([&] {
        return std::any_of(fake.requests().cbegin(), fake.requests().cend(),
                           [](const RecordedRequest &r) { return r.rawPath == patternsPath; });
    }));
    settle(50); // the patterns' answer reaches the client
    // The patterns have been answered, yet nothing shows: load() is still waiting for the lesson.
    EXPECT_TRUE(ws.loading());
    EXPECT_TRUE(ws.tabsValue().isEmpty());
    fake.releaseNext();
    ASSERT_TRUE(waitUntil([&] { return ws.deck().count() == 2; }));
    // No "loading 1" comes first, because a new model already counts as loading and the setter is
    // silent on an equal value. "patterns 0" shows that the lesson landed before the patterns, and
    // "deck 0" that loading ended before the deck was built.
    EXPECT_EQ(events, (QStringList{"lesson, patterns 0", "loading 0, deck 0", "deck 2"}));
}

TEST_F(LessonWorkspaceTest, FailuresShowAsTheScreenSays)
{
    // The lesson fails: the failed state, however the patterns went.
    fake.answerJson("GET", lesson12, "down", 500);
    fake.answerJson("GET", patternsPath, patternsJson(2));
    run(workspace().load());
    EXPECT_TRUE(workspace().loadFailed());
    EXPECT_FALSE(workspace().loaded());
    EXPECT_FALSE(workspace().loading());
    // With no lesson held, load() still goes through the deck step, with no cards.
    EXPECT_EQ(workspace().deck().count(), 0);

    // The patterns fail: no tab for them, nothing else changes.
    fake.answerJson("GET", lesson12, workspaceJson(12, 3));
    fake.answerJson("GET", patternsPath, "down", 500);
    run(workspace().load());
    EXPECT_TRUE(workspace().loaded());
    EXPECT_EQ(tabTitles(), QStringList{"Vocabulary"});
    EXPECT_EQ(workspace().deck().count(), 3);

    // A failed reload shows the failure but keeps the earlier lesson's deck.
    workspace().setCurrentTab(0);
    // Set before the failing reload to see that the expansion outlasts it.
    workspace().expand(QStringLiteral("1202"));
    fake.answer("GET", lesson12, dropped());
    run(workspace().load());
    EXPECT_TRUE(workspace().loadFailed());
    EXPECT_FALSE(workspace().loaded());
    // The three cards come from the lesson kept from the load before, since the failed answer did
    // not replace it.
    EXPECT_EQ(workspace().deck().count(), 3);
    EXPECT_EQ(workspace().expandedVocabText(), QStringLiteral("1202"));
}

TEST_F(LessonWorkspaceTest, ALoadLeftOrOutlivedChangesNothingLater)
{
    makeModel();
    fake.answer("GET", lesson12, reply(200, workspaceJson(12, 2), true));
    fake.answer("GET", patternsPath, reply(200, patternsJson(1), true));

    // Left during the load: the lesson counts as failed, the patterns as none.
    workspace().appear();
    // Waits until both requests are open, so that leaving falls between the sending and the
    // answers.
    ASSERT_TRUE(fake.waitForHeld(2));
    workspace().disappear();
    EXPECT_FALSE(workspace().loading());
    EXPECT_TRUE(workspace().loadFailed());
    // The load began as generation 1 and leaving raised the counter to 2, so the late lesson reply
    // fails the check and is not stored.
    fake.releaseAll();
    settle(200);
    EXPECT_TRUE(workspace().loadFailed());
    // The held reply was a valid lesson, so an empty value here shows that it was ignored.
    EXPECT_FALSE(workspace().lesson().has_value());

    // The page goes with both replies held: nothing is written when they come.
    workspace().appear();
    ASSERT_TRUE(fake.waitForHeld(2));
    m_workspace.reset();
    fake.releaseAll();
    settle(300);
    // A load that reaches the deck step leaves a vault state for its words, as the next test
    // shows. Finding none for 1201 means the load stopped before that step. The query itself must
    // succeed; only the state inside it is empty.
    const auto state = CoreBridge::vaultState(QStringLiteral("vocab"), QStringLiteral("1201"));
    ASSERT_TRUE(state);
    EXPECT_FALSE(state.value().has_value());
}

TEST_F(LessonWorkspaceTest, TheDeckCarriesTheLearnersHistory)
{
    fake.answerJson("GET", "/api/v1/user/devices", "[]");
    fake.answerJson("POST", "/api/v1/stats/daily", R"({"success":true})");
    // Made before the first workspace() call, so the workspace uses this signed-in model and not a
    // default one.
    AppModel &m = makeModel(userOf(QStringLiteral("an@x.vn")));
    run(m.sync().adoptAccount(QStringLiteral("an@x.vn")));
    answerLesson(2, 0);

    // A fresh vault learns the lesson's cards.
    run(workspace().load());
    // The load itself puts the cards into the vault, with no repetitions yet.
    for (const char *id : {"1201", "1202"}) {
        const auto state = CoreBridge::vaultState(QStringLiteral("vocab"), QString::fromLatin1(id));
        ASSERT_TRUE(state && state.value()) << id;
        EXPECT_EQ(state.value()->reps, 0) << id;
    }

    // The server's answer updates 1202 alone, with 6 repetitions; 1201 stays as it was and serves
    // as the comparison.
    fake.answerJson("POST", "/api/v1/sync/push", R"({"server_time":"2026-03-01T09:00:00Z","logs_accepted":0,
        "updated_cards":[{"item_key":"vocab:1202","stability":5.5,"difficulty":4,"fsrs_state":2,"reps":6,"lapses":1,
                          "due_date":"2026-03-09T00:00:00Z","last_review":"2026-02-28T00:00:00Z",
                          "updated_at":"2026-02-28T00:00:00Z"}]})");
    run(m.syncNow());
    run(m.finishPendingWork());

    // The next showing's deck has the synced history.
    run(workspace().load());
    // The history reaches the deck when it is built, so it takes a second load to show the synced
    // values.
    ASSERT_EQ(workspace().deck().count(), 2);
    EXPECT_EQ(workspace().deck().cards()[0].memory.reps, 0);
    EXPECT_EQ(workspace().deck().cards()[1].memory.reps, 6);
}

TEST_F(LessonWorkspaceTest, TheExpansionMovesAlongTheWordsWithoutWrapping)
{
    answerLesson(3, 0);
    run(workspace().load());
    LessonWorkspaceModel &ws = workspace();
    VocabRowsModel &rows = *ws.vocabRows();
    // Reads the row through the model's role, as a view would, and not from the workspace's own
    // field.
    const auto expanded = [&rows](int row) {
        return rows.data(rows.index(row), VocabRowsModel::ExpandedRole).toBool();
    };
    QSignalSpy changed(&rows, &QAbstractItemModel::dataChanged);
    // Moving the expansion must not reset the rows; the count is checked to be 0 after all the
    // moves.
    QSignalSpy reset(&rows, &QAbstractItemModel::modelReset);

    ws.expand(QStringLiteral("1201"));
    EXPECT_TRUE(expanded(0));
    EXPECT_EQ(rows.data(rows.index(0), VocabRowsModel::PositionTextRole).toString(), "1/3");
    EXPECT_FALSE(rows.data(rows.index(0), VocabRowsModel::CanPreviousRole).toBool());
    // Row 0 with a step of -1 would be row -1, so the jump finds no target and the word stays
    // open.
    ws.vocabJump(-1, 0); // off the front: nothing
    EXPECT_EQ(ws.expandedVocabText(), "1201");
    ws.vocabJump(1, 0);
    EXPECT_EQ(ws.expandedRow(), 1);
    EXPECT_FALSE(expanded(0));
    EXPECT_TRUE(expanded(1));
    ws.vocabJump(1, 1);
    EXPECT_FALSE(rows.data(rows.index(2), VocabRowsModel::CanNextRole).toBool());
    ws.vocabJump(1, 2); // off the end: nothing
    EXPECT_EQ(ws.expandedRow(), 2);
    ws.collapse();
    EXPECT_EQ(ws.expandedRow(), -1);
    EXPECT_FALSE(expanded(2));
    EXPECT_EQ(reset.count(), 0);
    // The expansion changed four times: one expand, two jumps and one collapse. The two jumps off
    // the ends add nothing. A move touches two rows, which may be announced apart, so four is only
    // the lower bound.
    EXPECT_GE(changed.count(), 4);

    // An id the lesson lacks expands no row.
    ws.expand(QStringLiteral("9999"));
    // The id is kept as the expanded word, but no row has it, so the row lookup gives -1.
    EXPECT_EQ(ws.expandedRow(), -1);
    for (int row = 0; row < 3; ++row)
        EXPECT_FALSE(expanded(row)) << row;
}

} // namespace

namespace {

const QByteArray kanjiSearchRoute = "/api/v1/kanji/search";

// Makes one record per character, all with 4 strokes, a value the look-up test reads back from the
// detail.
QByteArray kanjiListJson(std::initializer_list<const char *> characters)
{
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const char *ch : characters) {
        KanjiDTO kanji;
        kanji.ch = QString::fromUtf8(ch);
        kanji.level = QStringLiteral("N5");
        kanji.strokes = 4;
        list.push_back(kanji.toJson());
    }
    return QByteArray::fromStdString(list.dump());
}

} // namespace

TEST_F(LessonWorkspaceTest, ALookUpOpensTheKanjiTheServiceNames)
{
    LessonWorkspaceModel &ws = workspace();
    QSignalSpy opened(&ws, &LessonWorkspaceModel::kanjiDetailChanged);

    // The error status makes the search throw inside lookUp(), which catches it and returns
    // without touching the detail.
    fake.answerJson("GET", kanjiSearchRoute, "down", 500);
    run(ws.lookUp(QStringLiteral("日")));
    ASSERT_FALSE(fake.requests().isEmpty());
    const RecordedRequest &request = fake.lastRequest();
    EXPECT_EQ(request.rawPath, kanjiSearchRoute);
    const QList<QPair<QString, QString>> expected{{QStringLiteral("q"), QStringLiteral("日")},
                                                  {QStringLiteral("limit"), QStringLiteral("1")}};
    for (const auto &item : expected)
        EXPECT_TRUE(request.query.contains(item)) << item.first.toStdString();
    // Exactly two parameters, the text and the limit, which rules out a level being sent along.
    EXPECT_EQ(request.query.size(), 2) << "no level";

    fake.answerJson("GET", kanjiSearchRoute, "[]");
    run(ws.lookUp(QStringLiteral("日")));
    EXPECT_EQ(opened.count(), 0) << "a failure and an empty list open nothing";
    EXPECT_TRUE(ws.kanjiDetail().isEmpty());

    // The service answers with another character than the one asked for, and the detail shows the
    // record that came.
    fake.answerJson("GET", kanjiSearchRoute, kanjiListJson({"月"}));
    run(ws.lookUp(QStringLiteral("日")));
    EXPECT_EQ(ws.kanjiDetail().value(QStringLiteral("ch")).toString(), QStringLiteral("月"));
    EXPECT_EQ(ws.kanjiDetail().value(QStringLiteral("strokes")).toInt(), 4);
    ws.closeKanjiDetail();
    EXPECT_TRUE(ws.kanjiDetail().isEmpty());
    // One signal for opening and one for closing; the two look-ups without a result gave none.
    EXPECT_EQ(opened.count(), 2);
}

TEST_F(LessonWorkspaceTest, ALookUpAnsweredAfterTheWorkspaceWentDoesNothing)
{
    fake.answer("GET", kanjiSearchRoute, reply(200, kanjiListJson({"日"}), true));
    // Started the way the screen does it, with the task handle dropped, so nothing but the
    // coroutine itself carries the look-up on.
    workspace().lookUpKanji(QStringLiteral("日"));
    ASSERT_TRUE(fake.waitForHeld(1));
    m_workspace.reset();
    // The reply must still be held at this point, or the test would not cover an answer that comes
    // after the workspace went.
    EXPECT_TRUE(fake.releaseNext());
    // No expectation follows: the test passes if the resumed look-up ends at its pointer check
    // without using the destroyed workspace.
    settle(100); // the answer arrives and finds no workspace
}

TEST_F(LessonWorkspaceTest, TheQuizShowsTenAndLocksEachQuestionOnItsFirstPick)
{
    nlohmann::ordered_json lesson = nlohmann::ordered_json::parse(workspaceJson(12, 1).toStdString());
    lesson["quiz"] = nlohmann::ordered_json::array();
    // Eleven questions are one more than is shown. The question at index 1 has a right answer
    // outside its four options, the one at index 2 has no options, and the rest have option 1 as
    // the right answer.
    for (int i = 0; i < 11; ++i)
        lesson["quiz"].push_back({{"q", "Q" + std::to_string(i)},
                                  {"options", i == 2 ? nlohmann::ordered_json::array()
                                                     : nlohmann::ordered_json{"a", "b", "c", "d"}},
                                  {"correct", i == 1 ? 7 : 1},
                                  {"explain", "E"}});
    fake.answerJson("GET", lesson12, QByteArray::fromStdString(lesson.dump()));
    fake.answerJson("GET", patternsPath, "[]");
    run(workspace().load());

    LessonQuizModel quiz;
    quiz.setWorkspace(&workspace());
    ASSERT_EQ(quiz.rowCount(), 10);
    // The line appears because 11 questions are held and 10 are shown.
    EXPECT_EQ(quiz.countLine(), QString::fromUtf8("10/11 questions \u2014 retry for a new set"));
    const auto states = [&quiz](int row) {
        QList<int> list;
        for (const QVariant &state : quiz.data(quiz.index(row), LessonQuizModel::OptionStatesRole).toList())
            list.append(state.toInt());
        return list;
    };
    const auto answered = [&quiz](int row) {
        return quiz.data(quiz.index(row), LessonQuizModel::AnsweredRole).toBool();
    };
    using Q = LessonQuizModel;
    EXPECT_EQ(quiz.data(quiz.index(0), Q::HeaderRole).toString(), QStringLiteral("Question 1"));

    QSignalSpy changed(&quiz, &QAbstractItemModel::dataChanged);
    EXPECT_TRUE(quiz.pick(0, 3));
    // Option 3 was picked and option 1 is right, so both are marked and the other two become
    // Other.
    EXPECT_EQ(states(0), (QList<int>{Q::Other, Q::Right, Q::Other, Q::PickedWrong}));
    EXPECT_FALSE(quiz.data(quiz.index(0), Q::ExplanationRightRole).toBool());
    EXPECT_FALSE(quiz.pick(0, 1)) << "the first pick is final";
    EXPECT_EQ(states(0), (QList<int>{Q::Other, Q::Right, Q::Other, Q::PickedWrong}));
    EXPECT_EQ(states(3), (QList<int>{Q::Open, Q::Open, Q::Open, Q::Open})) << "questions are independent";
    // The refused second pick announced nothing, and the first announced row 0 alone.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.first().at(0).value<QModelIndex>().row(), 0);

    EXPECT_TRUE(quiz.pick(1, 0)); // correct 7 of 4: no row is right
    EXPECT_EQ(states(1), (QList<int>{Q::PickedWrong, Q::Other, Q::Other, Q::Other}));
    EXPECT_FALSE(quiz.pick(2, 0)) << "a question without options is never answered";
    EXPECT_FALSE(answered(2));
    // Rows count from 0, so 10 is the eleventh question: it is in the lesson's quiz but has no
    // row.
    EXPECT_FALSE(quiz.pick(10, 0)) << "the eleventh is not shown";

    // The same quiz again keeps the picks; another starts over.
    run(workspace().load());
    // The reload brings an equal quiz, so the pick made before it is still there.
    EXPECT_TRUE(answered(0));
    // Without its first question the quiz has ten left, so it differs from the one held and fits
    // in full: the count line becomes empty and the picks are dropped.
    lesson["quiz"].erase(lesson["quiz"].begin());
    fake.answerJson("GET", lesson12, QByteArray::fromStdString(lesson.dump()));
    run(workspace().load());
    EXPECT_EQ(quiz.countLine(), QString());
    ASSERT_EQ(quiz.rowCount(), 10);
    EXPECT_FALSE(answered(0));

    // A second quiz model on the same workspace, to show that picks belong to the quiz model and
    // not to the workspace.
    LessonQuizModel fresh;
    fresh.setWorkspace(&workspace());
    EXPECT_FALSE(fresh.data(fresh.index(0), Q::AnsweredRole).toBool())
        << "a new section starts with no picks";
}
