/*
 * Checks the entries built from saved items, then how a SearchIndex holds and finds them. The
 * first test compares single entries field by field from a table of cases. The second indexes two
 * items beside another domain, queries them, and empties the notebook to see that the other
 * domain's entry stays.
 */
#include "platform/desktop/search_index.h"
#include "stores/learner_test_support.h"
#include "stores/saved_items_indexer.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace tanviro;
using namespace tanviro::testing;

namespace {

// Level and date are fixed, since no field of an entry is made from them.
SavedItem item(SavedKind kind, const QString &key, const QString &title, const QString &subtitle,
               const QString &meaning, std::optional<QString> note)
{
    return SavedItem{kind,           key, title, subtitle, meaning, QStringLiteral("N5"), std::move(note),
                     utc(2026, 3, 1)};
}

} // namespace

TEST(SavedItemsIndexer, EntriesFollowTheItems)
{
    struct Case
    {
        const char *name;
        SavedItem item;
        QString id;
        QString description;
        QStringList keywords;
    };
    // Kind titles are expected as the English source texts, which translate returns when no
    // translation is loaded. In the third case the note is present but empty, so it adds nothing;
    // in the last, title and key are the same text, so the keywords hold it twice.
    const Case cases[] = {
        {"reading and meaning, no note",
         item(SavedKind::vocab, "12", "食べる", "たべる", "ăn", std::nullopt),
         "vocab:12",
         "たべる · ăn",
         {"食べる", "12", "たべる", "ăn", "Vocabulary"}},
        {"only a title",
         item(SavedKind::grammar, "g1", "〜ている", "", "", std::nullopt),
         "grammar:g1",
         "",
         {"〜ている", "g1", "Grammar"}},
        {"an empty note counts as none",
         item(SavedKind::vocab, "3", "a", "b", "", QStringLiteral("")),
         "vocab:3",
         "b",
         {"a", "3", "b", "Vocabulary"}},
        {"a kanji twice",
         item(SavedKind::kanji, "食", "食", "ショク", "thực", QStringLiteral("nhớ")),
         "kanji:食",
         "ショク · thực · nhớ",
         {"食", "食", "ショク", "thực", "nhớ", "Kanji"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const SearchIndex::Entry entry = SavedItemsIndexer::entryFor(c.item);
        EXPECT_EQ(entry.uniqueId, c.id);
        EXPECT_EQ(entry.domain, QStringLiteral("com.kestrio.tanviro.saved"));
        EXPECT_EQ(entry.title, c.item.title);
        EXPECT_EQ(entry.description, c.description);
        EXPECT_EQ(entry.keywords, c.keywords);
    }
}

TEST(SavedItemsIndexer, ReindexReplacesTheDomainAndQueriesFindEntries)
{
    SearchIndex index;
    const SearchIndex::Entry other{"o1", "other", "Khác", "", {}};
    index.replaceDomain(QStringLiteral("other"), {other});
    const QList<SavedItem> items{
        item(SavedKind::vocab, "1", "Sách", "しょ", "book", std::nullopt),
        item(SavedKind::kanji, "本", "本", "ホン", "sách vở", QStringLiteral("BOOK"))};
    SavedItemsIndexer::reindexSaved(index, items);
    // The second run must leave two entries, not four.
    SavedItemsIndexer::reindexSaved(index, items);
    ASSERT_EQ(index.entries(SavedItemsIndexer::domainSaved).size(), 2);
    EXPECT_EQ(index.entries(SavedItemsIndexer::domainSaved).at(1).uniqueId, QStringLiteral("kanji:本"));

    // Case-insensitive substrings of title, description and keywords, in index order.
    struct Query
    {
        QString text;
        QStringList ids;
    };
    // "kanji" matches only through the kind's title among the keywords, and "ホ" only through the
    // reading "ホン". "book" also finds the note "BOOK". The empty text finds nothing rather than
    // everything.
    const Query queries[] = {{"book", {"vocab:1", "kanji:本"}},
                             {"SÁCH", {"vocab:1", "kanji:本"}},
                             {"ホ", {"kanji:本"}},
                             {"kanji", {"kanji:本"}},
                             {"khác", {"o1"}},
                             {"", {}}};
    for (const Query &q : queries) {
        SCOPED_TRACE(q.text.toStdString());
        QStringList found;
        for (const auto &entry : index.query(q.text))
            found.append(entry.uniqueId);
        EXPECT_EQ(found, q.ids);
    }

    // An empty notebook empties the domain; other domains stay.
    QSignalSpy changed(&index, &SearchIndex::changed);
    SavedItemsIndexer::reindexSaved(index, {});
    EXPECT_TRUE(index.entries(SavedItemsIndexer::domainSaved).isEmpty());
    EXPECT_EQ(index.domains(), QStringList{"other"});
    // One signal for the whole call: with no items, reindexSaved returns after deleteDomain and
    // does not reach replaceDomain.
    EXPECT_EQ(changed.count(), 1);
    // Clearing a domain that is already empty must leave the other one's entry in place.
    SavedItemsIndexer::clearSaved(index);
    EXPECT_EQ(index.entries(QStringLiteral("other")).size(), 1);
}
