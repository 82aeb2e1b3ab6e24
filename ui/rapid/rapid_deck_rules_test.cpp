/*
 * Checks the deck card rules on small hand-made decks, then the card list model that searches and
 * highlights the run's cards. deckCardOf() builds the cards, and tables pair each input with its
 * expected text or positions. The model tests use signal spies to tell a row update from a full
 * reset. The expected texts are the English source strings, so they hold while no translation is
 * installed.
 */
#include "rapid/rapid_card_list.h"
#include "rapid/rapid_deck_rules.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tanviro::rapid {
namespace {

// The expression is part of the key, the reading and the default meaning, so searching for it can
// hit any of the three. Pass a meaning to break that link.
Card deckCardOf(CardKind kind, const QString &expression, int reps = 0, const QString &meaning = QString())
{
    Card card;
    card.itemKey = cardKindRawValue(kind) + QLatin1Char(':') + expression;
    card.kind = kind;
    card.expression = expression;
    card.reading = expression + QStringLiteral("よみ");
    card.meaning = meaning.isEmpty() ? QStringLiteral("nghĩa ") + expression : meaning;
    card.memory.reps = reps;
    return card;
}

TEST(RapidDeckRules, PaceChipTexts)
{
    // 0.5 and 12.5 are not among the offered speeds; they check that the label also works for a
    // pace from elsewhere.
    const std::pair<double, const char *> cases[] = {
        {1, "1s"},   {2, "2s"},   {3.5, "3.5s"}, {5, "5s"},     {8, "8s"},       {10, "10s"},
        {15, "15s"}, {20, "20s"}, {30, "30s"},   {0.5, "0.5s"}, {12.5, "12.5s"},
    };
    for (const auto &[pace, text] : cases)
        EXPECT_EQ(speedLabel(pace), QString::fromLatin1(text)) << pace;
    EXPECT_EQ(speeds.size(), 9u);
}

TEST(RapidDeckRules, TheDeckCardsOfALevelDeck)
{
    struct Case
    {
        const char *name;
        QList<Card> deck;
        Deck card;
        const char *progressText;
        const char *percentText;
        double progress;
    };
    // Three words, two of them reviewed, plus two grammar cards, one reviewed. If grammar were
    // counted, the word card would read 3 of 5 rather than 2 of 3.
    const QList<Card> threeWords{deckCardOf(CardKind::vocab, QStringLiteral("a"), 1),
                                 deckCardOf(CardKind::vocab, QStringLiteral("b"), 3),
                                 deckCardOf(CardKind::vocab, QStringLiteral("c")),
                                 deckCardOf(CardKind::grammar, QStringLiteral("g"), 2),
                                 deckCardOf(CardKind::grammar, QStringLiteral("h"))};
    const Case cases[] = {
        {"empty words", {}, Deck::coreVocabulary, "0 / 1 word", "0% complete", 0},
        {"empty kanji", {}, Deck::kanji, "0 / 1 character", "0% complete", 0},
        {"empty saved", {}, Deck::saved, "0 saved cards", "0% complete", 0},
        {"no lesson", {}, Deck::courseLesson, "Choose lesson…", "0% complete", 0},
        {"two of three words, grammar aside", threeWords, Deck::coreVocabulary, "2 / 3 words", "67% complete",
         2.0 / 3},
        {"no kanji among them", threeWords, Deck::kanji, "0 / 1 character", "0% complete", 0},
    };
    // No lesson is picked and no saved deck is used, which is why the lesson row expects "Choose
    // lesson…".
    DeckChoice choice;
    choice.level = QStringLiteral("N5");
    for (const Case &c : cases) {
        const DeckCard card = deckCard(c.card, deckProgress(c.deck, 0), choice);
        EXPECT_EQ(card.progressText, QString::fromUtf8(c.progressText)) << c.name;
        EXPECT_EQ(card.percentText, QString::fromUtf8(c.percentText)) << c.name;
        EXPECT_DOUBLE_EQ(card.progress, c.progress) << c.name;
    }
    // The fields go in order of declaration: 3 words, 2 of them reviewed, no kanji twice, and the
    // saved count of 4 passed through unchanged.
    EXPECT_EQ(deckProgress(threeWords, 4), (DeckProgress{3, 2, 0, 0, 4}));
}

TEST(RapidDeckRules, TitlesAndTheSelectedCardFollowTheSource)
{
    DeckChoice level;
    level.level = QStringLiteral("N4");
    const DeckProgress none;
    EXPECT_EQ(deckCard(Deck::coreVocabulary, none, level).title, QStringLiteral("N4 Core Vocabulary"));
    EXPECT_EQ(deckCard(Deck::kanji, none, level).title, QStringLiteral("Core N4 kanji"));
    EXPECT_EQ(deckCard(Deck::kanji, none, level).subtitle, QStringLiteral("Kanji by N4 level"));
    EXPECT_EQ(deckCard(Deck::courseLesson, none, level).title, QStringLiteral("By N4 lesson"));
    // The choice's default filter is vocab, so a fresh level deck selects the vocabulary card.
    EXPECT_TRUE(deckCard(Deck::coreVocabulary, none, level).selected);

    // The same state that chooseSavedDeck() sets up: the saved flag, the All filter and a deck
    // title.
    DeckChoice saved = level;
    saved.usingSavedDeck = true;
    saved.filter = KindFilter::all;
    saved.lessonDeckTitle = QStringLiteral("Saved");
    const DeckProgress two{0, 0, 0, 0, 2};
    // deckCard() puts any non-empty deck title on the lesson card, the saved deck's included, but
    // without a picked count the progress text still asks for a lesson.
    EXPECT_EQ(deckCard(Deck::courseLesson, two, saved).title, QStringLiteral("Saved"));
    EXPECT_EQ(deckCard(Deck::courseLesson, two, saved).progressText, QString::fromUtf8("Choose lesson…"));
    EXPECT_EQ(deckCard(Deck::saved, two, saved).progressText, QStringLiteral("2 saved cards"));
    EXPECT_EQ(deckCard(Deck::saved, two, saved).percentText, QStringLiteral("100% complete"));
    for (Deck deck : decks)
        EXPECT_EQ(deckCard(deck, two, saved).selected, deck == Deck::saved);

    // The filter is still vocab here, yet the vocabulary card must not be selected, because the
    // picked count rules out the level deck.
    DeckChoice lesson = level;
    lesson.pickedCount = 12;
    lesson.lessonDeckTitle = QStringLiteral("Lesson 3 · N4");
    EXPECT_EQ(deckCard(Deck::courseLesson, none, lesson).progressText, QStringLiteral("12 cards"));
    for (Deck deck : decks)
        EXPECT_EQ(deckCard(deck, none, lesson).selected, deck == Deck::courseLesson);

    DeckChoice allOnLevel = level;
    allOnLevel.filter = KindFilter::all;
    for (Deck deck : decks)
        EXPECT_FALSE(deckCard(deck, none, allOnLevel).selected) << "the level deck under All";
}

TEST(RapidCardList, TheSearchKeepsRowsWithTheirRunPositions)
{
    QList<Card> cards;
    // The order fixes the expected positions: "日本" is 0 and "Abc" is 4.
    for (const char *word : {"日本", "学校", "先生", "水", "Abc"})
        cards.append(deckCardOf(CardKind::vocab, QString::fromUtf8(word)));
    // Replaces the default meaning, so "thầy" can match position 2 alone.
    cards[2].meaning = QStringLiteral("Thầy giáo");
    struct Case
    {
        const char *query;
        QList<int> positions;
    };
    // Spaces and tabs around a query are expected to drop away, while a trailing newline stays and
    // matches nothing. "水よみ" can be found only in a reading. The decomposed query must compose to
    // "thầy" before it is compared.
    const Case cases[] = {
        {"", {0, 1, 2, 3, 4}},
        {"  \t ", {0, 1, 2, 3, 4}},
        {"abc", {4}},
        {" ABC ", {4}},
        {"thầy", {2}},
        {"水よみ", {3}},
        {"Abc\n", {}},
        {"nothing", {}},
        {"tha\u0302\u0300y", {2}}, // typed decomposed
        {"thay", {}},              // accents are not folded
    };
    RapidCardList list;
    list.setCards(cards);
    for (const Case &c : cases) {
        list.setQuery(QString::fromUtf8(c.query));
        EXPECT_EQ(list.positions(), c.positions) << c.query;
        EXPECT_EQ(list.heading(), QStringLiteral("CARD LIST (%1)").arg(c.positions.size())) << c.query;
    }
    // One row is left, and it still carries its place in the run: position 4, shown as "#5", not
    // row 0.
    list.setQuery(QStringLiteral("abc"));
    ASSERT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.data(list.index(0), RapidCardList::NumberRole).toString(), QStringLiteral("#5"));
    EXPECT_EQ(list.data(list.index(0), RapidCardList::PositionRole).toInt(), 4);
}

TEST(RapidCardList, AMoveChangesTwoRowsAndNeverResets)
{
    QList<Card> cards;
    for (int i = 0; i < 6; ++i)
        cards.append(deckCardOf(CardKind::vocab, QString::number(i)));
    RapidCardList list;
    list.setCards(cards);
    // The spies are made after setCards(), so filling the list does not count.
    QSignalSpy resets(&list, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&list, &QAbstractItemModel::dataChanged);
    // The highlight starts at position 0, so moving to 1 must repaint the row it leaves and then
    // the row it enters.
    list.setCurrent(1);
    ASSERT_EQ(changes.size(), 2);
    EXPECT_EQ(changes.at(0).at(0).value<QModelIndex>().row(), 0);
    EXPECT_EQ(changes.at(1).at(0).value<QModelIndex>().row(), 1);
    EXPECT_TRUE(list.data(list.index(1), RapidCardList::CurrentRole).toBool());
    EXPECT_FALSE(list.data(list.index(0), RapidCardList::CurrentRole).toBool());
    // A hidden position changes only the row that shows.
    list.setQuery(QStringLiteral("5"));
    // Setting the query may notify as well, so both spies are emptied and see only the move that
    // follows. Row 0 now stands for position 5, and the row for position 1 is filtered out.
    changes.clear();
    resets.clear();
    list.setCurrent(5);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.at(0).at(0).value<QModelIndex>().row(), 0);
    EXPECT_EQ(resets.size(), 0);
}

} // namespace
} // namespace tanviro::rapid
