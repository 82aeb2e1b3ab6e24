#pragma once

#include "word.h"

#include <QList>
#include <QString>

#include <optional>

namespace tanviro {

// Where the set-up's package mecab-ipadic-utf8 installs the IPA dictionary,
// the one every reading rule is written for: the tagger opens it by this
// place, whatever dictionary the system names as MeCab's default.
inline constexpr char ipaDictionary[] = "/var/lib/mecab/dic/ipadic-utf8";

// The words of `text` in order, its marks read as their full-width forms
// (marks.h: 行った? as 行った？) and a word of marks alone a mark, with the
// times and the weekdays MeCab runs into other words apart (time_readings.h),
// numbers and their counters joined and read as Japanese reads them
// (number_reading.h), and the readings the words around a word decide
// (context_readings.h); characters MeCab passes over (white space) belong to
// no word. A mark whose full-width form reads as itself keeps itself, as
// written, as its reading and dictionary form (? reads ?, as ？ reads ？), so
// it shows no reading of its own; one whose full-width form is a word reads
// as that word (+ たす, $ どる). None when MeCab or the IPA dictionary cannot
// be loaded (the log says which, once). Thread-safe (one tagger behind a
// lock, made on first use).
std::optional<QList<Morpheme>> readMorphemes(const QString &text);

// MeCab's own words of `text`, its marks read as their full-width forms (as
// written where that form reads as itself) and a word of marks alone a mark,
// as its dictionary reads them before any of the rules above: what the rules'
// tables meet. None when MeCab cannot be loaded. Thread-safe.
std::optional<QList<Morpheme>> mecabMorphemes(const QString &text);

// Whether MeCab opens the dictionary in `folder` as the tagger above opens the
// IPA dictionary (by its place and its own settings alone); where it cannot,
// the log says why. Any thread.
bool opensDictionary(const QString &folder);

} // namespace tanviro
