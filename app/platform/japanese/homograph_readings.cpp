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

// What follows 大勢 where it counts people (大勢の人, 大勢で, 大勢参加した),
// besides any verb (人が大勢いる, 観客が大勢歌っていた). Elsewhere it may be the
// general trend (大勢が決まる, 大勢に影響はない) and stays たいせい.
constexpr Kana crowdFollowers[] = {u"の", u"で", u"参加"};

// 大勢に before a passive verb (a verb and MeCab's suffix れる or られる) is the
// people who do it (大勢に道を聞かれた); 大勢に影響はない stays.
constexpr Kana passiveEndings[] = {u"れる", u"られる"};

// Words of turning: 角 before a particle with one of them after it in its
// sentence is a corner (角を右に曲がる, 次の角を左へ).
constexpr Kana turns[] = {u"曲がる", u"曲る", u"右", u"左"};

// Places and shops, by name or by a word ending in 屋, 店, 局 or 館 (パン屋,
// 喫茶店, 郵便局, 映画館): 角 before の and one of them is a street corner (角
// のコンビニ, 角の店).
constexpr Kana cornerPlaces[] = {u"コンビニ",   u"銀行",   u"ビル",     u"建物", u"家",     u"部屋",
                                 u"席",         u"病院",   u"スーパー", u"交番", u"駐車場", u"公園",
                                 u"レストラン", u"カフェ", u"ホテル",   u"学校", u"駅",     u"マンション"};
constexpr Kana placeEndings[] = {u"屋", u"店", u"局", u"館"};

// Words that place a corner in a street: 角 after one of them and の (次の角,
// 二つ目の角, 三番目の角), or after この, その or あの before a particle of place
// (あの角に, その角で), is a street corner; この角は may be an angle and stays.
constexpr Kana cornersInOrder[] = {u"次", u"最初", u"最後", u"隣"};
constexpr Kana pointersAtCorners[] = {u"この", u"その", u"あの", u"どの"};
constexpr Kana placeParticles[] = {u"に", u"で", u"まで", u"へ"};

// Places, roads and things with corners, by name or by a word ending in one
// of cornerEndings (パン屋, 駐車場, 体育館): 角 after one of them and の is a corner.
constexpr Kana cornered[] = {u"道", u"通り", u"道路",     u"交差点", u"路地", u"歩道",   u"駅前",
                             u"町", u"街",   u"商店街",   u"広場",   u"建物", u"ビル",   u"家",
                             u"店", u"公園", u"学校",     u"病院",   u"銀行", u"駅",     u"部屋",
                             u"庭", u"机",   u"テーブル", u"箱",     u"塀",   u"ホテル", u"スーパー"};
constexpr Kana cornerEndings[] = {u"屋", u"店", u"局", u"館", u"場", u"園", u"校", u"駅", u"通り", u"道"};

// Animals with horns, by name or by a word ending in 牛, 鹿 or 羊 (子牛, 水牛):
// 角 after one of them and の is a horn, つの.
constexpr Kana horned[] = {u"牛",     u"鹿",         u"シカ",       u"羊",         u"ヒツジ",    u"ヤギ",
                           u"山羊",   u"サイ",       u"犀",         u"鬼",         u"動物",      u"トナカイ",
                           u"キリン", u"カブトムシ", u"カタツムリ", u"かたつむり", u"でんでん虫"};
constexpr Kana hornedEndings[] = {u"牛", u"鹿", u"羊"};

// Verbs of being, standing, meeting and waiting at a place: 角 before に or
// で and one of them is a street corner (角に立っている, 角で会いましょう).
constexpr Kana atACorner[] = {u"ある", u"いる",         u"立つ",   u"会う",
                              u"待つ", u"待ち合わせる", u"止まる", u"集まる"};

// Verbs of bumping and hurting: 角 before に or で with one of them ending its
// clause is the corner of a thing (ノートの角で手を切った, 角に足をぶつけた).
constexpr Kana hurtOnCorners[] = {u"ぶつける", u"ぶつかる", u"打つ", u"切る", u"当たる", u"引っかける"};

// Words of buying, selling and goods: 市場 in their sentence is a market
// place (市場で野菜を買う, 市場へ行く), unless a noun stands right before it
// (株式市場, 国内市場).
constexpr Kana marketSigns[] = {u"買う", u"売る", u"買い物", u"野菜", u"魚", u"果物", u"肉", u"行く"};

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

// Containers, by name or by a word ending in one (弁当箱, 水筒, 容器, ビール瓶):
// 空 before の and one of them is empty, から (空の瓶, 空の弁当箱, 空の水筒); and
// so is 空 said of one of them, of a room or of the inside of a thing before
// the copula (このコップは空です, 箱の中は空でした). The sky keeps そら (空の色, 空
// が高い, 撮った空です).
constexpr Kana containers[] = {
    u"瓶",     u"びん",         u"ビン",   u"箱",     u"缶",     u"コップ",   u"グラス",
    u"カップ", u"ペットボトル", u"ボトル", u"袋",     u"財布",   u"かばん",   u"カバン",
    u"鞄",     u"鍋",           u"弁当箱", u"バケツ", u"冷蔵庫", u"引き出し", u"皿"};
constexpr Kana containerEndings[] = {u"箱",     u"缶",     u"瓶",     u"筒",     u"袋",     u"器",
                                     u"皿",     u"鍋",     u"桶",     u"樽",     u"壺",     u"籠",
                                     u"ボトル", u"ケース", u"カップ", u"パック", u"タンク", u"ボックス"};
constexpr Kana roomsAndInsides[] = {u"部屋", u"教室", u"中"};

// Pointers after which 下 before the copula is the place under (その下です), as
// it is after の (机の下です); MeCab reads it もと there.
constexpr Kana pointersBeforeUnder[] = {u"この", u"その", u"あの"};

// 間 after の is between two things or during a time, あいだ, whatever follows
// (郵便局とパン屋の間に, 冬休みの間、, 少しの間待って, 夏休みの間アメリカで, 冬の間
// 毎日, 少しの間。), where MeCab reads it ま or はざま; words of their own keep
// theirs (間に合う, 居間, いつの間にか, 茶の間). After an adjective of length it is
// a time too (長い間, 短い間), and after a verb's plain form the time while it
// goes on (バスを待つ間に, 料理をする間、, 日本にいる間に, 寝ている間に). A verb's
// ない form before it (知らない間に), 見る間に with nothing seen and 瞬く間 ("in a
// twinkling": 見る間に大きくなった, 瞬く間に広まった) and 間も before ない or 惜しむ
// ("time to": 寝る間もない)
// keep ま.
constexpr Kana lengthsOfTime[] = {u"長い", u"短い"};
constexpr Kana noTimeTo[] = {u"ない", u"惜しむ"};

// 瞬く before 間 is またたく, "twinkle" (瞬く間に), where MeCab reads まばたく.
bool beforeMa(const Neighbours &n, qsizetype i)
{
    return n.surface(i, 1) == u"間";
}

constexpr Named possessiveNo = {u"の", u"助詞,連体化"};

// The index of the first verb of the clause of the word at `i`, after it;
// none (-1) where a comma or the sentence's end comes first.
qsizetype clauseVerbAfter(const Neighbours &n, qsizetype i)
{
    const qsizetype end = n.sentence(i).second;
    for (qsizetype k = i + 1; k < end; ++k) {
        if (isA(&n.word(k), u"記号"))
            return -1;
        if (isA(&n.word(k), u"動詞,自立"))
            return k;
    }
    return -1;
}

// The word `offset` places from `i` is one of `table` (in up to three of
// MeCab's words), or ends in one of `endings` (大雨, ニット + 帽, 水筒).
bool namesOrEndsIn(const Neighbours &n, qsizetype i, qsizetype offset, std::span<const Kana> table,
                   std::span<const Kana> endings)
{
    return n.endsPhrase(i, offset, table) || endsInOneOf(endings, n.surface(i, offset));
}

// The offset from `i` of the last word of the noun that starts `offset`
// places from it, over the nouns and suffixes touching it after (弁当 + 箱,
// 郵便 + 局).
qsizetype nounEnd(const Neighbours &n, qsizetype i, qsizetype offset)
{
    if (!isA(n.at(i, offset), u"名詞"))
        return offset;
    while (isA(n.at(i, offset + 1), u"名詞,接尾") || isA(n.at(i, offset + 1), u"名詞,一般"))
        ++offset;
    return offset;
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

constexpr Named marks[] = {{u"を", u"助詞,格助詞"},
                           {u"から", u"助詞,格助詞"},
                           {u"が", u"助詞,格助詞"},
                           {u"は", u"助詞,係助詞"},
                           {u"も", u"助詞,係助詞"}};

Marked markedBefore(const Neighbours &n, qsizetype i)
{
    const qsizetype begin = n.sentence(i).first;
    for (qsizetype k = -1; i + k > begin && !isA(n.at(i, k), u"動詞,自立"); --k) {
        if (std::any_of(std::begin(marks), std::end(marks), [&](const Named &m) { return n.is(i, k, m); }))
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

bool ofPeople(const Neighbours &n, qsizetype i)
{
    const Morpheme *next = n.at(i, 1);
    return n.names(next, crowdFollowers) || isA(next, u"動詞");
}

bool byManyPeople(const Neighbours &n, qsizetype i)
{
    if (!n.is(i, 1, agentMark))
        return false;
    const Morpheme *after = n.at(clauseVerbAfter(n, i + 1), 1);
    return isA(after, u"動詞,接尾") && n.names(after, passiveEndings);
}

// 角 at `i` is a street corner: after a word that places it in a street and
// の (次の角, 二つ目の角), and before a particle where one turns (角を右に曲がる),
// before の and a place or a shop (角のコンビニ), after この, その, あの or どの
// before a particle of place (あの角に), or before に or で and a verb of being,
// standing, meeting or waiting (角で待つ). この角は and 角の大きさ stay.
bool aCorner(const Neighbours &n, qsizetype i)
{
    const QStringView particle = n.surface(i, 1);
    if (n.is(i, -1, possessiveNo) &&
        (listed(cornersInOrder, n.surface(i, -2)) || n.surface(i, -2).endsWith(u'目')))
        return true;
    if (!isA(n.at(i, 1), u"助詞"))
        return false;
    if (n.inSentence(i, turns, true) ||
        (n.is(i, 1, possessiveNo) && namesOrEndsIn(n, i, nounEnd(n, i, 2), cornerPlaces, placeEndings)))
        return true;
    if (isA(n.at(i, -1), u"連体詞") && listed(pointersAtCorners, n.surface(i, -1)) &&
        listed(placeParticles, particle))
        return true;
    return (particle == u"に" || particle == u"で") && isA(n.at(i, 2), u"動詞") &&
           n.names(n.at(i, 2), atACorner);
}

// 角 at `i` after a place, a road or a thing with corners and の is a corner
// of it (この道の角に, 交差点の角で, 机の角).
bool cornerOfAPlace(const Neighbours &n, qsizetype i)
{
    return n.is(i, -1, possessiveNo) && namesOrEndsIn(n, i, -2, cornered, cornerEndings);
}

// 角 at `i` before に or で where one bumps or hurts oneself on it is a corner
// (ノートの角で手を切った).
bool hurtOnACorner(const Neighbours &n, qsizetype i)
{
    const QStringView particle = n.surface(i, 1);
    if ((particle != u"に" && particle != u"で") || !isA(n.at(i, 1), u"助詞"))
        return false;
    const qsizetype verb = clauseVerbAfter(n, i + 1);
    return verb >= 0 && n.names(&n.word(verb), hurtOnCorners);
}

// 角 at `i` after an animal and の is its horn (牛の角, 鹿の角).
bool ofAnAnimal(const Neighbours &n, qsizetype i)
{
    return n.is(i, -1, possessiveNo) && namesOrEndsIn(n, i, -2, horned, hornedEndings);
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
    return namesOrEndsIn(n, i, subject.offset, precipitation, precipitationEndings);
}

bool betweenOrDuring(const Neighbours &n, qsizetype i)
{
    const Morpheme *before = n.at(i, -1);
    if (n.is(i, -1, possessiveNo))
        return true;
    if (isA(before, u"形容詞"))
        return n.names(before, lengthsOfTime);
    if (!isA(before, u"動詞") || n.surface(before) != before->dictionaryForm.value_or(QString()))
        return false;
    if ((n.surface(i, 1) == u"も" && n.names(n.at(i, 2), noTimeTo)) || n.surface(before) == u"瞬く")
        return false;
    return !(n.surface(before) == u"見る" && n.surface(i, 1) == u"に" && n.surface(i, -2) != u"を");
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
    return markedOneOf(n, i, wornMarks, wear, headwearEndings);
}

bool coveredWith(const Neighbours &n, qsizetype i)
{
    return n.is(i, -1, objectMark) && n.endsPhrase(i, -2, coverings);
}

// 空 at `i` is empty: before の and a container, before になる or にする, or
// before the copula said of a container, a room or the inside of a thing.
constexpr Kana becomeOrMake[] = {u"なる", u"する"};

bool emptyContainer(const Neighbours &n, qsizetype i)
{
    const Morpheme *after = n.at(i, 2);
    if (n.is(i, 1, possessiveNo))
        return namesOrEndsIn(n, i, nounEnd(n, i, 2), containers, containerEndings);
    if (n.surface(i, 1) == u"に")
        return isA(after, u"動詞") && n.names(after, becomeOrMake);
    const qsizetype subject = n.subject(i);
    return isCopula(n.at(i, 1)) && (namesOrEndsIn(n, i, subject, containers, containerEndings) ||
                                    n.endsPhrase(i, subject, roomsAndInsides));
}

bool beforeDe(const Neighbours &n, qsizetype i)
{
    return n.surface(i, 1) == u"で";
}

// 後 at `i` is "after", あと: after の, a past ending or この and あの (会議の後,
// 映画を見た後で, この後), or first in its sentence before から (後から電話します).
// After a count of time it stays ご (二日後, 三十分後), and MeCab's words of
// their own keep theirs (午後, 最後, 今後, その後).
constexpr Kana pastEndings[] = {u"た", u"だ"};
constexpr Kana pointersBeforeAto[] = {u"この", u"あの"};

bool afterAPoint(const Neighbours &n, qsizetype i)
{
    const Morpheme *before = n.at(i, -1);
    return isA(before, u"助詞,連体化") ||
           (isA(before, u"助動詞") && listed(pastEndings, n.surface(before))) ||
           (isA(before, u"連体詞") && listed(pointersBeforeAto, n.surface(before))) ||
           ((!before || isA(before, u"記号")) && n.surface(i, 1) == u"から");
}

// 後 standing alone, with no noun, count or verb before it, is "after" or
// "the rest", あと too: before は, が, を, も, の or まで (後は私が片付けます, 後を
// 頼む), before a little more or a count (後少し, 後一週間, 後何日, where MeCab
// takes 後 for the prefix こう), after と (前と後に) and an adverb of a while
// (すぐ後に, しばらく後), and before に with a verb of putting off, leaving or
// following (また後にしましょう, 東京を後にした, 後に続く). After a count or a noun
// it stays ご (一週間後, 帰国後), and 後に before anything else keeps MeCab's
// reading: "later in a story" is のち (彼は後に有名な画家になった), which nothing
// in the sentence tells from あと.
constexpr Kana particlesAfterTheRest[] = {u"は", u"が", u"を", u"も", u"の", u"まで"};
constexpr Kana littleMore[] = {u"少し", u"ちょっと", u"もう少し", u"わずか"};
constexpr Kana aWhile[] = {u"すぐ", u"少し", u"ちょっと", u"しばらく", u"ずっと"};
constexpr Kana putOffOrFollow[] = {u"する", u"回す", u"延ばす", u"続く", u"残る", u"残す"};

// The word after `i` counts something: a number (with its counter), 何 or
// MeCab's 一つ to 九つ.
bool countFollows(const Neighbours &n, qsizetype i)
{
    return isCount(n, n.at(i, 1)) || n.surface(i, 1) == u"何";
}

bool standsAlone(const Neighbours &n, qsizetype i)
{
    const Morpheme *before = n.at(i, -1);
    if (before && !isA(before, u"助詞") && !isA(before, u"記号") && !isA(before, u"接続詞") &&
        !isA(before, u"副詞"))
        return false; // after a count or a noun (一週間後, 帰国後)
    if (n.surface(before) == u"と" || (isA(before, u"副詞") && n.names(before, aWhile)))
        return true; // 前と後, すぐ後に
    const Morpheme *next = n.at(i, 1);
    if (n.surface(next) == u"に")
        return isA(n.at(i, 2), u"動詞") && n.names(n.at(i, 2), putOffOrFollow);
    return (isA(next, u"助詞") && listed(particlesAfterTheRest, n.surface(next))) ||
           n.names(next, littleMore) || countFollows(n, i);
}

// 他 at `i` before a particle is "other", ほか (他の色, 他に何か); 他人 and その他
// are words of their own.
bool beforeParticle(const Neighbours &n, qsizetype i)
{
    return isA(n.at(i, 1), u"助詞");
}

// 他 at `i` before a comma is "besides", ほか (他、持っていく物はある？).
bool beforeAComma(const Neighbours &n, qsizetype i)
{
    return isA(n.at(i, 1), u"記号,読点");
}

// 大分 at `i`, which MeCab reads as the prefecture, before an adjective, an
// adverb or a change is "quite", だいぶ (大分暖かくなった, 大分よくなった, 大分上手に
// なった); 大分県 and 大分は stay the prefecture.
bool quiteSo(const Neighbours &n, qsizetype i)
{
    const Morpheme *next = n.at(i, 1);
    return isA(next, u"形容詞") || isA(next, u"副詞") || isA(next, u"名詞,形容動詞語幹") ||
           isA(next, u"動詞");
}

// Verbs of a change, and of what something took (下がる, 慣れる, なる; かかる,
// 経つ): 大分 right before 前, or before a noun whose clause ends in one, is
// "quite" too (大分前に治りました, 大分熱が下がった, 大分時間がかかった). Places and
// people of the prefecture after 大分 keep it the prefecture (大分空港, 大分 +
// 駅, 大分 + 人).
constexpr Kana changes[] = {u"なる",   u"下がる", u"上がる", u"減る",   u"増える", u"変わる", u"治る",
                            u"直る",   u"慣れる", u"伸びる", u"延びる", u"晴れる", u"暖まる", u"温まる",
                            u"冷える", u"冷める", u"溶ける", u"乾く",   u"進む",   u"遅れる", u"痩せる",
                            u"太る",   u"落ちる", u"弱まる", u"強まる", u"広がる", u"縮む",   u"積もる",
                            u"溜まる", u"たまる", u"集まる", u"空く",   u"出る",   u"過ぎる", u"経つ",
                            u"たつ",   u"かかる", u"掛かる"};
constexpr Kana oitaPlaces[] = {u"駅",   u"市",   u"県",   u"港",   u"空港", u"城", u"人",
                               u"出身", u"行き", u"方面", u"市内", u"県内", u"産"};

bool quiteChanged(const Neighbours &n, qsizetype i)
{
    const Morpheme *next = n.at(i, 1);
    if (isA(next, u"名詞") && n.surface(next) == u"前")
        return true; // 大分前に
    if (!isA(next, u"名詞") || isA(next, u"名詞,固有名詞") || listed(oitaPlaces, n.surface(next)))
        return false;
    const qsizetype verb = clauseVerbAfter(n, i + 1);
    return verb >= 0 && n.names(&n.word(verb), changes);
}

// MeCab's suffix 薬 (やく) at `i` right after a count (三回薬を飲む) is a
// medicine, くすり; after a word it stays (頭痛薬).
bool afterACount(const Neighbours &n, qsizetype i)
{
    return isNumberWord(n.at(i, -1));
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

// A word (by its dictionary form and the start of its part of speech) whose
// reading MeCab begins with `mecab` that begins with `reading` instead where
// `applies` says the sentence means it so, and is then the word of dictionary
// form `meant` where that is given. The first entry that holds gives the
// reading, so a word's entries stand in the order they are tried.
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
    {u"大勢", u"名詞", u"たいせい", u"おおぜい", byManyPeople},
    {u"角", u"名詞", u"かく", u"かど", aCorner},
    {u"角", u"名詞", u"かく", u"かど", cornerOfAPlace},
    {u"角", u"名詞", u"かく", u"かど", hurtOnACorner},
    {u"角", u"名詞", u"かく", u"つの", ofAnAnimal},
    {u"市場", u"名詞", u"しじょう", u"いちば", whereOneBuys},
    {u"空く", u"動詞", u"あ", u"す", ofCrowdOrHunger},
    {u"降りる", u"動詞", u"お", u"ふ", falls, u"降る"},
    {u"間", u"名詞", u"ま", u"あいだ", betweenOrDuring},
    {u"瞬く", u"動詞", u"まばた", u"またた", beforeMa},
    {u"間", u"名詞,固有名詞", u"はざま", u"あいだ", betweenOrDuring},
    // MeCab's 間中 (a name, まなか) after の or a verb: all through a time.
    {u"間中", u"名詞,固有名詞", u"まなか", u"あいだじゅう", betweenOrDuring},
    {u"下", u"名詞", u"もと", u"した", underBeforeCopula},
    {u"弾く", u"動詞", u"はじ", u"ひ", ofInstrument},
    {u"空", u"名詞", u"そら", u"から", emptyContainer},
    {u"被る", u"動詞", u"こうむ", u"かぶ", ofWear},
    {u"被る", u"動詞", u"こうむ", u"かぶ", coveredWith},
    {u"その後", u"名詞", u"そのご", u"そのあと", beforeDe},
    {u"後", u"名詞", u"のち", u"あと", afterAPoint},
    {u"後", u"名詞", u"ご", u"あと", afterAPoint},
    {u"後", u"名詞", u"ご", u"あと", standsAlone},
    {u"後", u"名詞", u"のち", u"あと", standsAlone},
    {u"後", u"接頭詞", u"こう", u"あと", countFollows},
    {u"他", u"名詞", u"た", u"ほか", beforeParticle},
    {u"他", u"名詞", u"た", u"ほか", beforeAComma},
    {u"大分", u"名詞,固有名詞", u"おおいた", u"だいぶ", quiteSo},
    {u"大分", u"名詞,固有名詞", u"おおいた", u"だいぶ", quiteChanged},
    {u"薬", u"名詞,接尾", u"やく", u"くすり", afterACount},
    {u"入り", u"名詞,接尾", u"いり", u"はいり", honoredEntering, u"入る"},
    {u"汁", u"名詞,接尾", u"じる", u"しる", afterMiso},
    {u"分別", u"名詞", u"ふんべつ", u"ぶんべつ", sortingRubbish},
    // MeCab's reading of 預ける is in the old kana (its pronunciation is not).
    {u"預ける", u"動詞", u"あづ", u"あず", wherever},
};

// The reading the first entry of homographs that holds gives the word at `i`.
std::optional<WordReading> tableReading(const Neighbours &n, qsizetype i)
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

// 日本 as the learner's cards read it (the reasons in the header).
std::optional<WordReading> nihonReading(const Neighbours &n, qsizetype i)
{
    const Morpheme &word = n.word(i);
    const QStringView surface = n.surface(i);
    const QString mecab = hiragana(word.reading.value_or(QString()));
    const bool common = word.partOfSpeech.startsWith(u"名詞,一般") ||
                        (surface == u"日本" && word.partOfSpeech.startsWith(u"名詞,固有名詞,地域"));
    if (!common || !surface.startsWith(u"日本") || !mecab.startsWith(u"にっぽん"))
        return std::nullopt;
    return WordReading(QStringLiteral("にほん") + mecab.mid(4));
}

} // namespace

std::optional<WordReading> homographReading(const Neighbours &n, qsizetype i)
{
    if (std::optional<WordReading> reading = tableReading(n, i))
        return reading;
    return nihonReading(n, i);
}

QList<TableWords> homographTables()
{
    return {
        {QStringLiteral("homographs"), Meets::word,
         wordsOf<Homograph>(homographs, &Homograph::dictionaryForm)},
        {QStringLiteral("tastes"), Meets::phrase, wordsOf(tastes)},
        {QStringLiteral("unnamedFood"), Meets::word, wordsOf(unnamedFood)},
        {QStringLiteral("eating"), Meets::phrase, wordsOf(eating)},
        {QStringLiteral("crowdedOrHungry"), Meets::phrase, wordsOf(crowdedOrHungry)},
        {QStringLiteral("crowdFollowers"), Meets::word, wordsOf(crowdFollowers)},
        {QStringLiteral("turns"), Meets::phrase, wordsOf(turns)},
        {QStringLiteral("cornerPlaces"), Meets::phrase, wordsOf(cornerPlaces)},
        {QStringLiteral("cornersInOrder"), Meets::surface, wordsOf(cornersInOrder)},
        {QStringLiteral("pointersAtCorners"), Meets::surface, wordsOf(pointersAtCorners)},
        {QStringLiteral("placeParticles"), Meets::surface, wordsOf(placeParticles)},
        {QStringLiteral("atACorner"), Meets::word, wordsOf(atACorner)},
        {QStringLiteral("hurtOnCorners"), Meets::word, wordsOf(hurtOnCorners)},
        {QStringLiteral("marketSigns"), Meets::phrase, wordsOf(marketSigns)},
        {QStringLiteral("precipitation"), Meets::phrase, wordsOf(precipitation)},
        {QStringLiteral("marks"), Meets::surface, wordsOf<Named>(marks, &Named::surface)},
        {QStringLiteral("subjectMarks"), Meets::surface, wordsOf(subjectMarks)},
        {QStringLiteral("instruments"), Meets::phrase, wordsOf(instruments)},
        {QStringLiteral("playedMarks"), Meets::surface, wordsOf(playedMarks)},
        {QStringLiteral("wear"), Meets::phrase, wordsOf(wear)},
        {QStringLiteral("wornMarks"), Meets::surface, wordsOf(wornMarks)},
        {QStringLiteral("containers"), Meets::phrase, wordsOf(containers)},
        {QStringLiteral("becomeOrMake"), Meets::word, wordsOf(becomeOrMake)},
        {QStringLiteral("roomsAndInsides"), Meets::phrase, wordsOf(roomsAndInsides)},
        {QStringLiteral("pointersBeforeUnder"), Meets::surface, wordsOf(pointersBeforeUnder)},
        {QStringLiteral("lengthsOfTime"), Meets::word, wordsOf(lengthsOfTime)},
        {QStringLiteral("noTimeTo"), Meets::word, wordsOf(noTimeTo)},
        {QStringLiteral("pastEndings"), Meets::surface, wordsOf(pastEndings)},
        {QStringLiteral("pointersBeforeAto"), Meets::surface, wordsOf(pointersBeforeAto)},
        {QStringLiteral("particlesAfterTheRest"), Meets::surface, wordsOf(particlesAfterTheRest)},
        {QStringLiteral("littleMore"), Meets::word, wordsOf(littleMore)},
        {QStringLiteral("putOffOrFollow"), Meets::word, wordsOf(putOffOrFollow)},
        {QStringLiteral("aWhile"), Meets::word, wordsOf(aWhile)},
        {QStringLiteral("cornered"), Meets::phrase, wordsOf(cornered)},
        {QStringLiteral("horned"), Meets::phrase, wordsOf(horned)},
        {QStringLiteral("changes"), Meets::word, wordsOf(changes)},
        {QStringLiteral("oitaPlaces"), Meets::surface, wordsOf(oitaPlaces)},
        {QStringLiteral("coverings"), Meets::phrase, wordsOf(coverings)},
        {QStringLiteral("passiveEndings"), Meets::word, wordsOf(passiveEndings)},
        {QStringLiteral("honoredBecoming"), Meets::word, wordsOf(honoredBecoming)},
        {QStringLiteral("miso"), Meets::surface, wordsOf(miso)},
        {QStringLiteral("recyclables"), Meets::phrase, wordsOf(recyclables)},
    };
}

} // namespace tanviro
