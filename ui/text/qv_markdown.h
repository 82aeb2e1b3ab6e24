#pragma once

#include <QString>

namespace tanviro {

// Inline Markdown as Qt Quick styled text (Text.StyledText): **strong** and
// __strong__, *emphasis* and _emphasis_, `code`, ~~strike~~, and links and
// images by their text alone (nothing is fetched or opened). Everything else,
// markup included, is escaped and shows as written; line breaks and runs of
// spaces are kept. A mark without its closing partner shows as written.
QString qvMarkdown(const QString &text);

} // namespace tanviro
