/*
 * Turns the level deck's counts and the run's chosen source into what the deck column draws, in
 * plain functions that keep no state. deckProgress() walks the cards once; deckCard() then builds
 * a card from those figures and a DeckChoice, so a changed choice needs no recount. Singular and
 * plural texts are picked by number, and the percentage text is derived from the same fraction as
 * the bar. The search half prepares a card's texts once, so that matchesQuery() has only substring
 * tests left to do for a query.
 */
#include "rapid/rapid_deck_rules.h"

#include "text/count_text.h"
#include "text/search_text.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace tanviro::rapid {

namespace {

// The context must be the one named in the QT_TRANSLATE_NOOP marks below; with another, the lookup
// finds nothing and the source text is shown.
QString deckTr(const char *text)
{
    return QCoreApplication::translate("RapidReview", text);
}

// A level deck card's progress text ("%1 / %2 words") filled in, its noun
// following the total; an empty deck counts as 1 ("0 / 1 word").
QString reviewedOf(const char *singular, const char *plural, int reviewed, int total)
{
    // The raised total picks the noun as well as the printed number, while the bar is computed
    // from the real total and stays at 0 for an empty deck.
    const int shown = total > 0 ? total : 1;
    // The first arg() fills the lowest marker, %1, and the second fills %2: 2 reviewed of 3 gives
    // "2 / 3 words".
    return countForm(shown, deckTr(singular), deckTr(plural)).arg(reviewed).arg(shown);
}

// An empty whole gives 0 instead of a division by zero. The cast comes before the division, since
// 2 / 3 in integers would be 0.
double fraction(int part, int whole)
{
    return whole > 0 ? static_cast<double>(part) / whole : 0.0;
}

} // namespace

QString speedLabel(double pace)
{
    const double whole = std::round(pace);
    // The exact comparison decides the form: 8 equals its rounding and prints as "8s", while 3.5
    // rounds to 4, differs, and keeps its decimal as "3.5s".
    if (pace == whole)
        return deckTr("%1s").arg(static_cast<qint64>(whole));
    return deckTr("%1s").arg(pace, 0, 'f', 1);
}

DeckProgress deckProgress(const QList<Card> &levelDeck, int savedCount)
{
    DeckProgress progress;
    progress.savedCount = savedCount;
    for (const Card &card : levelDeck) {
        // A card counts once however often it was reviewed: 1 and 3 repetitions weigh the same.
        const bool reviewed = card.memory.reps > 0;
        if (card.kind == CardKind::vocab) {
            ++progress.vocabTotal;
            progress.vocabReviewed += reviewed ? 1 : 0;
        } else if (card.kind == CardKind::kanji) {
            ++progress.kanjiTotal;
            progress.kanjiReviewed += reviewed ? 1 : 0;
        }
    }
    return progress;
}

QString percentText(double progress)
{
    // Clamping first keeps the text between 0 and 100 whatever comes in. 2 of 3 is 66.67 and
    // rounds to 67.
    const auto percent = static_cast<qint64>(std::round(std::clamp(progress, 0.0, 1.0) * 100.0));
    // Only "%1" is a marker; the percent sign after it stays in the text.
    return deckTr("%1% complete").arg(percent);
}

DeckCard deckCard(Deck deck, const DeckProgress &progress, const DeckChoice &choice)
{
    DeckCard card;
    // The filter selects a card only while the run is on the level deck. A saved or lesson run may
    // carry the same filter, and would otherwise light up two cards.
    const bool levelDeck = !choice.usingSavedDeck && !choice.pickedCount;
    switch (deck) {
    case Deck::coreVocabulary:
        card.badge = deckTr("LEARNING");
        card.title = deckTr("%1 Core Vocabulary").arg(choice.level);
        card.subtitle = deckTr("Core %1 exam vocabulary").arg(choice.level);
        card.icon = QStringLiteral("play.circle");
        // reviewedOf() translates the texts itself, so they are passed on untranslated and only
        // marked here for extraction.
        card.progressText = reviewedOf(QT_TRANSLATE_NOOP("RapidReview", "%1 / %2 word"),
                                       QT_TRANSLATE_NOOP("RapidReview", "%1 / %2 words"),
                                       progress.vocabReviewed, progress.vocabTotal);
        card.progress = fraction(progress.vocabReviewed, progress.vocabTotal);
        card.selected = levelDeck && choice.filter == KindFilter::vocab;
        break;
    case Deck::kanji:
        card.badge = deckTr("KANJI");
        card.title = deckTr("Core %1 kanji").arg(choice.level);
        card.subtitle = deckTr("Kanji by %1 level").arg(choice.level);
        card.icon = QStringLiteral("character.ja");
        card.progressText = reviewedOf(QT_TRANSLATE_NOOP("RapidReview", "%1 / %2 character"),
                                       QT_TRANSLATE_NOOP("RapidReview", "%1 / %2 characters"),
                                       progress.kanjiReviewed, progress.kanjiTotal);
        card.progress = fraction(progress.kanjiReviewed, progress.kanjiTotal);
        card.selected = levelDeck && choice.filter == KindFilter::kanji;
        break;
    case Deck::courseLesson:
        card.badge = deckTr("COURSE");
        // The fallback title and the card count are composed, not looked up.
        card.title = choice.lessonDeckTitle.isEmpty()
                         ? QStringLiteral("By ") + choice.level + QStringLiteral(" lesson")
                         : choice.lessonDeckTitle;
        card.subtitle = deckTr("Vocabulary & kanji by Minna / Soumatome lesson");
        card.icon = QStringLiteral("books.vertical");
        // The test is whether a lesson was picked, not how large it is: a lesson of 0 cards still
        // shows a count and a full bar.
        card.progressText = choice.pickedCount ? countText(*choice.pickedCount, QStringLiteral("%1 card"),
                                                           QStringLiteral("%1 cards"))
                                               : deckTr("Choose lesson…");
        card.progress = choice.pickedCount ? 1.0 : 0.0;
        card.selected = choice.pickedCount.has_value();
        break;
    case Deck::saved:
        card.badge = deckTr("SAVED");
        card.title = deckTr("Saved words");
        card.subtitle = deckTr("Flagged items for quick review");
        card.icon = QStringLiteral("bookmark");
        card.progressText = countText(progress.savedCount, deckTr("%1 saved card"), deckTr("%1 saved cards"));
        // No reviews are tracked for the notebook here, so its bar is either empty or full.
        card.progress = progress.savedCount > 0 ? 1.0 : 0.0;
        card.selected = choice.usingSavedDeck;
        break;
    }
    // Derived after the switch from the bar's own value, so the two agree for each deck.
    card.percentText = percentText(card.progress);
    return card;
}

SearchForms searchForms(const Card &card)
{
    return {searchForm(card.expression), searchForm(card.reading), searchForm(card.meaning)};
}

// The comparison itself folds nothing, so the query must have been normalized like the forms
// beforehand.
bool matchesQuery(const SearchForms &forms, const QString &query)
{
    return query.isEmpty() || forms.expression.contains(query) || forms.reading.contains(query) ||
           forms.meaning.contains(query);
}

} // namespace tanviro::rapid
