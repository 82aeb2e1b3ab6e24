#pragma once

#include "word_pieces.h"

#include <optional>

namespace tanviro {

// 方 read as a person by the words around it. The map of the signs: each
// name is the one the words it reads carry (Morpheme::rule), tried in this
// order; where none holds, MeCab's reading (ほう, or かた in its own words)
// stands. The sentences each sign reads are in person_readings_test.cpp.
//
// - peopleBeforeGata (がた): right after a respectful word for people (先生方,
//   お客様方, あなた方).
// - pointersBeforeKata (かた): after あの or どの.
// - pointedAtAndSaidToBeAPerson (かた): after この, その or a place pointed at
//   and の, before は, が or も said to be a person (the noun before the
//   copula, a question of who; past the clauses that describe that noun).
// The words before 方 say what it may be (person_predicates.h):
// - personWhateverFollows (かた): an age, an honorific action, 初めて, someone
//   accompanied or coming, many people; where someone sits, before に and a
//   verb of handing or telling; a work whose doer brought or left something.
// - kindOfPeople (かた): a kind of people and の (kindOfPeople, and words
//   ending as they do: 関係者, 駅員).
// - havingOrLacking (かた): something one has or lacks (予約のない, 質問のある).
// - doerBefore (かた): a predicate whose doer is 方 (a respectful verb, a
//   favour with no giver named, a wish, an adjective of people), or 方 being
//   there, told what to do, or handed or told something; one's own family
//   picked by a quality stays ほう.
// Then what follows makes all but the first kind a side, ほう: へ, or で and
// something done on that side (a desk's でも too); a way taken; a desk said to
// be a place; after a predicate, a better way, a thing handled or a thing
// wished for; after something one has, a thing handled or の and a noun;
// before が and a comparison; and, after something one has, any particle but
// は, も, でも, が, を or に before handing or telling.
//
// この方 and その方 otherwise ("this one", この方がいい) and 方 after any other
// word (駅の方, 私の方から) stay ほう, as does 方 in a way of doing (読み方). The
// reading of the word at `i` of `n`'s words; none where MeCab's stands. Pure;
// any thread.
std::optional<WordReading> personReading(const Neighbours &n, qsizetype i);

// The words the rule above looks for, by table (readingTables of
// context_readings.h).
QList<TableWords> personTables();

} // namespace tanviro
