#pragma once

#include "models/card.h"
#include "rapid/rapid_rules.h"

#include <QList>
#include <QString>

#include <array>

// The rapid review's transport, options and deck column rules as plain
// functions: the pace chips' texts, the deck cards' progress figures and
// texts, and the card list's search.
namespace tanviro::rapid {

// The paces the chips offer, in seconds per card.
inline constexpr std::array<double, 9> speeds{1, 2, 3.5, 5, 8, 10, 15, 20, 30};

// A pace chip's text: "8s" for a whole number of seconds (halves rounded away
// from zero), else one decimal ("0.5s", "12.5s").
QString speedLabel(double pace);

// The level deck's figures the deck cards show: its vocabulary and kanji
// cards and how many of each were reviewed at least once, and the size of
// the saved-items notebook. Grammar cards count for none.
struct DeckProgress
{
    int vocabTotal = 0;
    int vocabReviewed = 0;
    int kanjiTotal = 0;
    int kanjiReviewed = 0;
    int savedCount = 0;
    friend bool operator==(const DeckProgress &, const DeckProgress &) = default;
};
DeckProgress deckProgress(const QList<Card> &levelDeck, int savedCount);

// The four deck choices, in the column's order.
enum class Deck { coreVocabulary, kanji, courseLesson, saved };
inline constexpr std::array<Deck, 4> decks{Deck::coreVocabulary, Deck::kanji, Deck::courseLesson,
                                           Deck::saved};

// What of the run's source the deck cards show.
struct DeckChoice
{
    QString level;
    KindFilter filter = KindFilter::vocab;
    bool usingSavedDeck = false;
    // The picked lesson's cards; none without a lesson deck.
    std::optional<qsizetype> pickedCount;
    // The lesson (or saved) deck's title; empty without one.
    QString lessonDeckTitle;
    friend bool operator==(const DeckChoice &, const DeckChoice &) = default;
};

// One deck card as drawn: its badge, texts, symbol, bar and whether its deck
// is the one running.
struct DeckCard
{
    QString badge;
    QString title;
    QString subtitle;
    QString icon;
    QString progressText;
    double progress = 0; // 0 to 1
    QString percentText;
    bool selected = false;
    friend bool operator==(const DeckCard &, const DeckCard &) = default;
};
DeckCard deckCard(Deck deck, const DeckProgress &progress, const DeckChoice &choice);

// "<n>% complete", the fraction as a whole percentage (halves away from zero).
QString percentText(double progress);

// A card's texts as the card list's search reads them (searchForm), made
// once per deck.
struct SearchForms
{
    QString expression;
    QString reading;
    QString meaning;
};
SearchForms searchForms(const Card &card);
// Whether a card matches `query` (made by searchQuery): an empty query
// keeps every card, else its expression, reading or meaning holds the query.
bool matchesQuery(const SearchForms &forms, const QString &query);

} // namespace tanviro::rapid
