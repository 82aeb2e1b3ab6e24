#pragma once

#include "models/card.h"

#include <QDateTime>
#include <QString>

namespace tanviro::study {

// The master list row's interval text: "New" for a card never graded, else
// the stability rounded to whole days (halves away from zero) as "12d", or
// "Today" below one day and for a stability that is not a finite number
// within 64 bits.
QString intervalText(const MemoryState &memory);

// The name of the design colour of the row's status dot at `now`: "navy" for
// a card never graded, "ochre" while its retrievability is below 0.7,
// "matcha" from a stability of 3 days, else "accent".
QString statusDotColor(const Card &card, const QDateTime &now);

} // namespace tanviro::study
