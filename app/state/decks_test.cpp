#include "state/app_model_test_support.h"

#include "bridge/core_bridge.h"
#include "records/courses.h"
#include "records/dictionary.h"
#include "records/language_study.h"
#include "stores/review_cache.h"

#include <QSignalSpy>

#include <sqlite3.h>

namespace tanviro {
namespace {

using testing::AppModelFixture;
using testing::CannedReply;
using testing::run;
using testing::settle;
using testing::wireList;

VocabDTO word(qint64 id, const char *expression, const char *vi)
{
    VocabDTO v;
    v.id = id;
    v.expression = QString::fromUtf8(expression);
    v.reading = QStringLiteral("よみ");
    v.glossVi = {QString::fromUtf8(vi)};
    v.levels = {QStringLiteral("N5")};
    return v;
}

const QByteArray kVocab =
    wireList(std::vector<VocabDTO>{word(1, "学校", "trường học"), word(2, "先生", "giáo viên")});
const QByteArray kKanji = [] {
    KanjiDTO k;
    k.ch = QStringLiteral("学");
    k.level = QStringLiteral("N5");
    return wireList(std::vector<KanjiDTO>{k});
}();
const QByteArray kGrammar = [] {
    GrammarDTO g;
    g.id = 9;
    g.level = QStringLiteral("N5");
    g.pattern = QStringLiteral("〜ます");
    g.explanationVi = QStringLiteral("thể lịch sự");
    return wireList(std::vector<GrammarDTO>{g});
}();

class DeckFixture : public AppModelFixture
{
protected:
    void answerContent(int kanjiStatus = 200, int grammarStatus = 200)
    {
        fake.answerJson("GET", "/api/v1/vocab/search", kVocab);
        fake.answerJson("GET", "/api/v1/kanji/search", kanjiStatus == 200 ? kKanji : "{}", kanjiStatus);
        fake.answerJson("GET", "/api/v1/grammar/search", grammarStatus == 200 ? kGrammar : "{}",
                        grammarStatus);
    }
    QStringList keys(const AppModel &m) const
    {
        QStringList out;
        for (const Card &card : m.dueQueue().cards())
            out.append(card.itemKey);
        return out;
    }
};

TEST_F(DeckFixture, OnlineDeckIsVocabularyThenKanjiThenGrammar)
{
    answerContent();
    AppModel &m = makeModel();
    QSignalSpy published(&m, &AppModel::deckChanged);
    run(m.loadDeck());
    EXPECT_EQ(keys(m), (QStringList{"vocab:1", "vocab:2", "kanji:学", "grammar:9"}));
    EXPECT_FALSE(m.isOfflineDeck());
    EXPECT_EQ(published.count(), 1);
    // The requests: vocabulary with the empty query first, examples asked for.
    const auto &vocab = fake.requests().first();
    EXPECT_EQ(vocab.rawQuery, "q=&limit=200&level=N5&examples=1");
    // Every card is registered in the vault.
    EXPECT_TRUE(CoreBridge::vaultState(QStringLiteral("kanji"), QStringLiteral("学")).value());
}

TEST_F(DeckFixture, KanjiAndGrammarFailuresLeaveVocabularyOnly)
{
    answerContent(500, 500);
    AppModel &m = makeModel();
    run(m.loadDeck());
    EXPECT_EQ(keys(m), (QStringList{"vocab:1", "vocab:2"}));
    EXPECT_FALSE(m.isOfflineDeck());
    EXPECT_FALSE(m.authError());
}

TEST_F(DeckFixture, StoredMemoryComesFromTheVaultForAnyReviewedCardElseTheCache)
{
    answerContent();
    AppModel &m = makeModel();
    // Reviewed in the vault, not due for days: still its state (a second device).
    Card school;
    school.itemKey = QStringLiteral("vocab:1");
    school.expression = QStringLiteral("学校");
    school.level = QStringLiteral("N5");
    school.memory = MemoryState::fresh(clock.now());
    ASSERT_TRUE(CoreBridge::vaultReview(school, Rating::easy, clock.now()));
    // Grammar known only to the review cache.
    Card grammar;
    grammar.itemKey = QStringLiteral("grammar:9");
    grammar.kind = CardKind::grammar;
    grammar.memory = MemoryState::fresh(clock.now());
    grammar.memory.reps = 4;
    run(m.reviewCache().save(grammar));
    run(m.loadDeck());
    const QList<Card> &deck = m.dueQueue().cards();
    ASSERT_EQ(deck.size(), 4);
    EXPECT_EQ(deck[0].memory.reps, 1);
    EXPECT_TRUE(deck[0].memory.lastReview);
    EXPECT_EQ(deck[1].memory.reps, 0);
    EXPECT_EQ(deck[3].memory.reps, 4);
}

TEST_F(DeckFixture, OfflineDecksFromVaultOrCacheAndNothingKeepsTheOldDeck)
{
    CannedReply down;
    down.dropConnection = true;
    fake.answer("GET", "/api/v1/vocab/search", down);
    AppModel &m = makeModel();

    // Nothing anywhere: the connection error, and the deck stays as it was.
    run(m.loadDeck());
    ASSERT_TRUE(m.authError());
    EXPECT_TRUE(m.authError()->startsWith(QStringLiteral("Connection error: ")));
    EXPECT_TRUE(m.dueQueue().isEmpty());

    // Cached cards of two levels and no due vault items: the selected level's.
    Card n5;
    n5.itemKey = QStringLiteral("vocab:5");
    n5.level = QStringLiteral("N5");
    n5.glossI18n = {{QStringLiteral("vi"), QStringLiteral("năm")}};
    n5.memory = MemoryState::fresh(clock.now());
    Card n4 = n5;
    n4.itemKey = QStringLiteral("vocab:4");
    n4.level = QStringLiteral("N4");
    run(m.reviewCache().save(n5));
    run(m.reviewCache().save(n4));
    m.selectLevel(QStringLiteral("N4"));
    run(m.loadDeck());
    EXPECT_EQ(keys(m), QStringList{"vocab:4"});
    EXPECT_TRUE(m.isOfflineDeck());
    EXPECT_EQ(m.dueQueue().cards().first().meaning, "năm");

    // Due vault items of the level come first, completed from the cache.
    Card due;
    due.itemKey = QStringLiteral("vocab:4");
    due.expression = QStringLiteral("四");
    due.level = QStringLiteral("N4");
    due.meaning = QStringLiteral("bốn");
    due.memory = MemoryState::fresh(clock.now().addDays(-1));
    ASSERT_TRUE(CoreBridge::vaultUpsert(due));
    clock.advance(std::chrono::hours(24 * 400)); // the new row is due from its insertion on
    run(m.loadDeck());
    ASSERT_EQ(keys(m), QStringList{"vocab:4"});
    EXPECT_EQ(m.dueQueue().cards().first().expression, "四");
    EXPECT_EQ(m.dueQueue().cards().first().glossI18n.value("vi"), "năm");
}

// The vault's count of commits by other connections (SQLite's data_version),
// read through a connection of its own.
qint64 commitsSeenFrom(const QString &vaultFile, sqlite3 *&db)
{
    if (!db &&
        sqlite3_open_v2(vaultFile.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return -1;
    sqlite3_stmt *statement = nullptr;
    qint64 version = -1;
    if (sqlite3_prepare_v2(db, "PRAGMA data_version", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        version = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return version;
}

// A second device learns a card from a pull alone; the next deck load that
// meets it gives the vault's row its texts (never its memory), so the offline
// deck and the weak items show the word, not its id. A load of cards the vault
// already holds writes nothing.
TEST_F(DeckFixture, ACardKnownOnlyFromSyncTakesItsTextsFromTheNextDeckLoad)
{
    AppModel &m = makeModel();
    CardSyncDTO synced;
    synced.itemKey = QStringLiteral("vocab:1");
    synced.stability = 3;
    synced.difficulty = 6;
    synced.fsrsState = 2;
    synced.reps = 5;
    synced.lapses = 2;
    synced.dueDate = clock.now().addDays(-1);
    synced.lastReview = clock.now().addDays(-4);
    synced.updatedAt = clock.now().addDays(-4);
    ASSERT_TRUE(CoreBridge::vaultApply(QStringLiteral("vocab"), QStringLiteral("1"), synced));

    answerContent();
    run(m.loadDeck());
    const auto row = CoreBridge::vaultState(QStringLiteral("vocab"), QStringLiteral("1"));
    ASSERT_TRUE(row && row.value());
    EXPECT_EQ(row.value()->termDisplay, "学校");
    EXPECT_EQ(row.value()->meaningVi, "trường học");
    EXPECT_EQ(row.value()->reps, 5);
    EXPECT_EQ(row.value()->lapses, 2);

    sqlite3 *reader = nullptr;
    const qint64 before = commitsSeenFrom(paths.vaultFile(), reader);
    run(m.loadDeck());
    EXPECT_EQ(commitsSeenFrom(paths.vaultFile(), reader), before)
        << "a deck the vault knows was written again";
    sqlite3_close(reader);

    CannedReply down;
    down.dropConnection = true;
    fake.answer("GET", "/api/v1/vocab/search", down);
    run(m.loadDeck());
    ASSERT_TRUE(m.isOfflineDeck());
    const QList<Card> &offline = m.dueQueue().cards();
    const auto school = std::find_if(offline.cbegin(), offline.cend(), [](const Card &card) {
        return card.itemKey == QLatin1String("vocab:1");
    });
    ASSERT_NE(school, offline.cend());
    EXPECT_EQ(school->expression, "学校");
    const ProgressStats stats = run(m.progressStats(std::nullopt, std::nullopt));
    ASSERT_FALSE(stats.weakItems.isEmpty());
    EXPECT_EQ(stats.weakItems.first().term, "学校");
}

TEST_F(DeckFixture, OnlyTheLatestOfTwoOverlappingLoadsPublishes)
{
    CannedReply held;
    held.body = kVocab;
    held.hold = true;
    fake.answer("GET", "/api/v1/vocab/search", held);
    fake.answerJson("GET", "/api/v1/kanji/search", "[]");
    fake.answerJson("GET", "/api/v1/grammar/search", "[]");
    AppModel &m = makeModel();
    QSignalSpy published(&m, &AppModel::deckChanged);
    auto first = m.loadDeck();
    ASSERT_TRUE(fake.waitForHeld(1));
    auto second = m.loadDeck();
    ASSERT_TRUE(fake.waitForHeld(2));
    fake.releaseNext();
    fake.releaseNext();
    QCoro::waitFor(first);
    QCoro::waitFor(second);
    EXPECT_EQ(published.count(), 1);
}

// What a screen that awaits a load reads of the deck when the load returns.
QCoro::Task<QStringList> deckAfterLoading(AppModel &m)
{
    auto loading = m.loadDeck();
    co_await loading;
    QStringList keys;
    for (const Card &card : m.dueQueue().cards())
        keys.append(card.itemKey);
    co_return keys;
}

struct LevelRace
{
    const char *name;
    CannedReply n4Vocab;  // held until the test releases it
    bool olderEndsFirst;  // the screen's load, started first, ends first
    QStringList seen;     // the deck both awaiting screens read
    bool ofSelectedLevel; // whether that deck is the selected level's
};

// A level chosen in the sidebar starts two loads at once, the screen's and
// the chip's; whichever ends first, both callers read the deck of the level
// selected when the newest load ends: its cards, an empty level's nothing,
// or, when that load found nothing at all, the deck before, known to be of
// another level.
TEST_F(DeckFixture, EveryLoadOfALevelChangeGivesItsCallerTheNewLevelsDeck)
{
    const QByteArray n4Words =
        wireList(std::vector<VocabDTO>{word(41, "机", "bàn"), word(42, "椅子", "ghế")});
    const LevelRace races[] = {
        {"cards, the older load ends first",
         testing::reply(200, n4Words, true),
         true,
         {"vocab:41", "vocab:42"},
         true},
        {"cards, the newer load ends first",
         testing::reply(200, n4Words, true),
         false,
         {"vocab:41", "vocab:42"},
         true},
        {"an empty level", testing::reply(200, "[]", true), true, {}, true},
        {"nothing to be found", testing::reply(500, "{}", true), true, {"vocab:1", "vocab:2"}, false},
    };
    fake.answerJson("GET", "/api/v1/kanji/search", "[]");
    fake.answerJson("GET", "/api/v1/grammar/search", "[]");
    AppModel &m = makeModel();
    for (const LevelRace &race : races) {
        SCOPED_TRACE(race.name);

        fake.answerJson("GET", "/api/v1/vocab/search", kVocab);
        m.selectLevel(QStringLiteral("N5"));
        run(m.loadDeck());
        ASSERT_EQ(keys(m), (QStringList{"vocab:1", "vocab:2"}));
        ASSERT_TRUE(m.deckOfSelectedLevel());

        fake.answerWhere("GET", "/api/v1/vocab/search", QStringLiteral("level"), QStringLiteral("N4"),
                         race.n4Vocab);
        m.selectLevel(QStringLiteral("N4"));
        auto older = deckAfterLoading(m);
        ASSERT_TRUE(fake.waitForHeld(1));
        auto newer = deckAfterLoading(m);
        ASSERT_TRUE(fake.waitForHeld(2));
        if (race.olderEndsFirst) {
            fake.releaseNext();
            settle(100); // the older load ends before the newer one is answered
            EXPECT_FALSE(older.isReady()) << "the older load returned before the newer one ended";
            fake.releaseNext();
        } else {
            fake.releaseLast();
            settle(100);
            fake.releaseNext();
        }
        EXPECT_EQ(QCoro::waitFor(older), race.seen);
        EXPECT_EQ(QCoro::waitFor(newer), race.seen);
        EXPECT_EQ(m.deckOfSelectedLevel(), race.ofSelectedLevel);
    }
}

// A load that fails after its learner signed out leaves the sign-in screen
// alone: no stale error there, no deck.
// An overtaken load waiting for the newest one ends with the model: going
// away, the model resumes nothing into itself, and the newest load's answer,
// come later, touches nothing.
TEST_F(DeckFixture, AnOvertakenLoadWaitingForTheNewestEndsWithTheModel)
{
    fake.answer("GET", "/api/v1/vocab/search", testing::reply(200, kVocab, true));
    fake.answerJson("GET", "/api/v1/kanji/search", "[]");
    fake.answerJson("GET", "/api/v1/grammar/search", "[]");
    AppModel &m = makeModel();
    auto older = m.loadDeck();
    ASSERT_TRUE(fake.waitForHeld(1));
    auto newer = m.loadDeck();
    ASSERT_TRUE(fake.waitForHeld(2));
    fake.releaseNext();
    settle(100);
    ASSERT_FALSE(older.isReady()) << "the older load waits for the newer one";
    model.reset();
    settle(50);
    EXPECT_TRUE(older.isReady()) << "the wait ended with the model";
    fake.releaseNext();
    QCoro::waitFor(newer);
    settle(50);
}

TEST_F(DeckFixture, ALoadThatEndsAfterSignOutShowsNothing)
{
    fake.answer("GET", "/api/v1/vocab/search", testing::reply(404, "{}", true));
    fake.answerJson("GET", "/api/v1/kanji/search", "[]");
    fake.answerJson("GET", "/api/v1/grammar/search", "[]");
    fake.answerJson("POST", "/api/v1/auth/logout", "{}");
    AppModel &m = makeModel(testing::userOf(QStringLiteral("an@x.vn")));
    ASSERT_TRUE(m.isLoggedIn());
    auto loading = m.loadDeck();
    ASSERT_TRUE(fake.waitForHeld(1));
    run(m.logout());
    ASSERT_FALSE(m.isLoggedIn());
    fake.releaseNext();
    QCoro::waitFor(loading);
    settle();
    EXPECT_FALSE(m.authError());
    EXPECT_TRUE(m.dueQueue().cards().isEmpty());
}

TEST_F(DeckFixture, LessonDeckWithExtrasSkipsWhatTheLessonHolds)
{
    using testing::lessonCollocation;
    testing::answerLesson(
        fake, 2,
        {lessonCollocation(1, "食べる", "食べる", 2), lessonCollocation(2, "ご飯", "ご飯を食べる", 2),
         lessonCollocation(3, "朝", "ご飯を食べる", 2), lessonCollocation(4, "水", "水を飲む", 3)});
    AppModel &m = makeModel();
    const QList<Card> deck = run(m.lessonDeck(QStringLiteral("N5"), 2, true));
    QStringList got;
    for (const Card &card : deck)
        got.append(card.itemKey);
    EXPECT_EQ(got, (QStringList{"vocab:11", "collocation:N5:2:ご飯:ご飯を食べる", "pair:N5:2:開く_開ける"}));
    const Card &pairCard = deck.last();
    EXPECT_EQ(pairCard.expression, "開く ↔ 開ける");
    EXPECT_EQ(pairCard.reading, pairCard.expression);
    EXPECT_EQ(pairCard.mnemonic, "Intransitive pairs with が, transitive with を");
    EXPECT_EQ(pairCard.meaning, "Tự/tha: mở ↔ mở ra");

    fake.clear();
    EXPECT_EQ(run(m.lessonDeck(QStringLiteral("N5"), 2, false)).size(), 1);
    EXPECT_EQ(fake.requests().size(), 1); // no extras asked for
    EXPECT_TRUE(run(m.lessonDeck(QStringLiteral("N5"), 99, true)).isEmpty());
}

} // namespace
} // namespace tanviro
