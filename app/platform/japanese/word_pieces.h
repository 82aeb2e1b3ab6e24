#pragma once

// How a reading rule cuts one of MeCab's words into the words the text means
// (a Split), or makes one word of two MeCab reads apart (a Join). Each kind
// of word gives its own; context_readings.h applies them all. Pure; any
// thread.

#include "neighbours.h"

namespace tanviro {

// A piece of a word MeCab reads whole: its surface, part of speech and reading.
struct Piece
{
    Kana surface;
    Kana partOfSpeech;
    Kana reading;
};

// A word MeCab reads whole, where `applies` says the text means two or three
// words: its pieces, in order.
struct Split
{
    Kana surface;
    bool (*applies)(const Neighbours &, qsizetype);
    Piece pieces[3];
};

// Two words MeCab reads apart that the text means as one where `applies` says
// so: the word's part of speech and reading. Where `first` is left empty, the
// first word is any `applies` takes, and its own reading comes before
// `reading`.
struct Join
{
    Kana first;
    Kana second;
    bool (*applies)(const Neighbours &, qsizetype);
    Kana partOfSpeech;
    Kana reading;
};

// The parts of speech of a number and of its counter.
inline constexpr Kana numberTag = u"名詞,数";
inline constexpr Kana counterTag = u"名詞,接尾,助数詞";

} // namespace tanviro
