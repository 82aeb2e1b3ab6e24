#pragma once

#include "models/card_kind.h"
#include "models/rating.h"

#include <QString>
#include <QtGlobal>

#include <optional>

// The rapid review's rules as plain functions: its marks and kind filter,
// what a drag of the card does, which badge the stage shows, the card's
// identity on the stage, and the card clock's thresholds.
namespace tanviro::rapid {

// What a swipe or a mark button says about the shown card.
enum class Mark { needsReview, known };

// The grade a mark is recorded with: easy for known, again for needs review.
Rating markRating(Mark mark);

// Which kinds of card a run shows.
enum class KindFilter { all, vocab, kanji };

// "all", "vocab" or "kanji".
QString kindFilterRawValue(KindFilter filter);
// Exactly the three raw values; none for anything else.
std::optional<KindFilter> kindFilterFromRawValue(const QString &raw);
// "All", "Vocabulary" or "Kanji", translated.
QString kindFilterTitle(KindFilter filter);
// Whether the filter keeps a card of `kind`: `all` keeps grammar only on the
// saved deck.
bool keeps(KindFilter filter, CardKind kind, bool savedDeck);

// "JLPT <level> · <filter title>".
QString levelDeckTitle(const QString &level, KindFilter filter);
// "Lesson <n> · <level>".
QString lessonDeckTitle(qint64 lessonNo, const QString &level);
// "Saved", translated.
QString savedDeckTitle();

// The card's offset while dragged by (dx, dy): along the larger axis only, the
// vertical one on a tie.
struct DragOffset
{
    double x = 0;
    double y = 0;
    friend bool operator==(const DragOffset &, const DragOffset &) = default;
};
DragOffset dragOffset(double dx, double dy);

// What a drag that ends at (dx, dy) does (y grows downwards): a vertical
// move beyond 90 that is the larger one marks (down: needs review, up:
// known); else beyond 70 to the left advances and to the right goes back.
// Every comparison is strict.
enum class DragAction { none, markNeedsReview, markKnown, advance, back };
DragAction dragAction(double dx, double dy);

// The stage's badge: a vertical drag beyond 50 previews its mark, else the
// mark just given flashes.
enum class Badge { none, dragNeedsReview, dragKnown, flashKnown, flashNeedsReview };
Badge badgeFor(double dragY, std::optional<Mark> flash);
// The badge's text ("" for none), translated.
QString badgeText(Badge badge);
// Whether the badge speaks of a known card (drawn in the known colour).
bool badgeIsKnown(Badge badge);

// The card's identity on the stage: "<itemKey>-<filter raw value>"; a new
// identity replaces the stage.
QString cardIdentity(const QString &itemKey, KindFilter filter);

// Seconds per card unless a good one is stored.
inline constexpr double defaultInterval = 3.5;
// The interval a stored value gives: a finite number above 0, else 3.5.
double intervalFrom(std::optional<double> stored);
// The meaning is revealed once 55 % of the interval has been counted
// (100 × elapsed ≥ 55 × interval, so 1,925 ms of 3.5 s reveal).
bool revealDue(qint64 elapsedMs, double interval);
// The card's time is up.
bool intervalUp(qint64 elapsedMs, double interval);
// Speech still sounding holds a card whose time is up for at most 8 s more.
bool speechMayHold(qint64 elapsedMs, double interval);
// The part of the time bar filled: elapsed ÷ interval, at most 1.
double timeFraction(qint64 elapsedMs, double interval);

} // namespace tanviro::rapid
