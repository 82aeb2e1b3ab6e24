#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tanviro {

struct SpokenRange;

// How a karaoke text is lit while the speech engine speaks.
struct KaraokeHighlight
{
    enum class Kind {
        plain, // drawn in its own colour
        whole, // all of it in the highlight colour, no background
        range  // [start, start + length) in the highlight colour on its faint background
    };
    Kind kind = Kind::plain;
    qsizetype start = 0;  // UTF-16 units; range only
    qsizetype length = 0; // UTF-16 units; range only

    friend bool operator==(const KaraokeHighlight &, const KaraokeHighlight &) = default;
};

// Which text the engine speaks, for a view of `text` watching `watch`: none
// it watches, another it watches, or its own text.
enum class KaraokeMatch { unwatched, other, own };
KaraokeMatch karaokeMatch(const QString &text, const QStringList &watch,
                          const std::optional<QString> &speakingText);

// The light of a view of `text` under that match while the engine is at
// `spokenRange`.
KaraokeHighlight karaokeLight(KaraokeMatch match, const QString &text,
                              const std::optional<SpokenRange> &spokenRange);

// Both steps: the light of `text` while the engine speaks `speakingText` (none: idle) at
// `spokenRange` (UTF-16 units of the spoken text; none: no progress yet).
// The text lights only when `watch` holds the spoken text; another watched
// text lights it whole; its own text lights the range, or the whole text while
// there is no range or the range does not lie inside the text. Texts compare
// under canonical equivalence. A range end that falls between the two halves
// of a surrogate pair moves out to take the whole character. Pure.
KaraokeHighlight karaokeHighlight(const QString &text, const QStringList &watch,
                                  const std::optional<QString> &speakingText,
                                  const std::optional<SpokenRange> &spokenRange);

} // namespace tanviro
