#pragma once

#include <QString>

namespace tanviro {

// Inline Markdown as Qt Quick styled text (Text.StyledText): **strong** and
// __strong__, *emphasis* and _emphasis_, `code`, ~~strike~~, links as
// <a href="…"> with their address as written (quotes and angle brackets
// percent-encoded; a relative one stays relative), and images by their text alone (nothing is fetched).
// Everything else, markup included, is escaped and shows as written; line breaks and runs of spaces are kept.
// A mark without its closing partner shows as written. The output opens nothing by itself: a view hands a
// clicked link to CardText.openLink, which decides.
QString qvMarkdown(const QString &text);

} // namespace tanviro
