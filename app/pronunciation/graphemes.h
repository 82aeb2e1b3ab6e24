#pragma once

#include <QString>
#include <QStringList>

namespace tanviro {

// The user-perceived characters (extended grapheme clusters) of a text, in
// order; together they are exactly the text.
QStringList graphemes(const QString &text);

// The number of user-perceived characters of a text.
qsizetype graphemeCount(const QString &text);

} // namespace tanviro
