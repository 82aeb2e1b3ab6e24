#pragma once

// What a reading rule gives: the reading of one of MeCab's words (a
// WordReading), one of MeCab's words cut into the words the text means (a
// Split), or one word made of two MeCab reads apart (a Join). Each kind of
// word gives its own; context_readings.h applies them all. Pure; any thread.

#include "neighbours.h"

#include <optional>
#include <utility>

namespace tanviro {

// A word's reading (hiragana) as the words around it decide it, the name of
// the sign that decided it (Morpheme::rule), and the dictionary form of the
// word meant where that is another than MeCab's (降り of 降る, where MeCab took
// 降りる); none where it is MeCab's.
struct WordReading
{
    WordReading(QString reading, const char *sign, std::optional<QString> meant = std::nullopt)
        : kana(std::move(reading)), rule(sign), dictionaryForm(std::move(meant))
    {}

    QString kana;
    const char *rule;
    std::optional<QString> dictionaryForm;
};

// A sign that holds wherever its word stands, named for the word it reads
// (ALWAYS("friedChicken")): each such entry names a rule of its own.
#define ALWAYS(name) wherever, name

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
    const char *sign; // the name of `applies` (SIGN, ALWAYS)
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
    const char *sign; // the name of `applies` (SIGN, ALWAYS)
    Kana partOfSpeech;
    Kana reading;
};

// The parts of speech of a number and of its counter.
inline constexpr Kana numberTag = u"名詞,数";
inline constexpr Kana counterTag = u"名詞,接尾,助数詞";

} // namespace tanviro
