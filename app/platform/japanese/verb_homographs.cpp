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

// Vehicles that carry many, roads, places people crowd (shops and public
// places), the sea and the hills, and the stomach: 空く said of them is すく,
// "not crowded" or "hungry" (バスは空いていた, 食堂は空いている, 海が空いている,
// お腹が空いた). A seat, a room or time that is free stays あく, also in such a
// place (図書館の席は空いていますか).
constexpr Kana roadsAndStomach[] = {u"道", u"道路", u"腹", u"お腹", u"おなか"};
constexpr std::span<const Kana> crowdedOrHungryParts[] = {publicTransport, shopsAndServices, publicPlaces,
                                                          landscapes, roadsAndStomach};
constexpr WordClass crowdedOrHungry = {"crowdedOrHungry", crowdedOrHungryParts};

// Doors, windows, lids and holes, containers (containers: 財布, 水筒, 弁当箱),
// and shops, clinics, offices and places open for business, by name or by a
// word ending as a place does (入口, 窓口, パン屋, 喫茶店, 郵便局, 図書館, 市役所,
// 医院, 歯科): 開く with one of them as its subject and no object is あく (ドアが
// 開いた, 店は十時に開きます, 財布が開いてるよ, 水筒が開いてるよ), and so is 開い
// ている of one it describes (開いてる窓, 駅前に開いている店). With an object (本を開く, 店を開く), said of a
// flower, an umbrella, a file or a gap (花が開いた, 差が開いた), in the passive of a meeting held
// (会議が開かれる), 開いた of a shop that opened (駅前に新しく開いた店) and 開いている of a shop someone runs
// (父が開いている店), it stays ひらく.
constexpr Kana doorsAndLids[] = {u"ドア", u"戸", u"扉", u"窓",   u"ふた",     u"蓋",       u"穴",
                                 u"門",   u"口", u"鍵", u"かぎ", u"カーテン", u"チャック", u"ファスナー"};
constexpr std::span<const Kana> openingsParts[] = {doorsAndLids, shopsAndServices};
constexpr WordClass openings = {"openings", openingsParts, {}, placeEndings, notShops};

// The word `offset` places from `i` opens: a door or a shop (openings), or a
// container.
bool opens(const Neighbours &n, qsizetype i, qsizetype offset)
{
    return n.isOf(i, offset, openings) || n.isOf(i, offset, containers);
}

// Rain, snow, hail and sleet, by name or by a word ending in 雨 or 雪 (大雨,
// 小雨, 初雪): 降り with one of them as its subject (marked by が, は or も) is
// of 降る, ふり (雨が降りました). After what one leaves (電車を降りて, バスから降り
// た), or of frost settling (霜が降りた), it stays 降りる, おり.
constexpr Kana precipitation[] = {u"雹", u"みぞれ", u"霙"};
constexpr Kana precipitationEndings[] = {u"雨", u"雪"};

// Words of "not at all" before も and a negative (少しも, 一度も, 一回も, 一滴
// も): they are no subject, which stands marked before them (雨が少しも降りませ
// んでした, 雪が一度も降らなかった).
constexpr Kana notAtAll[] = {u"少し", u"一度", u"一回", u"一滴"};
constexpr Kana negatives[] = {u"ない", u"ん"};

// Ways of going past (by dictionary form: 急がずに, 押して, 自転車を降りて, 静か
// に, ゆっくり, 注意して): 通って after one of them in a request or a sign says
// how to pass, とおって (静かに通ってください), unless the sentence speaks of a
// place attended, how often or how long (学校に通っています, 週に二回通ってくださ
// い, しばらく毎日通ってください), where MeCab's かよって stays. 気をつけて is one
// of them too.
constexpr Kana waysOfPassing[] = {u"走る", u"急ぐ",     u"押す",   u"引く", u"降りる", u"下りる", u"止まる",
                                  u"並ぶ", u"譲る",     u"避ける", u"騒ぐ", u"落とす", u"静か",   u"安全",
                                  u"慎重", u"ゆっくり", u"そっと", u"注意", u"徐行"};
constexpr Kana takingCare[] = {u"つける", u"付ける"};

// 歩いて is as much how one attends as how one passes (明日から歩いて通ってくださ
// い, できるだけ歩いて通って): it says how to pass only where the way passed is
// named before it, by を right before it (廊下を歩いて通ってください) or, a way
// or a place passed (waysPassed), by は or も (廊下は歩いて通ってください, ここは
// 歩いて通ってね, 駅の構内は); 学校は歩いて通ってください is attended.
constexpr Kana walking[] = {u"歩く"};

// The counters of a count of times or a span (二回, 三か月, 一年間), and adverbs
// of how often or how long (howOften, howLong): with one of them, or a word
// of 毎, 通ってください asks one to keep attending (しばらく通ってください).
constexpr Kana countsOfTime[] = {u"回", u"度", u"年", u"月", u"週", u"間", u"日"};

// Schools, lessons and clubs one attends, by name or ending (大学, 塾, 料理 +
// 教室, 英会話スクール, 高校, 美容院), and the shops and services one goes to
// (ジム, クリニック, カフェ): 通った, which MeCab reads as 通る, of one of them,
// marked by に or described, after a span or how often in its clause is
// attending, 通う, かよった (三年間通った高校, 毎日通ったジム, 三か月ぐらい料理教室
// に通った). A way, a place one may pass through and a test stay (毎日通った道,
// 毎朝通った駅, 試験に通った).
constexpr Kana schoolsAndLessons[] = {u"学校",   u"大学",   u"塾",   u"教室",   u"スクール", u"レッスン",
                                      u"習い事", u"クラブ", u"道場", u"幼稚園", u"保育園"};
constexpr Kana attendedEndings[] = {u"校", u"院", u"塾", u"教室", u"スクール"};
constexpr std::span<const Kana> placesAttendedParts[] = {schoolsAndLessons, shopsAndServices};
constexpr WordClass placesAttended = {"placesAttended", placesAttendedParts, {}, attendedEndings};

// Instruments, and what one plays on them: 弾く with one of them as its object
// or topic is ひく (ギターを弾きました, ピアノは毎週弾きます); with another object it
// may be "to repel" and stays はじく (この傘は雨をよく弾きます). So is 弾ける,
// which MeCab reads はじける, "to burst", where it stands whole: said of one
// of them, or describing one, it is what one can play, ひける (ギターが弾ける
// といいな, ピアノ弾けるの？, 弾ける曲はありますか).
constexpr Kana instruments[] = {u"ピアノ",     u"ギター", u"バイオリン", u"ヴァイオリン", u"チェロ",
                                u"ベース",     u"ハープ", u"ウクレレ",   u"オルガン",     u"エレクトーン",
                                u"キーボード", u"琴",     u"三味線",     u"楽器",         u"曲"};
constexpr Named playedMarks[] = {objectMark, topicMarks[0], topicMarks[1], subjectMark};

// 弾ける said of a person (兄は弾けるけど, 私も弾けるよ) or describing one (弾け
// る人はいますか, 弾ける方) is what one can play, ひける, as it is before ようにな
// る (もう弾けるようになった): a bubble does not learn to burst.
constexpr Kana becoming[] = {u"なる"};

// What bursts: bubbles, balloons, beans and seeds, popcorn, and by a word
// ending in 泡 or 風船 (水風船): MeCab's 弾け (弾けた, 弾けて), which it reads ひけ,
// "could play", wherever, said of one of them or describing one is はじけ (風船
// が弾けた, シャボン玉が弾けて消えた, 弾けた泡).
constexpr Kana bursting[] = {u"泡", u"あわ", u"風船", u"シャボン玉",   u"しゃぼん玉", u"豆",    u"栗",
                             u"実", u"種",   u"さや", u"ポップコーン", u"炭酸",       u"バブル"};
constexpr Kana burstingEndings[] = {u"泡", u"風船"};

// Things worn on the head or the body, by name or by a word ending in 帽 or
// 帽子 (ニット帽, 学生帽, 麦わら帽子): 被る with one of them as its object is
// かぶる (帽子を被りなさい); with another it stays こうむる, "to suffer" (損害を被る).
constexpr Kana wear[] = {u"帽子",   u"ヘルメット", u"キャップ", u"フード", u"布団",   u"ふとん", u"毛布",
                         u"かつら", u"仮面",       u"お面",     u"頭巾",   u"ずきん", u"ベール"};
constexpr Kana headwearEndings[] = {u"帽", u"帽子"};
constexpr Named wornMarks[] = {objectMark, topicMarks[0], topicMarks[1]};

// What covers a thing or a person: 被る with one of them as its object is
// かぶる too (車が雪を被っていた).
constexpr Kana coverings[] = {u"雪", u"埃", u"ほこり", u"ホコリ", u"水",   u"お湯", u"湯", u"砂",
                              u"泥", u"土", u"灰",     u"塵",     u"ちり", u"粉",   u"波", u"しぶき"};

// The predicate at `i` is said of a word of `table`, or describes one.
bool saidOf(const Neighbours &n, qsizetype i, std::span<const Kana> table)
{
    return n.endsPhrase(i, n.subject(i), table) || n.names(describedWord(n, i), table);
}

// The same for a word of the class `of`.
bool saidOf(const Neighbours &n, qsizetype i, const WordClass &of)
{
    return n.isOf(i, n.subject(i), of) || n.isOf(i, describedOffset(n, i), of);
}

// The offset from the verb at `i` of the nearest word before it that a
// particle marks (を, から, が, は or も), in its clause (雨が降っているのに駅で
// 降りた: the first verb's), before the word `from` places from it; 0 where
// none is marked.
constexpr Named marks[] = {objectMark, fromMark, subjectMark, topicMarks[0], topicMarks[1]};

qsizetype markedBefore(const Neighbours &n, qsizetype i, qsizetype from = 0)
{
    const qsizetype begin = n.clause(i).first;
    for (qsizetype k = from - 1; i + k > begin; --k) {
        if (n.isOneOf(i, k, marks))
            return k - 1;
    }
    return 0;
}

// The verb at `i` has a word of `table`, or one ending in one of `endings`,
// marked by one of `particles` before it.
bool markedOneOf(const Neighbours &n, qsizetype i, std::span<const Named> particles,
                 std::span<const Kana> table, std::span<const Kana> endings = {})
{
    const qsizetype marked = markedBefore(n, i);
    return marked && n.isOneOf(i, marked + 1, particles) && namesOrEndsIn(n, i, marked, table, endings);
}

bool ofTaste(const Neighbours &n, qsizetype i)
{
    return saidOf(n, i, tastes) || (n.names(describedWord(n, i), unnamedFood) && n.inSentence(i, eating));
}

bool ofCrowdOrHunger(const Neighbours &n, qsizetype i)
{
    return saidOf(n, i, crowdedOrHungry);
}

// The verb at `i` ends in a negative (降りません, 降りなかった).
bool negativeAfter(const Neighbours &n, qsizetype i)
{
    for (qsizetype k = 1; isPredicateEnding(n.at(i, k)); ++k) {
        if (isA(n.at(i, k), u"助動詞") && n.names(n.at(i, k), negatives))
            return true;
    }
    return false;
}

// MeCab's 降り at `i` (of 降りる) falls from the sky: its subject, before a
// word of "not at all" and も where it ends in a negative, is rain or snow.
bool falls(const Neighbours &n, qsizetype i)
{
    qsizetype subject = markedBefore(n, i);
    if (subject && n.is(i, subject + 1, topicMarks[1]) && n.names(n.at(i, subject), notAtAll) &&
        negativeAfter(n, i))
        subject = markedBefore(n, i, subject);
    if (n.surface(i) != u"降り" || !subject || !n.isOneOf(i, subject + 1, saidOfMarks))
        return false;
    return namesOrEndsIn(n, i, subject, precipitation, precipitationEndings);
}

// The word the verb at `i` describes, past a prefix (開いてるお店), names an
// opening.
bool describesAnOpening(const Neighbours &n, qsizetype i)
{
    qsizetype k = describedOffset(n, i);
    if (isA(n.at(i, k), u"接頭詞"))
        ++k;
    return isA(n.at(i, k), u"名詞") && opens(n, i, k);
}

// 開く at `i`, not in the passive and with no object marked by を in its
// clause before it, said of a door or a shop: one marked as its subject (by
// が, は or も, or by a comma in a message: あのパン屋は月曜は開いてない, パン屋さ
// ん、もう開いてた？), or, with ている and no one else marked by が as its
// subject, one it describes (開いてる窓を閉めて) or one right before it with no
// mark (ドア開いてるよ).
bool opensForUse(const Neighbours &n, qsizetype i)
{
    if (isA(n.at(i, 1), u"動詞,接尾"))
        return false;
    bool opening = false;
    bool someoneElse = false; // another subject marked by が: 父が開いている店 is one he runs
    const qsizetype begin = n.clause(i).first;
    for (qsizetype k = -1; i + k > begin; --k) {
        if (n.is(i, k, objectMark))
            return false;
        const bool marksSubject = n.isOneOf(i, k, saidOfMarks) || isA(n.at(i, k), u"記号,読点");
        // さん after a shop (パン屋さん, 八百屋さん) speaks of the shop.
        const qsizetype subject = isA(n.at(i, k - 1), u"名詞,接尾,人名") ? k - 2 : k - 1;
        if (marksSubject && opens(n, i, subject))
            opening = true;
        else if (n.is(i, k, subjectMark))
            someoneElse = true;
    }
    const qsizetype bare = n.subject(i);
    const bool bareOpening = isA(n.at(i, bare), u"名詞") && opens(n, i, bare);
    return opening || (goesOn(n, i) && !someoneElse && (describesAnOpening(n, i) || bareOpening));
}

// The verb at `i` is asked for, in a request or a sign: て and a verb of
// asking (通ってください, 通ってもらえますか) or ほしい (通ってほしい), ね or よ, or
// the sentence's end (静かに通ってね, ゆっくり通って。).
bool askedFor(const Neighbours &n, qsizetype i)
{
    const Morpheme *te = n.at(i, 1);
    if (n.surface(te) != u"て" || !isA(te, u"助詞,接続助詞"))
        return false;
    const Morpheme *after = n.at(i, 2);
    return !after || (isA(after, u"記号") && !isA(after, u"記号,読点")) ||
           (isA(after, u"助詞,終助詞") && (n.surface(after) == u"ね" || n.surface(after) == u"よ")) ||
           (isA(after, u"動詞,非自立") && namesFavour(n, after)) ||
           (isA(after, u"形容詞,非自立") && n.surface(after) == u"ほしい");
}

// The word at `k` from `i` says how long or how often: a word of 毎 (毎日,
// 毎朝), a count of times or a span (二回, 三か月, 一年間: a number with its
// counter, which 一列 is not) or an adverb of either.
bool spanOrFrequency(const Neighbours &n, qsizetype i, qsizetype k)
{
    const Morpheme *word = n.at(i, k);
    return (isA(word, u"名詞") && n.surface(word).startsWith(u'毎')) ||
           (isNumberWord(word) && endsInOneOf(countsOfTime, n.surface(word))) || n.names(word, howOften) ||
           n.names(word, howLong);
}

// The noun and the particle at `k` from `i` name where one goes (学校に, ジムへ,
// 駅まで) or when (週に): not what one takes care about (足元に気をつけて, 車に注
// 意して).
bool placeOrTimeGoneTo(const Neighbours &n, qsizetype i, qsizetype k)
{
    constexpr Kana goals[] = {u"に", u"へ", u"まで"};
    const Morpheme *noun = n.at(i, k - 1);
    if (!isA(noun, u"名詞") || isA(noun, u"名詞,形容動詞語幹") || isNumberWord(noun) ||
        !isA(n.at(i, k), u"助詞") || !listed(goals, n.surface(i, k)))
        return false;
    return n.surface(i, k + 1) != u"気" && n.surface(i, k + 1) != u"注意";
}

// MeCab's 通う at `i` (通って) is 通る, passing: asked for, after a way of going
// past in its sentence (in a line too: 一列になって), 歩いて after the way
// passed, or a way passed as the topic, with no place attended, no time and
// no span or frequency before it (雨の日は急がずに通ってください, 自転車を降りて通って
// ください, 廊下は歩いて通ってください, 改札は切符を入れて通ってください).
bool passesAsAsked(const Neighbours &n, qsizetype i)
{
    if (!askedFor(n, i))
        return false;
    bool how = false;
    bool passage = false; // a passage marked by は or も so far
    for (qsizetype k = n.sentence(i).first - i; k < 0; ++k) {
        if (spanOrFrequency(n, i, k) || placeOrTimeGoneTo(n, i, k))
            return false;
        const Morpheme *word = n.at(i, k);
        passage = passage || (n.isOneOf(i, k, topicMarks) && n.isOf(i, k - 1, waysPassed));
        how = how || passage || n.names(word, waysOfPassing) ||
              (isNumberWord(word) && n.surface(word).endsWith(u'列')) ||
              (n.names(word, walking) && (passage || n.is(i, k - 1, objectMark))) ||
              (n.names(word, takingCare) && n.is(i, k - 1, objectMark) && n.surface(i, k - 2) == u"気");
    }
    return how;
}

// Times of one's life (timesOfLife: 子どものころ, 若い頃, 学生時代): a place one
// went to then is one one attended.
// MeCab's 通る at `i` (通った) is 通う, attending: a place one attends marked
// by に in its clause or described, and a span, how often or a time of one's
// life in its clause, or in that of 歩いて or 走って right before it, which say
// how one went (三年間歩いて通った中学校). A way or a place marked by を is
// passed (毎朝前を通ったコンビニ: とおった).
bool attendedOverATime(const Neighbours &n, qsizetype i)
{
    if (n.surface(i) != u"通っ" || !n.is(i, 1, {u"た", u"助動詞"}))
        return false;
    bool overATime = false;
    bool attended = n.isOf(i, nounEnd(n, i, describedOffset(n, i)), placesAttended);
    const bool walked = n.is(i, -1, {u"て", u"助詞,接続助詞"}) && n.names(n.at(i, -2), walkingAndRunning);
    for (qsizetype k = n.clause(walked ? i - 2 : i).first - i; k < 0; ++k) {
        if (n.is(i, k, objectMark))
            return false;
        overATime = overATime || spanOrFrequency(n, i, k) ||
                    (isA(n.at(i, k), u"名詞") && n.names(n.at(i, k), timesOfLife));
        attended = attended || (n.is(i, k, agentMark) && n.isOf(i, k - 1, placesAttended));
    }
    return overATime && attended;
}

// Verbs of finding, choosing or liking a place: one attends a school or a
// shop so found (駅前の英会話教室を見つけて通っている, ジムを気に入って通っています),
// and passes a way so found (近道を見つけて通っている).
constexpr Kana findingOrLiking[] = {u"見つける", u"選ぶ", u"決める", u"気に入る"};

// MeCab's 通う at `i` (通って) is 通る, passing, where a way or a place passed
// is marked by を before it, in its clause or in that of a verb and て right
// before it (橋を歩いて通って駅に行った): one attends no object. A school or a
// shop found, chosen or liked in that clause before it is attended.
bool passesAWay(const Neighbours &n, qsizetype i)
{
    qsizetype marked = markedBefore(n, i);
    if (!marked && n.is(i, -1, {u"て", u"助詞,接続助詞"})) {
        const qsizetype head = n.clauseHead(i - 1);
        const qsizetype markedThere = head >= 0 ? markedBefore(n, head) : 0;
        if (markedThere && n.names(&n.word(head), findingOrLiking) &&
            n.isOf(head, markedThere, placesAttended))
            return false;
        marked = markedThere ? head - i + markedThere : 0;
    }
    return marked && n.is(i, marked + 1, objectMark) &&
           (n.isOf(i, marked, waysPassed) || n.isOf(i, marked, places));
}

bool ofInstrument(const Neighbours &n, qsizetype i)
{
    return markedOneOf(n, i, playedMarks, instruments);
}

// The word `offset` places from `i` is a person: a word for people, a name,
// or a word with a person's suffix (田中 + さん).
bool isPlayer(const Neighbours &n, qsizetype i, qsizetype offset)
{
    return n.isOf(i, offset, people);
}

// MeCab's 弾ける read whole at `i` (弾ける, 弾ければ) is the potential of 弾く,
// what one can play: said of an instrument or a piece, marked before it, bare
// or before なら (ピアノが少し弾けるよ, ギター、弾ける？, この曲なら弾けるよ),
// a piece or an instrument before なら or pieces counted before it (この練習曲
// なら私でも弾ける, 何曲くらい弾けるの？), describing one or a person, past
// an adjective of its own (弾ける曲, 弾ける人はいますか, ピアノの弾ける人, 誰でも
// 弾ける簡単な曲), said of a person where it
// describes no other word (兄は弾けるけど), or before ようになる. Describing
// another word, or before よう of a likeness, it is said of that (私は弾ける笑
// 顔が好き, 彼女は弾けるような笑顔で). A potential has no will nor command: 弾
// けよう and 弾けろ stay.
bool canPlay(const Neighbours &n, qsizetype i)
{
    const QStringView form = n.surface(i);
    if (form != u"弾ける" && form != u"弾けれ")
        return false;
    const qsizetype said = n.subject(i);
    const qsizetype topic = n.surface(i, said) == u"なら" ? said - 1 : said; // この曲なら弾けるよ
    if (ofInstrument(n, i) || n.endsPhrase(i, topic, instruments))
        return true;
    // A piece or an instrument before なら (which ends a clause of its own), or
    // pieces counted, before it in its sentence (この練習曲なら私でも弾ける, 何曲く
    // らい弾けるの？).
    for (qsizetype k = n.sentence(i).first - i; k < 0; ++k) {
        if ((n.surface(i, k + 1) == u"なら" && n.endsPhrase(i, k, instruments)) ||
            (isNumberWord(n.at(i, k)) && n.surface(i, k).endsWith(u'曲')))
            return true;
    }
    qsizetype described = describedOffset(n, i);
    if (isA(n.at(i, described), u"名詞,形容動詞語幹") && n.surface(i, described + 1) == u"な")
        described += 2; // 誰でも弾ける簡単な曲
    const Morpheme *word = n.at(i, described);
    if (n.surface(word) == u"よう" && isA(word, u"名詞,非自立"))
        return n.is(i, described + 1, {u"に", u"助詞"}) && n.names(n.at(i, described + 2), becoming);
    if (isA(word, u"名詞") && !isA(word, u"名詞,非自立"))
        return n.endsPhrase(i, described, instruments) || isPlayer(n, i, described);
    const qsizetype marked = markedBefore(n, i);
    return marked && n.isOneOf(i, marked + 1, saidOfMarks) && isPlayer(n, i, marked);
}

// MeCab's 弾け at `i` (ひけ) is said of something that bursts, or describes it.
bool bursts(const Neighbours &n, qsizetype i)
{
    return markedOneOf(n, i, saidOfMarks, bursting, burstingEndings) || saidOf(n, i, bursting);
}

// Suffixes of the place where one does something (乗り場, 降り口).
constexpr Kana placesOfDoing[] = {u"場", u"口"};

// MeCab's 降り at `i`, its noun of falling (雨の降りが強い), right after the
// honorific prefix お or before a suffix of the place where it is done is
// getting off, of 降りる (お降りの際は, お降りのお客様, お降りになる, お降り口, バ
// スの降り場): rain is not spoken of so.
bool gettingOff(const Neighbours &n, qsizetype i)
{
    return n.is(i, -1, {u"お", u"接頭詞"}) ||
           (isA(n.at(i, 1), u"名詞,接尾") && listed(placesOfDoing, n.surface(i, 1)));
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
    {u"辛い", u"形容詞", u"つら", u"から", SIGN(ofTaste)},
    {u"空く", u"動詞", u"あ", u"す", SIGN(ofCrowdOrHunger)},
    {u"開く", u"動詞", u"ひら", u"あ", SIGN(opensForUse)},
    {u"降りる", u"動詞", u"お", u"ふ", SIGN(falls), u"降る"},
    {u"通う", u"動詞", u"かよ", u"とお", SIGN(passesAsAsked), u"通る"},
    {u"通う", u"動詞", u"かよ", u"とお", SIGN(passesAWay), u"通る"},
    {u"通る", u"動詞", u"とお", u"かよ", SIGN(attendedOverATime), u"通う"},
    {u"降り", u"名詞", u"ふ", u"お", SIGN(gettingOff), u"降りる"},
    {u"弾く", u"動詞", u"はじ", u"ひ", SIGN(ofInstrument)},
    {u"弾ける", u"動詞", u"はじ", u"ひ", SIGN(canPlay)},
    {u"弾ける", u"動詞", u"ひ", u"はじ", SIGN(bursts)},
    {u"被る", u"動詞", u"こうむ", u"かぶ", SIGN(ofWear)},
    {u"被る", u"動詞", u"こうむ", u"かぶ", SIGN(coveredWith)},
    // MeCab's reading of 預ける is in the old kana (its pronunciation is not).
    {u"預ける", u"動詞", u"あづ", u"あず", ALWAYS("depositingInTodaysKana")},
    // MeCab's 入ろう, a noun (にゅうろう, an old spelling of 入牢, imprisonment),
    // is 入る's will, as now written (お風呂に入ろう, 店に入ろう).
    {u"入ろう", u"名詞", u"にゅう", u"はい", ALWAYS("willToEnter"), u"入る"},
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
        {QStringLiteral("precipitation"), Meets::phrase, wordsOf(precipitation)},
        {QStringLiteral("notAtAll"), Meets::phrase, wordsOf(notAtAll)},
        {QStringLiteral("negatives"), Meets::word, wordsOf(negatives), false},
        {QStringLiteral("schoolsAndLessons"), Meets::phrase, wordsOf(schoolsAndLessons)},
        {QStringLiteral("marks"), Meets::surface, wordsOf<Named>(marks, &Named::surface)},
        {QStringLiteral("waysOfPassing"), Meets::word, wordsOf(waysOfPassing)},
        {QStringLiteral("takingCare"), Meets::word, wordsOf(takingCare)},
        {QStringLiteral("placesOfDoing"), Meets::surface, wordsOf(placesOfDoing)},
        {QStringLiteral("walking"), Meets::word, wordsOf(walking)},
        {QStringLiteral("findingOrLiking"), Meets::word, wordsOf(findingOrLiking)},
        {QStringLiteral("instruments"), Meets::phrase, wordsOf(instruments)},
        {QStringLiteral("playedMarks"), Meets::surface, wordsOf<Named>(playedMarks, &Named::surface)},
        {QStringLiteral("becoming"), Meets::word, wordsOf(becoming)},
        {QStringLiteral("bursting"), Meets::phrase, wordsOf(bursting)},
        {QStringLiteral("wear"), Meets::phrase, wordsOf(wear)},
        {QStringLiteral("wornMarks"), Meets::surface, wordsOf<Named>(wornMarks, &Named::surface)},
        {QStringLiteral("roadsAndStomach"), Meets::phrase, wordsOf(roadsAndStomach)},
        {QStringLiteral("doorsAndLids"), Meets::phrase, wordsOf(doorsAndLids)},
        {QStringLiteral("coverings"), Meets::phrase, wordsOf(coverings)},
    };
}

} // namespace tanviro
