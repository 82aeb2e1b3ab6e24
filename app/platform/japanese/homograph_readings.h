#pragma once

#include "word_pieces.h"

#include <optional>

namespace tanviro {

// A word (by its dictionary form and the start of its part of speech) whose
// reading MeCab begins with `mecab` that begins with `reading` instead where
// `applies` says the sentence means it so, and is then the word of dictionary
// form `meant` where that is given. The first entry that holds gives the
// reading, so a word's entries stand in the order they are tried.
struct Homograph
{
    Kana dictionaryForm;
    Kana partOfSpeech;
    Kana mecab;
    Kana reading;
    bool (*applies)(const Neighbours &, qsizetype);
    const char *sign; // the name of `applies` (SIGN, ALWAYS)
    Kana meant = {};
};

// Words MeCab reads in the reading of another of their meanings, read as the
// words around them in their sentence say, by the kind of word: nouns of
// place and shape (place_homographs.h), nouns of time (time_homographs.h),
// verbs and adjectives (verb_homographs.h), words of how many and how much
// (amount_homographs.h), and MeCab's suffixes and 分別 (compound_readings.h).
// The reading of the word at `i` of `n`'s words; none where MeCab's stands.
// Pure; any thread.
std::optional<WordReading> homographReading(const Neighbours &n, qsizetype i);

// The words the rule above looks for, by table (readingTables of
// context_readings.h).
QList<TableWords> homographTables();

} // namespace tanviro
