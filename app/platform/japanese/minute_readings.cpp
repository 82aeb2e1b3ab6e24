#include "minute_readings.h"

#include <algorithm>
#include <iterator>
#include <span>

namespace tanviro {
namespace {

// 十分 counts minutes before these words (surfaces or dictionary forms), by family.
constexpr Kana minutesBeforeAndAfter[] = {u"前", u"後"};
constexpr Kana minutesLimit[] = {u"しか", u"だけ", u"まで", u"以内", u"以下", u"未満"};
constexpr Kana minutesFrequency[] = {u"おき", u"置き", u"ごと", u"毎", u"ずつ"};
constexpr Kana minutesApproximation[] = {u"ぐらい", u"くらい",   u"ほど",  u"程", u"程度",
                                         u"ばかり", u"足らず",   u"弱",    u"強", u"余り",
                                         u"あまり", u"ちょっと", u"ちょい"};
constexpr Kana minutesRange[] = {u"前後", u"から"};
constexpr Kana minutesDelay[] = {u"遅れ", u"遅れる", u"遅刻"};
constexpr std::span<const Kana> minutesBefore[] = {minutesBeforeAndAfter, minutesLimit, minutesFrequency,
                                                   minutesApproximation,  minutesRange, minutesDelay};

// "Nearly": 近く after a number of minutes counts them where a verb of
// waiting, of time passing or taken or of being late follows, also after も or
// は (十分近く待ちました, 十分近くかかる, 十分近く遅れた), and where MeCab reads it
// as a noun, before a verb of moving too (十分近く歩いた; as its adjective 近く
// is near there: 十分近く寄った); before other verbs and other words 近く is
// near (十分近くなった, もう十分近くまで来た).
constexpr Kana minutesNearly[] = {u"近く"};
// Made to wait, a verb of its own to MeCab (十分近く待たされた).
constexpr Kana waiting[] = {u"待たす"};

// Breaks, delays, distances and what lasts a while: 十分の before one counts
// minutes (十分の休み, 十分の遅れ, 歩いて十分の距離, 十分のビデオ), where 十分の一
// is a fraction and 十分な休み enough rest.
constexpr Kana minutesLasting[] = {u"休み",   u"昼休み", u"休憩", u"昼寝",     u"遅れ",    u"遅刻",
                                   u"延長",   u"差",     u"距離", u"道のり",   u"散歩",    u"待ち時間",
                                   u"ビデオ", u"動画",   u"番組", u"スピーチ", u"ドライブ"};

// ...and where the words before say it is a time (ちょうど十分, and 二分 and 九分,
// which MeCab reads as a halving and as nine tenths), also before these and
// before a verb of moving (ちょうど十分歩いた, 二分歩く): the time something takes
// (九分かかる), one waits (ちょうど十分待つ) or that passes (ちょうど十分経ちます).
// MeCab reads 分間 after a number as one counter (二 + 分間).
constexpr Kana minutesSpent[] = {u"かかる", u"掛かる", u"待つ", u"経つ", u"たつ"};

// Of those, the time something takes: right before one 十分 is that time,
// whatever stands before it (駅まで十分かかります, バスで十分かかる); enough is
// said with a time it takes (時間が十分にかかる).
constexpr Kana timeTaken[] = {u"かかる", u"掛かる"};

// Verbs of getting something done or of a change coming about, and of moving
// and arriving (movingVerbs): 十分で before one ending its clause is the time
// it takes, minutes (急行に乗れば十分で着く, 会議は十分で終わります, 宿題は十分でで
// きる, お湯はちょうど十分で沸きました, ちょうど十分でバスが来ました); before
// anything else, and before the copula's endings (十分でない, 十分ではなくなった),
// 十分で is enough (材料がちょうど十分で助かりました).
constexpr Kana doneIn[] = {u"終わる", u"終える", u"済む",       u"済ませる",   u"できる",  u"出来る",
                           u"届く",   u"行ける", u"帰れる",     u"着ける",     u"沸く",    u"焼ける",
                           u"炊ける", u"煮える", u"冷める",     u"冷える",     u"溶ける",  u"乾く",
                           u"温まる", u"治る",   u"売り切れる", u"出来上がる", u"仕上がる"};

// "Only" a little: 十分 right after one counts minutes (たった十分で食べ終えた,
// わずか十分で着いた); nothing is called only enough.
constexpr Kana onlyALittle[] = {u"たった", u"わずか", u"ほんの"};

// ...and before these particles, 二分 and 九分 (九分もバスを待った, 九分は歩く)...

// ...and before half a minute, "or" and a word of early or late (九分半, 九分か
// 十分, 二分早く起きた), by surface or dictionary form.
constexpr Kana minutesCompared[] = {u"半", u"か", u"早い", u"遅い"};

// Verbs of moving, by dictionary form: 十分 after their て-form counts minutes
// (歩いて十分), as do 二分 and 九分 before them (二分歩く).
constexpr Kana goingBackUpDownAcrossOrOut[] = {u"戻る",   u"通う", u"登る", u"上る",    u"下る",
                                               u"下りる", u"渡る", u"着く", u"出かける"};
constexpr auto movingVerbs =
    joinedTable(walkingAndRunning, goingVerbs, comingVerbs, goingAndComingInKana, leavingAndBoarding,
                flyingAndSwimming, headingOn, goingBackUpDownAcrossOrOut);

// "Exactly": 十分 right after it counts minutes before a word of minutesSpent
// too (ちょうど十分待った), before ある after a point of time and まで (発車までちょ
// うど十分ある: the time left), and, where nothing is said to be enough (no
// は, が or も before ちょうど), before で and a comma and a clause that moves or
// gets something done (ちょうど十分で、駅に着きました, ちょうど十分で、宿題が終わりま
// した). It still means "enough" before anything else (ちょうど十分です, ちょうど
// 十分な量, お金はちょうど十分ある) and said of something before a comma (皿の数は
// ちょうど十分で、一枚も余らなかった, 材料はちょうど十分で、ケーキが焼けた).
constexpr Kana exactly[] = {u"ちょうど", u"丁度"};
constexpr Kana remaining[] = {u"ある"};
constexpr Kana untilAPoint[] = {u"まで"};

// 十分 means "enough" before these surfaces (に and forms of the copula だ),
// whatever stands before it.
constexpr Kana enoughBefore[] = {u"に", u"な", u"だ", u"だっ", u"だろ"};

// 十分 means "enough" after these words, unless a word of minutes follows it.
constexpr Named enoughAfter[] = {{u"もう", u"副詞"}, {u"で", u"助詞,格助詞"}, {u"それで", u"接続詞"}};

// Time itself: 十分 right before it is enough time (十分時間がある).
constexpr Kana timeItself[] = {u"時間"};

// A stomach: a one-digit number and 分目 (or 分) after it are the set phrase
// of eating until so many tenths full (腹八分目 はちぶんめ, お腹八分目, 腹八分
// はちぶ).
constexpr Kana stomach[] = {u"腹", u"お腹"};

// Verbs of filling and the words of how far before one: a one-digit number
// and 分目 there fill a thing so many tenths full (水を七分目まで入れる, 六分目ほど
// 注ぐ).
constexpr Kana fillingVerbs[] = {u"入れる", u"注ぐ", u"つぐ", u"盛る", u"満たす", u"詰める"};
constexpr Kana fillingExtents[] = {u"まで", u"ほど", u"くらい", u"ぐらい"};

// The word `offset` places from `i` is 近く before a verb of waiting, of time
// or of being late, or, as MeCab's noun, of moving, also after も or は: nearly
// so many minutes (十分近く待った, 十分近くもかかった, 十分近く歩いた).
bool nearlyBeforeVerb(const Neighbours &n, qsizetype i, qsizetype offset)
{
    const Morpheme *nearly = n.at(i, offset);
    if (!n.names(nearly, minutesNearly))
        return false;
    const Morpheme *verb = n.at(i, n.isOneOf(i, offset + 1, topicMarks) ? offset + 2 : offset + 1);
    return isA(verb, u"動詞") &&
           (n.names(verb, minutesSpent) || n.names(verb, minutesDelay) || n.names(verb, waiting) ||
            (isA(nearly, u"名詞") && n.names(verb, movingVerbs)));
}

// The verb at `k` is one of moving or of getting something done.
bool movesOrGetsDone(const Neighbours &n, qsizetype k)
{
    return k >= 0 && (n.names(&n.word(k), doneIn) || n.names(&n.word(k), movingVerbs));
}

// The word `offset` places from `i` is で, and the clause after it ends in a
// verb of moving or of getting something done (十分で着く, 十分でバスが来た), not
// the copula's endings (十分でない, 十分ではなくなった).
bool takenBefore(const Neighbours &n, qsizetype i, qsizetype offset)
{
    const Morpheme *next = n.at(i, offset + 1);
    return n.surface(i, offset) == u"で" && !isA(next, u"助動詞") && !isA(next, u"助詞,係助詞") &&
           movesOrGetsDone(n, clauseVerbAfter(n, i + offset));
}

// The word `offset` places from `i` counts minutes after 十分 (with the words
// after it where MeCab reads a word of the families in pieces).
bool countsMinutesAfter(const Neighbours &n, qsizetype i, qsizetype offset)
{
    return std::any_of(std::begin(minutesBefore), std::end(minutesBefore),
                       [&](std::span<const Kana> family) { return n.startsPhrase(i, offset, family); }) ||
           nearlyBeforeVerb(n, i, offset) || takenBefore(n, i, offset);
}

// The word `offset` places from `i` counts minutes after a number that is a
// time: a word of minutesBefore or of minutesSpent.
bool spendsMinutesAfter(const Neighbours &n, qsizetype i, qsizetype offset)
{
    return countsMinutesAfter(n, i, offset) || n.names(n.at(i, offset), minutesSpent);
}

bool afterEnoughWord(const Neighbours &n, qsizetype i)
{
    return n.isOneOf(i, -1, enoughAfter);
}

bool afterMovingVerb(const Neighbours &n, qsizetype i)
{
    const QStringView te = n.surface(i, -1);
    const Morpheme *verb = n.at(i, -2);
    return (te == u"て" || te == u"で") && n.at(i, -1)->partOfSpeech.startsWith(u"助詞,接続助詞") && verb &&
           verb->partOfSpeech.startsWith(u"動詞") && n.names(verb, movingVerbs);
}

// The word after `i` is a verb of moving (歩く, 走る).
bool beforeMovingVerb(const Neighbours &n, qsizetype i)
{
    const Morpheme *next = n.at(i, 1);
    return isA(next, u"動詞") && n.names(next, movingVerbs);
}

// The time something takes, waits, passes or moves follows the number at `i`
// that the words before say is a time (ちょうど十分待った, 二分で終わる, 九分歩く).
bool timeFollows(const Neighbours &n, qsizetype i)
{
    return spendsMinutesAfter(n, i, 1) || beforeMovingVerb(n, i);
}

// 十分 at `i`, after ちょうど, is the time left until something: ある follows,
// and まで stands before ちょうど, or before a comma there (発車までちょうど十分
// ある, 試験まで、ちょうど十分あります).
bool timeLeft(const Neighbours &n, qsizetype i)
{
    const qsizetype until = isA(n.at(i, -2), u"記号,読点") ? -3 : -2;
    return isA(n.at(i, 1), u"動詞") && n.names(n.at(i, 1), remaining) && isA(n.at(i, until), u"助詞") &&
           listed(untilAPoint, n.surface(i, until));
}

// 十分 at `i`, after ちょうど, is the time it took: nothing before ちょうど is
// said to be enough, and で, a comma and a clause that ends in a verb of
// moving or of getting something done follow (ちょうど十分で、駅に着きました).
bool takenBeforeAComma(const Neighbours &n, qsizetype i)
{
    return !n.isOneOf(i, -2, saidOfMarks) && isA(n.at(i, 2), u"記号,読点") && n.surface(i, 1) == u"で" &&
           movesOrGetsDone(n, clauseVerbAfter(n, i + 2));
}

// The word `offset` places from `i` counts minutes: MeCab's counter 分, or a
// word of its own that is a number and 分 (九分).
bool isMinutes(const Neighbours &n, qsizetype i, qsizetype offset)
{
    const QStringView surface = n.surface(i, offset);
    if (surface.size() == 1)
        return surface == u"分" && isA(n.at(i, offset), u"名詞,接尾,助数詞");
    return surface.endsWith(u'分') && Kana(u"一二三四五六七八九十").find(surface[0].unicode()) != Kana::npos;
}

// MeCab's 十分 (じゅうぶん) at `i` counts minutes.
bool countsMinutes(const Neighbours &n, qsizetype i)
{
    // The second of two times (九分か十分, 九分か十分だった).
    if (n.surface(i, -1) == u"か" && isMinutes(n, i, -2))
        return true;
    if (listed(enoughBefore, n.surface(i, 1)))
        return false;
    if (countsMinutesAfter(n, i, 1) || (n.is(i, 1, possessiveNo) && n.startsPhrase(i, 2, minutesLasting)) ||
        n.names(n.at(i, 1), timeTaken))
        return true;
    if (listed(exactly, n.surface(i, -1)) && (timeFollows(n, i) || timeLeft(n, i) || takenBeforeAComma(n, i)))
        return true;
    if (listed(onlyALittle, n.surface(i, -1)))
        return true;
    return !afterEnoughWord(n, i) && afterMovingVerb(n, i);
}

// MeCab's 二分 (にぶん, a halving) or 九分 (くぶ, nine tenths) at `i` counts
// minutes: a word of minutes follows it (二分で, 九分後), a verb of moving (二分
// 歩く), も or は (九分も待った), 半, か or a word of early or late (九分半, 二分
// 早く); not 二分する ("to halve") or 九分通り ("nine tenths of the way").
bool spendsMinutes(const Neighbours &n, qsizetype i)
{
    return timeFollows(n, i) || n.surface(i, 1) == u"で" || n.names(n.at(i, 1), minutesCompared) ||
           n.isOneOf(i, 1, topicMarks);
}

// MeCab's 分の at `i` follows a number that counts minutes: no number after it (2分の1).
bool minutesBeforeNo(const Neighbours &n, qsizetype i)
{
    return isNumberWord(n.at(i, -1)) && !isNumberWord(n.at(i, 1));
}

// 十 and 分 that MeCab reads apart at `i` mean "enough" (もう十分, これで十分),
// as they do right before time itself, which ten minutes never take (準備に十分
// 時間をかけた, 勉強に十分時間を使った: 十分間 counts them).
bool enoughApart(const Neighbours &n, qsizetype i)
{
    return (afterEnoughWord(n, i) && !countsMinutesAfter(n, i, 2)) || n.names(n.at(i, 2), timeItself);
}

// The one-digit kanji number at `i` and the `pieces` words of 分目 after it
// (分目, or 分 and 目) are tenths of fullness: after a stomach, or before a
// word of how far and a verb of filling in its clause. Elsewhere 八分目 is the
// eighth minute.
bool tenthsOfFullness(const Neighbours &n, qsizetype i, qsizetype pieces)
{
    const QStringView number = n.surface(i);
    if (!isNumberWord(n.at(i, 0)) || !n.word(i).reading || number.size() != 1 ||
        Kana(u"一二三四五六七八九").find(number[0].unicode()) == Kana::npos)
        return false;
    if (n.endsPhrase(i, -1, stomach))
        return true;
    if (!listed(fillingExtents, n.surface(i, pieces + 1)))
        return false;
    const qsizetype verb = clauseVerbAfter(n, i + pieces + 1);
    return verb >= 0 && n.names(&n.word(verb), fillingVerbs);
}

// MeCab's number and 分目 at `i` are tenths of fullness (腹八分目, 七分目まで入れる).
bool fullInTenths(const Neighbours &n, qsizetype i)
{
    return tenthsOfFullness(n, i, 1);
}

// MeCab's number, 分 and 目 at `i` are tenths of fullness (お腹八分目).
bool fullInTenthsBeforeMe(const Neighbours &n, qsizetype i)
{
    return n.surface(i, 2) == u"目" && tenthsOfFullness(n, i, 2);
}

// MeCab's number and 分 at `i`, no 目 after them, after a stomach (腹八分).
bool fullInTenthsAfterStomach(const Neighbours &n, qsizetype i)
{
    return n.surface(i, 2) != u"目" && n.endsPhrase(i, -1, stomach) && tenthsOfFullness(n, i, 1);
}

constexpr Split minuteSplitTable[] = {
    {u"十分", SIGN(countsMinutes), {{u"十", numberTag, u"じゅう"}, {u"分", counterTag, u"ふん"}}},
    {u"二分", SIGN(spendsMinutes), {{u"二", numberTag, u"に"}, {u"分", counterTag, u"ふん"}}},
    {u"九分", SIGN(spendsMinutes), {{u"九", numberTag, u"きゅう"}, {u"分", counterTag, u"ふん"}}},
    {u"分の", SIGN(minutesBeforeNo), {{u"分", counterTag, u"ふん"}, {u"の", u"助詞,連体化", u"の"}}},
};

constexpr Join minuteJoinTable[] = {
    {u"十", u"分", SIGN(enoughApart), u"名詞,形容動詞語幹", u"じゅうぶん"},
    // Tenths of fullness, after the number's own reading (はち + ぶんめ), but
    // for 七, which counts tenths as しち (七分袖 しちぶそで) where MeCab reads なな.
    {u"七", u"分目", SIGN(fullInTenths), u"名詞,一般", u"しちぶんめ"},
    {u"", u"分目", SIGN(fullInTenths), u"名詞,一般", u"ぶんめ"},
    {u"", u"分", SIGN(fullInTenthsBeforeMe), u"名詞,一般", u"ぶん"},
    {u"", u"分", SIGN(fullInTenthsAfterStomach), u"名詞,一般", u"ぶ"},
};

} // namespace

std::span<const Split> minuteSplits()
{
    return minuteSplitTable;
}

std::span<const Join> minuteJoins()
{
    return minuteJoinTable;
}

QList<TableWords> minuteTables()
{
    const auto surfaces = [](std::span<const Named> table) { return wordsOf(table, &Named::surface); };
    return {
        {QStringLiteral("minutesBeforeAndAfter"), Meets::phrase, wordsOf(minutesBeforeAndAfter)},
        {QStringLiteral("minutesLimit"), Meets::phrase, wordsOf(minutesLimit)},
        {QStringLiteral("minutesFrequency"), Meets::phrase, wordsOf(minutesFrequency)},
        {QStringLiteral("minutesApproximation"), Meets::phrase, wordsOf(minutesApproximation)},
        {QStringLiteral("minutesRange"), Meets::phrase, wordsOf(minutesRange)},
        {QStringLiteral("minutesDelay"), Meets::phrase, wordsOf(minutesDelay)},
        {QStringLiteral("minutesSpent"), Meets::word, wordsOf(minutesSpent)},
        {QStringLiteral("timeTaken"), Meets::word, wordsOf(timeTaken)},
        {QStringLiteral("minutesCompared"), Meets::word, wordsOf(minutesCompared)},
        {QStringLiteral("exactly"), Meets::surface, wordsOf(exactly)},
        {QStringLiteral("onlyALittle"), Meets::surface, wordsOf(onlyALittle)},
        {QStringLiteral("doneIn"), Meets::word, wordsOf(doneIn)},
        {QStringLiteral("remaining"), Meets::word, wordsOf(remaining)},
        {QStringLiteral("untilAPoint"), Meets::surface, wordsOf(untilAPoint)},
        {QStringLiteral("enoughBefore"), Meets::surface, wordsOf(enoughBefore)},
        {QStringLiteral("enoughAfter"), Meets::surface, surfaces(enoughAfter)},
        {QStringLiteral("timeItself"), Meets::word, wordsOf(timeItself)},
        {QStringLiteral("goingBackUpDownAcrossOrOut"), Meets::word, wordsOf(goingBackUpDownAcrossOrOut)},
        {QStringLiteral("minutesNearly"), Meets::surface, wordsOf(minutesNearly)},
        {QStringLiteral("waiting"), Meets::word, wordsOf(waiting)},
        {QStringLiteral("minutesLasting"), Meets::phrase, wordsOf(minutesLasting)},
        {QStringLiteral("stomach"), Meets::phrase, wordsOf(stomach)},
        {QStringLiteral("fillingVerbs"), Meets::word, wordsOf(fillingVerbs)},
        {QStringLiteral("fillingExtents"), Meets::surface, wordsOf(fillingExtents)},
    };
}

} // namespace tanviro
