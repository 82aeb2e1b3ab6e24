#pragma once

#include "neighbours.h"

namespace tanviro {

// What is said of 方 after it, each a sign of a person or of a side that
// person_readings.h weighs. Each looks at `n`'s words around 方 at `i`. Pure;
// a view is read by one thread at a time.

// 方 at `i` before と and, said of it, what one does with someone or knows
// them as (隣の方と練習してください, あちらの方とは知り合いですか), or 一緒に: a
// person.
bool withSomeone(const Neighbours &n, qsizetype i);

// 方 at `i` before を or に and, said of it, a verb of looking, turning,
// reaching or coming toward, past its object and an aside (子どもの方を（ちらっ
// と）見て笑った, ボールが子どもの方に飛んできた, 先生は学生の方に手を振った), not
// asked as a favour (地元の方に来てもらった): a side.
bool lookedOrMovedToward(const Neighbours &n, qsizetype i);

// 方 at `i` before を and a verb of introducing, inviting, welcoming, guiding
// or calling (ゲストの方をご紹介します, お客様の方をご案内します): a person.
bool introduced(const Neighbours &n, qsizetype i);

// 方 at `i` before の and what belongs to a person as such (そちらの方のお名前
// は, 見学したい方の連絡先): a person.
bool ofAPerson(const Neighbours &n, qsizetype i);

// 方 at `i` before the copula and a question (ですか, でしょうか, でいらっしゃいま
// すか).
bool askedAbout(const Neighbours &n, qsizetype i);

// 方 at `i` after a nation or どちら and の, before the copula and a question
// (ベトナムの方ですか, どちらの方でいらっしゃいますか): asked where from, a person.
bool askedWhereFrom(const Neighbours &n, qsizetype i);

// 方 at `i` after お or ご and one's affairs, before は or も and what is said
// of how it is (お仕事の方は忙しいですか, お食事の方はもう済みましたか): "as for
// your ...", a side; before an instruction it is the people (ご予約の方は受付
// へどうぞ).
bool asForYour(const Neighbours &n, qsizetype i);

// 方 at `i` after a predicate, before でも and what one can do or that it is
// all right (英語が苦手な方でも大丈夫です, 泳げない方でも参加できます): "even
// those who", a person.
bool evenThoseWho(const Neighbours &n, qsizetype i);

// 方 at `i` after an organisation, a work or a guest and の, before は, が or
// も and what people do (市役所の方が説明に来ました, 清掃の方が来た, お客様の方が
// 見えた): a person.
bool peopleAtWork(const Neighbours &n, qsizetype i);

// 方 at `i`, before が, は or も, does what only people do, said of it: a verb
// of coming, visiting, explaining, guiding, telling or helping (説明に来まし
// た, 話した, 手伝ってくれた), or one said with respect (いらっしゃいました).
bool doneOnlyByPeople(const Neighbours &n, qsizetype i);

// 方 at `i` before は, が or も and, in its clause, a verb said of it with
// respect (新しい方がいらっしゃいました, 車いすの方もご利用いただけます); a
// request to it (ください) is no respect said of it: a person.
bool honoredAfter(const Neighbours &n, qsizetype i);

// 方 at `i` before は, が or って and which of two (食べたい方はどっち？), or,
// after a wish of a thing, before を and a verb of saying or deciding which
// (飲みたい方を言ってね) or before で and a word of choosing (乗りたい方でいいよ),
// or before に and a mark of a choice (食べたい方に丸をつけて): a side.
bool whichOne(const Neighbours &n, qsizetype i);

// The words the rules above look for, by table (personTables of
// person_readings.h).
QList<TableWords> signsAfterTables();

} // namespace tanviro
