#include "compound_readings.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace tanviro {
namespace {

// Words MeCab reads whole in a reading they rarely have: 夜中 (やちゅう), この
// 間, "the other day" (このかん), その間, "meanwhile" (そのかん), and 粉薬 (こぐ
// すり); and words it knows without a reading
// (試着), which would otherwise be shown without one and said as written; each
// with its reading and the name of its sign.
struct WholeWord
{
    Kana word;
    Kana reading;
    const char *sign;
};
constexpr WholeWord wholeWords[] = {
    {u"夜中", u"よなか", "middleOfTheNight"},  {u"入り口", u"いりぐち", "wayIn"},
    {u"この間", u"このあいだ", "theOtherDay"}, {u"その間", u"そのあいだ", "meanwhile"},
    {u"試着", u"しちゃく", "tryingOn"},        {u"粉薬", u"こなぐすり", "powderedMedicine"}};

// 日 and 中 that MeCab reads apart at `i` (as Japan and China, or a day and
// its inside) are the daytime, but not after a number (一日中, 三日中に), where
// the number rule reads them, nor after a word that points (その日中に).
bool daytime(const Neighbours &n, qsizetype i)
{
    const Morpheme *before = n.at(i, -1);
    return !isNumberWord(before) && n.surface(before) != u"何" && !isA(before, u"連体詞");
}

// A verb's stem at `i` and MeCab's suffix 薬 after it: a medicine taken so,
// read ぐすり (飲み + 薬 のみぐすり, 貼り + 薬), as MeCab reads 塗り薬 whole.
bool stemOfMedicine(const Neighbours &n, qsizetype i)
{
    return isA(n.at(i, 0), u"動詞,自立") && n.word(i).reading && isA(n.at(i, 1), u"名詞,接尾");
}

// A noun at `i` and 止め after it: what stops it, read どめ (酔い + 止め よいどめ,
// 痛み + 止め, 咳 + 止め, 日焼け + 止め).
bool nounBeforeStopper(const Neighbours &n, qsizetype i)
{
    return isA(n.at(i, 0), u"名詞") && !isNumberWord(n.at(i, 0)) && n.word(i).reading &&
           isA(n.at(i, 1), u"名詞,一般");
}

// A noun of doing at `i` and MeCab's suffix 人 (じん) after it: the one who
// does it, read にん (管理 + 人 かんりにん, 案内人, 料理人, 保証人); after other
// nouns 人 stays じん (外国人, 現代人).
bool doerOfAction(const Neighbours &n, qsizetype i)
{
    return isA(n.at(i, 0), u"名詞,サ変接続") && n.word(i).reading && isA(n.at(i, 1), u"名詞,接尾");
}

// A common noun at `i` and MeCab's suffix 札 (さつ, a banknote) after it: a
// tag, read ふだ (番号 + 札 ばんごうふだ, 名前札); after a sum or a currency it
// stays a banknote (千円札, ドン札, ドル札).
constexpr Kana currencies[] = {u"ドン",       u"ドル",   u"米ドル",   u"ユーロ", u"ポンド", u"ルピー",
                               u"バーツ",     u"ペソ",   u"ウォン",   u"元",     u"人民元", u"ルピア",
                               u"リンギット", u"フラン", u"ルーブル", u"レアル", u"リラ"};

bool tagOfAThing(const Neighbours &n, qsizetype i)
{
    return isA(n.at(i, 0), u"名詞,一般") && n.word(i).reading && isA(n.at(i, 1), u"名詞,接尾") &&
           !n.names(n.at(i, 0), currencies);
}

// MeCab's suffix 薬 (やく) at `i` right after a count (三回薬を飲む) is a
// medicine, くすり; after a word it stays (頭痛薬).
bool afterACount(const Neighbours &n, qsizetype i)
{
    return isNumberWord(n.at(i, -1));
}

// MeCab's suffix 場 (じょう, as in 運動場) at `i` after a verb's stem, or after
// a noun made of one (降り, 水飲み: written in kanji and ending as a stem does),
// is the place where it is done, ば (降り + 場 おりば, タクシー乗り + 場, 水飲み +
// 場 みずのみば); after another noun it stays (野球場, 運動場).
bool placeOfAVerb(const Neighbours &n, qsizetype i)
{
    const QStringView before = n.surface(i, -1);
    const bool madeOfAStem = isA(n.at(i, -1), u"名詞,一般") && before.size() > 1 &&
                             std::any_of(before.begin(), before.end() - 1,
                                         [](QChar c) { return c.script() == QChar::Script_Han; }) &&
                             continuativeEndings.find(before.back().unicode()) != std::u16string_view::npos;
    return isA(n.at(i, -1), u"動詞,自立") || before == u"降り" || madeOfAStem;
}

// MeCab's suffix 入り after the honorific お and before になる is 入る, はいり
// (お入りになる, お入りになれません), as in お入りください.
constexpr Kana honoredBecoming[] = {u"なる", u"なれる"};

bool honoredEntering(const Neighbours &n, qsizetype i)
{
    return isA(n.at(i, -1), u"接頭詞") && n.surface(i, -1) == u"お" && n.is(i, 1, agentMark) &&
           isA(n.at(i, 2), u"動詞") && n.names(n.at(i, 2), honoredBecoming);
}

// みそ (MeCab reads 味噌汁 whole), before which MeCab's suffix 汁 (じる, as in
// 豚汁) is the soup of みそ汁, しる, where MeCab cuts the word (作ったみそ汁が).
constexpr Kana miso[] = {u"みそ", u"ミソ"};

bool afterMiso(const Neighbours &n, qsizetype i)
{
    return listed(miso, n.surface(i, -1));
}

// Rubbish and what is recycled: 分別 in their sentence is sorting it, ぶんべつ
// (ゴミの分別, 資源ごみ, 空き缶), as it is before する (分別して出します). Good
// sense, had or lacked, stays ふんべつ wherever rubbish is spoken of (分別のある
// 大人はゴミを道に捨てない, 分別がない人).
constexpr Kana recyclables[] = {u"ゴミ", u"ごみ", u"粗大ごみ",     u"缶",           u"空き缶",
                                u"びん", u"瓶",   u"ペットボトル", u"プラスチック", u"古紙"};
constexpr Kana hadOrLacked[] = {u"ある", u"ない", u"つく"};

bool sortingRubbish(const Neighbours &n, qsizetype i)
{
    const Morpheme *next = n.at(i, 1);
    if (isA(next, u"動詞") && next->dictionaryForm == QStringLiteral("する"))
        return true;
    const bool goodSense =
        (n.is(i, 1, possessiveNo) || n.is(i, 1, {u"の", u"助詞,格助詞"}) || n.is(i, 1, subjectMark)) &&
        n.names(n.at(i, 2), hadOrLacked);
    return !goodSense && n.inSentence(i, recyclables);
}

// MeCab's つと (an old adverb) at `i` right after a count typed in figures
// is the counter つ and the particle と (卵2つと牛乳 ふたつ と).
bool countInFigures(const Neighbours &n, qsizetype i)
{
    const QStringView count = n.surface(i, -1);
    return isNumberWord(n.at(i, -1)) && count.back() >= u'0' && count.back() <= u'9';
}

// Things one carries, leaves or keeps at home: MeCab's suffix 家 (か, as of 専
// 門家) right after one is one's home, いえ, whatever follows (傘家に忘れた！, ス
// マホ家で充電している, 財布家にあるよ). After any other noun it is a profession
// or a field and keeps か (父は建築家で、今は海外にいる, 漫画家に戻った, 料理家に教
// わった); after a family name it is the family, け (田中家に泊まった).
// Someone one knows names no profession: 家 right after one is their home or
// one's own (子ども家に帰った, 友達家に来る？).
constexpr Kana belongings[] = {
    u"傘",   u"スマホ", u"携帯",   u"携帯電話", u"財布",     u"鍵",        u"かぎ",   u"カギ",
    u"弁当", u"宿題",   u"教科書", u"ノート",   u"資料",     u"書類",      u"荷物",   u"パスポート",
    u"眼鏡", u"メガネ", u"めがね", u"充電器",   u"定期券",   u"免許証",    u"保険証", u"学生証",
    u"上着", u"コート", u"帽子",   u"マフラー", u"手袋",     u"水筒",      u"筆箱",   u"時計",
    u"手帳", u"辞書",   u"体操服", u"印鑑",     u"パソコン", u"タブレット"};

bool homeOfAThing(const Neighbours &n, qsizetype i)
{
    return n.endsPhrase(i, -1, belongings);
}

bool homeOfSomeone(const Neighbours &n, qsizetype i)
{
    return n.isOf(i, -1, peopleOneKnows);
}

// A count of people in kanji that MeCab reads as a name (二名 にみょう) before
// 様: the guests counted, 二 and the counter 名 (二名様 にめいさま).
bool guestsCounted(const Neighbours &n, qsizetype i)
{
    return isA(n.at(i, 1), u"名詞,接尾") && (n.surface(i, 1) == u"様" || n.surface(i, 1) == u"さま");
}

// MeCab's 先行 (せんこう) at `i` before って is 先 and 行って, going ahead (先行っ
// てて！): 先行 of its own, taking the lead, is said with する (先行して).
bool goingAhead(const Neighbours &n, qsizetype i)
{
    return n.surface(i, 1) == u"って";
}

// Means of paying: 払い right after one is the way a bill is paid, ばらい
// (カード払いでお願いします, 現金払い), as MeCab reads 後払い and 分割払い whole.
constexpr Kana meansOfPaying[] = {u"カード",     u"クレジットカード", u"クレジット", u"現金",     u"スマホ",
                                  u"電子マネー", u"コンビニ",         u"振込",       u"振り込み", u"口座",
                                  u"ポイント"};

bool paidBy(const Neighbours &n, qsizetype i)
{
    return n.surface(i) == u"払い" && n.at(i, -1) && n.endsPhrase(i, -1, meansOfPaying);
}

// A number and 行 that MeCab reads as one word (一行 いっこう, a party; 三行 み
// ゆき, a name; 五行 ごぎょう) before 目: the line counted, the number and the
// counter 行 (三行目 さんぎょうめ).
bool lineCounted(const Neighbours &n, qsizetype i)
{
    return n.surface(i, 1) == u"目";
}

// MeCab's 行く行く (ゆくゆく, "in time") said alone, not before は: going, said
// twice (いいね！行く行く♪).
bool goingSaidTwice(const Neighbours &n, qsizetype i)
{
    return !n.is(i, 1, topicMarks[0]);
}

// MeCab's 出口 at `i`, read as a family name (いでぐち), is a way out, でぐち,
// but for a name's suffix after it (出口さん).
bool wayOut(const Neighbours &n, qsizetype i)
{
    return !isA(n.at(i, 1), u"名詞,接尾,人名");
}

// MeCab's 山手 (やまて) before 線: the Yamanote line, やまのて.
bool yamanoteLine(const Neighbours &n, qsizetype i)
{
    return n.surface(i, 1) == u"線";
}

// MeCab's 中 (なか) between 大 and 小 in a list of sizes (大・中・小): medium, ちゅう.
bool mediumSize(const Neighbours &n, qsizetype i)
{
    return (n.surface(i, -1) == u"・" && n.surface(i, -2) == u"大") ||
           (n.surface(i, 1) == u"・" && n.surface(i, 2) == u"小");
}

// Dishes and what chicken is eaten as: 鶏 (にわとり) before の and one of them,
// or in a sentence of a set meal or a menu, is chicken as food, とり (鶏の唐揚げ,
// 鶏の照り焼き定食); a live bird stays (鶏が鳴いている).
constexpr Kana chickenDishes[] = {u"唐揚げ", u"から揚げ", u"照り焼き", u"丼",   u"スープ", u"定食",
                                  u"ハム",   u"肉",       u"もも",     u"むね", u"皮",     u"手羽"};

bool chickenAsFood(const Neighbours &n, qsizetype i)
{
    return n.is(i, 1, possessiveNo) && n.startsPhrase(i, 2, chickenDishes);
}

// Verbs of having money or its lack, and of paying, lending, spending: 金 (き
// ん, gold, or a name) marked by が, を or も before one is money, かね (金がな
// い, 金を払う); the day of gold (金) in a list of weekdays keeps its own.
constexpr Kana moneyVerbs[] = {u"ない", u"ある",   u"払う",   u"貸す", u"借りる", u"使う",  u"かかる",
                               u"稼ぐ", u"貯める", u"足りる", u"出す", u"返す",   u"もらう"};
constexpr Named moneyMarks[] = {subjectMark, objectMark, topicMarks[1]};

bool money(const Neighbours &n, qsizetype i)
{
    return n.isOneOf(i, 1, moneyMarks) && n.names(n.at(i, 2), moneyVerbs);
}

// 土 (ど, Saturday) marked by を is soil, つち (土を入れ替えて, 土を掘る).
bool soil(const Neighbours &n, qsizetype i)
{
    return n.is(i, 1, objectMark);
}

// Footwear counted by the pair: MeCab's 一足 (ひとあし, a step) and 四足 (よつあ
// し, four legs) after one in their sentence are pairs, いっそく and よんそく (靴
// を一足買った, 靴下を四足買いました).
constexpr Kana footwear[] = {u"靴",       u"くつ",   u"靴下",   u"スニーカー", u"ブーツ", u"サンダル",
                             u"スリッパ", u"上履き", u"運動靴", u"長靴",       u"革靴",   u"ハイヒール"};

bool pairsOfShoes(const Neighbours &n, qsizetype i)
{
    const qsizetype begin = n.sentence(i).first;
    for (qsizetype k = begin; k < i; ++k) {
        if (n.endsPhrase(k, 0, footwear))
            return true;
    }
    return false;
}

// MeCab's 笑 (えみ, a name) in brackets at a message's end is a laugh, わら
// (遅刻した（笑）).
bool laughInBrackets(const Neighbours &n, qsizetype i)
{
    return isA(n.at(i, -1), u"記号,括弧開") && isA(n.at(i, 1), u"記号,括弧閉");
}

// MeCab's 引き (of 引く, ひき) at `i` right after a rate or a sum (30%引き,
// 3割引き, 100円引き): a discount, びき, as MeCab reads it before です. After
// another count it is drawn (くじを3回引きました).
constexpr Kana ratesAndSums[] = {u"%", u"％", u"パーセント", u"割", u"円", u"ドル"};

bool discount(const Neighbours &n, qsizetype i)
{
    return n.surface(i) == u"引き" && isNumberWord(n.at(i, -1)) &&
           endsInOneOf(ratesAndSums, n.surface(i, -1));
}

// MeCab's 園 (その, a name) at `i` right after a noun and before 行き or 行: a
// garden or a park a bus or a train is bound for, えん (動物 + 園 + 行き
// どうぶつえんいき).
bool boundForAPark(const Neighbours &n, qsizetype i)
{
    return isA(n.at(i, -1), u"名詞") && (n.surface(i, 1) == u"行き" || n.surface(i, 1) == u"行");
}

// 日本 as the learner's cards read it (the reasons in the header).
std::optional<QString> nihonReading(const Neighbours &n, qsizetype i)
{
    const Morpheme &word = n.word(i);
    const QStringView surface = n.surface(i);
    if (!surface.startsWith(u"日本"))
        return std::nullopt;
    const QString mecab = hiragana(word.reading.value_or(QString()));
    const bool common = word.partOfSpeech.startsWith(u"名詞,一般") ||
                        (surface == u"日本" && word.partOfSpeech.startsWith(u"名詞,固有名詞,地域"));
    if (!common || !mecab.startsWith(u"にっぽん"))
        return std::nullopt;
    return QStringLiteral("にほん") + mecab.mid(4);
}

constexpr Split compoundSplitTable[] = {
    {u"一行", SIGN(lineCounted), {{u"一", numberTag, u"いち"}, {u"行", counterTag, u"ぎょう"}}},
    {u"三行", SIGN(lineCounted), {{u"三", numberTag, u"さん"}, {u"行", counterTag, u"ぎょう"}}},
    {u"五行", SIGN(lineCounted), {{u"五", numberTag, u"ご"}, {u"行", counterTag, u"ぎょう"}}},
    {u"行く行く", SIGN(goingSaidTwice), {{u"行く", u"動詞,自立", u"いく"}, {u"行く", u"動詞,自立", u"いく"}}},
    {u"二名", SIGN(guestsCounted), {{u"二", numberTag, u"に"}, {u"名", counterTag, u"めい"}}},
    {u"先行", SIGN(goingAhead), {{u"先", u"名詞,副詞可能", u"さき"}, {u"行", u"動詞,自立", u"い"}}},
    {u"つと", SIGN(countInFigures), {{u"つ", u"名詞,接尾,助数詞", u"つ"}, {u"と", u"助詞,並立助詞", u"と"}}},
    // MeCab's 北の方 (きたのかた, an old word for a noble's wife) is a direction,
    // as 南の方 is (みなみのほう).
    {u"北の方",
     ALWAYS("northernSide"),
     {{u"北", u"名詞,一般", u"きた"}, {u"の", u"助詞,連体化", u"の"}, {u"方", u"名詞,非自立,一般", u"ほう"}}},
    // MeCab's 木の下 (このした, a word of old poems) is a tree and under it, as
    // 木の上 is.
    {u"木の下",
     ALWAYS("underATree"),
     {{u"木", u"名詞,一般", u"き"},
      {u"の", u"助詞,連体化", u"の"},
      {u"下", u"名詞,非自立,副詞可能", u"した"}}},
};

constexpr Join compoundJoinTable[] = {
    {u"日", u"中", SIGN(daytime), u"名詞,副詞可能", u"にっちゅう"},
    // Compounds MeCab reads in pieces, each piece in its reading alone (風邪 +
    // 薬 かぜやく, 大 + 掃除 だいそうじ, 洗濯 + 物 せんたくぶつ, 汚れ + 物, 運動 + 靴
    // うんどうくつ). Other medicines keep やく (頭痛薬, 胃腸薬).
    {u"風邪", u"薬", ALWAYS("coldMedicine"), u"名詞,一般", u"かぜぐすり"},
    {u"大", u"掃除", ALWAYS("bigCleaning"), u"名詞,サ変接続", u"おおそうじ"},
    {u"洗濯", u"物", ALWAYS("laundry"), u"名詞,一般", u"せんたくもの"},
    {u"汚れ", u"物", ALWAYS("dirtyLaundry"), u"名詞,一般", u"よごれもの"},
    {u"運動", u"靴", ALWAYS("sportsShoes"), u"名詞,一般", u"うんどうぐつ"},
    // Words of menus, doors and taps MeCab cuts apart: 唐 + 揚げ (とう あげ),
    // 入 + 店 (ご入店: いり てん), 飲み + 水 (のみ すい).
    {u"唐", u"揚げ", ALWAYS("friedChicken"), u"名詞,一般", u"からあげ"},
    {u"入", u"店", ALWAYS("enteringAShop"), u"名詞,サ変接続", u"にゅうてん"},
    {u"飲み", u"水", ALWAYS("drinkingWater"), u"名詞,一般", u"のみみず"},
    // 取り + 皿 (とり さら), 駐 + 輪 (ちゅう わ) and 喫煙 + 所 (きつえん しょ) of
    // tables and signs.
    {u"取り", u"皿", ALWAYS("sharingPlate"), u"名詞,一般", u"とりざら"},
    {u"駐", u"輪", ALWAYS("bicycleParking"), u"名詞,サ変接続", u"ちゅうりん"},
    {u"喫煙", u"所", ALWAYS("smokingArea"), u"名詞,一般", u"きつえんじょ"},
    {{}, u"薬", SIGN(stemOfMedicine), u"名詞,一般", u"ぐすり"},
    {{}, u"止め", SIGN(nounBeforeStopper), u"名詞,一般", u"どめ"},
    {{}, u"人", SIGN(doerOfAction), u"名詞,一般", u"にん"},
    {{}, u"札", SIGN(tagOfAThing), u"名詞,一般", u"ふだ"},
};

constexpr Homograph compoundHomographTable[] = {
    {u"薬", u"名詞,接尾", u"やく", u"くすり", SIGN(afterACount)},
    {u"入り", u"名詞,接尾", u"いり", u"はいり", SIGN(honoredEntering), u"入る"},
    {u"汁", u"名詞,接尾", u"じる", u"しる", SIGN(afterMiso)},
    {u"場", u"名詞,接尾", u"じょう", u"ば", SIGN(placeOfAVerb)},
    {u"分別", u"名詞", u"ふんべつ", u"ぶんべつ", SIGN(sortingRubbish)},
    {u"家", u"名詞,接尾", u"か", u"いえ", SIGN(homeOfAThing)},
    {u"家", u"名詞,接尾", u"か", u"いえ", SIGN(homeOfSomeone)},
    {u"払う", u"動詞", u"はら", u"ばら", SIGN(paidBy)},
    {u"引く", u"動詞", u"ひ", u"び", SIGN(discount)},
    {u"出口", u"名詞,固有名詞", u"いでぐち", u"でぐち", SIGN(wayOut)},
    {u"山手", u"名詞,固有名詞", u"やまて", u"やまのて", SIGN(yamanoteLine)},
    {u"中", u"名詞", u"なか", u"ちゅう", SIGN(mediumSize)},
    {u"鶏", u"名詞", u"にわとり", u"とり", SIGN(chickenAsFood)},
    {u"金", u"名詞", u"きん", u"かね", SIGN(money)},
    {u"金", u"名詞", u"きむ", u"かね", SIGN(money)},
    {u"土", u"名詞", u"ど", u"つち", SIGN(soil)},
    {u"一足", u"名詞", u"ひとあし", u"いっそく", SIGN(pairsOfShoes)},
    {u"四足", u"名詞", u"よつあし", u"よんそく", SIGN(pairsOfShoes)},
    {u"笑", u"名詞", u"えみ", u"わら", SIGN(laughInBrackets)},
    {u"払い", u"名詞", u"はら", u"ばら", SIGN(paidBy)},
    {u"園", u"名詞,固有名詞", u"その", u"えん", SIGN(boundForAPark)},
    // MeCab's 後払い before the copula (料金は後払いです: ごばらい), as it reads
    // it alone, あとばらい.
    {u"後払い", u"名詞", u"ご", u"あと", ALWAYS("payingAfterwards")},
};

} // namespace

std::span<const Split> compoundSplits()
{
    return compoundSplitTable;
}

std::span<const Join> compoundJoins()
{
    return compoundJoinTable;
}

std::span<const Homograph> compoundHomographs()
{
    return compoundHomographTable;
}

std::optional<WordReading> compoundReading(const Neighbours &n, qsizetype i)
{
    const QStringView word = n.surface(i);
    const auto whole = std::find_if(std::begin(wholeWords), std::end(wholeWords),
                                    [&](const WholeWord &entry) { return word == QStringView(entry.word); });
    if (whole != std::end(wholeWords))
        return WordReading(kanaText(whole->reading), whole->sign);
    if (std::optional<QString> reading = nihonReading(n, i))
        return WordReading(*reading, "nihonReading");
    return std::nullopt;
}

QList<TableWords> compoundTables()
{
    return {
        {QStringLiteral("wholeWords"), Meets::surface, wordsOf<WholeWord>(wholeWords, &WholeWord::word)},
        {QStringLiteral("honoredBecoming"), Meets::word, wordsOf(honoredBecoming)},
        {QStringLiteral("miso"), Meets::surface, wordsOf(miso)},
        {QStringLiteral("currencies"), Meets::word, wordsOf(currencies)},
        {QStringLiteral("belongings"), Meets::phrase, wordsOf(belongings)},
        {QStringLiteral("chickenDishes"), Meets::phrase, wordsOf(chickenDishes)},
        {QStringLiteral("moneyVerbs"), Meets::word, wordsOf(moneyVerbs)},
        {QStringLiteral("footwear"), Meets::phrase, wordsOf(footwear)},
        {QStringLiteral("meansOfPaying"), Meets::phrase, wordsOf(meansOfPaying)},
        {QStringLiteral("hadOrLacked"), Meets::word, wordsOf(hadOrLacked)},
        {QStringLiteral("recyclables"), Meets::phrase, wordsOf(recyclables)},
    };
}

} // namespace tanviro
