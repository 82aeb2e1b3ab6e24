/*
 * Decides how a text is lit in two steps. karaokeMatch compares the spoken text with the watch
 * list and the view's own text, and karaokeLight turns that result and the spoken range into a
 * light, so a new range can be handled without comparing the texts again.
 */
#include "text/karaoke_highlight.h"

#include "speech/japanese_tts.h"
#include "text/search_text.h"

#include <algorithm>

namespace tanviro {

namespace {

// Whether `position` falls between a high and a low surrogate of `text`.
bool splitsPair(const QString &text, qsizetype position)
{
    return position > 0 && position < text.size() && text.at(position - 1).isHighSurrogate() &&
           text.at(position).isLowSurrogate();
}

} // namespace

KaraokeMatch karaokeMatch(const QString &text, const QStringList &watch,
                          const std::optional<QString> &speakingText)
{
    if (!speakingText)
        return KaraokeMatch::unwatched;
    const QString spoken = canonicalText(*speakingText);
    const bool watched = std::any_of(watch.cbegin(), watch.cend(), [&spoken](const QString &each) {
        return canonicalText(each) == spoken;
    });
    // This comes before the test for the view's own text, so a text missing from its own watch
    // list stays plain.
    if (!watched)
        return KaraokeMatch::unwatched;
    return spoken == canonicalText(text) ? KaraokeMatch::own : KaraokeMatch::other;
}

KaraokeHighlight karaokeLight(KaraokeMatch match, const QString &text,
                              const std::optional<SpokenRange> &spokenRange)
{
    using Kind = KaraokeHighlight::Kind;
    if (match == KaraokeMatch::unwatched)
        return {};
    if (match == KaraokeMatch::other || !spokenRange)
        return {Kind::whole};
    const qsizetype location = spokenRange->location;
    const qsizetype length = spokenRange->length;
    // Canonically equal texts can differ in length, so a range of the spoken text may not fit this
    // one. Subtracting instead of adding avoids overflow: in a text of 4 units, {3, 5} leaves 1
    // unit after the start, and 5 > 1 lights the whole text.
    if (location < 0 || length < 0 || location > text.size() || length > text.size() - location)
        return {Kind::whole};
    qsizetype start = location;
    qsizetype end = location + length;
    // The two ends are tested separately: in "a𠮷b" even the empty range {2, 0} grows, to start 1
    // and end 3.
    if (splitsPair(text, start))
        --start;
    if (splitsPair(text, end))
        ++end;
    return {Kind::range, start, end - start};
}

KaraokeHighlight karaokeHighlight(const QString &text, const QStringList &watch,
                                  const std::optional<QString> &speakingText,
                                  const std::optional<SpokenRange> &spokenRange)
{
    return karaokeLight(karaokeMatch(text, watch, speakingText), text, spokenRange);
}

} // namespace tanviro
