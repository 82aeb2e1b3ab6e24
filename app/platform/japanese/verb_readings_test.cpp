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

// Listen hands the voice what the chip reads.
TEST(VerbReadingTest, ListenSaysGoneAsTheChipReadsIt)
{
    expectListenSays({
        {"家族で行った海はきれいでした", "行っ", "いっ"},
        {"先生が行った実験はおもしろかった", "行っ", "おこなっ"},
    });
}
