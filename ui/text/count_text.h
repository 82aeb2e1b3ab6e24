#pragma once

#include <QString>

namespace tanviro {

// A count with its noun as English reads it ("1 card", "0 cards", "2 cards").
// There are no translation files, so both forms are given, each already
// translated: `singular` at exactly 1, `plural` for every other count.

// The form for `count`.
const QString &countForm(qint64 count, const QString &singular, const QString &plural);
// The form for `count` with the count in place of its "%1".
QString countText(qint64 count, const QString &singular, const QString &plural);
// The noun the screens count most: "1 card", "2 cards".
QString cardsText(qint64 count);

} // namespace tanviro
