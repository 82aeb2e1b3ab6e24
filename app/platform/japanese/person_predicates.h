#pragma once

#include "neighbours.h"

namespace tanviro {

// What the predicates around 方 say of it: whether the one they are said of
// is named with respect, whether 方 is the one who does what they say (a
// person) or the thing they handle (a side). Each looks at `n`'s words around
// the word at `i`. Pure; any thread.

// The word `offset` places from `i` is an honorific action or state: an
// honorific prefix and a verb, a noun of doing, a state or a verb's
// continuative form MeCab reads as a noun (お + 持ち, ご + 利用, お + 住まい,
// お + 降り), or MeCab's one word for both (お待ち, ご用); a place one is shown
// to is no such action (お手洗い).
bool honoredAction(const Neighbours &n, qsizetype i, qsizetype offset);

// The words `first` to `last` places from `i` (a predicate) say their doer
// with respect: an honorific or humble verb (いらっしゃる, おっしゃる, いただく,
// くださる), れる or られる after a verb (来られた, された; passive too: 壊された
// is said of a thing), or なる after an honorific prefix, a word and に (お越し
// になる, ご利用になった, お待ちになっている).
bool respectful(const Neighbours &n, qsizetype i, qsizetype first, qsizetype last);

// The predicate right before 方 at `i`, or what follows it, says 方 is a
// person: a respectful predicate (申し込みをされた方, お越しになる方, ご参加いた
// だいた方), a favour done by 方, with no giver named by が in its clause
// (手伝ってくれた方; 母が作ってくれた方 is a thing, but where a giver is named a
// verb that introduces or brings someone, or a verb of coming after 方, says a
// person: 先生が紹介してくれた方, 先生が選んでくれた方が来ました), a wish (参加し
// たい方), an adjective said of people before it, or after it and は or が (目
// の不自由な方, 隣に住んでいる方はとても親切です), 方 being there (困っている方が
// いたら, 話せる方はいますか) or, before は or も, told what to do: どうぞ, or
// ください or なさい with an object of its own or after a verb people do
// themselves (分からない方は手を挙げてください, 遅れる方は先に行ってください, ご連
// 絡ください; いらない方は捨ててください and 使わない方は洗ってください are said of
// a thing), where no adjective of a thing's quality stands before it (白い方,
// 重い方; not 背の高い方), or, before に, whom the first verb of its clause
// hands or tells something to (新しく入った方にこの本を渡してください, 遅れて来た
// 方に説明してください).
bool doerBefore(const Neighbours &n, qsizetype i);

// The adjective `head` places from 方 at `i` is of a thing's size, shape,
// colour, weight, newness, price, taste or feel as its sentence reads it (白
// い方, 方が新しい, カレーは辛い方), said of no body or health (背の高い方, 目の
// 大きい方 are people).
bool qualityOfAThing(const Neighbours &n, qsizetype i, qsizetype head);

// 方 at `i` before に is whom the first verb of its clause hands or tells
// something to, or who it meets: a verb of handing, telling or meeting, or a
// noun of telling right before that verb, or before を and it (この本を渡して
// ください, 説明してください, ご連絡ください, お礼を言った, 声をかけた, 会いました).
// Said of 方, a person.
bool handedOrTold(const Neighbours &n, qsizetype i);

// 方 at `i` is the thing a verb of choosing, taking or handing acts on, or
// one offered: を and such a verb, the first after it (行きたい方を選んでください,
// 使っていない方を貸してください), or を and どうぞ (食べたい方をどうぞ).
bool handledThing(const Neighbours &n, qsizetype i);

// 方 at `i` is a way taken: に and a verb of going along (遊びたい方に行ってい
// いよ, 行きたい方に進んでください; 会いたい方に会いに行った is a person).
bool wayTaken(const Neighbours &n, qsizetype i);

// 方 at `i` after a wish is the thing wished for: を and the wished verb again
// (食べたい方を食べていいよ; 参加したい方を募集しています is said of people), or
// の, a noun and を handled by a verb of choosing or taking (読みたい方の雑誌を持
// っていって; 見学したい方の連絡先をご記入ください is said of people).
bool wishedThing(const Neighbours &n, qsizetype i);

// 方 at `i` is followed by で (or, after a desk or people who serve, でも:
// 受付の方でもご案内します; after a desk that is a place, also before what can be
// done or a verb of taking in: 受付の方でも手続きできます, 窓口の方でも受け付けてい
// ます) and, in its clause, something asked for or offered, in any form of an
// offer (お or ご + a verb + する, いたす, できる or いただける, a humble
// verb, 〜ております, お〜ください: 係の方でご案内します, 係の方でお調べします,
// 受付の方で承ります, 受付の方で受け付けております, 受付の方でお待ちください), or
// a verb done by that side with no subject of its own (会員証は受付の方で作りま
// す; not 観光客の方で電車が遅れた, nor after でも or では: 初めての方でも参加でき
// ます). で then says where it is done, "on that side"; で of what fills a
// place says nothing of it (会場は地元の方でいっぱいでした), nor another 方 (地元
// の方で手伝える方は), nor what is said of a topic of its own (学生の方で参加した
// い人は申し込んでください).
bool doneOnThatSide(const Neighbours &n, qsizetype i);

// 方 at `i` stands after a desk that is a place and の (受付の方, 窓口の方,
// フロントの方): it may be the desk or the people who serve there.
bool atADesk(const Neighbours &n, qsizetype i);

// The word `offset` places from `i` follows an honorific prefix, or is MeCab's
// one word for both (お待ち, ご覧, お越し).
bool afterHonorific(const Neighbours &n, qsizetype i, qsizetype offset);

// The verb at `verb` introduces, invites, welcomes, brings or calls someone
// (紹介する, ご紹介します, 招待する, 迎える, 呼ぶ, 連れる).
bool introducesSomeone(const Neighbours &n, qsizetype verb);

// 方 at `i` stands after people who serve and の (係の方, 駅員の方): the side
// that offers a service.
bool servingSide(const Neighbours &n, qsizetype i);

// 方 at `i` before で and, in the clause after it, a word of a place filled
// with people (会場は地元の方でいっぱいでした, ロビーは見学の方であふれていた,
// 説明会は保護者の方で満席になった): the people who fill it.
bool fillsAPlace(const Neighbours &n, qsizetype i);

// The verb at `k` is passive (れる, られる after it), acts on a thing and has
// no object of its own: what it says is said of the thing (よく使われる方,
// 盗まれた方, ほめられた方).
bool passiveOfAThing(const Neighbours &n, qsizetype k);

// 方 at `i` after a wish of a verb that acts on a thing with no object of its
// own (食べたい方, 見たい方, 乗りたい方): the thing wished for, or the one who
// wishes, as what follows says.
bool wishOfAThing(const Neighbours &n, qsizetype i);

// The words the rules above look for, by table (personTables of
// person_readings.h).
QList<TableWords> personPredicateTables();

} // namespace tanviro
