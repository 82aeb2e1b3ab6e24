/*
 * Checks the master list's rules on small decks built in memory: which cards a query and a kind
 * filter keep, in what order a sort lists them, and how kinds are counted. A deck goes through
 * entriesOf to become entries, listedRows picks positions in those entries, and keys turns the
 * positions back into item keys that are compared with the expected list. Typed text passes
 * through searchQuery first, as it does in the list model. The last test covers the names under
 * which filters and sort orders are parsed.
 */
#include "study/master_list_rules.h"

#include "stores/study_test_support.h"
#include "text/search_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tanviro::study {
namespace {

using testing::studyCard;

Card card(const QString &id, CardKind kind, const QString &expression, const QString &reading,
          const QString &meaning, std::optional<QString> hanViet = std::nullopt)
{
    Card c = studyCard(id, meaning);
    // The key is built from the kind and the id, so card("3", CardKind::kanji, ...) becomes
    // "kanji:3", the form the expected lists use.
    c.itemKey = cardKindRawValue(kind) + QLatin1Char(':') + id;
    c.kind = kind;
    c.expression = expression;
    c.reading = reading;
    c.hanViet = std::move(hanViet);
    return c;
}

// Entry i belongs to card i, so the order of the deck given here plays the part of the due order
// in every test.
QList<MasterListEntry> entriesOf(const QList<Card> &cards)
{
    QList<MasterListEntry> entries;
    for (const Card &c : cards)
        entries.append(masterListEntry(c));
    return entries;
}

// Rows are positions in `entries`, so this must be the same list that listedRows was given. The
// row order is kept, which makes each comparison check the order as well as the choice of cards.
QStringList keys(const QList<MasterListEntry> &entries, const QList<qsizetype> &rows)
{
    QStringList out;
    for (qsizetype row : rows)
        out.append(entries.at(row).card.itemKey);
    return out;
}

// Shared by the search, filter and count tests, so a card added or changed here alters the
// expected values of all three. Only card 2 has a Sino-Vietnamese reading, and card 5 has an empty
// reading.
const QList<Card> &searchDeck()
{
    static const QList<Card> deck{
        card("1", CardKind::vocab, "ABC", "えーびーしー", "bảng chữ"),
        card("2", CardKind::vocab, "学生", "がくせい", "học sinh", QStringLiteral("Học Sinh")),
        card("3", CardKind::kanji, "İ", "い", "dotted capital"),
        card("4", CardKind::grammar, "〜ている", "ている", "đang làm"),
        card("5", CardKind::vocab, "ＡＢＣ", "", "fullwidth letters"),
    };
    return deck;
}

// Every case runs with the filter `all` and the fsrs order, so the expected keys stand in deck
// order and only the query decides what is missing.
TEST(MasterListSearch, QueriesKeepTheCardsTheTableSays)
{
    struct Case
    {
        const char *name;
        QString text;
        QStringList expected;
    };
    const QStringList all{"vocab:1", "vocab:2", "kanji:3", "grammar:4", "vocab:5"};
    // The query "i" shows the routes a match can take: vocab:1 matches because ー after び or し
    // reads as another i, vocab:2 through せい, and vocab:5, having no reading, only through the "i"
    // in its meaning "fullwidth letters". The decomposed case types o followed by U+0323, which
    // must compose to the single letter ọ before it can equal the card's text.
    const QList<Case> cases{
        {"empty", "", all},
        {"ideographic spaces and tabs only", QStringLiteral("\u3000 \t\u3000"), all},
        {"spaces around a word are trimmed", QStringLiteral("\u3000abc\t"), {"vocab:1"}},
        {"a leading line break stays and matches nothing", QStringLiteral("\nabc"), {}},
        {"capitals find the same as small letters", "ABC", {"vocab:1"}},
        {"full-width letters are not folded to ASCII", QStringLiteral("ＡＢＣ"), {"vocab:5"}},
        {"full-width query in small letters", QStringLiteral("ａｂｃ"), {"vocab:5"}},
        {"dotted capital I lower-cases without a locale", QStringLiteral("İ"), {"kanji:3"}},
        {"reading", "がくせい", {"vocab:2"}},
        {"accents are not folded", "hoc sinh", {}},
        {"accented meaning", QStringLiteral("học"), {"vocab:2"}},
        {"accented meaning typed decomposed", QString::fromUtf16(u"ho\u0323c"), {"vocab:2"}},
        {"Sino-Vietnamese reading", QStringLiteral("HỌC SINH"), {"vocab:2"}},
        {"meaning", "dotted", {"kanji:3"}},
        {"item keys are not searched", "grammar", {}},
        {"romaji finds the reading", "gakusei", {"vocab:2"}},
        {"romaji in capitals, trimmed", QStringLiteral("\u3000GAKUSEI "), {"vocab:2"}},
        {"romaji inside a reading", "sei", {"vocab:2"}},
        {"romaji of a pattern's reading", "teiru", {"grammar:4"}},
        {"romaji that does not end on a syllable finds no kana", "gakus", {}},
        {"romaji (in a reading, ー as the vowel before it) or text (in a meaning)",
         "i",
         {"vocab:1", "vocab:2", "kanji:3", "grammar:4", "vocab:5"}},
        {"a space makes it no romaji", "gaku sei", {}},
    };
    const auto entries = entriesOf(searchDeck());
    for (const Case &c : cases) {
        // The case name is added to a failure, since all the cases share this one line; EXPECT
        // lets the remaining cases run.
        EXPECT_EQ(keys(entries, listedRows(entries, CardFilter::all, searchQuery(c.text), SortOrder::fsrs)),
                  c.expected)
            << c.name;
    }
}

// One reading has several accepted spellings: コーヒー is found by doubled vowels and by macrons, しんぶん
// with m for ん before b, and がっこう with a doubled k and ō for こう. The kana query こおひい must not find
// コーヒー, because the long mark is expanded for romaji only.
TEST(MasterListSearch, RomajiAsLearnersTypeItFindsReadingsInEitherScript)
{
    const auto entries = entriesOf({card("1", CardKind::vocab, "コーヒー", "コーヒー", "cà phê"),
                                    card("2", CardKind::vocab, "新聞", "しんぶん", "báo"),
                                    card("3", CardKind::vocab, "学校", "がっこう", "trường học")});
    const struct
    {
        QString text;
        QStringList expected;
    } cases[] = {
        {"koohii", {"vocab:1"}},          {QStringLiteral("KŌHĪ"), {"vocab:1"}},
        {"shimbun", {"vocab:2"}},         {QStringLiteral("gakkō"), {"vocab:3"}},
        {QStringLiteral("こおひい"), {}}, // a query in kana is compared as it is
    };
    for (const auto &c : cases) {
        EXPECT_EQ(keys(entries, listedRows(entries, CardFilter::all, searchQuery(c.text), SortOrder::fsrs)),
                  c.expected)
            << c.text.toStdString();
    }
}

TEST(MasterListSearch, ACardWithoutSinoVietnameseIsSearchedInItsOtherTexts)
{
    // The card's hanViet is left as nullopt. "thủy" stands in none of its texts, so it must not
    // match, while the meaning is still searched.
    const auto entries = entriesOf({card("1", CardKind::vocab, "水", "みず", "nước")});
    EXPECT_TRUE(matchesSearch(entries.first(), searchQuery(QStringLiteral("nước")), std::nullopt));
    EXPECT_FALSE(matchesSearch(entries.first(), searchQuery(QStringLiteral("thủy")), std::nullopt));
}

// Both conditions must hold: the vocab filter leaves cards 1, 2 and 5, and "abc" then keeps card
// 1. The null query in the second check narrows nothing, so the kind alone decides.
TEST(MasterListSearch, KindFilterRunsWithTheSearch)
{
    const auto entries = entriesOf(searchDeck());
    EXPECT_EQ(keys(entries, listedRows(entries, CardFilter::vocab, searchQuery("abc"), SortOrder::fsrs)),
              QStringList{"vocab:1"});
    EXPECT_EQ(keys(entries, listedRows(entries, CardFilter::kanji, QString(), SortOrder::fsrs)),
              QStringList{"kanji:3"});
}

TEST(MasterListCounts, CountsFollowTheDeckAndIgnoreTheSearch)
{
    const auto entries = entriesOf(searchDeck());
    // The first number is the whole deck and the others are its kinds, starting with vocab: 5 = 3
    // + 1 + 1. An empty deck still gives four zeros.
    EXPECT_EQ(kindCounts(entries), (std::array<int, 4>{5, 3, 1, 1}));
    EXPECT_EQ(kindCounts({}), (std::array<int, 4>{0, 0, 0, 0}));
}

// Sets the memory values that the sort cases vary; the key comes from studyCard, and the expected
// lists show it as "vocab:" and the id.
Card withMemory(const QString &id, qint64 reps, qint64 lapses, double difficulty)
{
    Card c = studyCard(id);
    c.memory.reps = reps;
    c.memory.lapses = lapses;
    c.memory.difficulty = difficulty;
    return c;
}

// NaN compares false with every number, so a plain "less than" on difficulty would give the sort
// an inconsistent order. The cases also pin down that equal cards keep their deck order.
TEST(MasterListSort, OrdersAreStableAndNeverBreakOnNaN)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char *name;
        SortOrder order;
        QList<Card> deck;
        QStringList expected;
    };
    // New first only asks whether a card is new: a with 3 reps stays ahead of c with 1. In hard
    // first, b leads with 2 lapses although its difficulty is just 1; then c (7) precedes a and d,
    // which tie at 4. In the last case even a difficulty of -1 comes before NaN, so NaN cannot
    // simply be read as 0.
    const QList<Case> cases{
        {"fsrs keeps the due order",
         SortOrder::fsrs,
         {withMemory("a", 3, 0, 5), withMemory("b", 0, 0, 0), withMemory("c", 1, 2, 9)},
         {"vocab:a", "vocab:b", "vocab:c"}},
        {"new first keeps ties in due order",
         SortOrder::newFirst,
         {withMemory("a", 3, 0, 5), withMemory("b", 0, 0, 0), withMemory("c", 1, 0, 5),
          withMemory("d", 0, 0, 0)},
         {"vocab:b", "vocab:d", "vocab:a", "vocab:c"}},
        {"hard first: lapses, then difficulty, ties stable",
         SortOrder::hardFirst,
         {withMemory("a", 5, 1, 4), withMemory("b", 5, 2, 1), withMemory("c", 5, 1, 7),
          withMemory("d", 5, 1, 4)},
         {"vocab:b", "vocab:c", "vocab:a", "vocab:d"}},
        {"hard first: a NaN difficulty never goes first",
         SortOrder::hardFirst,
         {withMemory("n1", 5, 1, nan), withMemory("a", 5, 1, 2), withMemory("n2", 5, 1, nan),
          withMemory("b", 5, 1, 0), withMemory("c", 5, 1, -1)},
         {"vocab:a", "vocab:b", "vocab:c", "vocab:n1", "vocab:n2"}},
    };
    for (const Case &c : cases) {
        const auto entries = entriesOf(c.deck);
        EXPECT_EQ(keys(entries, listedRows(entries, CardFilter::all, QString(), c.order)), c.expected)
            << c.name;
    }
}

// The expressions are sorted, not the ids. The expected order follows U+0042, U+0061, U+0066,
// U+00E9, U+FF21, U+20BB7. Left decomposed, the accented letter would start with plain "e" and
// land before "f".
TEST(MasterListSort, AlphabeticalComparesCodePointsOfComposedForms)
{
    // U+20BB7 is a surrogate pair in UTF-16 and so sorts below U+FF21 there;
    // by code point it comes after. "B" comes before "a"; the decomposed
    // "e" + U+0301 sorts as the composed U+00E9.
    QList<Card> deck{card("yoshi", CardKind::vocab, QStringLiteral("\U00020BB7"), "", ""),
                     card("fullA", CardKind::vocab, QStringLiteral("Ａ"), "", ""),
                     card("a", CardKind::vocab, "a", "", ""),
                     card("B", CardKind::vocab, "B", "", ""),
                     card("e2", CardKind::vocab, QStringLiteral("e\u0301"), "", ""),
                     card("f", CardKind::vocab, "f", "", "")};
    const auto entries = entriesOf(deck);
    EXPECT_EQ(keys(entries, listedRows(entries, CardFilter::all, QString(), SortOrder::alphabetical)),
              (QStringList{"vocab:B", "vocab:a", "vocab:f", "vocab:e2", "vocab:fullA", "vocab:yoshi"}));
}

// Walking the lists of all values means a filter or order added there is checked too. The
// enumerator's own name "all" is not a raw value, and a sort label that differs only in its arrow
// is refused, so callers must pass the exact string.
TEST(MasterListEnums, RawValuesRoundTripAndNothingElseParses)
{
    for (CardFilter filter : allCardFilters)
        EXPECT_EQ(cardFilterFromRawValue(cardFilterRawValue(filter)), filter);
    for (SortOrder order : allSortOrders)
        EXPECT_EQ(sortOrderFromRawValue(sortOrderRawValue(order)), order);
    EXPECT_EQ(cardFilterFromRawValue("all"), std::nullopt);
    EXPECT_EQ(sortOrderFromRawValue("Alphabetical (A->Z)"), std::nullopt);
}

} // namespace
} // namespace tanviro::study
