#include "reading_test_support.h"

#include <gtest/gtest.h>

// Table tests through the real MeCab of verbs it reads as another verb of the
// same written form: each row's readings on the chips and what the voice says.

using namespace tanviro::reading_test;

// 行った and 行って after a particle are 行く, いっ; where an activity is what is
// done they are 行う, おこなっ, as are the forms only 行う has.
TEST(VerbReadingTest, GoneAfterAParticleIsIku)
{
    expectReadAndSaid({
        {"去年の夏、家族で行った海はきれいでした",
         "きょねん の なつ 、 かぞく で いっ た うみ は きれい でし た"},
        {"弟も行っていいって言っていました", "おとうと も いっ て いいっ て いっ て い まし た"},
        {"週末は友だちと行ったカフェでケーキを食べた",
         "しゅうまつ は ともだち と いっ た かふぇ で けーき を たべ た"},
        {"そこへはまだ一回も行ったことがありません",
         "そこ へ は まだ いっかい も いっ た こと が あり ませ ん"},
        {"兄が行った大学はどこですか", "あに が いっ た だいがく は どこ です か"},
        {"昨日行った店はおいしかった", "きのう いっ た みせ は おいしかっ た"},
        {"バスで行って、電車で帰りました", "ばす で いっ て 、 でんしゃ で かえり まし た"},
        {"一人で行ってもいいですか", "ひとり で いっ て も いい です か"},
        {"京都も行ったし、奈良も行った", "きょうと も いっ た し 、 なら も いっ た"},
        {"散歩も行ったし、買い物も行った", "さんぽ も いっ た し 、 かいもの も いっ た"},
        {"あそこは行ったことがない", "あそこ は いっ た こと が ない"},
        // An activity: an object, an event before the particle or after the verb.
        {"会社は毎年健康診断を行っている", "かいしゃ は まいとし けんこう しんだん を おこなっ て いる"},
        {"先生が行った実験はおもしろかった", "せんせい が おこなっ た じっけん は おもしろかっ た"},
        {"オンラインで行った会議は短かった", "おんらいん で おこなっ た かいぎ は みじかかっ た"},
        {"調査も行った", "ちょうさ も おこなっ た"},
        {"入学式も体育館で行った", "にゅうがく しき も たいいくかん で おこなっ た"},
        {"学校が行っている調査", "がっこう が おこなっ て いる ちょうさ"},
        {"昨日行った説明会", "きのう おこなっ た せつめい かい"},
        // The forms only 行う has, and 行く where MeCab reads it so.
        {"避難訓練が行われた", "ひなん くんれん が おこなわ れ た"},
        {"説明会を行います", "せつめい かい を おこない ます"},
        {"学校へ行った", "がっこう へ いっ た"},
        {"駅まで行って", "えき まで いっ て"},
    });
}

// The noun 行った describes decides first: something done or an event is held,
// a place, a school, a shop or an outing is gone to; an event one went to
// with someone is gone to.
TEST(VerbReadingTest, TheNounDescribedSaysWhetherItIsHeldOrGoneTo)
{
    expectReadAndSaid({
        {"区が行った住民アンケートに答えた", "く が おこなっ た じゅうみん あんけーと に こたえ た"},
        {"工場で行った研修は三日間だった", "こうじょう で おこなっ た けんしゅう は みっかかん だっ た"},
        {"駅前で行ったセールは人が多かった", "えきまえ で おこなっ た せーる は ひと が おおかっ た"},
        {"大学の先生が行った講義を聞きました", "だいがく の せんせい が おこなっ た こうぎ を きき まし た"},
        {"みんなで行った大掃除は大変だった", "みんな で おこなっ た おおそうじ は たいへん だっ た"},
        {"家族で行った話し合いで決めた", "かぞく で おこなっ た はなしあい で きめ た"},
        {"三月に行った卒業式の写真", "さんがつ に おこなっ た そつぎょう しき の しゃしん"},
        {"市が行った調査によると", "し が おこなっ た ちょうさ に よる と"},
        {"お寺で行ったお葬式に出ました", "おてら で おこなっ た お そうしき に で まし た"},
        // Places, outings, and events one went to with someone.
        {"兄が行った高校は駅の近くです", "あに が いっ た こうこう は えき の ちかく です"},
        {"家族で行った海はきれいだった", "かぞく で いっ た うみ は きれい だっ た"},
        {"友だちと行った店でラーメンを食べた", "ともだち と いっ た みせ で らーめん を たべ た"},
        {"去年行った教会は古かった", "きょねん いっ た きょうかい は ふるかっ た"},
        {"去年行ったコンサートはよかった", "きょねん いっ た こんさーと は よかっ た"},
        {"家族で行った旅行の写真です", "かぞく で いっ た りょこう の しゃしん です"},
        {"友だちと行ったお祭りは楽しかった", "ともだち と いっ た お まつり は たのしかっ た"},
        {"日本に行った経験がある", "にほん に いっ た けいけん が ある"},
    });
}

// A held thing as the topic is held where its clause says where, when or how
// often; a bare question of it asks whether one went, and a place as the
// topic, a companion, a means or a way along are gone to.
TEST(VerbReadingTest, AHeldTopicIsHeldWhereTheClauseSaysWhereOrWhen)
{
    expectReadAndSaid({
        {"文化祭は講堂で行った", "ぶんか さい は こうどう で おこなっ た"},
        {"練習は毎日体育館で行っています", "れんしゅう は まいにち たいいくかん で おこなっ て い ます"},
        {"消毒は毎時間行っています", "しょうどく は まい じかん おこなっ て い ます"},
        {"卒業式は毎年三月に行っています", "そつぎょう しき は まいとし さんがつ に おこなっ て い ます"},
        {"大掃除は家族で行った", "おおそうじ は かぞく で おこなっ た"},
        {"会議はオンラインで行った", "かいぎ は おんらいん で おこなっ た"},
        {"テストは昨日行った", "てすと は きのう おこなっ た"},
        // Going.
        {"文化祭は行った？", "ぶんか さい は いっ た ？"},
        {"結婚式は行った？", "けっこんしき は いっ た ？"},
        {"授業は行った？", "じゅぎょう は いっ た ？"},
        {"犬の散歩は行った？", "いぬ の さんぽ は いっ た ？"},
        {"教会は毎週行っています", "きょうかい は まいしゅう いっ て い ます"},
        {"夏祭りは友だちと行った", "なつ まつり は ともだち と いっ た"},
        {"文化祭はバスで行った", "ぶんか さい は ばす で いっ た"},
        {"お祭りは行ったことがない", "お まつり は いっ た こと が ない"},
        {"駅の前で行ったり来たりしていた", "えき の まえ で いっ たり き たり し て い た"},
        {"この道をまっすぐ行ってください", "この みち を まっすぐ いっ て ください"},
        {"私は昨日行った", "わたし は きのう いっ た"},
        {"明日行ってもいいですか", "あした いっ て も いい です か"},
    });
}

// 来られる, which MeCab reads as the old verb 来る (きたられる) before ます, る
// and た, is 来る's respectful or potential form, こられる.
TEST(VerbReadingTest, ComingRespectfullyIsKorareru)
{
    expectReadAndSaid({
        {"明日来られますか", "あした こら れ ます か"},
        {"先生が来られました", "せんせい が こら れ まし た"},
        {"何時に来られる？", "なんじ に こら れる ？"},
        {"来られなかった", "こ られ なかっ た"},
    });
}

// Listen hands the voice what the chip reads.
TEST(VerbReadingTest, ListenSaysGoneAsTheChipReadsIt)
{
    expectListenSays({
        {"家族で行った海はきれいでした", "行っ", "いっ"},
        {"先生が行った実験はおもしろかった", "行っ", "おこなっ"},
        {"卒業式は毎年三月に行っています", "行っ", "おこなっ"},
        {"文化祭は行った？", "行っ", "いっ"},
        {"先生が来られました", "来られ", "こられ"},
        {"来られる方はご連絡ください", "来られる", "こられる"},
    });
}
