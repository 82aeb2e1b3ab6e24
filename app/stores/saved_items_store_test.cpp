/*
 * Drives the notebook store through its public calls with a clock the test moves by hand, then
 * checks the list, the search index and the exact bytes left in a temporary directory. Most tests
 * make a store on that directory, change it with toggle, setNote or remove, and often open a
 * second store there to see what a restart would read. Others write damaged files first, since the
 * constructor reads them. The last test needs no store: it turns single items into study cards.
 */
#include "platform/desktop/search_index.h"
#include "platform/time/clock.h"
#include "stores/learner_test_support.h"
#include "stores/saved_items_store.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace tanviro;
using namespace tanviro::testing;
using Kind = SavedItemsStore::Kind;

namespace {

struct SavedItemsStoreTest : ::testing::Test
{
    // Each test gets its own fixture and so an empty directory. Stores are made inside the test
    // bodies, so they are gone before the clock, index and directory they work with.
    QTemporaryDir dir;
    // The 250 ms are there to be cut: saved dates are expected in whole seconds.
    ManualClock clock{utc(2026, 3, 1, 8, 15, 30, 250)};
    SearchIndex index;

    QString file(const char *name) const { return dir.filePath(QLatin1String(name)); }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }
};

} // namespace

TEST_F(SavedItemsStoreTest, TogglingSavesRemovesAndSavesAgain)
{
    SavedItemsStore store(clock, dir.path(), &index);
    EXPECT_TRUE(store.items().isEmpty());
    EXPECT_TRUE(files().isEmpty());

    EXPECT_TRUE(store.toggle(Kind::vocab, "12", "食べる", "たべる", "ăn", "N5"));
    clock.advance(std::chrono::seconds(5));
    EXPECT_TRUE(store.toggle(Kind::kanji, "食", "食", "ショク", "thực", "N4"));
    ASSERT_EQ(store.items().size(), 2);
    // Newest first: the kanji was saved five seconds after the word, so it takes place 0.
    EXPECT_EQ(store.items().at(0).id(), QStringLiteral("kanji:食"));
    EXPECT_TRUE(store.isSaved(Kind::vocab, "12"));
    EXPECT_FALSE(store.isSaved(Kind::grammar, "12"));
    EXPECT_EQ(store.items(Kind::vocab).size(), 1);
    // Each toggle also brings the search index up to date, so no separate reindexing call is
    // needed.
    EXPECT_EQ(index.entries(QStringLiteral("com.kestrio.tanviro.saved")).size(), 2);

    // The kind and key decide, whatever the other texts say.
    EXPECT_FALSE(store.toggle(Kind::vocab, "12", "other", "", "", ""));
    // Removing leaves a tombstone. Without it the next merge would take the item back from the
    // service's list.
    EXPECT_EQ(store.deletedIds(), QSet<QString>{QStringLiteral("vocab:12")});
    EXPECT_EQ(readAll(file("saved-tombstones.json")), QByteArray(R"(["vocab:12"])"));

    clock.advance(std::chrono::seconds(5));
    EXPECT_TRUE(store.toggle(Kind::vocab, "12", "食べる", "たべる", "ăn", "N5"));
    // Saving again must lift the tombstone, or merge would go on skipping this id in what it
    // pulls.
    EXPECT_TRUE(store.deletedIds().isEmpty());
    // 08:15:30.250 plus twice five seconds is 08:15:40.250, kept as 08:15:40. The item gets a new
    // date, not the one from its first save, and so leads the list again.
    EXPECT_EQ(store.items().at(0).addedAt, utc(2026, 3, 1, 8, 15, 40));
    EXPECT_EQ(store.items().at(0).note, std::nullopt);
}

TEST_F(SavedItemsStoreTest, WritesTheItemsFileExactly)
{
    SavedItemsStore store(clock, dir.path(), &index);
    store.toggle(Kind::vocab, "12", "食べる", "たべる", "ăn", "N5");
    store.toggle(Kind::grammar, "g7", "〜ている", "", "đang", "");
    store.setNote(QStringLiteral("grammar:g7"), QStringLiteral("  tiếp diễn\n"));
    // Both items carry the same second, and the one saved last still stands first. An empty level
    // or subtitle is written as "", while a missing note leaves its key out altogether, as in the
    // second record.
    EXPECT_EQ(
        QString::fromUtf8(readAll(file("saved-items.json"))),
        QStringLiteral(R"([{"kind":"grammar","key":"g7","title":"〜ている","subtitle":"","meaning":"đang",)"
                       R"("level":"","note":"tiếp diễn","addedAt":"2026-03-01T08:15:30Z"},)"
                       R"({"kind":"vocab","key":"12","title":"食べる","subtitle":"たべる","meaning":"ăn",)"
                       R"("level":"N5","addedAt":"2026-03-01T08:15:30Z"}])"));
    // The two id lists are written even when empty, as an empty array.
    EXPECT_EQ(readAll(file("saved-tombstones.json")), QByteArray("[]"));
    EXPECT_EQ(readAll(file("saved-note-edits.json")), QByteArray("[]"));

    // What was written reads back equal.
    SavedItemsStore again(clock, dir.path());
    EXPECT_EQ(again.items(), store.items());
}

TEST_F(SavedItemsStoreTest, NotesAreTrimmedAndBlankNotesClear)
{
    SavedItemsStore store(clock, dir.path(), &index);
    store.toggle(Kind::vocab, "1", "a", "b", "c", "N5");
    const QString id = QStringLiteral("vocab:1");
    struct Case
    {
        std::optional<QString> given;
        std::optional<QString> kept;
        // Whether the id is expected among the note edits, which tell merge that a note was
        // cleared here.
        bool clearedHere;
    };
    const Case cases[] = {
        {QStringLiteral("  nhớ \n"), QStringLiteral("nhớ"), false},
        {QStringLiteral(" \n\t "), std::nullopt, true},
        {QStringLiteral("x"), QStringLiteral("x"), false},
        {std::nullopt, std::nullopt, true},
    };
    // The cases share one item and build on each other: "x" comes after a clear, so it also shows
    // that a new note takes the id out of the note edits again.
    for (const Case &c : cases) {
        store.setNote(id, c.given);
        EXPECT_EQ(store.items().at(0).note, c.kept);
        EXPECT_EQ(store.noteEdits().contains(id), c.clearedHere);
    }
    // The same note again still writes.
    QFile::remove(file("saved-items.json"));
    // The note is already empty here, so only an unconditional write can bring the removed file
    // back.
    store.setNote(id, std::nullopt);
    EXPECT_TRUE(QFile::exists(file("saved-items.json")));
}

TEST_F(SavedItemsStoreTest, UnknownIdsChangeAndWriteNothing)
{
    SavedItemsStore store(clock, dir.path(), &index);
    QSignalSpy changes(&store, &SavedItemsStore::itemsChanged);
    store.remove(QStringLiteral("vocab:404"));
    store.setNote(QStringLiteral("vocab:404"), QStringLiteral("note"));
    EXPECT_EQ(changes.count(), 0);
    // Neither opening a store on an empty directory nor a call with an unknown id creates a file.
    EXPECT_TRUE(files().isEmpty());
    // Removing an id that isn't held must not leave a tombstone, which would later block a record
    // of that id from the service.
    EXPECT_TRUE(store.deletedIds().isEmpty());
}

TEST_F(SavedItemsStoreTest, BadRecordsCostOnlyThemselves)
{
    // Three of the four records are unusable: an unknown kind, a date with a fraction of a second,
    // and no date at all. Only key 4 is left.
    const QByteArray mixed =
        R"([{"kind":"phrase","key":"1","title":"a","subtitle":"","meaning":"","level":"","addedAt":"2026-03-01T08:00:00Z"},)"
        R"({"kind":"vocab","key":"2","title":"b","subtitle":"","meaning":"","level":"","addedAt":"2026-03-01T08:00:00.5Z"},)"
        R"({"kind":"vocab","key":"3","title":"c","subtitle":"","meaning":"","level":""},)"
        R"({"kind":"vocab","key":"4","title":"d","subtitle":"","meaning":"","level":"","addedAt":"2026-03-01T08:00:00Z"}])";
    writeAll(file("saved-items.json"), mixed);
    // The number 7 is no id and is dropped, while the text beside it still counts.
    writeAll(file("saved-tombstones.json"), R"(["vocab:9", 7])");
    SavedItemsStore store(clock, dir.path(), &index);
    ASSERT_EQ(store.items().size(), 1);
    EXPECT_EQ(store.items().at(0).key, QStringLiteral("4"));
    EXPECT_EQ(store.deletedIds(), QSet<QString>{QStringLiteral("vocab:9")});

    // This change rewrites the files from what was understood, which would lose the dropped
    // records for good. The original bytes must therefore survive in a copy beside them.
    store.toggle(Kind::kanji, "k", "k", "", "", "");
    const QStringList copies = filesStartingWith(dir.path(), QStringLiteral("saved-items.json.unreadable-"));
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(readAll(dir.filePath(copies.at(0))), mixed);
    EXPECT_EQ(filesStartingWith(dir.path(), QStringLiteral("saved-tombstones.json.unreadable-")).size(), 1);
    // Key 4 from the damaged file and the new kanji are both read back.
    EXPECT_EQ(SavedItemsStore(clock, dir.path()).items().size(), 2);
}

TEST_F(SavedItemsStoreTest, AFileThatIsNoArrayIsSetAside)
{
    writeAll(file("saved-items.json"), "{\"items\": [");
    SavedItemsStore store(clock, dir.path(), &index);
    EXPECT_TRUE(store.items().isEmpty());
    const QStringList aside = filesStartingWith(dir.path(), QStringLiteral("saved-items.json.unreadable-"));
    // Already set aside by reading alone, before any change is made.
    ASSERT_EQ(aside.size(), 1);
    store.toggle(Kind::vocab, "1", "a", "", "", "");
    // The later write goes to a new items file and leaves the one set aside as it was.
    EXPECT_EQ(readAll(dir.filePath(aside.at(0))), QByteArray("{\"items\": ["));
}

TEST(SavedItemCard, AnItemBecomesAFreshCardOfItsKindDueNow)
{
    const QDateTime now = utc(2026, 3, 1, 9, 30);
    struct Case
    {
        SavedKind kind;
        QString level;
        CardKind cardKind;
        QString itemKey;
        // An item without a level gives an N5 card; a level it does have is carried over.
        QString cardLevel;
    };
    const Case cases[] = {
        {SavedKind::vocab, QStringLiteral("N3"), CardKind::vocab, QStringLiteral("vocab:日"),
         QStringLiteral("N3")},
        {SavedKind::kanji, QString(), CardKind::kanji, QStringLiteral("kanji:日"), QStringLiteral("N5")},
        {SavedKind::grammar, QString(), CardKind::grammar, QStringLiteral("grammar:日"),
         QStringLiteral("N5")},
    };
    for (const Case &c : cases) {
        // Key and title are the same text here, so the card's item key differs between the cases
        // by its kind prefix alone.
        SavedItem item{c.kind,
                       QStringLiteral("日"),
                       QStringLiteral("日"),
                       QStringLiteral("にち"),
                       QStringLiteral("ngày"),
                       c.level,
                       QStringLiteral("note"),
                       utc(2026, 1, 1)};
        const Card card = item.card(now);
        SCOPED_TRACE(c.itemKey.toStdString());
        EXPECT_EQ(card.itemKey, c.itemKey);
        EXPECT_EQ(card.kind, c.cardKind);
        EXPECT_EQ(card.expression, QStringLiteral("日"));
        EXPECT_EQ(card.reading, QStringLiteral("にち"));
        EXPECT_EQ(card.meaning, QStringLiteral("ngày"));
        EXPECT_EQ(card.level, c.cardLevel);
        // The item's own note is not carried over either: the mnemonic stays empty although the
        // item has a note.
        EXPECT_FALSE(card.hanViet || card.exampleJa || card.exampleVi || card.imagePath || card.mnemonic ||
                     card.pos);
        EXPECT_TRUE(card.glossI18n.isEmpty());
        EXPECT_EQ(card.memory, MemoryState::fresh(now));
        // The card is due at the moment passed in, not at the item's addedAt two months earlier.
        EXPECT_EQ(card.memory.due, now);
        EXPECT_FALSE(card.memory.isReviewed());
    }
}
