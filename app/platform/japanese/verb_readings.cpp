#include "verb_readings.h"

#include "time_readings.h"

#include <algorithm>
#include <string_view>

namespace tanviro {
namespace {

// Events one holds or goes to (行う or 行く) that MeCab does not tag as nouns
// of doing (サ変接続), by name: gatherings a town, a school or a family holds
// and people go to (祭り, 大会, 結婚式, セール), and classes and meetings that
// one person may give as well as go to (セミナー, 講座); and by MeCab's
// suffixes after a noun, of a ceremony and a festival (卒業 + 式, 文化 + 祭)
// and of a meeting (説明 + 会). Words of their own that end in 会 may be places
// (教会, 都会) and are not held unless listed.
constexpr Kana gatherings[] = {u"セール", u"イベント", u"行事",   u"儀式", u"祭り",   u"大会",
                               u"運動会", u"忘年会",   u"同窓会", u"宴会", u"結婚式", u"葬式"};
constexpr Kana classes[] = {u"セミナー", u"ミーティング", u"講座", u"レッスン"};
constexpr Kana gatheringSuffixes[] = {u"式", u"祭"};
constexpr Kana meetingSuffixes[] = {u"会"};

// Trips and outings: what one goes on (散歩に行く, 旅行に行った, 遠足に行った),
// never what one holds.
constexpr Kana outings[] = {u"旅",     u"出張",     u"散歩",      u"買い物",       u"買物",       u"留学",
                            u"見学",   u"観光",     u"見物",      u"登山",         u"山登り",     u"花見",
                            u"初詣",   u"通院",     u"通学",      u"通勤",         u"お参り",     u"参拝",
                            u"見舞い", u"デート",   u"ドライブ",  u"仕事",         u"外出",       u"遠出",
                            u"帰省",   u"お出かけ", u"散策",      u"サイクリング", u"ハイキング", u"遠足",
                            u"ツアー", u"キャンプ", u"ピクニック"};

// Endings of nouns made from a verb that are an outing (いちご狩り, お墓参り,
// 食べ歩き, 山登り, 釣り, 川遊び, 雪 + 遊び, 温泉 + 巡り, 買い出し, 見送り, お迎え)
// or the going itself (買い物に行った帰りに, 日帰り, 東京行き), and of trips of
// a kind (修学旅行).
constexpr Kana outingEndings[] = {u"狩り", u"参り", u"歩き",   u"登り",     u"釣り", u"帰り", u"行き",
                                  u"遊び", u"巡り", u"見送り", u"買い出し", u"迎え", u"旅行"};

// Errands and what else one goes somewhere for, held there or not: で after
// one of them, as after an outing, is why one goes (用事で行った郵便局, お使いで
// 行ったスーパー, 合宿で行った山, 面接で行った会社). Training (研修) is left out:
// what 研修で行った describes is as often something done there (研修で行ったゲ
// ーム) as a place.
constexpr Kana errands[] = {u"用事", u"所用", u"使い", u"おつかい", u"法事",
                            u"合宿", u"面接", u"受験", u"手続き"};

// Nouns made from a verb that name a place (まっすぐ行った突き当たり, 通りの向かい),
// which MeCab may cut as the verb: gone to, not carried out.
constexpr Kana placesMadeFromVerbs[] = {u"通り", u"周り", u"辺り", u"突き当たり", u"向かい"};

// Nouns of doing that tell of a going rather than name what is held (行った
// 記憶がない, 行った話). Any noun of doing after a destination tells of the
// going too (京都に行った報告, 海外に行った体験).
constexpr Kana accountsOfGoing[] = {u"話", u"経験", u"記憶", u"記録", u"連絡"};

// Directions one goes in, before に or へ (右に, 左へ, 向こうに, 駅の方に) or as
// an adverb (まっすぐ): a way one goes, so that を before them marks the way
// (ここを右に行って), never an object. を after a way one goes along (この道を
// まっすぐ行って), a place one turns at (銀行の角を右へ行って) or passes (ここを
// 右に行って, 駅の前を左に, 川沿いを: waysPassed) marks the way one goes too.
constexpr Kana towards[] = {u"向こう", u"奥", u"方", u"まっすぐ", u"真っ直ぐ"};
constexpr std::span<const Kana> goingTowardsParts[] = {directions, towards};
constexpr WordClass goingTowards = {"goingTowards", goingTowardsParts};

// What a noun after を and before に takes something as (社員を対象に, 駅を中心
// に), and words of order and manner (会議を先に, 説明を最初に, 順番に, 早めに):
// the frame of something done, whatever is before を, as is how it is done
// (ストレッチを丁寧に, こまめに: an adjectival noun and MeCab's adverbial に).
constexpr Kana framesOfAnAct[] = {u"対象", u"中心", u"目的", u"もと", u"基",   u"先",
                                  u"最初", u"最後", u"順番", u"交互", u"早め", u"一緒"};

// Adverbs of how well or how often something is done (ストレッチをしっかり行っ
// てください, きちんと, 必ず, よく): after を and before the verb, the frame of
// something done too; one goes a way slowly or straight, not properly.
constexpr Kana waysOfDoing[] = {u"しっかり", u"きちんと", u"ちゃんと", u"必ず", u"よく", u"正しく"};

// Things one does that MeCab tags neither as nouns of doing nor as verbs:
// surveys, campaigns and rehearsals one carries out rather than goes to
// (会社が行ったアンケート, 友だちと行った打ち合わせ), and work one does (ボランティ
// ア, お餅 + つき, 豆 + まき).
constexpr Kana activities[] = {u"アンケート",   u"キャンペーン", u"打ち合わせ", u"リハーサル",
                               u"ボランティア", u"餅つき",       u"豆まき"};

// MeCab's suffix of making something after what is made (お菓子 + 作り, 雪だるま
// + 作り): something one does too.
constexpr Kana activitySuffixes[] = {u"作り"};

// Pronouns of a thing: as the topic they may stand for what is held (それは
// 昨日行った), and the sentence does not tell.
constexpr Kana thingPronouns[] = {u"これ", u"それ", u"あれ", u"どれ"};

// What a noun is to 行っ: something one does (a noun of doing: 練習, 会議), an
// event one may hold or go to (祭り, 結婚式, セール), an outing, or none of
// these.
enum class NounKind {
    other,
    activity,
    event,
    outing,
};

bool isHeld(NounKind kind)
{
    return kind == NounKind::activity || kind == NounKind::event;
}

// The kind of a noun made from a verb, `noun`: an outing or the going itself
// (釣り, 食べ歩き, 帰り), a place (突き当たり), or else something done (ゴミ拾い,
// 呼びかけ, 聞き込み).
NounKind kindOfVerbalNoun(QStringView noun)
{
    if (endsInOneOf(outingEndings, noun))
        return NounKind::outing;
    return listed(placesMadeFromVerbs, noun) ? NounKind::other : NounKind::activity;
}

// Whether the noun that ends at the word `offset` places from `i` is a
// gathering (お + 祭り, 花火 + 大会, 卒業 + 式).
bool gathering(const Neighbours &n, qsizetype i, qsizetype offset)
{
    return n.endsPhrase(i, offset, gatherings) ||
           (isA(n.at(i, offset), u"名詞,接尾") && listed(gatheringSuffixes, n.surface(i, offset)));
}

// The kind of the noun that ends at the word `offset` places from `i`. A
// meeting's suffix after the name of an organisation (町内 + 会) is no event.
NounKind kindOf(const Neighbours &n, qsizetype i, qsizetype offset)
{
    const Morpheme *noun = n.at(i, offset);
    if (n.verbAsNoun(i, offset))
        return kindOfVerbalNoun(n.surface(noun));
    if (!isA(noun, u"名詞"))
        return NounKind::other;
    if (n.names(noun, outings) || endsInOneOf(outingEndings, n.surface(noun)))
        return NounKind::outing;
    if (isA(noun, u"名詞,サ変接続"))
        return n.names(noun, accountsOfGoing) ? NounKind::other : NounKind::activity;
    if (n.endsPhrase(i, offset, activities) || (isA(noun, u"名詞,接尾") && n.names(noun, activitySuffixes)))
        return NounKind::activity;
    if (gathering(n, i, offset) || n.endsPhrase(i, offset, classes))
        return NounKind::event;
    return isA(noun, u"名詞,接尾") && listed(meetingSuffixes, n.surface(noun)) &&
                   !n.endsPhrase(i, offset, organisationNames)
               ? NounKind::event
               : NounKind::other;
}

// The offset from `i` past the verbs from `offset` on that MeCab cut where
// the text holds a noun made from them (聞き取り, 読み + 聞か + せ, 食べ of 食べ
// + 歩き): verbs with nothing between, the last in its continuative form;
// `offset` itself where none stand there.
qsizetype pastVerbsOfANoun(const Neighbours &n, qsizetype i, qsizetype offset)
{
    qsizetype k = offset;
    while (isA(n.at(i, k), u"動詞,自立") || (k > offset && isA(n.at(i, k), u"動詞,接尾")))
        ++k;
    return k > offset && n.continuative(i, k - 1) ? k : offset;
}

// Whether the word `offset` places from `i` ends a noun before it: a particle
// (but not one that goes on with a predicate: 行った見て; が after a verb's
// continuative form is no "but", which follows only its plain form: ゴミ拾い
// が、), the copula, a mark, or no word.
bool endsANoun(const Neighbours &n, qsizetype i, qsizetype offset)
{
    const Morpheme *word = n.at(i, offset);
    const bool goesOn =
        isA(word, u"助詞,終助詞") || (isA(word, u"助詞,接続助詞") && n.surface(word) != u"が");
    return !word || isCopula(word) || isA(word, u"記号") || (isA(word, u"助詞") && !goesOn);
}

// The noun the verb at `i` describes, by the offsets from `i` of its last
// word and, where it ends in verbs MeCab cut where the text holds a noun
// made from them, of the first of those (県が行った呼びかけに, 行ったゴミ + 拾い
// が, 読み + 聞か + せ); `last` is 0 where it describes none: no noun follows
// the verb's endings, or they end in a particle (行ってから会議).
struct DescribedNoun
{
    qsizetype last = 0;
    qsizetype verbsFrom = 0;
};

// The noun runs from a prefix on over nouns (行っている住民 + アンケート, 行った
// お + 祭り) and verbs that end in their continuative form before a noun or
// what ends one (行った聞き取り + 調査, 行った食べ + 歩き).
DescribedNoun describedNoun(const Neighbours &n, qsizetype i)
{
    qsizetype k = describedOffset(n, i);
    if (isA(n.at(i, k - 1), u"助詞"))
        return {};
    if (isA(n.at(i, k), u"接頭詞"))
        ++k;
    const auto inNoun = [&](qsizetype offset) {
        const Morpheme *word = n.at(i, offset);
        return isA(word, u"名詞") && !isA(word, u"名詞,非自立") && !isA(word, u"名詞,代名詞");
    };
    DescribedNoun noun;
    while (k <= Neighbours::reach) {
        if (inNoun(k)) {
            noun = {k, 0};
            ++k;
            continue;
        }
        const qsizetype past = pastVerbsOfANoun(n, i, k);
        if (past == k || !(inNoun(past) || endsANoun(n, i, past)))
            break;
        noun = {past - 1, k};
        k = past;
    }
    return noun;
}

// Whether the noun ending at the word `offset` places from `i` is an act made
// from a verb (見直し from 見直す, 手続き, 集まり, and 聞き + 込み, which MeCab cuts
// into the verb and a suffix): something carried out rather than a place one
// goes to. A place of that form (通り, 突き当たり) is not.
bool actOfAVerb(const Neighbours &n, qsizetype i, qsizetype offset)
{
    const QStringView surface = n.surface(i, offset);
    const bool suffixOfAVerb = isA(n.at(i, offset), u"名詞,接尾") && n.continuative(i, offset - 1);
    if ((!isA(n.at(i, offset), u"名詞,一般") && !suffixOfAVerb) || surface.size() < 2 ||
        n.endsPhrase(i, offset, placesMadeFromVerbs))
        return false;
    const bool writtenInKanji = std::any_of(surface.begin(), surface.end() - 1,
                                            [](QChar c) { return c.script() == QChar::Script_Han; });
    return writtenInKanji && continuativeEndings.find(surface.back().unicode()) != std::u16string_view::npos;
}

// The kind of the noun that ends at the word `offset` places from `i`, an act
// made from a verb that is no time (片付け, 見直し; not 夏休み) something done.
NounKind nounKind(const Neighbours &n, qsizetype i, qsizetype offset)
{
    const NounKind kind = kindOf(n, i, offset);
    return kind == NounKind::other && actOfAVerb(n, i, offset) && !isTimeWord(n, i, offset)
               ? NounKind::activity
               : kind;
}

// The kind of the noun the verb at `i` describes.
NounKind describedKind(const Neighbours &n, qsizetype i, const DescribedNoun &noun)
{
    return noun.verbsFrom ? kindOfVerbalNoun(n.span(i + noun.verbsFrom, i + noun.last + 1))
                          : nounKind(n, i, noun.last);
}

// Whether the word `offset` places from `i` ends the name of an organisation
// (会社, 町内 + 会, 横浜 + 市, 新聞社).
bool organisation(const Neighbours &n, qsizetype i, qsizetype offset)
{
    return n.isOf(i, offset, organisations);
}

// Whether the word `offset` places from `i` ends the name of someone one
// knows or a group of them (友達, お + 兄さん, みんな), or of a person named
// (田中 + さん, 花子). Not one with たち: a group may hold a gathering (私たちが
// 行ったお祭り).
bool personOneKnows(const Neighbours &n, qsizetype i, qsizetype offset)
{
    const qsizetype k = isA(n.at(i, offset), u"名詞,接尾,人名") ? offset - 1 : offset;
    return n.isOf(i, k, peopleOneKnows) || n.isOf(i, k, groupsOfPeople);
}

// What the words of the verb's clause before it (back to the sentence's start,
// the predicate before or a conjunctive particle: 得意ではないが、行ってみたい)
// show.
struct ClauseSigns
{
    bool heldObject = false;          // を after something done, or before a frame of it: 社員を対象に
    bool otherObject = false;         // を after anything else that is no way
    bool way = false;                 // a way one goes: ここを, この道を, 右に, まっすぐ
    NounKind topic = NounKind::other; // the nearest noun of a kind marked by は, も or が
    bool thingTopic = false;          // これは, それも
    bool organisation = false;        // 会社が, 市が, 町内会が
    bool groupThatGoes = false;  // a club or a team that goes somewhere together: クラブが, チームが
    bool timeOfLife = false;     // a time of one's own life: 子どもの時に, 学生のころ
    bool personOneKnows = false; // 友達が, 兄も, 田中さんが
    bool heldAt = false;         // a place or a way it is held: 講堂で, オンラインで
    bool byGroup = false;        // みんなで, 家族で, 二人で
    bool forATrip = false;       // why one goes: 出張で, 旅行で, 用事で
    bool atATime = false;        // a time and に: 三月に
    bool often = false;          // 毎日, 毎 + 時間, 三回, いつも
    bool going = false;          // a companion, a means, a destination
    bool destination = false;    // 京都に, 駅まで, 海外へ
};

bool isOften(const Neighbours &n, qsizetype i, qsizetype k)
{
    const Morpheme *word = n.at(i, k);
    const QStringView surface = n.surface(word);
    return (isA(word, u"名詞") && (surface.startsWith(u'毎') || n.surface(i, k - 1) == u"毎")) ||
           (isNumberWord(word) && (surface.endsWith(u'回') || surface.endsWith(u'度'))) ||
           listed(howOften, surface);
}

// Groups of people that go somewhere together: 行った of a place after one
// and が is gone to (うちのクラブがよく行っているカフェ, チームがいつも行っている店).
constexpr Kana groupsThatGo[] = {u"クラブ", u"チーム", u"サークル", u"ゼミ", u"クラス"};

// A time of one's own life (子どもの時に, 学生のころ, 若い頃): the word `k` places
// from `i` is one of timesOfLife after a person and の, or after an adjective
// of age.
bool timeOfOnesLife(const Neighbours &n, qsizetype i, qsizetype k)
{
    if (!isA(n.at(i, k), u"名詞") || !n.names(n.at(i, k), timesOfLife))
        return false;
    return (n.is(i, k - 1, possessiveNo) && n.isOf(i, k - 2, people)) ||
           (isA(n.at(i, k - 1), u"形容詞") && n.names(n.at(i, k - 1), ofAge));
}

// A group of people before で at `k` (みんなで, 二人で).
bool byGroup(const Neighbours &n, qsizetype i, qsizetype k)
{
    const Morpheme *before = n.at(i, k - 1);
    return n.isOf(i, k - 1, groupsOfPeople) || (isNumberWord(before) && n.surface(before).endsWith(u'人'));
}

// Whether the word `k` places from `i` stands for a noun: one, a verb after
// a prefix (お + つかい) or one before を, は, も or が (ゴミ + 拾い).
bool nounAt(const Neighbours &n, qsizetype i, qsizetype k)
{
    return isA(n.at(i, k), u"名詞") || n.prefixedVerbalNoun(i, k) || n.verbAsNoun(i, k);
}

ClauseSigns clauseBefore(const Neighbours &n, qsizetype i)
{
    ClauseSigns clause;
    // What stands between the verb and the word at hand: a direction (ここを右
    // に行って), or a frame of something done (社員を対象に, 会議を先に, テストを
    // 三時に).
    bool directionAfter = false;
    bool frameAfter = false;
    const qsizetype begin = n.clause(i).first;
    for (qsizetype k = -1; i + k >= begin; --k) {
        const Morpheme &word = n.word(i + k);
        const QStringView surface = n.surface(&word);
        if (isOften(n, i, k)) {
            clause.often = true;
            continue;
        }
        if (timeOfOnesLife(n, i, k))
            clause.timeOfLife = true;
        // まっすぐ行って, and a direction right before the verb (右行って).
        if ((isA(&word, u"副詞") || k == -1) && n.isOf(i, k, goingTowards)) {
            directionAfter = clause.way = true;
            continue;
        }
        if (isA(&word, u"副詞") && n.names(&word, waysOfDoing)) {
            frameAfter = true;
            continue;
        }
        if (!isA(&word, u"助詞") || !nounAt(n, i, k - 1))
            continue;
        if (n.is(i, k, objectMark)) {
            if (directionAfter || n.isOf(i, k - 1, waysPassed))
                clause.way = true;
            else
                (frameAfter || isHeld(nounKind(n, i, k - 1)) ? clause.heldObject : clause.otherObject) = true;
        } else if (n.isOneOf(i, k, saidOfMarks)) {
            const NounKind kind = nounKind(n, i, k - 1);
            if (clause.topic == NounKind::other)
                clause.topic = kind;
            clause.thingTopic = clause.thingTopic || listed(thingPronouns, n.surface(i, k - 1));
            clause.organisation =
                clause.organisation || (n.is(i, k, subjectMark) && organisation(n, i, k - 1));
            clause.groupThatGoes =
                clause.groupThatGoes || (n.is(i, k, subjectMark) && n.endsPhrase(i, k - 1, groupsThatGo));
            clause.personOneKnows = clause.personOneKnows || personOneKnows(n, i, k - 1);
        } else if (surface == u"で" && isA(&word, u"助詞,格助詞")) {
            if (byGroup(n, i, k))
                clause.byGroup = true;
            else if (kindOf(n, i, k - 1) == NounKind::outing || n.endsPhrase(i, k - 1, errands))
                clause.forATrip = true;
            else
                (n.isOf(i, k - 1, vehicles) ? clause.going : clause.heldAt) = true;
        } else if ((surface == u"に" || surface == u"へ") && isA(&word, u"助詞,格助詞") &&
                   n.isOf(i, k - 1, goingTowards)) {
            directionAfter = clause.way = true;
        } else if (isA(&word, u"助詞,副詞化")) {
            frameAfter = true;
        } else if (surface == u"に" && isA(&word, u"助詞,格助詞")) {
            // A noun after を and before に is what the object is taken as or
            // when it is done (社員を対象に, 会議を先に), no destination.
            if (n.is(i, k - 2, objectMark)) {
                frameAfter = frameAfter || n.names(n.at(i, k - 1), framesOfAnAct) || isTimeWord(n, i, k - 1);
                continue;
            }
            // A time (三月に), a place or something one goes to (京都に, 駅前の
            // 店に, お祭りに, 散歩に); to whom something is done (住民に, 子ども
            // に) is neither.
            if (isTimeWord(n, i, k - 1))
                clause.atATime = true;
            else if (n.isOf(i, k - 1, destinations) || nounKind(n, i, k - 1) != NounKind::other)
                clause.going = clause.destination = true;
        } else if (surface == u"と" && isA(&word, u"助詞,格助詞,一般")) {
            clause.going = true;
        } else if ((surface == u"へ" || surface == u"まで") && !isTimeWord(n, i, k - 1)) {
            clause.going = clause.destination = true;
        }
    }
    return clause;
}

// 行ったり来たり: back and forth.
bool backAndForth(const Neighbours &n, qsizetype i)
{
    const Morpheme *come = n.at(i, 2);
    return n.surface(i, 1) == u"たり" && isA(come, u"動詞") &&
           come->dictionaryForm == QStringLiteral("来る") && n.surface(i, 3) == u"たり";
}

// 〜たことがある or 〜たことがない: having been somewhere or not (行ったことがない).
constexpr Kana beingOrNot[] = {u"ある", u"ない"};

bool hasBeen(const Neighbours &n, qsizetype i)
{
    return n.surface(i, 1) == u"た" && n.surface(i, 2) == u"こと" && n.isOneOf(i, 3, saidOfMarks) &&
           n.names(n.at(i, 4), beingOrNot);
}

// The sentence of the verb at `i` asks, right after the verb's endings (行っ
// た？, 行ったか).
bool asksRightAfter(const Neighbours &n, qsizetype i)
{
    const qsizetype end = n.clause(i).second;
    for (qsizetype k = i + 1; k < end; ++k) {
        const Morpheme &word = n.word(k);
        const bool endsSentence = isA(&word, u"助詞,終助詞") || isA(&word, u"助詞,副助詞／並立助詞／終助詞");
        if (endsSentence && n.surface(&word) == u"か")
            return true;
    }
    return n.surface(end - 1, 1) == u"？";
}

// What the sentence says 行っ at `i` is, and the sign that says so.
enum class GoingSense {
    going,
    holding,
    unknown, // MeCab's reading stands
};

struct Sense
{
    GoingSense kind;
    const char *sign = nullptr;
};

Sense senseOf(const Neighbours &n, qsizetype i)
{
    if (backAndForth(n, i))
        return {GoingSense::going, "backAndForth"};
    const ClauseSigns clause = clauseBefore(n, i);
    // Something done as the object is held, with a word of order too (健康診断
    // を行っている, 会議を先に行ってください); a way one goes is gone, whatever
    // the verb describes (ここを右に行って, まっすぐ行った突き当たり).
    if (clause.heldObject)
        return {GoingSense::holding, "heldObject"};
    if (clause.way)
        return {GoingSense::going, "wayGone"};
    // With someone, by a means, to a place or for a trip: one went there.
    const bool wentThere = clause.going || clause.byGroup || clause.forATrip;
    // First the noun the verb describes. What an organisation did is carried
    // out (会社が行った制度の見直し, 学校が行ったバザー); something done is held
    // (先生が行った実験, みんなで行った大掃除, 高校生が行ったゴミ拾い), as is an
    // event unless the words before say who went with whom, how or why (友だちと
    // 行ったお祭り) or that someone one knows went (友達が行ったお祭り); an outing
    // is gone on.
    if (const DescribedNoun described = describedNoun(n, i); described.last) {
        // A club or a team goes to a shop or a café (うちのクラブがよく行っている
        // カフェ), as a school or a town holds what it holds.
        const bool groupGoes = clause.groupThatGoes && n.isOf(i, described.last, destinations);
        if (clause.organisation && !wentThere && !groupGoes)
            return {GoingSense::holding, "heldByAnOrganisation"};
        if (groupGoes)
            return {GoingSense::going, "groupWent"};
        const NounKind kind = describedKind(n, i, described);
        // An event gone to at a time of one's own life (子どもの時に行ったお祭り).
        const bool goneTo =
            wentThere || clause.timeOfLife || (clause.personOneKnows && gathering(n, i, described.last));
        if (kind == NounKind::activity && !clause.destination)
            return {GoingSense::holding, "describesSomethingDone"};
        if (kind == NounKind::event && !goneTo)
            return {GoingSense::holding, "describesAnEvent"};
        if (kind != NounKind::other)
            return {GoingSense::going, "describesAnOuting"};
    }
    // Something held as the topic: held there, then, on a trip or again and
    // again (a group does what is done: 大掃除は家族で行った; 点検は出張で行った);
    // a bare question asks whether one went (文化祭は行った？).
    if (isHeld(clause.topic)) {
        const bool heldBy = clause.byGroup && clause.topic == NounKind::activity;
        if (clause.heldAt || clause.forATrip || heldBy || clause.atATime || (clause.often && goesOn(n, i)))
            return {GoingSense::holding, "heldTopicWithASign"};
        if (asksRightAfter(n, i))
            return {GoingSense::going, "heldTopicAsked"};
    }
    if (clause.topic == NounKind::outing)
        return {GoingSense::going, "outingTopic"};
    if (wentThere)
        return {GoingSense::going, "wentThere"};
    // Having been somewhere, but for something done as the topic, which one
    // has carried out or not (その調査は一回も行ったことがない: MeCab's reading).
    if (hasBeen(n, i) && clause.topic != NounKind::activity)
        return {GoingSense::going, "hasBeen"};
    // 行う has what is done in its clause, as its object, its topic or the
    // noun it describes: where none of them could be held, nothing is said of
    // where and no organisation did it, it is going (私は昨日行った, 明日行っても
    // いい, 学生が行ったカフェ): a noun described that no table holds is far
    // more often a place than a thing done (先生が行ったクイズ reads いった too).
    // An object that is neither a way nor something known to be done, a held
    // thing, a pronoun of a thing, a place and で or an organisation leave
    // MeCab's reading.
    const bool mayBeHeld = isHeld(clause.topic) || clause.thingTopic || clause.heldAt ||
                           clause.organisation || clause.otherObject;
    return mayBeHeld ? Sense{GoingSense::unknown} : Sense{GoingSense::going, "nothingHeld"};
}

// 来ら that MeCab reads as the old verb 来る, きたる (きたら), before its suffix
// れる: 来られる, the respectful or potential form of 来る, こられる (先生が来られ
// ました, 明日来られますか), as MeCab reads 来られなかった.
bool comeRespectfully(const Neighbours &n, qsizetype i)
{
    const Morpheme *suffix = n.at(i, 1);
    return n.surface(i) == u"来ら" && n.word(i).reading == QStringLiteral("キタラ") &&
           isA(suffix, u"動詞,接尾") && suffix->dictionaryForm == QStringLiteral("れる");
}

} // namespace

std::optional<WordReading> verbReading(const Neighbours &n, qsizetype i)
{
    const QStringView surface = n.surface(i);
    if (surface.size() != 2 || (surface[0] != u'来' && surface[0] != u'行'))
        return std::nullopt;
    if (comeRespectfully(n, i))
        return WordReading(QStringLiteral("こら"), "comeRespectfully");
    const Morpheme &word = n.word(i);
    if (n.surface(i) != u"行っ" || !isA(&word, u"動詞,自立"))
        return std::nullopt;
    const bool mecabGoes = word.dictionaryForm == QStringLiteral("行く");
    if (!mecabGoes && word.dictionaryForm != QStringLiteral("行う"))
        return std::nullopt;
    const Sense sense = senseOf(n, i);
    if (sense.kind == GoingSense::going && !mecabGoes)
        return WordReading(QStringLiteral("いっ"), sense.sign, QStringLiteral("行く"));
    if (sense.kind == GoingSense::holding && mecabGoes)
        return WordReading(QStringLiteral("おこなっ"), sense.sign, QStringLiteral("行う"));
    return std::nullopt;
}

QList<TableWords> verbTables()
{
    return {
        {QStringLiteral("gatherings"), Meets::phrase, wordsOf(gatherings)},
        {QStringLiteral("groupsThatGo"), Meets::phrase, wordsOf(groupsThatGo)},
        {QStringLiteral("classes"), Meets::phrase, wordsOf(classes)},
        {QStringLiteral("gatheringSuffixes"), Meets::surface, wordsOf(gatheringSuffixes), false},
        {QStringLiteral("meetingSuffixes"), Meets::surface, wordsOf(meetingSuffixes), false},
        {QStringLiteral("outings"), Meets::word, wordsOf(outings)},
        {QStringLiteral("errands"), Meets::phrase, wordsOf(errands)},
        {QStringLiteral("towards"), Meets::phrase, wordsOf(towards)},
        {QStringLiteral("placesMadeFromVerbs"), Meets::phrase, wordsOf(placesMadeFromVerbs)},
        {QStringLiteral("accountsOfGoing"), Meets::word, wordsOf(accountsOfGoing)},
        {QStringLiteral("framesOfAnAct"), Meets::word, wordsOf(framesOfAnAct)},
        {QStringLiteral("waysOfDoing"), Meets::word, wordsOf(waysOfDoing)},
        {QStringLiteral("activities"), Meets::phrase, wordsOf(activities)},
        {QStringLiteral("activitySuffixes"), Meets::surface, wordsOf(activitySuffixes), false},
        {QStringLiteral("beingOrNot"), Meets::word, wordsOf(beingOrNot)},
        {QStringLiteral("thingPronouns"), Meets::surface, wordsOf(thingPronouns)},
        {QStringLiteral("saidOfMarks"), Meets::surface, wordsOf<Named>(saidOfMarks, &Named::surface)},
    };
}

} // namespace tanviro
