/*
 * Answers the questions a card-by-card review asks: what a drag does, which badge shows, what a
 * deck is called and how far a card's time has run. Nothing is stored between calls, so the caller
 * keeps the drag, the last mark and the elapsed time and passes them in. Raw filter names also
 * build the card identity, while translated titles build the deck names. The clock functions take
 * whole milliseconds and an interval in seconds, which intervalFrom makes finite and positive
 * first.
 */
#include "rapid/rapid_rules.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace tanviro::rapid {

namespace {

QString rapidTr(const char *text)
{
    return QCoreApplication::translate("RapidReview", text);
}

// The interval in milliseconds, as the card clock counts.
double intervalMs(double interval)
{
    return interval * 1000.0;
}

} // namespace

Rating markRating(Mark mark)
{
    return mark == Mark::known ? Rating::easy : Rating::again;
}

QString kindFilterRawValue(KindFilter filter)
{
    switch (filter) {
    case KindFilter::all:
        return QStringLiteral("all");
    case KindFilter::vocab:
        return QStringLiteral("vocab");
    case KindFilter::kanji:
        return QStringLiteral("kanji");
    }
    return {};
}

std::optional<KindFilter> kindFilterFromRawValue(const QString &raw)
{
    // Parsing goes through kindFilterRawValue, so the two directions cannot disagree; a new filter
    // must be added to this list as well.
    for (KindFilter filter : {KindFilter::all, KindFilter::vocab, KindFilter::kanji}) {
        if (raw == kindFilterRawValue(filter))
            return filter;
    }
    return std::nullopt;
}

QString kindFilterTitle(KindFilter filter)
{
    switch (filter) {
    case KindFilter::all:
        return rapidTr("All");
    case KindFilter::vocab:
        return rapidTr("Vocabulary");
    case KindFilter::kanji:
        return rapidTr("Kanji");
    }
    return {};
}

bool keeps(KindFilter filter, CardKind kind, bool savedDeck)
{
    switch (filter) {
    case KindFilter::all:
        return savedDeck || kind != CardKind::grammar;
    case KindFilter::vocab:
        return kind == CardKind::vocab;
    case KindFilter::kanji:
        return kind == CardKind::kanji;
    }
    return false;
}

QString levelDeckTitle(const QString &level, KindFilter filter)
{
    // Both markers are filled in one call, so a "%2" inside the level would not be taken for a
    // marker.
    return rapidTr("JLPT %1 · %2").arg(level, kindFilterTitle(filter));
}

QString lessonDeckTitle(qint64 lessonNo, const QString &level)
{
    return rapidTr("Lesson %1 · %2").arg(QString::number(lessonNo), level);
}

QString savedDeckTitle()
{
    return rapidTr("Saved");
}

DragOffset dragOffset(double dx, double dy)
{
    if (std::abs(dx) > std::abs(dy))
        return {dx, 0};
    return {0, dy};
}

DragAction dragAction(double dx, double dy)
{
    // A tie is not vertical here, unlike in dragOffset: (95, 95) falls through to the horizontal
    // tests and goes back.
    if (std::abs(dy) > 90 && std::abs(dy) > std::abs(dx))
        return dy > 0 ? DragAction::markNeedsReview : DragAction::markKnown;
    if (dx < -70)
        return DragAction::advance;
    if (dx > 70)
        return DragAction::back;
    return DragAction::none;
}

Badge badgeFor(double dragY, std::optional<Mark> flash)
{
    // The preview starts before a release counts: at 60 the badge shows, but dragAction marks only
    // beyond 90.
    if (dragY > 50)
        return Badge::dragNeedsReview;
    if (dragY < -50)
        return Badge::dragKnown;
    if (flash == Mark::known)
        return Badge::flashKnown;
    if (flash == Mark::needsReview)
        return Badge::flashNeedsReview;
    return Badge::none;
}

QString badgeText(Badge badge)
{
    switch (badge) {
    case Badge::none:
        return {};
    case Badge::dragNeedsReview:
        return rapidTr("Needs review ↓");
    case Badge::dragKnown:
        return rapidTr("Known ↑");
    case Badge::flashKnown:
        return rapidTr("Marked as known");
    case Badge::flashNeedsReview:
        return rapidTr("Added to review");
    }
    return {};
}

bool badgeIsKnown(Badge badge)
{
    return badge == Badge::dragKnown || badge == Badge::flashKnown;
}

QString cardIdentity(const QString &itemKey, KindFilter filter)
{
    return itemKey + QLatin1Char('-') + kindFilterRawValue(filter);
}

double intervalFrom(std::optional<double> stored)
{
    // Infinity is above 0, so only the finite check turns it away.
    if (stored && std::isfinite(*stored) && *stored > 0)
        return *stored;
    return defaultInterval;
}

bool revealDue(qint64 elapsedMs, double interval)
{
    // Multiplying both sides avoids 0.55, which has no exact binary form: 100 × 1925 equals 55 ×
    // 3500.
    return 100.0 * static_cast<double>(elapsedMs) >= 55.0 * intervalMs(interval);
}

bool intervalUp(qint64 elapsedMs, double interval)
{
    return static_cast<double>(elapsedMs) >= intervalMs(interval);
}

bool speechMayHold(qint64 elapsedMs, double interval)
{
    return static_cast<double>(elapsedMs) < intervalMs(interval) + 8000.0;
}

double timeFraction(qint64 elapsedMs, double interval)
{
    // The interval must not be 0, as it is the divisor.
    return std::min(1.0, static_cast<double>(elapsedMs) / intervalMs(interval));
}

} // namespace tanviro::rapid
