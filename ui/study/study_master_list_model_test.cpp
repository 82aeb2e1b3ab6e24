#include "study/study_master_list_model.h"

#include "course/course_test_support.h"
#include "records/dictionary.h"
#include "state/app_model_test_support.h"
#include "stores/study_test_support.h"
#include "study/study_session_host.h"
#include "study/study_speaker_test_support.h"

#include <QSignalSpy>

namespace tanviro {
namespace {

using testing::AppModelFixture;
using testing::waitUntil;

QByteArray vocabJson(const QStringList &expressions)
{
    nlohmann::json array = nlohmann::json::array();
    int id = 0;
    for (const QString &expression : expressions) {
        VocabDTO word;
        word.id = ++id;
        word.expression = expression;
        word.reading = QStringLiteral("よみ");
        word.glossVi = {QStringLiteral("nghĩa %1").arg(id)};
        word.levels = {QStringLiteral("N5")};
        array.push_back(nlohmann::json(word.toJson()));
    }
    return QByteArray::fromStdString(array.dump());
}

class MasterList : public AppModelFixture
{
protected:
    void TearDown() override
    {
        list.reset();
        host.reset();
        AppModelFixture::TearDown();
    }

    // A deck of three words and two kanji, none reviewed, and the list beside
    // the idle session of a window's host.
    StudyMasterListModel &make(bool appear = true)
    {
        fake.answerJson("GET", "/api/v1/vocab/search", vocabJson({"水", "火", "木"}));
        fake.answerJson("GET", "/api/v1/kanji/search", testing::kanjiJson({"日", "月"}));
        fake.answerJson("GET", "/api/v1/grammar/search", "[]");
        AppModel &app = makeModel();
        host = std::make_unique<StudySessionHost>(app, speaker, clock, bridge);
        store = host->store();
        list = std::make_unique<StudyMasterListModel>(app, *store);
        list->setScreen(host->screen());
        if (appear) {
            list->appear();
            EXPECT_TRUE(waitUntil([&] { return store->phase().isReviewing(); }));
        }
        return *list;
    }

    int deckLoads() const
    {
        int loads = 0;
        for (const auto &request : fake.requests())
            loads += request.rawPath == "/api/v1/vocab/search";
        return loads;
    }

    testing::ScriptedBridge bridge;
    testing::StudySpeaker speaker;
    std::unique_ptr<StudySessionHost> host;
    StudyStore *store = nullptr; // the host's
    std::unique_ptr<StudyMasterListModel> list;
};

TEST_F(MasterList, FirstAppearanceLoadsTheDeckAndStartsOverIt)
{
    StudyMasterListModel &l = make();
    EXPECT_EQ(deckLoads(), 1);
    EXPECT_EQ(l.count(), 5);
    EXPECT_EQ(l.kindCountList(), (QList<int>{5, 3, 2, 0}));
    EXPECT_EQ(l.progress(), "0/5");
    EXPECT_EQ(l.deckTitle(), "Study session in progress");
    EXPECT_EQ(l.selectedRow(), 0);

    // Coming into view again beside a running session changes nothing.
    store->rate(3);
    l.appear();
    testing::settle();
    EXPECT_EQ(deckLoads(), 1);
    EXPECT_EQ(l.progress(), "1/5");
}

TEST_F(MasterList, AnEmptyDeckStartsNothing)
{
    fake.answerJson("GET", "/api/v1/vocab/search", "[]");
    fake.answerJson("GET", "/api/v1/kanji/search", "[]");
    fake.answerJson("GET", "/api/v1/grammar/search", "[]");
    AppModel &app = makeModel();
    host = std::make_unique<StudySessionHost>(app, speaker, clock, bridge);
    store = host->store();
    list = std::make_unique<StudyMasterListModel>(app, *store);
    list->appear();
    ASSERT_TRUE(waitUntil([&] { return deckLoads() == 1; }));
    testing::settle();
    EXPECT_EQ(store->phase(), StudyStore::Phase::idle());
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(list->kindCountList(), (QList<int>{0, 0, 0, 0}));
    EXPECT_EQ(list->deckTitle(), QStringLiteral("Today's queue \u00B7 N5"));
    list->reviewNow();
    list->chooseFilter(study::CardFilter::vocab);
    EXPECT_EQ(store->phase(), StudyStore::Phase::idle());
}

TEST_F(MasterList, AGradeMovesTheSelectionWithoutResettingTheRows)
{
    StudyMasterListModel &l = make();
    QSignalSpy resets(&l, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&l, &QAbstractItemModel::dataChanged);
    const QString first = store->currentItemKey();
    store->reveal();
    store->rate(3);
    EXPECT_EQ(resets.count(), 0);
    // The graded row's state and the selection, from it to the next row.
    QList<int> rows;
    for (const QList<QVariant> &change : std::as_const(changed))
        rows.append(change.at(0).toModelIndex().row());
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (QList<int>{0, 0, 1}));
    EXPECT_FALSE(l.data(l.index(0), StudyMasterListModel::SelectedRole).toBool());
    EXPECT_TRUE(l.data(l.index(1), StudyMasterListModel::SelectedRole).toBool());
    EXPECT_EQ(l.data(l.index(0), StudyMasterListModel::ItemKeyRole).toString(), first);
    EXPECT_EQ(l.progress(), "1/5");
    store->rate(1); // again: the card goes back to the queue and the total rises
    EXPECT_EQ(l.progress(), "2/6");
    EXPECT_EQ(resets.count(), 0);
}

TEST_F(MasterList, SearchNarrowsTheRowsButNeitherTheCountsNorTheSession)
{
    StudyMasterListModel &l = make();
    store->rate(3);
    l.setSearchText(QStringLiteral("\u3000水 "));
    EXPECT_EQ(l.count(), 1);
    EXPECT_EQ(l.kindCountList(), (QList<int>{5, 3, 2, 0}));
    EXPECT_EQ(l.progress(), "1/5");
    l.setSearchText(QStringLiteral("nothing"));
    EXPECT_EQ(l.count(), 0);
    EXPECT_EQ(l.progress(), "1/5");
}

TEST_F(MasterList, ChipsAndSortsRestartWithTheListedCardsUnlessNoneAreListed)
{
    StudyMasterListModel &l = make();
    store->rate(3);
    l.chooseFilter(QStringLiteral("Kanji"));
    EXPECT_EQ(l.filterKind(), study::CardFilter::kanji);
    EXPECT_EQ(l.progress(), "0/2");
    EXPECT_EQ(store->current()->kind, CardKind::kanji);

    store->rate(3);
    l.chooseFilter(QStringLiteral("Grammar")); // nothing listed: the session stays
    EXPECT_EQ(l.count(), 0);
    EXPECT_EQ(l.progress(), "1/2");

    l.chooseFilter(study::CardFilter::all);
    l.chooseSort(QStringLiteral("Alphabetical (A\u2192Z)"));
    EXPECT_EQ(l.progress(), "0/5");
    QStringList expressions;
    for (const Card &card : store->queue())
        expressions.append(card.expression);
    EXPECT_EQ(expressions, (QStringList{"日", "月", "木", "水", "火"}));
    l.chooseSort(QStringLiteral("no such order"));
    EXPECT_EQ(l.sortOrder(), study::SortOrder::alphabetical);
}

TEST_F(MasterList, ReviewNowAndRowClicks)
{
    StudyMasterListModel &l = make(false);
    testing::run(model->loadDeck());
    ASSERT_EQ(l.count(), 5);
    l.chooseFilter(study::CardFilter::kanji); // idle: starts over the kanji
    store->reset();
    l.reviewNow(); // the whole deck, whatever the filter
    EXPECT_EQ(l.progress(), "0/5");

    // A click while a session runs brings the card to the front and shows its front.
    store->reveal();
    l.selectRow(1);
    EXPECT_EQ(store->current()->expression, "月");
    EXPECT_FALSE(store->revealed());
    EXPECT_EQ(l.progress(), "0/5");

    // A click when idle starts a flash-card session over the whole deck first.
    store->reset();
    l.selectRow(0);
    EXPECT_EQ(l.progress(), "0/5");
    EXPECT_EQ(store->current()->expression, "日");
    EXPECT_EQ(store->mode(), StudyStore::Mode::flashcard);

    // In the summary a click does nothing.
    while (store->remaining() > 0)
        store->rate(3);
    ASSERT_EQ(store->phase(), StudyStore::Phase::summary());
    l.selectRow(1);
    EXPECT_EQ(store->phase(), StudyStore::Phase::summary());
    EXPECT_EQ(l.progress(), "5/5");
}

TEST_F(MasterList, ALevelChangeReloadsAndReplacesTheSession)
{
    StudyMasterListModel &l = make();
    store->rate(3);
    fake.answerJson("GET", "/api/v1/vocab/search", vocabJson({"山", "川"}));
    fake.answerJson("GET", "/api/v1/kanji/search", "[]");
    model->selectLevel(QStringLiteral("N4"));
    ASSERT_TRUE(waitUntil([&] { return l.progress() == "0/2"; }));
    EXPECT_EQ(l.count(), 2);
    EXPECT_EQ(l.kindCountList(), (QList<int>{2, 2, 0, 0}));
    EXPECT_EQ(l.deckSubtitle(), QStringLiteral("N4 deck \u00B7 FSRS v5"));
}

// A level whose load finds nothing (the service down, nothing of it stored)
// keeps the deck of the level before in the list: the session under way goes
// on, and nothing of the list starts a session over that other level's
// cards; a click in the session under way still brings its card to the
// front. The level coming back restarts the session.
TEST_F(MasterList, ALevelWhoseLoadFindsNothingStartsNothingFromTheDeckBefore)
{
    StudyMasterListModel &l = make();
    store->rate(3);
    fake.answerJson("GET", "/api/v1/vocab/search", "{}", 503);
    model->selectLevel(QStringLiteral("N4"));
    ASSERT_TRUE(l.loading());
    ASSERT_TRUE(waitUntil([&] { return deckLoads() == 2 && !l.loading(); }));
    testing::settle();
    ASSERT_TRUE(model->authError()) << "the load found nothing";
    EXPECT_FALSE(model->deckOfSelectedLevel());
    EXPECT_EQ(l.progress(), "1/5");
    ASSERT_EQ(l.count(), 5);

    const QString clicked = l.data(l.index(3), StudyMasterListModel::ItemKeyRole).toString();
    l.selectRow(3);
    EXPECT_EQ(store->currentItemKey(), clicked);
    l.chooseFilter(study::CardFilter::kanji);
    l.chooseSort(study::SortOrder::alphabetical);
    EXPECT_EQ(l.progress(), "1/5") << "a chip or an order restarts nothing";

    store->reset();
    l.chooseFilter(study::CardFilter::all);
    l.reviewNow();
    EXPECT_EQ(store->phase(), StudyStore::Phase::idle()) << "Review now";
    l.selectRow(0);
    EXPECT_EQ(store->phase(), StudyStore::Phase::idle()) << "a row click";
    l.appear();
    ASSERT_TRUE(waitUntil([&] { return deckLoads() == 3 && !l.loading(); }));
    testing::settle();
    EXPECT_EQ(store->phase(), StudyStore::Phase::idle()) << "coming into view";

    fake.answerJson("GET", "/api/v1/vocab/search", vocabJson({"水", "火", "木"}));
    model->selectLevel(QStringLiteral("N5"));
    ASSERT_TRUE(waitUntil([&] { return l.progress() == "0/5"; }));
}

} // namespace
} // namespace tanviro
