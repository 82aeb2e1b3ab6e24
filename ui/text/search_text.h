#pragma once

// The trim and the search folding every screen's text fields share.

#include <QString>

namespace tanviro {

// Removes leading and trailing spaces and tabs (every horizontal space,
// including the ideographic space), keeping line breaks.
QString trimSpacesAndTabs(const QString &text);

// A search field's text as a query: trimmed of spaces and tabs, then
// lower-cased.
QString searchQuery(const QString &text);

} // namespace tanviro
