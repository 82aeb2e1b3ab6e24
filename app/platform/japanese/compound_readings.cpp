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
constexpr WholeWord wholeWords[] = {{u"夜中", u"よなか", "middleOfTheNight"},
                                    {u"この間", u"このあいだ", "theOtherDay"},
                                    {u"その間", u"そのあいだ", "meanwhile"},
                                    {u"試着", u"しちゃく", "tryingOn"},
                                    {u"粉薬", u"こなぐすり", "powderedMedicine"}};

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
// stays a banknote (千円札, ドル札).
constexpr Kana currencies[] = {u"ドル", u"米ドル", u"ユーロ", u"ポンド", u"ルピー", u"バーツ", u"ペソ"};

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
// 降り, which MeCab may read as a noun, is the place where it is done, ば
// (降り + 場 おりば, タクシー乗り + 場); after a noun it stays (野球場).
bool placeOfAVerb(const Neighbours &n, qsizetype i)
{
    return isA(n.at(i, -1), u"動詞,自立") || n.surface(i, -1) == u"降り";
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
// (ゴミの分別, 資源ごみ, 空き缶), as it is before する (分別して出します); 分別の
// ある大人 stays ふんべつ, good sense.
constexpr Kana recyclables[] = {u"ゴミ", u"ごみ", u"粗大ごみ",     u"缶",           u"空き缶",
                                u"びん", u"瓶",   u"ペットボトル", u"プラスチック", u"古紙"};

bool sortingRubbish(const Neighbours &n, qsizetype i)
{
    const Morpheme *next = n.at(i, 1);
    return (isA(next, u"動詞") && next->dictionaryForm == QStringLiteral("する")) ||
           n.inSentence(i, recyclables);
}

// MeCab's つと (an old adverb) at `i` right after a count typed in figures
// is the counter つ and the particle と (卵2つと牛乳 ふたつ と).
bool countInFigures(const Neighbours &n, qsizetype i)
{
    const QStringView count = n.surface(i, -1);
    return isNumberWord(n.at(i, -1)) && count.back() >= u'0' && count.back() <= u'9';
}

// What one leaves, forgets or keeps at home, and going home: MeCab's suffix
// 家 (か, as of 専門家) right after a noun, before に or で and one of these
// verbs or one of being, is one's home, いえ (傘家に忘れた！, スマホ家に置いてきた,
// 財布家にあるよ); a profession keeps か (料理家に教わった, 写真家に撮ってもらった).
constexpr Kana leftOrGoneHome[] = {u"忘れる", u"置き忘れる", u"置く", u"残す", u"帰る", u"戻る"};
constexpr Named atHome = {u"で", u"助詞,格助詞"};

bool homeOfAThing(const Neighbours &n, qsizetype i)
{
    const qsizetype verb = clauseVerbAfter(n, i);
    return isA(n.at(i, -1), u"名詞") && (n.is(i, 1, agentMark) || n.is(i, 1, atHome)) && verb >= 0 &&
           (n.names(&n.word(verb), leftOrGoneHome) || n.isOf(verb, 0, verbsOfBeing));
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
        {QStringLiteral("leftOrGoneHome"), Meets::word, wordsOf(leftOrGoneHome)},
        {QStringLiteral("recyclables"), Meets::phrase, wordsOf(recyclables)},
    };
}

} // namespace tanviro
