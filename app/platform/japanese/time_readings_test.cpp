#include "reading_test_support.h"

#include <gtest/gtest.h>

// Table tests through the real MeCab of words next to a word of time: 今
// before a noun, a noun after a time, and weekday letters in a list or after
// a date; each row's readings on the chips and what the voice says.

using namespace tanviro::reading_test;

// 今 before a noun is いま; before a period, a season or one event of a series,
// and in MeCab's own words, it keeps こん.
TEST(TimeReadingTest, NowBeforeANounReadsIma)
{
    expectReadAndSaid({
        {"母は今台所で晩ご飯を作っています", "はは は いま だいどころ で ばん ごはん を つくっ て い ます"},
        {"すみません、今お時間よろしいですか", "すみません 、 いま お じかん よろしい です か"},
        {"兄は今大阪の大学に通っています", "あに は いま おおさか の だいがく に かよっ て い ます"},
        {"今東京にいます", "いま とうきょう に い ます"},
        {"今田中さんと話しています", "いま たなか さん と はなし て い ます"},
        {"父は今会社です", "ちち は いま かいしゃ です"},
        {"今大学生です", "いま だいがくせい です"},
        {"今一番人気の店", "いま いちばん にんき の みせ"},
        {"今試合中です", "いま しあい ちゅう です"},
        {"今料理中です", "いま りょうり ちゅう です"},
        // A period, a season, an event of a series; MeCab's own words.
        {"今学期は忙しい", "こん がっき は いそがしい"},
        {"今学期中に出します", "こん がっき ちゅう に だし ます"},
        {"今学年の目標", "こん がくねん の もくひょう"},
        {"今シーズンは雨が多い", "こん しーずん は あめ が おおい"},
        {"今大会で優勝した", "こん たいかい で ゆうしょう し た"},
        {"今場所は横綱が勝った", "こん ばしょ は よこづな が かっ た"},
        {"今国会で決まった", "こん こっかい で きまっ た"},
        {"今試合は負けた", "こん しあい は まけ た"},
        {"今年度の予算", "こんねんど の よさん"},
        {"今世紀の発明", "こんせいき の はつめい"},
        {"今回は", "こんかい は"},
        {"今度また来ます", "こんど また き ます"},
        {"今日は暑い", "きょう は あつい"},
        {"今年の冬", "ことし の ふゆ"},
    });
}

// MeCab's suffix right after a word of time is the noun it is alone: 家 いえ,
// 水 みず, 雨 あめ and the other everyday nouns; after a family name 家 is け,
// and words of their own keep their readings.
TEST(TimeReadingTest, ANounAfterATimeReadsAsItself)
{
    expectReadAndSaid({
        {"昨日家に帰ったのは夜の十一時でした", "きのう いえ に かえっ た の は よる の じゅういちじ でし た"},
        {"日曜日の午後家でゆっくり本を読みました",
         "にちようび の ごご いえ で ゆっくり ほん を よみ まし た"},
        {"毎朝家を出る前に天気予報を見ます", "まいあさ いえ を でる まえ に てんき よほう を み ます"},
        {"暑いので、毎日水をよく飲んでいます", "あつい ので 、 まいにち みず を よく のん で い ます"},
        {"朝水を一杯飲む", "あさ みず を いっぱい のむ"},
        {"朝家を出た", "あさ いえ を で た"},
        {"今朝家を出た", "けさ いえ を で た"},
        {"今家にいます", "いま いえ に い ます"},
        {"一日中家にいた", "いちにちじゅう いえ に い た"},
        {"十時ごろ家に帰った", "じゅうじ ごろ いえ に かえっ た"},
        {"冬休み国に帰ります", "ふゆやすみ くに に かえり ます"},
        {"昨日店に行った", "きのう みせ に いっ た"},
        {"毎晩薬を飲む", "まいばん くすり を のむ"},
        {"週末車で出かけた", "しゅうまつ くるま で でかけ た"},
        {"昨日人に会った", "きのう ひと に あっ た"},
        {"食事の後家に帰った", "しょくじ の あと いえ に かえっ た"},
        {"日曜日は一日中雨が降りました", "にちようび は いちにちじゅう あめ が ふり まし た"},
        // A family; words of their own.
        {"田中家の皆さんによろしくお伝えください", "たなか け の みなさん に よろしく お つたえ ください"},
        {"山田家", "やまだ け"},
        {"作家", "さっか"},
        {"専門家に聞いた", "せんもん か に きい た"},
        {"音楽家", "おんがくか"},
        {"政治家", "せいじ か"},
        {"家の中", "いえ の なか"},
        {"酸性雨の問題", "さんせい う の もんだい"},
        {"水曜日", "すいようび"},
        {"炭酸水を飲む", "たんさん すい を のむ"},
    });
}

// 外 after 時間 as the hours of opening or work is "outside the hours", がい,
// and 風 after 昔 is "-style", ふう; after a length of time or a day they are
// the nouns.
TEST(TimeReadingTest, OutsideTheHoursAndTheOldStyle)
{
    expectReadAndSaid({
        {"営業時間外はお電話に出られません", "えいぎょう じかん がい は お でんわ に で られ ませ ん"},
        {"時間外の窓口は裏口です", "じかん がい の まどぐち は うらぐち です"},
        {"授業の時間外に質問した", "じゅぎょう の じかん がい に しつもん し た"},
        {"昔風の建物が多い町です", "むかし ふう の たてもの が おおい まち です"},
        // Outside, and the wind.
        {"一時間外で待ちました", "いちじかん そと で まち まし た"},
        {"長い時間外で待った", "ながい じかん そと で まっ た"},
        {"休み時間外で遊んだ", "やすみ じかん そと で あそん だ"},
        {"一日風が強かった", "いちにち かぜ が つよかっ た"},
        {"昨日外で遊びました", "きのう そと で あそび まし た"},
        {"昨日風が強かった", "きのう かぜ が つよかっ た"},
    });
}

// MeCab's 毎 + 日本, 昨 + 日本 and 今 + 日本 before 屋 or a count of books are the
// day and 本, as 毎 + 日本 and 昨 + 日本 are before any particle; where nothing
// says so after 今, 日本 stays.
TEST(TimeReadingTest, EveryDayYesterdayAndTodayBeforeABook)
{
    expectReadAndSaid({
        {"毎日本を一冊読みます", "まいにち ほん を いっさつ よみ ます"},
        {"昨日本を二冊借りました", "きのう ほん を にさつ かり まし た"},
        {"昨日本屋に行きました", "きのう ほんや に いき まし た"},
        {"今日本屋に行きました", "きょう ほんや に いき まし た"},
        {"今日本を三冊買いました", "きょう ほん を さんさつ かい まし た"},
        {"昨日本を図書館で五冊借りた", "きのう ほん を としょかん で ごさつ かり た"},
        {"今日本屋さんで辞書を買った", "きょう ほんや さん で じしょ を かっ た"},
        {"毎日本を読みます", "まいにち ほん を よみ ます"},
        {"昨日本と雑誌を買いました", "きのう ほん と ざっし を かい まし た"},
        // Japan, and MeCab's own cuts.
        {"毎日本当に暑いですね", "まいにち ほんとうに あつい です ね"},
        {"明日本を持ってきてください", "あした ほん を もっ て き て ください"},
        {"今日本にいます", "いま にほん に い ます"},
        {"今日本を出ます", "いま にほん を で ます"},
    });
}

// Weekday letters in a list are the weekdays; letters out of the week's order,
// 月日, names and months stay.
TEST(TimeReadingTest, WeekdayLettersInAListAreTheWeekdays)
{
    expectReadAndSaid({
        {"授業は月、水、金です", "じゅぎょう は げつ 、 すい 、 きん です"},
        {"毎週月水金にジムへ行きます", "まいしゅう げつ すい きん に じむ へ いき ます"},
        {"火木は休みです", "か もく は やすみ です"},
        {"月・水・金", "げつ ・ すい ・ きん"},
        {"金、土、日は休みです", "きん 、 ど 、 にち は やすみ です"},
        {"土日は休みです", "どにち は やすみ です"},
        {"水、木曜日", "すい 、 もくようび"},
        {"月水金曜日", "げつ すい きんようび"},
        {"月火水木金", "げつ か すい もく きん"},
        // Not lists of weekdays.
        {"月日が経つのは早い", "つきひ が たつ の は はやい"},
        {"お金、水、食べ物", "おかね 、 みず 、 たべもの"},
        {"水と金を混ぜる", "みず と きん を まぜる"},
        {"土木の仕事", "どぼく の しごと"},
        {"水木さん", "みずき さん"},
        {"三月、四月", "さんがつ 、 しがつ"},
        {"月曜と水曜", "げつよう と すいよう"},
    });
    // A range of weekdays; its wave dash has no reading of its own.
    expectReadings({{"月～金", "げつ - きん"}, {"月〜金", "げつ 〜 きん"}});
}

// A weekday letter in brackets right after a date (a month and a day, a day
// alone, m/d) or a word of days (定休日, 毎週, 本日) is the day of the week,
// alone or joined by ・, and 祝 among them a holiday; the date keeps its
// reading, and a letter in brackets after anything else stays.
TEST(TimeReadingTest, AWeekdayInBracketsAfterADateIsTheDay)
{
    expectReadAndSaid({
        {"6月1日（月）から工事が始まります", "ろくがつ ついたち （ げつ ） から こうじ が はじまり ます"},
        {"説明会は五月二十日（金）の午後です", "せつめい かい は ごがつ はつか （ きん ） の ごご です"},
        {"次の練習は７／９（火）と７／１１（木）です",
         "つぎ の れんしゅう は なな ／ きゅう （ か ） と なな ／ じゅういち （ もく ） です"},
        {"10日（土）、11日（日）は休みです", "とおか （ ど ） 、 じゅういちにち （ にち ） は やすみ です"},
        {"3月20日（月・祝）は休みます", "さんがつ はつか （ げつ ・ しゅく ） は やすみ ます"},
        {"定休日（月・祝）", "ていきゅう び （ げつ ・ しゅく ）"},
        {"休診日：（木・日）", "きゅうしん び ： （ もく ・ にち ）"},
        {"毎週（水）はお休みです", "まいしゅう （ すい ） は お やすみ です"},
        {"本日（土）は午後五時までです", "ほんじつ （ ど ） は ごご ごじ まで です"},
        {"明日（日）は雨だそうです", "あした （ にち ） は あめ だ そう です"},
        // Not after a date.
        {"3（水）", "さん （ みず ）"},
        {"5月（水）", "ごがつ （ みず ）"},
        {"（月）から始まります", "（ つき ） から はじまり ます"},
        {"月がきれいですね", "つき が きれい です ね"},
        {"水を飲む", "みず を のむ"},
        {"火が消えた", "ひ が きえ た"},
        {"月曜日から", "げつようび から"},
    });
    // A Latin letter, and a bracket MeCab reads with the wave dash after it,
    // have no reading of their own.
    expectReadings({{"A（月）", "- （ つき ）"},
                    {"6月1日（月）～5日（金）", "ろくがつ ついたち （ げつ - いつか （ きん ）"}});
    // Brackets, slashes and colons typed half-width, and white space before
    // the brackets; the chip of the letter is what is read here.
    expectListenSays({
        {"次の練習は7/9(火)と7/11(木)です", "火", "か"},
        {"次の練習は7/9(火)と7/11(木)です", "木", "もく"},
        {"8/14(日)は家族と過ごします!", "日", "にち"},
        {"6/1(月)-6/5(金)", "月", "げつ"},
        {"説明会は五月二十日(金)の午後です", "金", "きん"},
        {"2024/7/9 (火)", "火", "か"},
        {"定休日:(水)", "水", "すい"},
        {"毎週(月・水・金)", "水", "すい"},
        {"A(月)", "月", "つき"},
        {"3(水)", "水", "みず"},
    });
}

// Listen hands the voice what these chips read.
TEST(TimeReadingTest, ListenSaysTheseWordsAsTheChipReadsThem)
{
    expectListenSays({
        {"母は今台所で晩ご飯を作っています", "今", "いま"},
        {"昨日家に帰った", "家", "いえ"},
        {"毎日水をよく飲んでいます", "水", "みず"},
        {"田中家の皆さん", "家", "け"},
        {"授業は月、水、金です", "水", "すい"},
        {"営業時間外はお電話に出られません", "外", "がい"},
        {"昔風の建物が多い町です", "風", "ふう"},
        {"昨日本屋に行きました", "本屋", "ほんや"},
        {"毎日本を一冊読みます", "毎日", "まいにち"},
    });
}
