/*
 * Checks the review cache against real files in a temporary folder, waiting for its coroutines
 * with QCoro::waitFor. Many tests write through one cache and then open a second one on the same
 * path, so that the result is judged by the file and not by what the first still holds in memory.
 * Others delete or damage the file between steps to show whether an operation wrote, or whether
 * old bytes were kept. cacheCard() and CacheFixture supply the cards and the path.
 */
#include "stores/learner_test_support.h"
#include "stores/review_cache.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tanviro;

namespace {

// A time 123 ms past the full second, so a round trip that cut dates to whole seconds would give
// back a different time.
const QDateTime kCacheNow = QDateTime::fromMSecsSinceEpoch(1'700'000'000'123, Qt::UTC);

// Equal arguments give equal cards, so a test can build its expected card by calling this again
// instead of keeping the one it saved.
Card cacheCard(const QString &key, const QString &meaning = QStringLiteral("nghĩa"))
{
    Card c;
    c.itemKey = key;
    c.kind = CardKind::vocab;
    c.expression = QStringLiteral("言葉");
    c.reading = QStringLiteral("ことば");
    c.meaning = meaning;
    c.glossI18n = {{QStringLiteral("en"), QStringLiteral("word")}};
    c.level = QStringLiteral("N4");
    c.memory = MemoryState{2.5, 4.75, 2, 0, 1, kCacheNow.addDays(3), kCacheNow};
    return c;
}

// Gives each test its own folder, deleted when the fixture goes. dir must stay declared before
// path, whose initialiser uses it. The folders support/tanviro do not exist at first, so a first
// save also shows that they get created.
struct CacheFixture
{
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("support/tanviro/review_cache.json"));
};

} // namespace

TEST(ReviewCache, DefaultLocationIsTheSupportFolderAndCreationTouchesNothing)
{
    // This cache points at the real default location, so the test asks for its path and runs no
    // operation on it.
    ReviewCache cache;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    EXPECT_EQ(cache.filePath(), data + QStringLiteral("/tanviro/review_cache.json"));

    CacheFixture f;
    ReviewCache elsewhere(f.path);
    // The parent folder is checked rather than the file, as creating even an empty folder would
    // count as touching the disk.
    EXPECT_FALSE(QDir(QFileInfo(f.path).absolutePath()).exists());
}

TEST(ReviewCache, SavedCardsRoundTripThroughTheFileIncludingDates)
{
    CacheFixture f;
    Card never = cacheCard(QStringLiteral("kanji:日"));
    never.memory = MemoryState::fresh(kCacheNow);
    {
        ReviewCache cache(f.path);
        QCoro::waitFor(cache.save(cacheCard(QStringLiteral("vocab:1"))));
        QCoro::waitFor(cache.save(never));
        // The same key as the first save, with another meaning: three saves must leave two cards,
        // and the later one must win.
        QCoro::waitFor(cache.save(cacheCard(QStringLiteral("vocab:1"), QStringLiteral("second"))));
        EXPECT_EQ(QCoro::waitFor(cache.count()), 2);
    }
    const auto array = nlohmann::json::parse(tanviro::testing::readAll(f.path).toStdString());
    ASSERT_TRUE(array.is_array());
    EXPECT_EQ(array.size(), 2u);

    ReviewCache reopened(f.path);
    QCoro::waitFor(reopened.load());
    QList<Card> cards = QCoro::waitFor(reopened.allCards());
    // allCards() returns the cards in hash order, which is not fixed. Sorted by key, "kanji:"
    // comes before "vocab:", so index 0 is the fresh card and index 1 the card saved twice.
    std::sort(cards.begin(), cards.end(), [](const Card &a, const Card &b) { return a.itemKey < b.itemKey; });
    ASSERT_EQ(cards.size(), 2);
    EXPECT_EQ(cards[0], never);
    EXPECT_EQ(cards[1], cacheCard(QStringLiteral("vocab:1"), QStringLiteral("second")));
}

TEST(ReviewCache, SaveBeforeTheFirstLoadKeepsTheCardsAlreadyStored)
{
    CacheFixture f;
    {
        ReviewCache earlier(f.path);
        QCoro::waitFor(earlier.save(cacheCard(QStringLiteral("vocab:old1"))));
        QCoro::waitFor(earlier.save(cacheCard(QStringLiteral("vocab:old2"))));
    }
    ReviewCache cache(f.path);
    // The first operation on this cache is a save. If it did not read the file beforehand, the
    // write would leave one card instead of 2 + 1 = 3.
    QCoro::waitFor(cache.save(cacheCard(QStringLiteral("vocab:new"))));
    // Loading again replaces the cards in memory with those of the file, so the count that follows
    // also speaks for what was written.
    QCoro::waitFor(cache.load());
    EXPECT_EQ(QCoro::waitFor(cache.count()), 3);

    ReviewCache reopened(f.path);
    QCoro::waitFor(reopened.load());
    const auto memories = QCoro::waitFor(reopened.snapshot());
    EXPECT_TRUE(memories.contains(QStringLiteral("vocab:old1")));
    EXPECT_TRUE(memories.contains(QStringLiteral("vocab:old2")));
    EXPECT_TRUE(memories.contains(QStringLiteral("vocab:new")));
}

TEST(ReviewCache, LoadOfMissingFileLeavesTheCacheEmpty)
{
    CacheFixture f;
    ReviewCache missing(f.path);
    QCoro::waitFor(missing.load());
    EXPECT_EQ(QCoro::waitFor(missing.count()), 0);
}

// An empty file is what a write cut short leaves: damaged, not "no cards".
TEST(ReviewCache, UndecodableOrEmptyFileIsSetAsideNotOverwritten)
{
    const QByteArray objectNotArray = R"({"vocab:1":{}})";
    nlohmann::json badCard = nlohmann::json::array({cacheCard(QStringLiteral("vocab:1")).toJson()});
    // The rest of the card stays intact. One card that does not decode is enough to have the whole
    // file set aside, unlike in RecordFile, which skips single records.
    badCard[0].erase("glossI18n");
    const QByteArray oneBadCard = QByteArray::fromStdString(badCard.dump());
    for (const QByteArray &bytes : {objectNotArray, oneBadCard, QByteArray()}) {
        CacheFixture f;
        tanviro::testing::writeAll(f.path, bytes);
        ReviewCache cache(f.path);
        QCoro::waitFor(cache.load());
        EXPECT_EQ(QCoro::waitFor(cache.count()), 0);
        // The save is the dangerous step: it writes to the same path, and would destroy the
        // damaged bytes had the load not moved them away.
        QCoro::waitFor(cache.save(cacheCard(QStringLiteral("vocab:2"))));

        const QFileInfo info(f.path);
        const QStringList aside =
            info.dir().entryList({info.fileName() + QStringLiteral(".unreadable-*")}, QDir::Files);
        ASSERT_EQ(aside.size(), 1);
        // The file set aside must match byte for byte, also in the last round, where it is empty.
        EXPECT_EQ(tanviro::testing::readAll(info.dir().filePath(aside.first())), bytes);
    }
}

TEST(ReviewCache, UpdateMemoryTouchesOnlyKnownKeys)
{
    CacheFixture f;
    ReviewCache cache(f.path);
    QCoro::waitFor(cache.save(cacheCard(QStringLiteral("vocab:1"))));
    const QByteArray before = tanviro::testing::readAll(f.path);
    // With the file gone, any write shows, because it brings the file back. Both updates below are
    // judged that way.
    QFile::remove(f.path);

    MemoryState next = cacheCard(QStringLiteral("vocab:1")).memory;
    // Differs from the value cacheCard() gives, so the update is a real change and the new file
    // cannot equal the earlier bytes.
    next.reps = 9;
    QCoro::waitFor(cache.updateMemory(QStringLiteral("vocab:missing"), next));
    EXPECT_FALSE(QFile::exists(f.path)) << "an unknown key writes nothing";

    QCoro::waitFor(cache.updateMemory(QStringLiteral("vocab:1"), next));
    EXPECT_EQ(QCoro::waitFor(cache.memory(QStringLiteral("vocab:1"))), next);
    EXPECT_FALSE(QCoro::waitFor(cache.memory(QStringLiteral("vocab:missing"))).has_value());
    Card expected = cacheCard(QStringLiteral("vocab:1"));
    expected.memory = next;
    EXPECT_EQ(QCoro::waitFor(cache.allCards()), QList<Card>{expected});
    EXPECT_NE(tanviro::testing::readAll(f.path), before);
}

TEST(ReviewCache, RemoveRewritesEvenForAnUnknownKeyAndClearDeletesTheFile)
{
    CacheFixture f;
    ReviewCache cache(f.path);
    QCoro::waitFor(cache.save(cacheCard(QStringLiteral("vocab:1"))));
    // Deleted so that its return proves the write: removing a key that was never cached must still
    // create the file again.
    QFile::remove(f.path);
    QCoro::waitFor(cache.remove(QStringLiteral("vocab:missing")));
    EXPECT_TRUE(QFile::exists(f.path));

    QCoro::waitFor(cache.clear());
    EXPECT_FALSE(QFile::exists(f.path));
    EXPECT_EQ(QCoro::waitFor(cache.count()), 0);
    // After clear() there is no file to read, so an explicit load must not bring the card back.
    QCoro::waitFor(cache.load());
    EXPECT_EQ(QCoro::waitFor(cache.count()), 0);
}

TEST(ReviewCache, OperationsFromManyCallersRunOneAtATimeInOrder)
{
    CacheFixture f;
    ReviewCache cache(f.path);
    std::vector<QCoro::Task<void>> pending;
    // QCoro tasks start running when called, so all fifty saves are queued before the first wait.
    // They share ten keys: vocab:3 is saved with the meanings 3, 13, 23, 33 and 43, in that order.
    for (int i = 0; i < 50; ++i)
        pending.push_back(cache.save(cacheCard(QStringLiteral("vocab:%1").arg(i % 10), QString::number(i))));
    for (auto &task : pending)
        QCoro::waitFor(task);
    const QList<Card> cards = QCoro::waitFor(cache.allCards());
    EXPECT_EQ(cards.size(), 10);
    // The last save of each key comes from the final ten rounds, 40 to 49. A lower number would
    // mean that an earlier save had overtaken a later one.
    for (const Card &c : cards)
        EXPECT_GE(c.meaning.toInt(), 40) << "the last save of each key wins";

    // There is no load() here on purpose: count() has to read the file by itself.
    ReviewCache reopened(f.path);
    EXPECT_EQ(QCoro::waitFor(reopened.count()), 10);
}

TEST(ReviewCache, ChangesQueuedJustBeforeTheCacheGoesAwayAreStillWritten)
{
    CacheFixture f;
    // Declared outside the inner block so that the tasks outlive the cache. Its destructor runs
    // while they may still be queued and must finish them; the waits after the block then only
    // collect the results.
    std::vector<QCoro::Task<void>> pending;
    {
        ReviewCache cache(f.path);
        for (int i = 0; i < 20; ++i)
            pending.push_back(cache.save(cacheCard(QStringLiteral("vocab:%1").arg(i))));
    }
    for (auto &task : pending)
        QCoro::waitFor(task);
    ReviewCache reopened(f.path);
    EXPECT_EQ(QCoro::waitFor(reopened.count()), 20);
}

TEST(ReviewCache, FileThatCannotBeReadIsSetAsideNotOverwritten)
{
    CacheFixture f;
    {
        ReviewCache earlier(f.path);
        QCoro::waitFor(earlier.save(cacheCard(QStringLiteral("vocab:old"))));
    }
    const QByteArray stored = tanviro::testing::readAll(f.path);
    // Leaves the owner the right to write but not to read, so the file exists and yet cannot be
    // opened for reading.
    ASSERT_TRUE(QFile::setPermissions(f.path, QFileDevice::WriteOwner));
    // A user such as root can read the file whatever its permissions say. The case cannot be set
    // up then, so the test is skipped rather than failed.
    if (QFile file(f.path); file.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "file permissions do not apply to this user";

    ReviewCache cache(f.path);
    QCoro::waitFor(cache.save(cacheCard(QStringLiteral("vocab:new"))));
    const QFileInfo info(f.path);
    const QStringList aside =
        info.dir().entryList({info.fileName() + QStringLiteral(".unreadable-*")}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    const QString asidePath = info.dir().filePath(aside.first());
    // Permissions go along with a renamed file, so reading must be allowed again before the
    // contents can be compared.
    QFile::setPermissions(asidePath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(tanviro::testing::readAll(asidePath), stored);
}

// A batch of synced memories is judged card by card by the two last reviews
// (a reset by the cached review against the reset's time), and written once;
// unknown keys change nothing.
TEST(ReviewCache, SyncedMemoriesFollowTheirRuleByLastReview)
{
    using Freshness = ReviewCache::Freshness;
    // An empty optional stands for a card without any review, in both the cached and the incoming
    // column.
    const std::optional<QDateTime> never;
    const struct
    {
        const char *name;
        std::optional<QDateTime> cached;
        std::optional<QDateTime> incoming;
        Freshness rule;
        bool replaced;
        // Used by the reset rule alone, so the other rows leave it out and get an invalid date.
        QDateTime resetAt = {};
    } cases[] = {
        {"the vault's state of the same review", kCacheNow, kCacheNow, Freshness::notOlder, true},
        {"the vault's state, a later review", kCacheNow, kCacheNow.addDays(1), Freshness::notOlder, true},
        {"a grade given meanwhile is newer than the vault's", kCacheNow, kCacheNow.addSecs(-60),
         Freshness::notOlder, false},
        {"the vault's never-reviewed state over a graded card", kCacheNow, never, Freshness::notOlder, false},
        {"the vault's state over a card never graded here", never, never, Freshness::notOlder, true},
        {"the service's alone, a later review", kCacheNow, kCacheNow.addDays(1), Freshness::newer, true},
        {"the service's alone, the same review", kCacheNow, kCacheNow, Freshness::newer, false},
        {"the service's alone, never reviewed", never, never, Freshness::newer, false},
        {"a reset after the cached grade", kCacheNow, never, Freshness::reset, true, kCacheNow.addSecs(60)},
        {"a grade given after the reset", kCacheNow, never, Freshness::reset, false, kCacheNow.addSecs(-60)},
    };
    CacheFixture f;
    ReviewCache cache(f.path);
    QList<ReviewCache::MemoryUpdate> updates;
    for (int i = 0; i < int(std::size(cases)); ++i) {
        // Each row gets its own key, numbered by its index, so all ten can go into one batch and
        // still be told apart afterwards.
        Card cached = cacheCard(QStringLiteral("vocab:%1").arg(i));
        cached.memory.lastReview = cases[i].cached;
        QCoro::waitFor(cache.save(cached));
        MemoryState incoming = cached.memory;
        // Marks the incoming memory: 99 appears nowhere in cacheCard(), so finding it later proves
        // a replacement. It also makes the two memories differ where the review times are equal,
        // which would otherwise count as no change.
        incoming.reps = 99;
        incoming.lastReview = cases[i].incoming;
        updates.append({cached.itemKey, incoming, cases[i].rule, cases[i].resetAt});
    }
    updates.append({QStringLiteral("vocab:unknown"), MemoryState::fresh(kCacheNow), Freshness::notOlder, {}});
    const QSet<QString> changed = QCoro::waitFor(cache.updateMemories(updates));
    // The same memories again change nothing: each cached one is equal or kept.
    EXPECT_TRUE(QCoro::waitFor(cache.updateMemories(updates)).isEmpty());

    // A fresh cache on the same path, so the checks below see what the batch wrote to the file.
    ReviewCache reread(f.path);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const QString key = QStringLiteral("vocab:%1").arg(i);
        const auto memory = QCoro::waitFor(reread.memory(key));
        ASSERT_TRUE(memory);
        EXPECT_EQ(memory->reps == 99, cases[i].replaced) << cases[i].name;
        EXPECT_EQ(changed.contains(key), cases[i].replaced) << cases[i].name;
    }
    EXPECT_FALSE(QCoro::waitFor(reread.memory(QStringLiteral("vocab:unknown"))));

    // Two of the keys exist and "x" does not, so 10 - 2 = 8 cards must remain. They are counted
    // through yet another cache, which reads the file anew.
    QCoro::waitFor(
        reread.removeAll({QStringLiteral("vocab:0"), QStringLiteral("vocab:1"), QStringLiteral("x")}));
    EXPECT_EQ(QCoro::waitFor(ReviewCache(f.path).count()), qsizetype(std::size(cases)) - 2);
}
