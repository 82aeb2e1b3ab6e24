#pragma once

#include "word_pieces.h"

#include <optional>

namespace tanviro {

// 方 read as a person by the words around it. It is the respectful plural,
// がた, right after a word for people (先生方 せんせいがた, お父さん方, おじいさん
// 方). It is かた after あの and どの (あの方), and after この, その, こちらの,
// そちらの, あちらの or どちらの before は, が or も said to be a person: an
// introduction (この方が田中さんです, あちらの方も先生ですか), also where a
// clause, an adverb or an の-phrase describes the name or the kin (こちらの方は
// 京都から来た石井さんです, こちらの方は早く来た森さんです, その方は父の祖母です)
// or the sentence asks who (そちらの方がどなたか知っていますか).
//
// It is かた where the words before it and の describe people as notices,
// shops, forms and neighbours do: an age (六十五歳以上の方, 年配の方), an
// honorific action (お持ちの方, ご利用の方, お持ちでない方, お降りの方), someone
// accompanied or coming (お子様連れの方, お越しの方), 初めて (初めての方), a kind
// of people (学生の方, 外国人の方, 関係者の方, 看護師の方, 町内会の方), where they
// live (近所の方), what they do (係の方, 受付の方), many of them (多くの方) or
// something one has or lacks (予約のない方, 質問のある方); where someone sits or
// stands by one (隣の方, 近くの方, 隣の席の方) before に and a verb of handing,
// telling or meeting (隣の方にも伝えてください); a work whose doer brought or
// left something (配達の方が荷物を置いていった). It is かた where a predicate
// right before it says so: a respectful or humble verb (申し込みをされた方, お越
// しになる方, ご参加いただいた方), a favour done by 方 itself, with no giver its
// clause names with が (手伝ってくれた方; 母が作ってくれた方 is what the mother
// made, but a person where the verb introduces or brings one or where it
// comes: 先生が紹介してくれた方, 先生が選んでくれた方が来ました), a wish (参加し
// たい方), an adjective said of people (目の不自由な方), 方 being there (困って
// いる方がいたら), told to do something with an object of its own or something
// people do themselves (分からない方は手を挙げてください, 分からない方は聞いてみて
// ください; not a verb that handles 方: 使わない方は洗ってください; nor after an
// adjective of a thing's quality: 白い方もください, 重い方は持たせないでください),
// said to be people (今日来た方は三人です) or whom something is handed or told
// to or who is met (新しく入った方にこの本を渡してください). Said to be one's own
// family by a plain word for kin, with its name after の or not, such a 方
// picks one of two, as in a photo, and stays ほう (背の高い方が兄です, 眼鏡をかけ
// ている方はうちの母です, 元気そうな方が兄の太郎です), but not after あの (あの背の
// 高い方が田中さんです).
//
// Where such a 方 is a side rather than a person it stays ほう: before へ
// (お手洗いの方へ); before で and something asked for or offered there, in any
// form of an offer (受付の方でお待ちください, 係の方でお調べします, スタッフの方で
// 承ります, 受付の方で受け付けております; after a desk, でも too: 受付の方でもご案内
// します, 受付の方でもご予約いただけます, and after a desk that is a place what can
// be done or taken in there: 受付の方でも手続きできます) or done by that side (会員
// 証は受付の方で作ります), but not what fills a place (観光客の方で混雑していた);
// as a way taken, unless the words before name a person whatever follows (受付
// の方に行ってください); after a desk, said to be a place or a floor (受付の方は
// 二階です, 受付の方はどこですか); after a predicate, before advice, a choice,
// a better way or a thing's quality (早めに来られた方がいい, 姉が焼いてくれた方が
// おいしかった, 先生が貸してくれた方が新しくて読みやすい, ほめられた方がやる気が出
// る; not an amount: 来てくれた方が多くて), as the thing a verb of choosing,
// handling or wearing acts on (行きたい方を選んでください, いらない方は捨ててくださ
// い, 姉が貸してくれた方を着て出かけた), as a way taken (遊びたい方に行っていいよ)
// or as the thing wished for (食べたい方を食べていいよ, 読みたい方の雑誌を持って
// いって); after something one has, before の and a noun (窓のある方の部屋; a
// kind of people stays a person: 講師の方の説明), as the thing a verb of
// choosing or handling acts on (窓のある方を選んでください) or before anything but
// は, も, でも, が, を and に before a verb of handing or telling (窓のある方に座
// る; 予約のない方にこの紙を渡してください);
// after a kind of people or something one has, before が and a comparison:
// より after a noun in its clause (子どもより大人の方が; not one that bounds a
// time: 会議の時間より前に講師の方が), its own が and an adjective (アメリカ人
// の方が背が高い), an adjective of choosing (学生の方がいい), after something
// one has any adjective (砂糖のない方がおいしい), and after a nation or a whole
// group an adjective that ends its clause (日本人の方が時間に厳しい), a verb made
// a noun by の and an adjective (子どもの方が歌を覚えるのが早い), a verb of
// degree or habit said without respect (男性の方がよく食べる; not 女性の方が
// よくいらっしゃいます) or one that compares by what it says (女性の方が長生き
// するそうだ); but no adjective before a noun (女性の方がおいしい店を)
// nor one said of people (係の方がとても親切でした) compares.
//
// この方 and その方 otherwise ("this one", この方がいい) and 方 after any other
// word (駅の方, 私の方から, 兄の方が) stay ほう, as does 方 in a way of doing
// (読み方 よみかた). The reading of the word at `i` of `n`'s words; none where
// MeCab's stands. Pure; any thread.
std::optional<WordReading> personReading(const Neighbours &n, qsizetype i);

// The words the rule above looks for, by table (readingTables of
// context_readings.h).
QList<TableWords> personTables();

} // namespace tanviro
