/*
 * Drives a real DictionaryModel on the fixture's AppModel against a fake service, and checks both
 * the requests sent and the state the page would show. SetUp() gives each path an empty reply,
 * which tests override before starting a search. Replies can be held and released in a chosen
 * order, to set up overlapping searches. Where something must not happen there is no event to wait
 * for, so the tests let time pass with settle() and then count requests.
 */
#include "dictionary/dictionary_model.h"
#include "dictionary/dictionary_rows_model.h"
#include "dictionary/dictionary_test_support.h"
#include "state/app_model_test_support.h"

#include <gtest/gtest.h>

using namespace tanviro;
using namespace tanviro::testing;

namespace {

constexpr const char *vocabPath = "/api/v1/vocab/search";
constexpr const char *kanjiPath = "/api/v1/kanji/search";
constexpr const char *grammarPath = "/api/v1/grammar/search";
constexpr const char *collocationsPath = "/api/v1/collocations";

using Items = QList<QPair<QString, QString>>;

class DictionaryModelTest : public AppModelFixture
{
protected:
    void SetUp() override
    {
        AppModelFixture::SetUp();
        makeModel();
        fake.answerJson("GET", vocabPath, "[]");
        fake.answerJson("GET", kanjiPath, "[]");
        fake.answerJson("GET", grammarPath, "[]");
        fake.answerJson("GET", collocationsPath, "[]");
        screen = std::make_unique<DictionaryModel>(*model, speaker);
    }
    void TearDown() override
    {
        // The model keeps a pointer to the AppModel and a reference to the speaker, so it goes
        // before the base fixture takes its state down.
        screen.reset();
        AppModelFixture::TearDown();
    }

    // The requests to a path, as decoded query items.
    QList<Items> requestsTo(const char *path) const
    {
        QList<Items> found;
        for (const RecordedRequest &request : fake.requests()) {
            if (request.rawPath == path)
                found.append(request.query);
        }
        return found;
    }

    DictionarySpeaker speaker;
    std::unique_ptr<DictionaryModel> screen;
};

TEST_F(DictionaryModelTest, RequestsPerModeQueryAndLevel)
{
    struct Case
    {
        const char *name;
        int mode;
        QString query;
        QString level; // empty: all levels
        const char *path;
        Items items; // empty: no request at all
    };
    const Case cases[] = {
        {"a level listed",
         0,
         "",
         "N5",
         vocabPath,
         {{"q", ""}, {"limit", "50"}, {"level", "N5"}, {"examples", "1"}}},
        {"words of all levels",
         0,
         "ねこ",
         "",
         vocabPath,
         {{"q", "ねこ"}, {"limit", "50"}, {"examples", "1"}}},
        {"kanji", 1, "学", "N4", kanjiPath, {{"q", "学"}, {"limit", "30"}, {"level", "N4"}}},
        {"grammar of any other mode", 7, "たい", "", grammarPath, {{"q", "たい"}, {"limit", "30"}}},
        {"spaces are sent as typed",
         0,
         "   ",
         "",
         vocabPath,
         {{"q", "   "}, {"limit", "50"}, {"examples", "1"}}},
        {"an empty field with All sends nothing", 1, "", "", kanjiPath, {}},
    };
    for (const Case &c : cases) {
        fake.clear();
        // Each row gets a fresh model, starting at words with no filter, so nothing carries over
        // from the row before.
        DictionaryModel dictionary(*model, speaker);
        dictionary.setQuery(c.query);
        dictionary.chooseLevel(c.level); // searches once
        // For mode 0 this is no change and sends nothing. For mode 7 the level chip has already
        // sent a word search, and this sends the grammar search.
        dictionary.chooseMode(c.mode);   // a new type searches again
        settle(100);
        const QList<Items> sent = requestsTo(c.path);
        if (c.items.isEmpty()) {
            // With no text and no level neither call may send anything, so every path is checked
            // and not just the row's own.
            EXPECT_TRUE(fake.requests().isEmpty()) << c.name;
            continue;
        }
        ASSERT_FALSE(sent.isEmpty()) << c.name;
        // Only the last request counts, and items are compared with their order; a level of none
        // is left out rather than sent empty.
        EXPECT_EQ(sent.constLast(), c.items) << c.name;
    }
}

TEST_F(DictionaryModelTest, ArrivalListsTheLearnersLevelOnceAndTheLevelFollowsAnEmptyField)
{
    fake.answerJson("GET", vocabPath, listJson(std::vector{dictWord(1, "食べる", "たべる")}));
    screen->appear();
    ASSERT_TRUE(waitUntil([&] { return screen->rows()->count() == 1; }));
    EXPECT_EQ(screen->levelFilter(), "N5");
    screen->appear(); // a filter is set: nothing more
    settle(50);
    EXPECT_EQ(requestsTo(vocabPath).size(), 1);

    model->selectLevel(QStringLiteral("N3"));
    ASSERT_TRUE(fake.waitForRequests(3)); // the collocations, then the new level
    EXPECT_EQ(screen->levelFilter(), "N3");
    // The items come as q, limit, level, examples, so index 2 is the level.
    EXPECT_EQ(requestsTo(vocabPath).constLast().at(2), (QPair<QString, QString>("level", "N3")));

    screen->setQuery(QStringLiteral("ねこ"));
    model->selectLevel(QStringLiteral("N2"));
    settle(50);
    EXPECT_EQ(screen->levelFilter(), "N3") << "typed text keeps the filter";
    // Two word searches in all: N5 on arrival and N3 after the change; N2 added none.
    EXPECT_EQ(requestsTo(vocabPath).size(), 2);
}

TEST_F(DictionaryModelTest, TheClearButtonWithAllListsTheLearnersLevel)
{
    screen->setQuery(QStringLiteral("ねこ"));
    // No search has run and no level is set, so the level must come from clearQuery() itself;
    // without it the empty field would send nothing.
    screen->clearQuery();
    EXPECT_EQ(screen->query(), "");
    EXPECT_EQ(screen->levelFilter(), "N5");
    ASSERT_TRUE(fake.waitForRequests(1));
    EXPECT_EQ(requestsTo(vocabPath).constLast().at(0), (QPair<QString, QString>("q", "")));
}

// Two searches in flight: whichever reply arrives last, the newer search's
// shows, and the older one fetches no collocations.
TEST_F(DictionaryModelTest, TheNewestSearchWinsInBothArrivalOrders)
{
    for (const bool newerFirst : {false, true}) {
        fake.clear();
        DictionaryModel dictionary(*model, speaker);
        fake.answer("GET", vocabPath, reply(200, listJson(std::vector{dictWord(1, "古い", "ふるい")}), true));
        dictionary.setQuery(QStringLiteral("ふるい"));
        // Takes generation 1; its reply is held, so the search is still waiting when the next two
        // start.
        auto older = dictionary.startSearch();
        ASSERT_TRUE(fake.waitForHeld(1));
        fake.answer("GET", kanjiPath, reply(200, listJson(std::vector{dictKanji("新")}), true));
        dictionary.setQuery(QStringLiteral("新"));
        dictionary.chooseMode(1);
        auto newer = dictionary.startSearch(); // the same search, asked twice
        // Three are held: the word search with number 1, the kanji search of chooseMode(1) with 2
        // and the explicit one with 3. Only number 3 may fill the lists.
        ASSERT_TRUE(fake.waitForHeld(3));
        if (newerFirst) {
            // The last held reply belongs to number 3, so it is applied first; the two older ones
            // then arrive and must change nothing.
            fake.releaseLast();
            run(std::move(newer));
            fake.releaseAll();
            run(std::move(older));
        } else {
            // The first held reply is the word search's, which ends without effect because 1 is no
            // longer the current number.
            fake.releaseNext();
            run(std::move(older));
            fake.releaseAll();
            run(std::move(newer));
        }
        EXPECT_TRUE(dictionary.vocab().empty()) << newerFirst;
        ASSERT_EQ(dictionary.kanjiList().size(), 1u) << newerFirst;
        EXPECT_EQ(dictionary.kanjiCh(), "新");
        EXPECT_EQ(dictionary.pane(), DictionaryModel::KanjiPane);
        EXPECT_EQ(dictionary.selectedVocabId(), std::nullopt) << "the older search selected nothing";
        // runSearch returns before its collocation step when the number is stale, and a kanji
        // search has no such step.
        EXPECT_TRUE(requestsTo(collocationsPath).isEmpty()) << newerFirst;
        fake.answerJson("GET", vocabPath, "[]");
        fake.answerJson("GET", kanjiPath, "[]");
    }
}

TEST_F(DictionaryModelTest, AFailedSearchEmptiesEveryList)
{
    fake.answerJson("GET", vocabPath, listJson(std::vector{dictWord(1, "食べる", "たべる")}));
    screen->chooseLevel(QStringLiteral("N5"));
    ASSERT_TRUE(waitUntil([&] { return screen->pane() == DictionaryModel::WordPane; }));
    // The failure comes back as none and is stored as an empty list, so the word shown before must
    // go.
    fake.answerJson("GET", vocabPath, R"({"error":"down"})", 500);
    run(screen->startSearch());
    EXPECT_TRUE(screen->vocab().empty());
    EXPECT_EQ(screen->rows()->count(), 0);
    EXPECT_EQ(screen->pane(), DictionaryModel::EmptyPane);
    EXPECT_EQ(screen->placeholderTitle(), "Select a word to see details");
}

TEST_F(DictionaryModelTest, CollocationsAreFetchedOncePerWordAndAgainAfterAFailure)
{
    fake.answerJson("GET", vocabPath,
                    listJson(std::vector{dictWord(1, "食べる", "たべる"), dictWord(2, "飲む", "のむ")}));
    fake.answerJson("GET", collocationsPath, listJson(std::vector{dictCollocation(10, "ご飯を食べる")}));
    screen->chooseLevel(QStringLiteral("N5"));
    run(screen->startSearch()); // the second search finds the first word's collocations kept
    // Both word searches go out, but the second starts before the first reply is in and makes it
    // stale, so only one of them reaches the collocation step.
    ASSERT_EQ(requestsTo(collocationsPath).size(), 1);
    EXPECT_EQ(requestsTo(collocationsPath).at(0),
              (Items{{"limit", "8"}, {"vocab", QStringLiteral("食べる")}}));
    ASSERT_EQ(screen->collocations().size(), 1);
    EXPECT_EQ(screen->collocations().at(0).toMap().value("expression"), "ご飯を食べる");

    // The second word's fetch fails: it shows none, and the next click asks again.
    fake.answerJson("GET", collocationsPath, "not json");
    // A body that cannot be decoded counts as a failure, just like an error status.
    screen->selectRow(1);
    EXPECT_EQ(screen->selectedVocabId(), 2);
    // Four so far: two word searches, the first word's collocations and the second's.
    ASSERT_TRUE(fake.waitForRequests(4));
    settle(50);
    EXPECT_TRUE(screen->collocations().isEmpty());
    EXPECT_FALSE(screen->hasCollocationsOf(2));
    fake.answerJson("GET", collocationsPath, listJson(std::vector{dictCollocation(20, "水を飲む")}));
    screen->selectRow(1);
    ASSERT_TRUE(waitUntil([&] { return screen->collocations().size() == 1; }));
    // One for the first word and two for the second, whose failed try left nothing in the cache.
    EXPECT_EQ(requestsTo(collocationsPath).size(), 3);

    // Both are kept now: clicks ask nothing more.
    screen->selectRow(0);
    screen->selectRow(1);
    settle(50);
    EXPECT_EQ(requestsTo(collocationsPath).size(), 3);
    EXPECT_EQ(screen->rows()->activeRow(), 1);
}

TEST_F(DictionaryModelTest, TheShownItemFollowsTheSelectionPerMode)
{
    fake.answerJson("GET", grammarPath,
                    listJson(std::vector{dictGrammar(3, "〜たい"), dictGrammar(4, "〜ながら")}));
    screen->chooseLevel(QStringLiteral("N4"));
    screen->chooseMode(2);
    ASSERT_TRUE(waitUntil([&] { return screen->pane() == DictionaryModel::GrammarPane; }));
    EXPECT_EQ(screen->card().value("itemKey"), "grammar:3");
    screen->selectRow(1);
    EXPECT_EQ(screen->card().value("itemKey"), "grammar:4");
    EXPECT_EQ(screen->card().value("exampleVi"), "");
    EXPECT_EQ(screen->rows()->activeRow(), 1);

    // The gloss language changes the meanings without a search.
    model->setGlossLang(QStringLiteral("en"));
    // The selection survives the change: the card still shows the second point, while row 0 shows
    // the first.
    EXPECT_EQ(screen->card().value("meaning"), "meaning of 〜ながら");
    EXPECT_EQ(screen->rows()->data(screen->rows()->index(0), DictionaryRowsModel::MeaningRole),
              "meaning of 〜たい");

    // A switch to kanji empties the list until its reply arrives.
    fake.answer("GET", kanjiPath, reply(200, listJson(std::vector{dictKanji("学"), dictKanji("校")}), true));
    // The held reply keeps open the gap between the switch and its answer, so the empty state can
    // be checked.
    screen->chooseMode(1);
    EXPECT_EQ(screen->rows()->count(), 0);
    EXPECT_EQ(screen->pane(), DictionaryModel::EmptyPane);
    EXPECT_EQ(screen->placeholderSymbol(), "character.ja");
    ASSERT_TRUE(fake.waitForHeld(1));
    fake.releaseNext();
    ASSERT_TRUE(waitUntil([&] { return screen->pane() == DictionaryModel::KanjiPane; }));
    EXPECT_EQ(screen->kanjiCh(), "学");
    screen->selectRow(1);
    EXPECT_EQ(screen->kanjiCh(), "校");
    EXPECT_EQ(screen->kanji().value("ch"), "校");
}

} // namespace
