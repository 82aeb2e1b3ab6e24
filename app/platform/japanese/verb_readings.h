#pragma once

#include "homograph_readings.h"

#include <optional>

namespace tanviro {

// Verbs MeCab reads as another verb of the same written form, read by the
// signs of their clause (Neighbours::clause) and of the noun they describe.
// The map of the signs: each name is the one the words it reads carry
// (Morpheme::rule), tried in this order; where none holds, MeCab's reading
// stands. The sentences each sign reads are in verb_readings_test.cpp.
//
// 行っ, the form 行く (いっ) and 行う (おこなっ) share:
// - backAndForth (いっ): 〜たり来たりする.
// - heldObject (おこなっ): を after something done (a noun of doing, an event,
//   an activity, a noun made from a verb), or を before a frame of an act, a
//   word of order or of manner or an adverb of doing well.
// - wayGone (いっ): を after a way or a place passed (waysPassed), or a
//   direction before the verb.
// - heldByAnOrganisation (おこなっ): the verb describes a noun, and an
//   organisation marked by が is in its clause, with no sign of going.
// - describesSomethingDone (おこなっ): the noun described is something done,
//   and no destination is named.
// - describesAnEvent (おこなっ): the noun described is an event, and no one is
//   said to have gone to it (a companion, a means, a trip's reason, or for a
//   gathering someone one knows marked by が, は or も).
// - describesAnOuting (いっ): the noun described is an outing or the going
//   itself, or something done or an event gone to.
// - heldTopicWithASign (おこなっ): something held as the topic, with a place
//   and で, a time and に, a trip's reason, a group for something done, or how
//   often with ている.
// - heldTopicAsked (いっ): something held as the topic, and a question right
//   after the verb.
// - outingTopic, wentThere, hasBeen (いっ): an outing as the topic; a
//   companion, a group, a means, a destination or a trip's reason; 〜たこと
//   がある or ない with no activity as the topic.
// - nothingHeld (いっ): nothing in the clause could be held (no object, topic
//   or noun described that is done, no pronoun of a thing, no place and で, no
//   organisation).
// The forms only 行う has (行わ, 行い) stay as MeCab reads them.
//
// 来ら before れる, which MeCab reads as the old verb 来る (きたら):
// - comeRespectfully (こら): 来られる, the respectful or potential form.
//
// The reading of the word at `i` of `n`'s words; none where MeCab's stands.
// Pure; any thread.
std::optional<WordReading> verbReading(const Neighbours &n, qsizetype i);

// The words the rule above looks for, by table (readingTables of
// context_readings.h).
QList<TableWords> verbTables();

} // namespace tanviro
