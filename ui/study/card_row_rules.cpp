/*
 * Turns a card's memory state into the interval text and dot colour name of its list row; both
 * functions settle zero reps before looking at anything else.
 */
#include "study/card_row_rules.h"

#include <cmath>

namespace tanviro::study {

QString intervalText(const MemoryState &memory)
{
    if (memory.reps == 0)
        return QStringLiteral("New");
    const double days = std::round(memory.stability);
    // 2^63 is the first whole double beyond qint64; everything below it converts.
    constexpr double beyondInt64 = 9223372036854775808.0;
    if (!std::isfinite(days) || days >= beyondInt64 || days < -beyondInt64)
        return QStringLiteral("Today");
    // Casting a double outside the qint64 range is undefined, so the check above must come first.
    const auto whole = static_cast<qint64>(days);
    if (whole >= 1)
        return QStringLiteral("%1d").arg(whole);
    return QStringLiteral("Today");
}

QString statusDotColor(const Card &card, const QDateTime &now)
{
    if (card.memory.reps == 0)
        return QStringLiteral("navy");
    // Tested before stability: at 0.69 even a card with stability 30 is ochre, not matcha.
    if (card.retrievability(now) < 0.7)
        return QStringLiteral("ochre");
    if (card.memory.stability >= 3)
        return QStringLiteral("matcha");
    return QStringLiteral("accent");
}

} // namespace tanviro::study
