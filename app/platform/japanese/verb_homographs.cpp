#include "verb_homographs.h"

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

// Doors, windows, lids and holes, and shops, offices and places open for
// business, by name or by a word ending in one of openingEndings (入口, 出口,
// 窓口, パン屋, 郵便局, 図書館, 市役所, 病院): 開く with one of them as its
// subject and no object is あく (ドアが開いた, 店は十時に開きます). With an object
// (本を開く, 店を開く), said of a flower, an umbrella, a file or a gap (花が開い
// た, 差が開いた), or in the passive of a meeting held (会議が開かれる), it stays
// ひらく.
constexpr Kana openings[] = {u"ドア",     u"戸",   u"扉",   u"窓",   u"ふた",     u"蓋",
                             u"穴",       u"門",   u"口",   u"鍵",   u"かぎ",     u"カーテン",
                             u"引き出し", u"店",   u"銀行", u"病院", u"スーパー", u"コンビニ",
                             u"デパート", u"受付", u"食堂", u"薬局"};
constexpr Kana openingEndings[] = {u"口", u"屋", u"店", u"局", u"館", u"所", u"院"};

// Rain, snow, hail and sleet, by name or by a word ending in 雨 or 雪 (大雨,
// 小雨, 初雪): 降り with one of them as its subject (marked by が, は or も) is
// of 降る, ふり (雨が降りました). After what one leaves (電車を降りて, バスから降り
// た), or of frost settling (霜が降りた), it stays 降りる, おり.
constexpr Kana precipitation[] = {u"雹", u"みぞれ", u"霙"};
constexpr Kana precipitationEndings[] = {u"雨", u"雪"};
constexpr Kana subjectMarks[] = {u"が", u"は", u"も"};

// Instruments, and what one plays on them: 弾く with one of them as its object
// or topic is ひく (ギターを弾きました, ピアノは毎週弾きます); with another object it
// may be "to repel" and stays はじく (この傘は雨をよく弾きます).
constexpr Kana instruments[] = {u"ピアノ",     u"ギター", u"バイオリン", u"ヴァイオリン", u"チェロ",
                                u"ベース",     u"ハープ", u"ウクレレ",   u"オルガン",     u"エレクトーン",
                                u"キーボード", u"琴",     u"三味線",     u"楽器",         u"曲"};
constexpr Kana playedMarks[] = {u"を", u"は", u"も", u"が"};

// Things worn on the head or the body, by name or by a word ending in 帽 or
// 帽子 (ニット帽, 学生帽, 麦わら帽子): 被る with one of them as its object is
// かぶる (帽子を被りなさい); with another it stays こうむる, "to suffer" (損害を被る).
constexpr Kana wear[] = {u"帽子",   u"ヘルメット", u"キャップ", u"フード", u"布団",   u"ふとん", u"毛布",
                         u"かつら", u"仮面",       u"お面",     u"頭巾",   u"ずきん", u"ベール"};
constexpr Kana headwearEndings[] = {u"帽", u"帽子"};
constexpr Kana wornMarks[] = {u"を", u"は", u"も"};

// What covers a thing or a person: 被る with one of them as its object is
// かぶる too (車が雪を被っていた).
constexpr Kana coverings[] = {u"雪", u"埃", u"ほこり", u"ホコリ", u"水",   u"お湯", u"湯", u"砂",
                              u"泥", u"土", u"灰",     u"塵",     u"ちり", u"粉",   u"波", u"しぶき"};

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

constexpr Named marks[] = {{u"を", u"助詞,格助詞"},
                           {u"から", u"助詞,格助詞"},
                           {u"が", u"助詞,格助詞"},
                           {u"は", u"助詞,係助詞"},
                           {u"も", u"助詞,係助詞"}};

Marked markedBefore(const Neighbours &n, qsizetype i)
{
    const qsizetype begin = n.sentence(i).first;
    for (qsizetype k = -1; i + k > begin && !isA(n.at(i, k), u"動詞,自立"); --k) {
        if (n.isOneOf(i, k, marks))
            return {k - 1, n.surface(i, k)};
    }
    return {};
}

// The verb at `i` has a word of `table`, or one ending in one of `endings`,
// marked by one of `particles` before it.
bool markedOneOf(const Neighbours &n, qsizetype i, std::span<const Kana> particles,
                 std::span<const Kana> table, std::span<const Kana> endings = {})
{
    const Marked marked = markedBefore(n, i);
    return marked.offset && listed(particles, marked.mark) &&
           namesOrEndsIn(n, i, marked.offset, table, endings);
}

bool ofTaste(const Neighbours &n, qsizetype i)
{
    return saidOf(n, i, tastes) || (n.names(describedWord(n, i), unnamedFood) && n.inSentence(i, eating));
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
    return namesOrEndsIn(n, i, subject.offset, precipitation, precipitationEndings);
}

// 開く at `i`, not in the passive, with a door or a shop as its subject (marked
// by が, は or も in its clause before it, or by a comma in a message: あのパン屋
// は月曜は開いてない, パン屋さん、もう開いてた？) and no object marked by を.
bool opensForUse(const Neighbours &n, qsizetype i)
{
    if (isA(n.at(i, 1), u"動詞,接尾"))
        return false;
    bool opening = false;
    const qsizetype begin = n.sentence(i).first;
    for (qsizetype k = -1; i + k > begin && !isA(n.at(i, k), u"動詞,自立"); --k) {
        if (n.is(i, k, objectMark))
            return false;
        const bool marksSubject = (n.isOneOf(i, k, marks) && listed(subjectMarks, n.surface(i, k))) ||
                                  isA(n.at(i, k), u"記号,読点");
        // さん after a shop (パン屋さん, 八百屋さん) speaks of the shop.
        const qsizetype subject = isA(n.at(i, k - 1), u"名詞,接尾,人名") ? k - 2 : k - 1;
        if (marksSubject && namesOrEndsIn(n, i, subject, openings, openingEndings))
            opening = true;
    }
    return opening;
}

bool ofInstrument(const Neighbours &n, qsizetype i)
{
    return markedOneOf(n, i, playedMarks, instruments);
}

bool ofWear(const Neighbours &n, qsizetype i)
{
    return markedOneOf(n, i, wornMarks, wear, headwearEndings);
}

bool coveredWith(const Neighbours &n, qsizetype i)
{
    return n.is(i, -1, objectMark) && n.endsPhrase(i, -2, coverings);
}

constexpr Homograph verbHomographTable[] = {
    {u"辛い", u"形容詞", u"つら", u"から", ofTaste},
    {u"空く", u"動詞", u"あ", u"す", ofCrowdOrHunger},
    {u"開く", u"動詞", u"ひら", u"あ", opensForUse},
    {u"降りる", u"動詞", u"お", u"ふ", falls, u"降る"},
    {u"弾く", u"動詞", u"はじ", u"ひ", ofInstrument},
    {u"被る", u"動詞", u"こうむ", u"かぶ", ofWear},
    {u"被る", u"動詞", u"こうむ", u"かぶ", coveredWith},
    // MeCab's reading of 預ける is in the old kana (its pronunciation is not).
    {u"預ける", u"動詞", u"あづ", u"あず", wherever},
};

} // namespace

std::span<const Homograph> verbHomographs()
{
    return verbHomographTable;
}

QList<TableWords> verbHomographTables()
{
    return {
        {QStringLiteral("tastes"), Meets::phrase, wordsOf(tastes)},
        {QStringLiteral("unnamedFood"), Meets::word, wordsOf(unnamedFood)},
        {QStringLiteral("eating"), Meets::phrase, wordsOf(eating)},
        {QStringLiteral("crowdedOrHungry"), Meets::phrase, wordsOf(crowdedOrHungry)},
        {QStringLiteral("openings"), Meets::phrase, wordsOf(openings)},
        {QStringLiteral("precipitation"), Meets::phrase, wordsOf(precipitation)},
        {QStringLiteral("marks"), Meets::surface, wordsOf<Named>(marks, &Named::surface)},
        {QStringLiteral("subjectMarks"), Meets::surface, wordsOf(subjectMarks)},
        {QStringLiteral("instruments"), Meets::phrase, wordsOf(instruments)},
        {QStringLiteral("playedMarks"), Meets::surface, wordsOf(playedMarks)},
        {QStringLiteral("wear"), Meets::phrase, wordsOf(wear)},
        {QStringLiteral("wornMarks"), Meets::surface, wordsOf(wornMarks)},
        {QStringLiteral("coverings"), Meets::phrase, wordsOf(coverings)},
    };
}

} // namespace tanviro
