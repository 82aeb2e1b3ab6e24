#include "reading_test_support.h"

#include <gtest/gtest.h>

// Table tests through the real MeCab of 方 read as a person or as a side:
// each row's readings on the chips and what the voice says.

using namespace tanviro::reading_test;

// 〜の方が in a comparison is a side, ほう: with より in its clause, before its
// own が and an adjective, or after a nation or a whole group before an
// adjective that ends its clause; the people of notices stay かた.
TEST(PersonReadingTest, TheComparisonReadsHou)
{
    expectReadAndSaid({
        {"子どもより大人の方がたくさんご飯を食べます",
         "こども より おとな の ほう が たくさん ごはん を たべ ます"},
        {"アメリカ人の方が背が高い", "あめりか じん の ほう が せ が たかい"},
        {"男性の方が多い", "だんせい の ほう が おおい"},
        {"子どもの方が元気です", "こども の ほう が げんき です"},
        {"大人の方がずっと高いです", "おとな の ほう が ずっと たかい です"},
        {"係の方が背が高い", "かかり の ほう が せ が たかい"},
        {"学生の方がいいです", "がくせい の ほう が いい です"},
        // People.
        {"女性の方がおいしい店を知っている", "じょせい の かた が おいしい みせ を しっ て いる"},
        {"予約のない方は少しお待ちください", "よやく の ない かた は すこし おまち ください"},
        {"チケットをお持ちでない方は窓口へどうぞ", "ちけっと を お もち で ない かた は まどぐち へ どうぞ"},
        {"初めての方にもわかりやすく説明します", "はじめて の かた に も わかり やすく せつめい し ます"},
        {"初めての方が思ったより多かった", "はじめて の かた が おもっ た より おおかっ た"},
        {"地元の方がたくさん来てくれました", "じもと の かた が たくさん き て くれ まし た"},
        {"学生の方が思ったより多かった", "がくせい の かた が おもっ た より おおかっ た"},
        {"係の方がいい人でした", "かかり の かた が いい ひと でし た"},
        // The advice.
        {"熱があるなら、今日は休んだ方がいいと思う",
         "ねつ が ある なら 、 きょう は やすん だ ほう が いい と おもう"},
    });
    // 日本's own reading is a choice of its own; the chip of 方 is what is read here.
    expectListenSays({
        {"日本人の方が時間に厳しいと言われる", "方", "ほう"},
        {"日本人の方が背が高い", "方", "ほう"},
        {"日本人の方はこちらへ", "方", "かた"},
    });
}

// A whole group's 〜の方が is a side of a comparison also before a verb made
// a noun by の and an adjective, or before a verb of degree or habit; a verb
// said of people with respect, one done once or one before a noun keeps かた.
TEST(PersonReadingTest, WholeGroupsComparedByWhatTheyDo)
{
    expectReadAndSaid({
        {"子どもの方が歌を覚えるのが早い", "こども の ほう が うた を おぼえる の が はやい"},
        {"男性の方がよく食べるそうだ", "だんせい の ほう が よく たべる そう だ"},
        {"大人の方が漢字をよく知っている", "おとな の ほう が かんじ を よく しっ て いる"},
        {"子どもの方がもっと遊びたがる", "こども の ほう が もっと あそび た がる"},
        // People.
        {"女性の方がよくいらっしゃいます", "じょせい の かた が よく いらっしゃい ます"},
        {"男性の方がよく食べる店です", "だんせい の かた が よく たべる みせ です"},
    });
    expectListenSays({
        {"日本人の方が時間を守るのが上手だ", "方", "ほう"},
        {"日本人の方が道を聞いてきました", "方", "かた"},
        {"女性の方がよく来られます", "方", "かた"},
    });
}

// より after a time, a plan, or before a word of earlier or later bounds a
// time and compares no sides: the kind of people stays かた.
TEST(PersonReadingTest, ThanOfATimeComparesNoSides)
{
    expectReadAndSaid({
        {"会議の時間より前に講師の方が着きました",
         "かいぎ の じかん より まえ に こうし の かた が つき まし た"},
        {"予定より早く係の方が来てくれました", "よてい より はやく かかり の かた が き て くれ まし た"},
        {"三時より前に受付の方が来ます", "さんじ より まえ に うけつけ の かた が き ます"},
        // Sides.
        {"子どもより大人の方が早く着いた", "こども より おとな の ほう が はやく つい た"},
    });
}

// 〜の方で before something asked for or offered says where it is done, ほう;
// で of what fills a place is said of people, かた.
TEST(PersonReadingTest, WhatIsDoneOnThatSideReadsHou)
{
    expectReadAndSaid({
        {"お荷物は受付の方でお預かりいたします", "お にもつ は うけつけ の ほう で お あずかり いたし ます"},
        {"ご質問はスタッフの方でお答えいたします", "ご しつもん は すたっふ の ほう で おこたえ いたし ます"},
        {"受付の方でお待ちください", "うけつけ の ほう で おまち ください"},
        {"受付の方で聞いてください", "うけつけ の ほう で きい て ください"},
        {"係の方でご案内します", "かかり の ほう で ご あんない し ます"},
        {"受付の方で確認させていただきます", "うけつけ の ほう で かくにん さ せ て いただき ます"},
        // People.
        {"会場は地元の方でいっぱいでした", "かいじょう は じもと の かた で いっぱい でし た"},
        {"店は近所の方でにぎわっていた", "みせ は きんじょ の かた で にぎわっ て い た"},
        {"会場は地元の方でいっぱいなので、早めに来てください",
         "かいじょう は じもと の かた で いっぱい な ので 、 はやめ に き て ください"},
    });
}

// Any offer of service after 〜の方で says where it is done, ほう, by its form:
// お or ご + a verb + する or いたす (MeCab's one word お作り too), a humble verb,
// 〜ております or お〜ください. The people who fill a place stay かた, also when
// the filling is said with 〜ております.
TEST(PersonReadingTest, AnyOfferOnThatSideReadsHou)
{
    expectReadAndSaid({
        {"会員カードは受付の方でお作りします", "かいいん かーど は うけつけ の ほう で おつくり し ます"},
        {"係の方でお調べします", "かかり の ほう で お しらべ し ます"},
        {"お荷物は受付の方でお届けします", "お にもつ は うけつけ の ほう で お とどけ し ます"},
        {"ご注文はスタッフの方で承ります", "ご ちゅうもん は すたっふ の ほう で うけたまわり ます"},
        {"ご予約は係の方で伺います", "ご よやく は かかり の ほう で うかがい ます"},
        {"お申し込みは受付の方で受け付けております",
         "お もうしこみ は うけつけ の ほう で うけつけ て おり ます"},
        {"忘れ物は係の方で預かっております", "わすれもの は かかり の ほう で あずかっ て おり ます"},
        {"返品は二階の方で受け付けております", "へんぴん は にかい の ほう で うけつけ て おり ます"},
        {"チケットは窓口の方でお渡しいたします", "ちけっと は まどぐち の ほう で お わたし いたし ます"},
        {"落とし物は受付の方でお調べください", "おとしもの は うけつけ の ほう で お しらべ ください"},
        // The people who fill a place.
        {"連休の駅は観光客の方で混雑していた",
         "れんきゅう の えき は かんこう きゃく の かた で こんざつ し て い た"},
        {"夏の海は海水浴客の方でにぎわっております",
         "なつ の うみ は かいすいよく きゃく の かた で にぎわっ て おり ます"},
        {"会場は地元の方でにぎわっております", "かいじょう は じもと の かた で にぎわっ て おり ます"},
        {"日曜日の公園は家族連れの方でいっぱいだった",
         "にちようび の こうえん は かぞく づれ の かた で いっぱい だっ た"},
    });
}

// A word that points, 方 and は or が, said to be a person (a name, どなた, 誰,
// a word for people) is an introduction, かた; a comparison, a direction or a
// thing keeps ほう.
TEST(PersonReadingTest, ThisOneSaidToBeSomeoneIsAnIntroduction)
{
    expectReadAndSaid({
        {"こちらの方は山本さんです", "こちら の かた は やまもと さん です"},
        {"そちらの方はどなたですか", "そちら の かた は どなた です か"},
        {"この方は私の日本語の先生です", "この かた は わたし の にほんご の せんせい です"},
        {"あちらの方は誰ですか", "あちら の かた は だれ です か"},
        {"この方が鈴木さんのお父さんです", "この かた が すずき さん の おとうさん です"},
        {"どちらの方が田中さんですか", "どちら の かた が たなか さん です か"},
        {"この方は有名な歌手です", "この かた は ゆうめい な かしゅ です"},
        {"その方は弟さんです", "その かた は おとうと さん です"},
        {"そちらの方はお知り合いですか", "そちら の かた は お しりあい です か"},
        {"この方は先生ではありません", "この かた は せんせい で は あり ませ ん"},
        {"あの方は山田先生です", "あの かた は やまだ せんせい です"},
        // A comparison, a direction, a thing.
        {"どちらの方が安いですか", "どちら の ほう が やすい です か"},
        {"こちらの方が少し高いです", "こちら の ほう が すこし たかい です"},
        {"あちらの方がよさそうです", "あちら の ほう が よ さ そう です"},
        {"この方がいいです", "この ほう が いい です"},
        {"あちらの方に山本さんがいます", "あちら の ほう に やまもと さん が い ます"},
        {"こちらの方へどうぞ", "こちら の ほう へ どうぞ"},
        {"こちらの方は三千円です", "こちら の ほう は さんぜんえん です"},
    });
}

// An introduction also says the one pointed at is a person after も, after a
// clause that describes the name (京都から来た石井さん), or asks who they are
// (どなたか知っていますか); the word before です decides, so a person's thing, a
// comparison and a direction keep ほう.
TEST(PersonReadingTest, IntroductionsByTheWordBeforeTheCopula)
{
    expectReadAndSaid({
        {"あちらの方も先生ですか", "あちら の かた も せんせい です か"},
        {"こちらの方は京都から来た石井さんです", "こちら の かた は きょうと から き た いしい さん です"},
        {"そちらの方がどなたか知っていますか", "そちら の かた が どなた か しっ て い ます か"},
        {"この方も日本語の先生です", "この かた も にほんご の せんせい です"},
        {"あちらの方は誰か知っていますか", "あちら の かた は だれ か しっ て い ます か"},
        {"その方も私の友達です", "その かた も わたし の ともだち です"},
        {"こちらの方は去年日本に来た留学生です",
         "こちら の かた は きょねん にほん に き た りゅうがくせい です"},
        // A person's thing, a comparison, a direction.
        {"あちらの方が山田さんの新しい車です", "あちら の ほう が やまだ さん の あたらしい くるま です"},
        {"こちらの方が有名な歌手の店です", "こちら の ほう が ゆうめい な かしゅ の みせ です"},
        {"こちらの方が広いです", "こちら の ほう が ひろい です"},
        {"こちらの方も安いですか", "こちら の ほう も やすい です か"},
        {"あちらの方に駅があります", "あちら の ほう に えき が あり ます"},
        {"この方がいいと言ったのは田中さんです", "この ほう が いい と いっ た の は たなか さん です"},
    });
}

// 方 after a verb or an adjective is a person where the words say so: a
// respectful or humble verb, a favour done, a wish, an adjective said of
// people, 方 being there, told what to do or said to be people; a choice, a
// side, a direction, advice or a thing handled keeps ほう.
TEST(PersonReadingTest, PeopleByThePredicateBefore)
{
    expectReadAndSaid({
        {"申し込みをされた方は二階へどうぞ", "もうしこみ を さ れ た かた は にかい へ どうぞ"},
        {"参加したい方は右の紙に名前をどうぞ", "さんか し たい かた は みぎ の かみ に なまえ を どうぞ"},
        {"目の不自由な方のための案内です", "め の ふじゆう な かた の ため の あんない です"},
        {"困っている方がいたら声をかけましょう", "こまっ て いる かた が い たら こえ を かけ ましょ う"},
        {"ご参加いただいた方にプレゼントを差し上げます",
         "ご さんか いただい た かた に ぷれぜんと を さしあげ ます"},
        {"お越しになる方はこちらへ", "おこし に なる かた は こちら へ"},
        {"日本語が話せる方はいませんか", "にほんご が はなせる かた は い ませ ん か"},
        {"分からない方は手を挙げてください", "わから ない かた は て を あげ て ください"},
        {"手伝ってくれた方にお礼を言いました", "てつだっ て くれ た かた に おれい を いい まし た"},
        {"今日来た方は三人です", "きょう き た かた は さんにん です"},
        {"隣に住んでいる方はとても親切です", "となり に すん で いる かた は とても しんせつ です"},
        // A choice, a side, a direction, advice, a thing handled.
        {"大きい方を選びました", "おおきい ほう を えらび まし た"},
        {"好きな方を選んでください", "すき な ほう を えらん で ください"},
        {"使っていない方を貸してください", "つかっ て い ない ほう を かし て ください"},
        {"駅に近い方の出口を使ってください", "えき に ちかい ほう の でぐち を つかっ て ください"},
        {"右に曲がった方に駅があります", "みぎ に まがっ た ほう に えき が あり ます"},
        {"疲れたら早めに休んだ方がいいよ", "つかれ たら はやめ に やすん だ ほう が いい よ"},
        {"車で行った方が早い", "くるま で いっ た ほう が はやい"},
        {"行きたい方を選んでください", "いき たい ほう を えらん で ください"},
        {"食べたい方をどうぞ", "たべ たい ほう を どうぞ"},
        {"いらない方は捨ててください", "いら ない ほう は すて て ください"},
    });
    // 来られる's own reading is a rule of its own; the chip of 方 is what is read here.
    expectListenSays({
        {"初めて来られた方は受付へお越しください", "方", "かた"},
        {"来られる方はご連絡ください", "方", "かた"},
        {"早めに来られた方がいいですよ", "方", "ほう"},
    });
}

// 方 is a person after a kind of people: where they live, their age, how they
// come and what they do; a choice between things and a place keep ほう.
TEST(PersonReadingTest, PeopleByWhereTheyLiveTheirAgeHowTheyComeAndWhatTheyDo)
{
    expectReadAndSaid({
        {"近所の方に野菜をたくさんもらいました", "きんじょ の かた に やさい を たくさん もらい まし た"},
        {"地元の方が案内してくれました", "じもと の かた が あんない し て くれ まし た"},
        {"遠くからお越しの方のために、駅からバスが出ます",
         "とおく から おこし の かた の ため に 、 えき から ばす が で ます"},
        {"年配の方にも使いやすいデザインです", "ねんぱい の かた に も つかい やすい でざいん です"},
        {"係の方がとても親切でした", "かかり の かた が とても しんせつ でし た"},
        {"ご近所の方からいただきました", "ご きんじょ の かた から いただき まし た"},
        {"地域の方も参加できます", "ちいき の かた も さんか でき ます"},
        {"受付の方に聞いてください", "うけつけ の かた に きい て ください"},
        {"スタッフの方が親切でした", "すたっふ の かた が しんせつ でし た"},
        {"運転手の方にお礼を言った", "うんてん しゅ の かた に おれい を いっ た"},
        {"お車でお越しの方はこちらへ", "お くるま で おこし の かた は こちら へ"},
        // A choice between things, a place, a direction.
        {"お好みの方をお選びください", "お このみ の ほう を お えらび ください"},
        {"東京の方に住んでいます", "とうきょう の ほう に すん で い ます"},
        {"近所の方へ歩いた", "きんじょ の ほう へ あるい た"},
    });
}

// A kind of people stays a person before の and a noun, as do many people and
// words for people MeCab reads in two (看護 + 師); a place stays ほう.
TEST(PersonReadingTest, KindsAndNumbersOfPeopleBeforeNoAndANoun)
{
    expectReadAndSaid({
        {"年配の方のための席です", "ねんぱい の かた の ため の せき です"},
        {"講師の方の説明はよく分かった", "こうし の かた の せつめい は よく わかっ た"},
        {"多くの方にご来場いただきました", "おおく の かた に ご らいじょう いただき まし た"},
        {"大勢の方が来ました", "おおぜい の かた が き まし た"},
        {"看護師の方が薬を持ってきてくれました", "かんご し の かた が くすり を もっ て き て くれ まし た"},
        {"保育士の方に相談しました", "ほいく し の かた に そうだん し まし た"},
        {"警察官の方が来ました", "けいさつかん の かた が き まし た"},
        // Places.
        {"富士の方に雲が見える", "ふじ の ほう に くも が みえる"},
        {"実家の方に帰ります", "じっか の ほう に かえり ます"},
    });
}

// Listen hands the voice what these chips read.
TEST(PersonReadingTest, ListenSaysHouAsTheChipReadsIt)
{
    expectListenSays({
        {"子どもより大人の方がたくさん食べます", "方", "ほう"},
        {"近所の方に野菜をもらいました", "方", "かた"},
    });
}
