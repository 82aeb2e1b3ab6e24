#include "homograph_readings.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace tanviro {
namespace {

// Food and its taste: 辛い said of them is からい (このカレーは辛い, 辛い料理).
constexpr Kana tastes[] = {u"ラーメン", u"カレー", u"料理",   u"味",   u"スープ", u"食べ物",
                           u"キムチ",   u"ソース", u"唐辛子", u"辛子", u"わさび", u"ワサビ"};

// Words for a thing that name no food (辛いもの, 辛い物, 辛いの): 辛い before one
// is からい where its sentence speaks of eating or of liking food (辛いものは
// あまり食べません, 辛いのが好き); 辛いこと and 練習は辛い stay つらい.
constexpr Kana unnamedFood[] = {u"もの", u"物", u"の"};
constexpr Kana eating[] = {u"食べる", u"飲む", u"好き", u"大好き", u"苦手", u"嫌い"};

// Vehicles, roads, places people crowd, the sea and the stomach: 空く said of
// them is すく, "not crowded" or "hungry" (バスは空いていた, 食堂は空いている, 海
// が空いている, お腹が空いた). A seat, a room or time that is free stays あく,
// also in such a place (図書館の席は空いていますか).
constexpr Kana crowdedOrHungry[] = {
    u"電車",       u"バス",   u"地下鉄",   u"列車",     u"車内",   u"道",     u"道路",   u"店",     u"食堂",
    u"レストラン", u"喫茶店", u"カフェ",   u"映画館",   u"図書館", u"美術館", u"博物館", u"動物園", u"遊園地",
    u"公園",       u"プール", u"デパート", u"スーパー", u"銀行",   u"病院",   u"駅",     u"空港",   u"海",
    u"海岸",       u"浜",     u"浜辺",     u"砂浜",     u"ビーチ", u"腹",     u"お腹",   u"おなか"};

// What follows 大勢 where it counts people (大勢の人, 大勢で, 人が大勢いる): の,
// で, verbs of being, gathering, working and taking part (大勢働いている, 大勢
// 参加した), and verbs of moving (大勢乗っている). Elsewhere it may be the
// general trend (大勢が決まる) and stays たいせい.
constexpr Kana crowdFollowers[] = {u"の",     u"で",   u"いる", u"いらっしゃる", u"おる", u"住む",
                                   u"集まる", u"並ぶ", u"待つ", u"訪れる",       u"働く", u"参加"};

// Words of turning: 角 before a particle with one of them after it in its
// sentence is a corner (角を右に曲がる, 次の角を左へ).
constexpr Kana turns[] = {u"曲がる", u"曲る", u"右", u"左"};

// Words of buying, selling and goods: 市場 in their sentence is a market
// place (市場で野菜を買う, 市場へ行く), unless a noun stands right before it
// (株式市場, 国内市場).
constexpr Kana marketSigns[] = {u"買う", u"売る", u"買い物", u"野菜", u"魚", u"果物", u"肉", u"行く"};

// Rain, snow, hail and sleet, by name or by a word ending in 雨 or 雪 (大雨,
// 小雨, 初雪): 降り with one of them as its subject (marked by が, は or も) is
// of 降る, ふり (雨が降りました). After what one leaves (電車を降りて, バスから降り
// た), or of frost settling (霜が降りた), it stays 降りる, おり.
constexpr Kana precipitation[] = {u"雹", u"みぞれ", u"霙"};
constexpr Kana subjectMarks[] = {u"が", u"は", u"も"};

// Instruments, and what one plays on them: 弾く with one of them as its object
// or topic is ひく (ギターを弾きました, ピアノは毎週弾きます); with another object it
// may be "to repel" and stays はじく (この傘は雨をよく弾きます).
constexpr Kana instruments[] = {u"ピアノ",     u"ギター", u"バイオリン", u"ヴァイオリン", u"チェロ",
                                u"ベース",     u"ハープ", u"ウクレレ",   u"オルガン",     u"エレクトーン",
                                u"キーボード", u"琴",     u"三味線",     u"楽器",         u"曲"};
constexpr Kana playedMarks[] = {u"を", u"は", u"も", u"が"};

// Things worn on the head or the body: 被る with one of them as its object is
// かぶる (帽子を被りなさい); with another it stays こうむる, "to suffer" (損害を被る).
constexpr Kana wear[] = {u"帽子",   u"ヘルメット", u"キャップ", u"フード", u"布団",   u"ふとん", u"毛布",
                         u"かつら", u"仮面",       u"お面",     u"頭巾",   u"ずきん", u"ベール"};
constexpr Kana wornMarks[] = {u"を", u"は", u"も"};

// Containers: 空 before の and one of them is empty, から (空の瓶, 空の箱); and so
// is 空 said of one of them, of a room or of the inside of a thing before the
// copula (このコップは空です, 箱の中は空でした). The sky keeps そら (空の色, 空が高い,
// 撮った空です).
constexpr Kana containers[] = {
    u"瓶",     u"びん",         u"ビン",   u"箱",     u"缶",     u"コップ",   u"グラス",
    u"カップ", u"ペットボトル", u"ボトル", u"袋",     u"財布",   u"かばん",   u"カバン",
    u"鞄",     u"鍋",           u"弁当箱", u"バケツ", u"冷蔵庫", u"引き出し", u"皿"};
constexpr Kana roomsAndInsides[] = {u"部屋", u"教室", u"中"};

// Pointers after which 下 before the copula is the place under (その下です), as
// it is after の (机の下です); MeCab reads it もと there.
constexpr Kana pointersBeforeUnder[] = {u"この", u"その", u"あの"};

// Particles after which 間 between two things or during a time is あいだ (郵便局
// とパン屋の間に, 冬休みの間、); words of their own keep theirs (間に合う, 居間).
constexpr Kana particlesAfterAida[] = {u"に", u"で", u"は", u"を", u"、"};

constexpr Named possessiveNo = {u"の", u"助詞,連体化"};

// The word the predicate at `i` describes, after its endings (辛いカレー,
// 辛そうなカレー, 空いている電車).
const Morpheme *describedWord(const Neighbours &n, qsizetype i)
{
    const auto ending = [](const Morpheme *word) {
        return isA(word, u"助詞,接続助詞") || isA(word, u"動詞,非自立") || isA(word, u"助動詞") ||
               isA(word, u"名詞,接尾,助動詞語幹");
    };
    qsizetype k = 1;
    while (ending(n.at(i, k)))
        ++k;
    return n.at(i, k);
}

// The predicate at `i` is said of a word of `table`, or describes one.
bool saidOf(const Neighbours &n, qsizetype i, std::span<const Kana> table)
{
    return n.endsPhrase(i, n.subject(i), table) || n.names(describedWord(n, i), table);
}

// The nearest word before the verb at `i` that a particle marks (を, から, が,
// は or も), in its sentence and with no other verb between (雨が降っているのに
// 駅で降りた: the first verb's), as its offset from `i`, and the particle.
struct Marked
{
    qsizetype offset = 0; // none
    QStringView mark;
};

Marked markedBefore(const Neighbours &n, qsizetype i)
{
    constexpr Named marks[] = {{u"を", u"助詞,格助詞"},
                               {u"から", u"助詞,格助詞"},
                               {u"が", u"助詞,格助詞"},
                               {u"は", u"助詞,係助詞"},
                               {u"も", u"助詞,係助詞"}};
    const qsizetype begin = n.sentence(i).first;
    for (qsizetype k = -1; i + k > begin && !isA(n.at(i, k), u"動詞,自立"); --k) {
        if (std::any_of(std::begin(marks), std::end(marks), [&](const Named &m) { return n.is(i, k, m); }))
            return {k - 1, n.surface(i, k)};
    }
    return {};
}

// The verb at `i` has a word of `table` marked by one of `particles` before it.
bool markedOneOf(const Neighbours &n, qsizetype i, std::span<const Kana> particles,
                 std::span<const Kana> table)
{
    const Marked marked = markedBefore(n, i);
    return marked.offset && listed(particles, marked.mark) && n.endsPhrase(i, marked.offset, table);
}

bool ofTaste(const Neighbours &n, qsizetype i)
{
    return saidOf(n, i, tastes) || (n.names(describedWord(n, i), unnamedFood) && n.inSentence(i, eating));
}

bool ofPeople(const Neighbours &n, qsizetype i)
{
    const Morpheme *next = n.at(i, 1);
    return n.names(next, crowdFollowers) || (isA(next, u"動詞") && n.names(next, movingVerbs));
}

bool whereOneTurns(const Neighbours &n, qsizetype i)
{
    return isA(n.at(i, 1), u"助詞") && n.inSentence(i, turns, true);
}

bool whereOneBuys(const Neighbours &n, qsizetype i)
{
    return !isA(n.at(i, -1), u"名詞") && n.inSentence(i, marketSigns);
}

bool ofCrowdOrHunger(const Neighbours &n, qsizetype i)
{
    return saidOf(n, i, crowdedOrHungry);
}

// MeCab's 降り at `i` (of 降りる) falls from the sky.
bool falls(const Neighbours &n, qsizetype i)
{
    const Marked subject = markedBefore(n, i);
    if (n.surface(i) != u"降り" || !subject.offset || !listed(subjectMarks, subject.mark))
        return false;
    const QStringView falling = n.surface(i, subject.offset);
    return falling.endsWith(u'雨') || falling.endsWith(u'雪') ||
           n.endsPhrase(i, subject.offset, precipitation);
}

bool betweenOrDuring(const Neighbours &n, qsizetype i)
{
    return n.is(i, -1, possessiveNo) && listed(particlesAfterAida, n.surface(i, 1));
}

bool underBeforeCopula(const Neighbours &n, qsizetype i)
{
    return isCopula(n.at(i, 1)) && n.surface(i, 1) != u"で" &&
           (n.is(i, -1, possessiveNo) ||
            (isA(n.at(i, -1), u"連体詞") && listed(pointersBeforeUnder, n.surface(i, -1))));
}

bool ofInstrument(const Neighbours &n, qsizetype i)
{
    return markedOneOf(n, i, playedMarks, instruments);
}

bool ofWear(const Neighbours &n, qsizetype i)
{
    return markedOneOf(n, i, wornMarks, wear);
}

// 空 at `i` is empty: before の and a container, before になる, or before the
// copula said of a container, a room or the inside of a thing.
bool emptyContainer(const Neighbours &n, qsizetype i)
{
    const Morpheme *after = n.at(i, 2);
    if (n.is(i, 1, possessiveNo))
        return n.names(after, containers);
    if (n.surface(i, 1) == u"に")
        return after && after->dictionaryForm == QStringLiteral("なる");
    const qsizetype subject = n.subject(i);
    return isCopula(n.at(i, 1)) &&
           (n.endsPhrase(i, subject, containers) || n.endsPhrase(i, subject, roomsAndInsides));
}

bool beforeDe(const Neighbours &n, qsizetype i)
{
    return n.surface(i, 1) == u"で";
}

// A word (by its dictionary form and the start of its part of speech) whose
// reading MeCab begins with `mecab` that begins with `reading` instead where
// `applies` says the sentence means it so, and is then the word of dictionary
// form `meant` where that is given.
struct Homograph
{
    Kana dictionaryForm;
    Kana partOfSpeech;
    Kana mecab;
    Kana reading;
    bool (*applies)(const Neighbours &, qsizetype);
    Kana meant = {};
};

constexpr Homograph homographs[] = {
    {u"辛い", u"形容詞", u"つら", u"から", ofTaste},
    {u"大勢", u"名詞", u"たいせい", u"おおぜい", ofPeople},
    {u"角", u"名詞", u"かく", u"かど", whereOneTurns},
    {u"市場", u"名詞", u"しじょう", u"いちば", whereOneBuys},
    {u"空く", u"動詞", u"あ", u"す", ofCrowdOrHunger},
    {u"降りる", u"動詞", u"お", u"ふ", falls, u"降る"},
    {u"間", u"名詞", u"ま", u"あいだ", betweenOrDuring},
    {u"下", u"名詞", u"もと", u"した", underBeforeCopula},
    {u"弾く", u"動詞", u"はじ", u"ひ", ofInstrument},
    {u"空", u"名詞", u"そら", u"から", emptyContainer},
    {u"被る", u"動詞", u"こうむ", u"かぶ", ofWear},
    {u"その後", u"名詞", u"そのご", u"そのあと", beforeDe},
    // MeCab's reading of 預ける is in the old kana (its pronunciation is not).
    {u"預ける", u"動詞", u"あづ", u"あず", wherever},
};

} // namespace

std::optional<WordReading> homographReading(const Neighbours &n, qsizetype i)
{
    const Morpheme &word = n.word(i);
    if (!word.dictionaryForm || !word.reading)
        return std::nullopt;
    const QString mecab = hiragana(*word.reading);
    const auto found = std::find_if(std::begin(homographs), std::end(homographs), [&](const Homograph &h) {
        return *word.dictionaryForm == QStringView(h.dictionaryForm) &&
               word.partOfSpeech.startsWith(QStringView(h.partOfSpeech)) &&
               mecab.startsWith(QStringView(h.mecab)) && h.applies(n, i);
    });
    if (found == std::end(homographs))
        return std::nullopt;
    return WordReading(kanaText(found->reading) + mecab.mid(qsizetype(found->mecab.size())),
                       found->meant.empty() ? std::nullopt : std::optional(kanaText(found->meant)));
}

} // namespace tanviro
