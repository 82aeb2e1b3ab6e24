#include "reading_test_support.h"

#include <gtest/gtest.h>

// Table tests through the real MeCab of words it reads in another of their
// readings, which their sentence decides: each row's readings on the chips
// and what the voice says for the whole sentence.

using namespace tanviro::reading_test;

// 方 is a person, かた, where the words before it describe people as notices,
// shops and forms do; a place, a direction, a comparison or a side keeps ほう.
TEST(ContextReadingTest, HouIsAPersonWhereTheWordsBeforeDescribePeople)
{
    expectReadAndSaid({
        {"六十五歳以上の方は無料です", "ろくじゅうごさい いじょう の かた は むりょう です"},
        {"二十代の方が多い店です", "にじゅうだい の かた が おおい みせ です"},
        {"お子様連れの方はこちらの列へどうぞ", "おこさま づれ の かた は こちら の れつ へ どうぞ"},
        {"予約のない方は少しお待ちください", "よやく の ない かた は すこし おまち ください"},
        {"質問のある方は手を挙げてください", "しつもん の ある かた は て を あげ て ください"},
        {"ご利用の方はこちらへ", "ご りよう の かた は こちら へ"},
        {"お困りの方はスタッフまで", "お こまり の かた は すたっふ まで"},
        {"ご希望の方に差し上げます", "ご きぼう の かた に さしあげ ます"},
        {"東京にお住まいの方はこちらです", "とうきょう に お すまい の かた は こちら です"},
        {"チケットをお持ちでない方は", "ちけっと を お もち で ない かた は"},
        {"初めての方はこちらへどうぞ", "はじめて の かた は こちら へ どうぞ"},
        {"学生の方は割引があります", "がくせい の かた は わりびき が あり ます"},
        {"外国人の方はパスポートを見せてください", "がいこく じん の かた は ぱすぽーと を みせ て ください"},
        {"大人の方は千円です", "おとな の かた は せんえん です"},
        // A place, a direction, a comparison, a side.
        {"公園の方へ歩いていきました", "こうえん の ほう へ あるい て いき まし た"},
        {"兄の方が背が高いです", "あに の ほう が せ が たかい です"},
        {"西の方に山が見えます", "にし の ほう に やま が みえ ます"},
        {"あっちの方が安いですよ", "あっち の ほう が やすい です よ"},
        {"砂糖のない方がおいしいです", "さとう の ない ほう が おいしい です"},
        {"窓のある方の部屋がいいです", "まど の ある ほう の へや が いい です"},
        {"窓のある方に座りたい", "まど の ある ほう に すわり たい"},
        {"大人の方が子どもより高いです", "おとな の ほう が こども より たかい です"},
        {"お手洗いの方へどうぞ", "お てあらい の ほう へ どうぞ"},
        {"私の方から連絡します", "わたし の ほう から れんらく し ます"},
        {"行った方がいいですよ", "いっ た ほう が いい です よ"},
        {"この方が田中さんです", "この ほう が たなか さん です"},
    });
}
