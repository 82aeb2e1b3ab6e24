#pragma once

#include "word_pieces.h"

#include <optional>

namespace tanviro {

// 方 read as a person (かた) or a side, a thing or one of two (ほう), decided
// in one place from the signs around it. The map of the signs: each name is
// the one the word carries (Morpheme::rule; a side keeps MeCab's ほう and
// carries its sign too); the sentences each reads are in
// person_readings_test.cpp.
//
// First the forms that decide alone:
// - peopleBeforeGata (がた): right after a respectful word for people (先生方).
// - pointersBeforeKata (かた): after あの or どの.
// - pointedAtAndSaidToBeAPerson (かた): after この, その or a place pointed at
//   and の, said to be a person or asked who (こちらの方は山本さんです).
// Then what is said of 方 after it, which outranks the words before it, in
// this order:
// - towardIt, doneOnThatSide (ほう): へ; で and what that side does or offers.
// - fillsAPlace (かた): で and a place filled (会場は地元の方でいっぱい).
// - asForYour (ほう): お or ご and one's affairs, said how it is (お仕事の方は
//   忙しいですか).
// - askedWhereFrom, introduced, ofAPerson, withSomeone (かた): a nation or
//   どちら and a question, を and a verb of introducing, の and a person's name
//   or address, と and what one does with someone.
// Where the words before name a person whatever follows (an age, an honorific
// action, 初めて, many people), 方 is that person; otherwise:
// - honoredAfter, peopleAtWork (かた): a verb of respect said of it; after an
//   organisation, a work or a guest, a verb of what people do.
// - lookedOrMovedToward, wayTaken, deskSaidToBeAPlace, whichOne (ほう): を
//   or に and a verb of looking or moving toward; に and a way taken; a desk's
//   place; which of two.
// - thingWishedFor, betterWay, handledThing, wishedThing (ほう), after a
//   predicate: the thing wished for and の; a better way; a thing handled.
// - partOfAThingHad, comparison, havingAsASide (ほう): after something one
//   has, a thing handled or の and a noun; が and a comparison (より, a quality
//   or worth of a thing, a degree); after something one has, any particle
//   but the ones that make it a person.
// Last what the words before say, where nothing after decided:
// - personWhateverFollows, kindOfPeople, havingOrLacking, doerBefore (かた):
//   an age, an honorific action, a kind of people, something people have or
//   lack, a predicate whose doer is a person (person_predicates.h). A thing
//   in some state (割れた方), a thing acted on (使われる方), a thing with or
//   without a part (傷のある方) and one's own family picked by a quality
//   (背の高い方が兄です) say nothing of a person.
// Where no sign holds, MeCab's reading stands.
//
// The reading of the word at `i` of `n`'s words; none where MeCab's stands.
// Pure; any thread.
std::optional<WordReading> personReading(const Neighbours &n, qsizetype i);

// The words the rule above looks for, by table (readingTables of
// context_readings.h).
QList<TableWords> personTables();

} // namespace tanviro
