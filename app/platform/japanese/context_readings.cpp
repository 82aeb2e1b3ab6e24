#include "context_readings.h"

#include "homograph_readings.h"
#include "neighbours.h"
#include "person_readings.h"
#include "time_readings.h"
#include "verb_readings.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <string_view>
#include <utility>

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

// ...and where the words before say it is a time (ちょうど十分, and 二分 and 九分,
// which MeCab reads as a halving and as nine tenths), also before these and
// before a verb of moving (ちょうど十分歩いた, 二分歩く): the time something takes
// (二分で終わる, 九分かかる), one waits (ちょうど十分待つ) or that passes (ちょうど
// 十分経ちます). MeCab reads 分間 after a number as one counter (二 + 分間).
constexpr Kana minutesSpent[] = {u"で", u"かかる", u"掛かる", u"待つ", u"経つ", u"たつ"};

// ...and before these particles, 二分 and 九分 (九分もバスを待った, 九分は歩く)...
constexpr Named minutesTopics[] = {{u"も", u"助詞,係助詞"}, {u"は", u"助詞,係助詞"}};

// ...and before half a minute, "or" and a word of early or late (九分半, 九分か
// 十分, 二分早く起きた), by surface or dictionary form.
constexpr Kana minutesCompared[] = {u"半", u"か", u"早い", u"遅い"};

// Verbs of moving, by dictionary form: 十分 after their て-form counts minutes
// (歩いて十分), as do 二分 and 九分 before them (二分歩く).
constexpr Kana movingVerbs[] = {u"歩く",   u"走る", u"行く", u"いく", u"来る",     u"くる",
                                u"帰る",   u"戻る", u"乗る", u"泳ぐ", u"飛ぶ",     u"通う",
                                u"向かう", u"進む", u"登る", u"上る", u"下る",     u"降りる",
                                u"下りる", u"渡る", u"出る", u"着く", u"出かける", u"急ぐ"};

// "Exactly": 十分 right after it counts minutes before a word of minutesSpent
// too (ちょうど十分待った), but still means "enough" before anything else
// (ちょうど十分です, ちょうど十分な量), and wherever it is said of an amount.
constexpr Kana exactly[] = {u"ちょうど", u"丁度"};

// Amounts of a thing: ちょうど十分 said of one is "just enough", whatever
// follows (皿の数はちょうど十分で、一枚も余らなかった).
constexpr Kana amounts[] = {u"お金", u"金",     u"材料",   u"数",   u"量", u"人数",
                            u"予算", u"食べ物", u"飲み物", u"食料", u"水"};

// Food and drink: ちょうど十分 said of one is "just enough" where its sentence
// speaks of quantity (パンはちょうど十分で、残りませんでした; おかわり, which MeCab
// reads お + かわり), but minutes before a verb of cooking or of time (パンはちょう
// ど十分で焼けました).
constexpr Kana foodAndDrink[] = {
    u"パン",   u"ご飯",     u"ごはん",   u"料理", u"ケーキ", u"肉",     u"魚",   u"野菜", u"果物",
    u"お菓子", u"弁当",     u"お弁当",   u"ピザ", u"カレー", u"スープ", u"お茶", u"茶",   u"牛乳",
    u"ミルク", u"ジュース", u"コーヒー", u"紅茶", u"ビール", u"ワイン", u"お酒", u"酒"};
constexpr Kana quantities[] = {u"残る", u"余る", u"足りる", u"おかわり", u"お代わり"};

// 十分 means "enough" before these surfaces (に and forms of the copula だ),
// whatever stands before it.
constexpr Kana enoughBefore[] = {u"に", u"な", u"だ", u"だっ", u"だろ"};

// 十分 means "enough" after these words, unless a word of minutes follows it.
constexpr Named enoughAfter[] = {{u"もう", u"副詞"}, {u"で", u"助詞,格助詞"}, {u"それで", u"接続詞"}};

// 何 reads なん before these words (and the second after the first, when given),
// and before the copula.
struct Followers
{
    Kana first;
    Kana second = {};
};
constexpr Followers nanBefore[] = {{u"の"},       {u"と"},   {u"て"},   {u"という"},   {u"ていう"},
                                   {u"っていう"}, {u"って"}, {u"でも"}, {u"で", u"も"}};

// A word and its own reading.
struct NounReading
{
    Kana word;
    Kana kana;
};

// Nouns of a place, a group, the body or a season after which 中 means
// "throughout" and reads じゅう (部屋中 へやじゅう, クラス中, 体中 からだじゅう,
// 冬中 ふゆじゅう), each with its own reading for where MeCab reads it and 中 as
// one word (家中, which it reads かちゅう before を). Left out where both
// readings are common: 町 and 街 (まちじゅう, まちなか); and places where 中 may
// be "inside" (会場, 病院, 駅, 村, 島).
constexpr NounReading throughoutNouns[] = {
    {u"国", u"くに"},       {u"日本", u"にほん"},   {u"世界", u"せかい"},   {u"部屋", u"へや"},
    {u"家", u"いえ"},       {u"店", u"みせ"},       {u"学校", u"がっこう"}, {u"教室", u"きょうしつ"},
    {u"クラス", u"くらす"}, {u"会社", u"かいしゃ"}, {u"体", u"からだ"},     {u"顔", u"かお"},
    {u"近所", u"きんじょ"}, {u"親戚", u"しんせき"}, {u"庭", u"にわ"},       {u"台所", u"だいどころ"},
    {u"夏", u"なつ"},       {u"冬", u"ふゆ"}};

// Positions MeCab reads as suffixes after 一番 (上 じょう, 下 か), where they are
// the nouns of the very top and the very bottom (一番上 いちばんうえ, 一番下
// いちばんした); 一番上手 is a word of its own.
constexpr Kana superlatives[] = {u"一番", u"いちばん"};
constexpr NounReading positionsAfterSuperlative[] = {{u"上", u"うえ"}, {u"下", u"した"}};

// Activities MeCab reads as a verb before 中, which it then reads なか: 中
// after them reads ちゅう, as it does after other activities (話し中でした).
constexpr Kana activitiesBeforeChu[] = {u"話し"};

// Words MeCab reads whole in a reading they rarely have: 夜中 (やちゅう), この
// 間, "the other day" (このかん), その間, "meanwhile" (そのかん), and 粉薬 (こぐ
// すり); and words it knows without a reading
// (試着), which would otherwise be shown without one and said as written.
constexpr std::pair<Kana, Kana> wholeWords[] = {{u"夜中", u"よなか"},
                                                {u"この間", u"このあいだ"},
                                                {u"その間", u"そのあいだ"},
                                                {u"試着", u"しちゃく"},
                                                {u"粉薬", u"こなぐすり"}};

// The word `offset` places from `i` counts minutes after 十分 (with the words
// after it where MeCab reads a word of the families in pieces).
bool countsMinutesAfter(const Neighbours &n, qsizetype i, qsizetype offset)
{
    return std::any_of(std::begin(minutesBefore), std::end(minutesBefore),
                       [&](std::span<const Kana> family) { return n.startsPhrase(i, offset, family); });
}

// The word `offset` places from `i` counts minutes after a number that is a
// time: a word of minutesBefore or of minutesSpent.
bool spendsMinutesAfter(const Neighbours &n, qsizetype i, qsizetype offset)
{
    return countsMinutesAfter(n, i, offset) || n.names(n.at(i, offset), minutesSpent);
}

bool afterEnoughWord(const Neighbours &n, qsizetype i)
{
    return std::any_of(std::begin(enoughAfter), std::end(enoughAfter),
                       [&](const Named &named) { return n.is(i, -1, named); });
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
// that the words before say is a time (ちょうど十分待った, 二分で, 九分歩く).
bool timeFollows(const Neighbours &n, qsizetype i)
{
    return spendsMinutesAfter(n, i, 1) || beforeMovingVerb(n, i);
}

// The predicate at `i` is said of an amount: of a word of amounts, or of food
// or drink where its sentence speaks of quantity.
bool saidOfAnAmount(const Neighbours &n, qsizetype i)
{
    const qsizetype subject = n.subject(i);
    return n.endsPhrase(i, subject, amounts) ||
           (n.endsPhrase(i, subject, foodAndDrink) && n.inSentence(i, quantities));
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
    if (countsMinutesAfter(n, i, 1))
        return true;
    if (listed(exactly, n.surface(i, -1)) && timeFollows(n, i))
        return !saidOfAnAmount(n, i);
    return !afterEnoughWord(n, i) && afterMovingVerb(n, i);
}

// MeCab's 二分 (にぶん, a halving) or 九分 (くぶ, nine tenths) at `i` counts
// minutes: a word of minutes follows it (二分で, 九分後), a verb of moving (二分
// 歩く), も or は (九分も待った), 半, か or a word of early or late (九分半, 二分
// 早く); not 二分する ("to halve") or 九分通り ("nine tenths of the way").
bool spendsMinutes(const Neighbours &n, qsizetype i)
{
    return timeFollows(n, i) || n.names(n.at(i, 1), minutesCompared) ||
           std::any_of(std::begin(minutesTopics), std::end(minutesTopics),
                       [&](const Named &topic) { return n.is(i, 1, topic); });
}

// Verbs of telling, asking and knowing (and 確認, a noun of doing): 何時か
// before one asks the time.
constexpr Kana askingAndKnowing[] = {u"教える", u"聞く", u"訊く",     u"尋ねる", u"分かる",   u"わかる",
                                     u"判る",   u"知る", u"知らせる", u"調べる", u"確かめる", u"確認"};

// A wish or a plan that ends a verb (聞いてみたい, 聞くつもり, 聞いてみよう).
constexpr Kana wishesAndPlans[] = {u"たい", u"つもり", u"予定", u"う"};

// Particles that make what stands before 何時 its subject (会議が何時か).
constexpr Kana askingMarks[] = {u"が", u"は"};

// The endings of the verb `offset` places from `i` hold a wish or a plan.
bool wishedOrPlanned(const Neighbours &n, qsizetype i, qsizetype offset)
{
    for (qsizetype k = offset + 1; const Morpheme *word = n.at(i, k); ++k) {
        if ((isA(word, u"助動詞") || isA(word, u"名詞")) && n.names(word, wishesAndPlans))
            return true;
        const bool ending = isA(word, u"助詞,接続助詞") || isA(word, u"動詞,非自立") ||
                            isA(word, u"助動詞") ||
                            (isA(word, u"動詞,自立") && word->dictionaryForm == QStringLiteral("する"));
        if (!ending)
            return false;
    }
    return false;
}

// A time or a day (時, 日) that comes, described by the verb `offset` places
// from `i`: 何時か分かる時が来る is "some day".
constexpr Kana timesToCome[] = {u"時", u"とき", u"日"};
constexpr Kana comingMarks[] = {u"が", u"も"};

bool aDayComes(const Neighbours &n, qsizetype i, qsizetype offset)
{
    const qsizetype day = offset + describedOffset(n, i + offset);
    const Morpheme *come = n.at(i, day + 2);
    return isA(n.at(i, day), u"名詞") && n.names(n.at(i, day), timesToCome) &&
           listed(comingMarks, n.surface(i, day + 1)) && isA(come, u"動詞") &&
           come->dictionaryForm == QStringLiteral("来る");
}

// MeCab's 何時 at `i`, before か, asks the time (なんじ) rather than meaning
// "some day" (いつか): a verb of telling, asking or knowing follows (何時か教え
// てください, 会議が何時か先生に聞いて, 何時か分かりますか), unless nothing asks
// before it and a wish or a plan ends the verb (何時か聞いてみたい). 何時かまた
// 会いましょう, 何時か日本に行きたい and 何時か分かる時が来る (a day that comes)
// stay いつ.
bool asksWhatTimeItIs(const Neighbours &n, qsizetype i)
{
    if (n.surface(i, 1) != u"か")
        return false;
    // The one told or asked, with に (先生に聞いて, 田中さんに).
    qsizetype verb = 2;
    while (isA(n.at(i, verb), u"名詞"))
        ++verb;
    verb = verb > 2 && n.is(i, verb, agentMark) ? verb + 1 : 2;
    if (!n.names(n.at(i, verb), askingAndKnowing) ||
        !(isA(n.at(i, verb), u"動詞") || isA(n.at(i, verb), u"名詞,サ変接続")) || aDayComes(n, i, verb))
        return false;
    return (isA(n.at(i, -1), u"助詞") && listed(askingMarks, n.surface(i, -1))) ||
           !wishedOrPlanned(n, i, verb);
}

// MeCab's 何時 at `i` asks the time (not 何時か いつか, 何時までも いつまでも; but
// 何時か教えて, asksWhatTimeItIs).
bool asksTheTime(const Neighbours &n, qsizetype i)
{
    return (n.surface(i, 1) != u"か" || asksWhatTimeItIs(n, i)) &&
           !(n.surface(i, 1) == u"まで" && n.surface(i, 2) == u"も");
}

// MeCab's 分の at `i` follows a number that counts minutes: no number after it (2分の1).
bool minutesBeforeNo(const Neighbours &n, qsizetype i)
{
    return isNumberWord(n.at(i, -1)) && !isNumberWord(n.at(i, 1));
}

// The pronoun 何 (なに), `offset` places from `i`.
bool isWhat(const Neighbours &n, qsizetype i, qsizetype offset = 0)
{
    const Morpheme *word = n.at(i, offset);
    return n.surface(word) == u"何" && word->partOfSpeech.startsWith(u"名詞,代名詞");
}

// The words before `i` are 何 and と: `i` ends "what and what" (何と何).
bool afterWhatAnd(const Neighbours &n, qsizetype i)
{
    return n.surface(i, -1) == u"と" && n.surface(i, -2) == u"何";
}

// MeCab's 何と (なんと) at `i` next to another 何: "what and what" (何と何, 何と何と何).
bool splitsWhatAndWhat(const Neighbours &n, qsizetype i)
{
    return isWhat(n, i, 1) || afterWhatAnd(n, i);
}

// A piece of a word MeCab reads whole: its surface, part of speech and reading.
struct Piece
{
    Kana surface;
    Kana partOfSpeech;
    Kana reading;
};

// A word MeCab reads whole, where `applies` says the text means two or three
// words: its pieces, in order.
struct Split
{
    Kana surface;
    bool (*applies)(const Neighbours &, qsizetype);
    Piece pieces[3];
};

// The parts of speech of a number and of its counter.
constexpr Kana numberTag = u"名詞,数";
constexpr Kana counterTag = u"名詞,接尾,助数詞";

constexpr Split splits[] = {
    {u"何時", asksTheTime, {{u"何", numberTag, u"なん"}, {u"時", counterTag, u"じ"}}},
    {u"何分", wherever, {{u"何", numberTag, u"なん"}, {u"分", counterTag, u"ふん"}}},
    {u"十分", countsMinutes, {{u"十", numberTag, u"じゅう"}, {u"分", counterTag, u"ふん"}}},
    {u"二分", spendsMinutes, {{u"二", numberTag, u"に"}, {u"分", counterTag, u"ふん"}}},
    {u"九分", spendsMinutes, {{u"九", numberTag, u"きゅう"}, {u"分", counterTag, u"ふん"}}},
    {u"分の", minutesBeforeNo, {{u"分", counterTag, u"ふん"}, {u"の", u"助詞,連体化", u"の"}}},
    {u"何と", splitsWhatAndWhat, {{u"何", u"名詞,代名詞,一般", u"なに"}, {u"と", u"助詞,並立助詞", u"と"}}},
    // MeCab's 北の方 (きたのかた, an old word for a noble's wife) is a direction,
    // as 南の方 is (みなみのほう).
    {u"北の方",
     wherever,
     {{u"北", u"名詞,一般", u"きた"}, {u"の", u"助詞,連体化", u"の"}, {u"方", u"名詞,非自立,一般", u"ほう"}}},
    // MeCab's 木の下 (このした, a word of old poems) is a tree and under it, as
    // 木の上 is.
    {u"木の下",
     wherever,
     {{u"木", u"名詞,一般", u"き"},
      {u"の", u"助詞,連体化", u"の"},
      {u"下", u"名詞,非自立,副詞可能", u"した"}}},
};

// Word `i` of `n` read `kana` where it stands, in the dictionary form `meant`
// where one is given (the word of another meaning); a word MeCab knows no
// form of is its own.
Morpheme readAs(const Neighbours &n, qsizetype i, const QString &kana, const std::optional<QString> &meant)
{
    const Morpheme &word = n.word(i);
    Morpheme read = readWord(word.location, word.length, word.partOfSpeech, kana);
    read.dictionaryForm = meant ? meant : word.dictionaryForm.value_or(n.surface(i).toString());
    return read;
}

// 十 and 分 that MeCab reads apart at `i` mean "enough" (もう十分, これで十分).
bool enoughApart(const Neighbours &n, qsizetype i)
{
    return afterEnoughWord(n, i) && !countsMinutesAfter(n, i, 2);
}

// 日 and 中 that MeCab reads apart at `i` (as Japan and China, or a day and
// its inside) are the daytime, but not after a number (一日中, 三日中に), where
// the number rule reads them, nor after a word that points (その日中に).
bool daytime(const Neighbours &n, qsizetype i)
{
    const Morpheme *before = n.at(i, -1);
    return !isNumberWord(before) && n.surface(before) != u"何" && !isA(before, u"連体詞");
}

// Two words MeCab reads apart that the text means as one where `applies` says
// so: the word's part of speech and reading. Where `first` is left empty, the
// first word is any `applies` takes, and its own reading comes before
// `reading`.
struct Join
{
    Kana first;
    Kana second;
    bool (*applies)(const Neighbours &, qsizetype);
    Kana partOfSpeech;
    Kana reading;
};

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
// tag, read ふだ (番号 + 札 ばんごうふだ, 名前札); after a sum it stays a banknote
// (千円札).
bool tagOfAThing(const Neighbours &n, qsizetype i)
{
    return isA(n.at(i, 0), u"名詞,一般") && n.word(i).reading && isA(n.at(i, 1), u"名詞,接尾");
}

constexpr Join joins[] = {
    {u"十", u"分", enoughApart, u"名詞,形容動詞語幹", u"じゅうぶん"},
    {u"日", u"中", daytime, u"名詞,副詞可能", u"にっちゅう"},
    // Compounds MeCab reads in pieces, each piece in its reading alone (風邪 +
    // 薬 かぜやく, 大 + 掃除 だいそうじ, 洗濯 + 物 せんたくぶつ, 汚れ + 物, 運動 + 靴
    // うんどうくつ). Other medicines keep やく (頭痛薬, 胃腸薬).
    {u"風邪", u"薬", wherever, u"名詞,一般", u"かぜぐすり"},
    {u"大", u"掃除", wherever, u"名詞,サ変接続", u"おおそうじ"},
    {u"洗濯", u"物", wherever, u"名詞,一般", u"せんたくもの"},
    {u"汚れ", u"物", wherever, u"名詞,一般", u"よごれもの"},
    {u"運動", u"靴", wherever, u"名詞,一般", u"うんどうぐつ"},
    {{}, u"薬", stemOfMedicine, u"名詞,一般", u"ぐすり"},
    {{}, u"止め", nounBeforeStopper, u"名詞,一般", u"どめ"},
    {{}, u"人", doerOfAction, u"名詞,一般", u"にん"},
    {{}, u"札", tagOfAThing, u"名詞,一般", u"ふだ"},
};

// 何 at `i` reads なん.
bool readsNan(const Neighbours &n, qsizetype i)
{
    if (!isWhat(n, i) || (n.surface(i, 1) == u"と" && isWhat(n, i, 2)) || afterWhatAnd(n, i))
        return false; // 何と何
    if (isCopula(n.at(i, 1)))
        return true;
    return std::any_of(std::begin(nanBefore), std::end(nanBefore), [&](const Followers &f) {
        return n.surface(i, 1) == QStringView(f.first) &&
               (f.second.empty() || n.surface(i, 2) == QStringView(f.second));
    });
}

// 中 at `i`, the text's last word, that MeCab reads なか right after a word of time.
bool endsTimeWord(const Neighbours &n, const QList<Morpheme> &words, qsizetype i)
{
    const Morpheme *before = n.at(i, -1);
    return i + 1 == words.size() && n.surface(i) == u"中" && words[i].reading == QStringLiteral("ナカ") &&
           before && before->partOfSpeech.startsWith(u"名詞,副詞可能");
}

// The entry of `table` for `noun`; none when it has none.
const NounReading *entryFor(std::span<const NounReading> table, QStringView noun)
{
    const auto found = std::find_if(table.begin(), table.end(), [&](const NounReading &entry) {
        return QStringView(entry.word) == noun;
    });
    return found == table.end() ? nullptr : &*found;
}

// 中 at `i` after one of throughoutNouns reads じゅう; a word MeCab reads whole
// that is such a noun and 中 (国中, which it takes for the place name くになか;
// 家中 かちゅう) reads as the noun reads, then じゅう.
std::optional<QString> throughoutReading(const Neighbours &n, qsizetype i)
{
    const QStringView surface = n.surface(i);
    if (surface == u"中")
        return entryFor(throughoutNouns, n.surface(i, -1)) ? std::optional(QStringLiteral("じゅう"))
                                                           : std::nullopt;
    const NounReading *noun =
        surface.endsWith(u'中') ? entryFor(throughoutNouns, surface.chopped(1)) : nullptr;
    return noun ? std::optional(kanaText(noun->kana) + QStringLiteral("じゅう")) : std::nullopt;
}

// 中 at `i` after one of activitiesBeforeChu.
bool afterActivity(const Neighbours &n, qsizetype i)
{
    return n.surface(i) == u"中" && listed(activitiesBeforeChu, n.surface(i, -1));
}

// MeCab's suffix at `i` that is a position after 一番 (一番上) or after a count
// (二つ上, 五歳上, 三つ下: how much older, younger, higher or lower), read as the
// noun.
std::optional<QString> positionReading(const Neighbours &n, qsizetype i)
{
    const bool placed = listed(superlatives, n.surface(i, -1)) || isCount(n, n.at(i, -1));
    const NounReading *position =
        isA(n.at(i, 0), u"名詞,接尾") && placed ? entryFor(positionsAfterSuperlative, n.surface(i)) : nullptr;
    return position ? std::optional(kanaText(position->kana)) : std::nullopt;
}

// The reading the words around the word at `i` (of MeCab's `words`) give it;
// none where MeCab's stands.
std::optional<WordReading> readingInContext(const Neighbours &n, const QList<Morpheme> &words, qsizetype i)
{
    if (readsNan(n, i))
        return QStringLiteral("なん");
    if (endsTimeWord(n, words, i))
        return QStringLiteral("ちゅう");
    if (std::optional<QString> reading = throughoutReading(n, i))
        return reading;
    if (afterActivity(n, i))
        return QStringLiteral("ちゅう");
    if (std::optional<QString> reading = personReading(n, i))
        return reading;
    if (std::optional<QString> reading = positionReading(n, i))
        return reading;
    if (std::optional<QString> reading = timeReading(n, i))
        return reading;
    if (std::optional<WordReading> reading = verbReading(n, i))
        return reading;
    if (std::optional<WordReading> reading = homographReading(n, i))
        return reading;
    const auto whole = std::find_if(std::begin(wholeWords), std::end(wholeWords), [&](const auto &entry) {
        return n.surface(i) == QStringView(entry.first);
    });
    return whole == std::end(wholeWords) ? std::nullopt : std::optional(kanaText(whole->second));
}

} // namespace

QList<Morpheme> splitInContext(const QString &text, const QList<Morpheme> &words)
{
    const Neighbours n(text, words);
    QList<Morpheme> out;
    out.reserve(words.size() + 2);
    for (qsizetype i = 0; i < words.size(); ++i) {
        const Morpheme &word = words[i];
        const auto join = std::find_if(std::begin(joins), std::end(joins), [&](const Join &j) {
            return (j.first.empty() || n.surface(i) == QStringView(j.first)) &&
                   n.surface(i, 1) == QStringView(j.second) && j.applies(n, i);
        });
        if (join != std::end(joins)) {
            const QStringView surface = n.span(i, i + 2);
            const QString first =
                join->first.empty() ? hiragana(word.reading.value_or(QString())) : QString();
            out.append(readWord(word.location, surface.size(), kanaText(join->partOfSpeech),
                                first + kanaText(join->reading)));
            out.back().dictionaryForm = surface.toString();
            ++i;
            continue;
        }
        const auto split = std::find_if(std::begin(splits), std::end(splits), [&](const Split &s) {
            return n.surface(i) == QStringView(s.surface) && s.applies(n, i);
        });
        if (split == std::end(splits)) {
            out.append(word);
            continue;
        }
        qsizetype location = word.location;
        for (const Piece &piece : split->pieces) {
            if (piece.surface.empty())
                break;
            const qsizetype length = qsizetype(piece.surface.size());
            out.append(readWord(location, length, kanaText(piece.partOfSpeech), kanaText(piece.reading)));
            out.back().dictionaryForm = kanaText(piece.surface);
            location += length;
        }
    }
    return out;
}

QList<Morpheme> readInContext(const QString &text, QList<Morpheme> words)
{
    const QList<Morpheme> mecab = words;
    const Neighbours n(text, mecab);
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (const std::optional<WordReading> reading = readingInContext(n, mecab, i))
            words[i] = readAs(n, i, reading->kana, reading->dictionaryForm);
    }
    return words;
}

QList<TableWords> readingTables()
{
    const auto surfaces = [](std::span<const Named> table) { return wordsOf(table, &Named::surface); };
    const auto nouns = [](std::span<const NounReading> table) { return wordsOf(table, &NounReading::word); };
    QStringList followers;
    for (const Followers &f : nanBefore)
        followers.append(f.second.empty() ? kanaText(f.first)
                                          : kanaText(f.first) + u' ' + kanaText(f.second));
    QStringList joined;
    for (const Join &j : joins) {
        if (!j.first.empty())
            joined.append(kanaText(j.first) + u' ' + kanaText(j.second));
    }
    QList<TableWords> tables = {
        {QStringLiteral("minutesBeforeAndAfter"), Meets::phrase, wordsOf(minutesBeforeAndAfter)},
        {QStringLiteral("minutesLimit"), Meets::phrase, wordsOf(minutesLimit)},
        {QStringLiteral("minutesFrequency"), Meets::phrase, wordsOf(minutesFrequency)},
        {QStringLiteral("minutesApproximation"), Meets::phrase, wordsOf(minutesApproximation)},
        {QStringLiteral("minutesRange"), Meets::phrase, wordsOf(minutesRange)},
        {QStringLiteral("minutesDelay"), Meets::phrase, wordsOf(minutesDelay)},
        {QStringLiteral("minutesSpent"), Meets::word, wordsOf(minutesSpent)},
        {QStringLiteral("minutesTopics"), Meets::surface, surfaces(minutesTopics)},
        {QStringLiteral("minutesCompared"), Meets::word, wordsOf(minutesCompared)},
        {QStringLiteral("exactly"), Meets::surface, wordsOf(exactly)},
        {QStringLiteral("amounts"), Meets::phrase, wordsOf(amounts)},
        {QStringLiteral("foodAndDrink"), Meets::phrase, wordsOf(foodAndDrink)},
        {QStringLiteral("quantities"), Meets::phrase, wordsOf(quantities)},
        {QStringLiteral("enoughBefore"), Meets::surface, wordsOf(enoughBefore)},
        {QStringLiteral("enoughAfter"), Meets::surface, surfaces(enoughAfter)},
        {QStringLiteral("nanBefore"), Meets::pieces, followers, false},
        {QStringLiteral("throughoutNouns"), Meets::surface, nouns(throughoutNouns)},
        {QStringLiteral("superlatives"), Meets::surface, wordsOf(superlatives)},
        {QStringLiteral("positionsAfterSuperlative"), Meets::surface, nouns(positionsAfterSuperlative)},
        {QStringLiteral("activitiesBeforeChu"), Meets::surface, wordsOf(activitiesBeforeChu)},
        {QStringLiteral("wholeWords"), Meets::surface,
         wordsOf<std::pair<Kana, Kana>>(wholeWords, &std::pair<Kana, Kana>::first)},
        {QStringLiteral("splits"), Meets::surface, wordsOf<Split>(splits, &Split::surface), false},
        {QStringLiteral("joins"), Meets::pieces, joined},
        {QStringLiteral("movingVerbs"), Meets::word, wordsOf(movingVerbs)},
        {QStringLiteral("askingAndKnowing"), Meets::word, wordsOf(askingAndKnowing)},
        {QStringLiteral("wishesAndPlans"), Meets::word, wordsOf(wishesAndPlans)},
        {QStringLiteral("askingMarks"), Meets::surface, wordsOf(askingMarks)},
        {QStringLiteral("timesToCome"), Meets::word, wordsOf(timesToCome)},
        {QStringLiteral("comingMarks"), Meets::surface, wordsOf(comingMarks)},
    };
    tables += homographTables();
    tables += personTables();
    tables += timeTables();
    tables += verbTables();
    return tables;
}

} // namespace tanviro
