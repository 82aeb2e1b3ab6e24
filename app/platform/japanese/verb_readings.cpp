#include "verb_readings.h"

#include "time_readings.h"

#include <algorithm>
#include <string_view>

namespace tanviro {
namespace {

// Things one holds or carries out (行う) that MeCab does not tag as nouns of
// doing (サ変接続): events, surveys, sales and classes, by name, and MeCab's
// suffixes of a meeting, a ceremony and a festival after a noun (説明 + 会,
// 卒業 + 式, 文化 + 祭). Words of its own that end in 会 may be places (教会,
// 都会) and are not held unless listed.
constexpr Kana heldEvents[] = {u"セール",       u"キャンペーン", u"アンケート", u"イベント", u"行事",
                               u"儀式",         u"祭り",         u"大会",       u"運動会",   u"忘年会",
                               u"同窓会",       u"宴会",         u"結婚式",     u"葬式",     u"打ち合わせ",
                               u"ミーティング", u"セミナー",     u"講座",       u"レッスン", u"リハーサル"};
constexpr Kana heldSuffixes[] = {u"会", u"式", u"祭"};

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

// Nouns of doing that tell of a going rather than name what is held (日本に
// 行った経験, 行った話).
constexpr Kana accountsOfGoing[] = {u"話", u"経験", u"記憶", u"記録", u"連絡"};

// Means of travel and groups of people: で after one of them is how or with
// whom one goes (バスで行った, 家族で行った), as is で after a count of people
// (一人で); で after another noun says where something is held (講堂で行った).
constexpr Kana meansOfTravel[] = {u"バス",   u"電車",   u"車", u"自転車", u"タクシー", u"飛行機",
                                  u"新幹線", u"地下鉄", u"船", u"バイク", u"徒歩"};
constexpr Kana groupsOfPeople[] = {u"みんな", u"皆", u"家族", u"全員", u"友だち", u"友達", u"仲間"};

// Adverbs of how often (besides the words of 毎 and a count of times): with
// ている after the verb they say that something is held again and again.
constexpr Kana oftenAdverbs[] = {u"いつも", u"時々", u"ときどき"};

// Ways one goes along (この道をまっすぐ行って, 雨の中を行った), places one
// turns at (銀行の角を右へ行って, 二つ目の信号を左に行く) and places one passes
// (ここを右に行って, この先を左に, 駅の前を左に, 公園の横を, 川沿いを), by name,
// by a word ending in 道 or 通り, or by 沿い after a noun: を after one of them
// marks the way one goes, no object of 行う.
constexpr Kana routes[] = {u"坂",     u"廊下",   u"橋",     u"階段",     u"中",         u"角",
                           u"交差点", u"信号",   u"踏切",   u"横断歩道", u"突き当たり", u"前",
                           u"横",     u"後ろ",   u"先",     u"脇",       u"裏",         u"隣",
                           u"手前",   u"向こう", u"ここ",   u"そこ",     u"あそこ",     u"こっち",
                           u"そっち", u"あっち", u"こちら", u"そちら",   u"あちら"};
constexpr Kana routeEndings[] = {u"道", u"通り", u"沿い"};

// Directions one goes in, before に or へ (右に, 左へ, 向こうに, 駅の方に) or as
// an adverb (まっすぐ): a way one goes, so that を before them marks the way
// (ここを右に行って), never an object.
constexpr Kana directions[] = {u"右", u"左", u"右側", u"左側", u"右手",   u"左手", u"向こう",   u"奥",
                               u"東", u"西", u"南",   u"北",   u"反対側", u"方",   u"まっすぐ", u"真っ直ぐ"};

// What a noun after を and before に takes something as (社員を対象に, 駅を中心
// に), and words of order (会議を先に, 説明を最初に): the frame of something
// done, whatever is before を.
constexpr Kana framesOfAnAct[] = {u"対象", u"中心", u"目的", u"もと", u"基", u"先", u"最初", u"最後"};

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

// The kind of the noun that ends at the word `offset` places from `i`.
NounKind kindOf(const Neighbours &n, qsizetype i, qsizetype offset)
{
    const Morpheme *noun = n.at(i, offset);
    if (!isA(noun, u"名詞"))
        return NounKind::other;
    if (n.names(noun, outings) || endsInOneOf(outingEndings, n.surface(noun)))
        return NounKind::outing;
    if (isA(noun, u"名詞,サ変接続"))
        return n.names(noun, accountsOfGoing) ? NounKind::other : NounKind::activity;
    if (isA(noun, u"名詞,接尾"))
        return listed(heldSuffixes, n.surface(noun)) ? NounKind::event : NounKind::other;
    return n.endsPhrase(i, offset, heldEvents) ? NounKind::event : NounKind::other;
}

// The kana a verb's continuative form ends in (見直し, 呼びかけ, 片付け): a noun
// written in kanji and one of them is mostly one made from a verb.
constexpr std::u16string_view continuativeEndings = u"いきぎしじちぢにひびぴみりえけげせぜてでねへべぺめれ";

// Whether `word` is a verb in a form that ends as its continuative does (聞き取
// り, 読み聞か + せ, 食べ): how MeCab leaves a noun made from a verb that it
// cuts as the verb.
bool continuative(const Neighbours &n, const Morpheme *word)
{
    const QStringView surface = n.surface(word);
    return isA(word, u"動詞") && word->dictionaryForm && !surface.isEmpty() &&
           surface != *word->dictionaryForm &&
           continuativeEndings.find(surface.back().unicode()) != std::u16string_view::npos;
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
    return k > offset && continuative(n, n.at(i, k - 1)) ? k : offset;
}

// The offset from `i` of the last word of the noun the verb at `i` describes
// (行った実験, 行っている住民 + アンケート, 行ったお + 祭り, 行った聞き取り + 調査,
// 行った食べ + 歩き); 0 where it describes none: no noun follows its endings,
// or they end in a particle (行ってから会議).
qsizetype describedNounEnd(const Neighbours &n, qsizetype i)
{
    qsizetype k = describedOffset(n, i);
    if (isA(n.at(i, k - 1), u"助詞"))
        return 0;
    if (isA(n.at(i, k), u"接頭詞"))
        ++k;
    k = pastVerbsOfANoun(n, i, k);
    const auto inNoun = [&](qsizetype offset) {
        const Morpheme *word = n.at(i, offset);
        return isA(word, u"名詞") && !isA(word, u"名詞,非自立") && !isA(word, u"名詞,代名詞");
    };
    if (!inNoun(k))
        return 0;
    while (inNoun(k + 1))
        ++k;
    return k;
}

// Whether the noun ending at the word `offset` places from `i` is an act made
// from a verb (見直し from 見直す, 手続き, 集まり, and 聞き + 込み, which MeCab cuts
// into the verb and a suffix): something carried out rather than a place one
// goes to. A place of that form (通り, 突き当たり) is not.
bool actOfAVerb(const Neighbours &n, qsizetype i, qsizetype offset)
{
    const QStringView surface = n.surface(i, offset);
    const bool suffixOfAVerb = isA(n.at(i, offset), u"名詞,接尾") && continuative(n, n.at(i, offset - 1));
    if ((!isA(n.at(i, offset), u"名詞,一般") && !suffixOfAVerb) || surface.size() < 2 ||
        n.endsPhrase(i, offset, placesMadeFromVerbs))
        return false;
    const bool writtenInKanji = std::any_of(surface.begin(), surface.end() - 1,
                                            [](QChar c) { return c.script() == QChar::Script_Han; });
    return writtenInKanji && continuativeEndings.find(surface.back().unicode()) != std::u16string_view::npos;
}

// Whether the verb at `i` describes verbs that MeCab cut where the text holds
// a noun made from them, with no noun after them (県が行った呼びかけに, 先生が行っ
// た読み聞かせは, 警察が行った聞き込み。: 呼びかける, 読む + 聞かせる and 聞き込む
// in their continuative form): an act carried out. Not an outing or a place
// of that form (飲み歩き, 突き当たり).
bool describesAVerbAsANoun(const Neighbours &n, qsizetype i)
{
    const qsizetype first = describedOffset(n, i);
    const qsizetype end = pastVerbsOfANoun(n, i, first);
    if (end == first || isA(n.at(i, first - 1), u"助詞"))
        return false;
    const QStringView noun = n.span(i + first, i + end);
    if (endsInOneOf(outingEndings, noun) || listed(placesMadeFromVerbs, noun))
        return false;
    // What follows ends the noun: a particle (but not one that goes on with a
    // predicate: 行った見て), the copula, a mark, or the text's end.
    const Morpheme *after = n.at(i, end);
    return !after || isCopula(after) || isA(after, u"記号") ||
           (isA(after, u"助詞") && !isA(after, u"助詞,接続助詞") && !isA(after, u"助詞,終助詞"));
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
    bool heldAt = false;              // a place or a way it is held: 講堂で, オンラインで
    bool byGroup = false;             // みんなで, 家族で, 二人で
    bool forATrip = false;            // why one goes: 出張で, 旅行で, 用事で
    bool atATime = false;             // a time and に: 三月に
    bool often = false;               // 毎日, 毎 + 時間, 三回, いつも
    bool going = false;               // a companion, a means, a destination
};

constexpr Named heldTopicMarks[] = {
    {u"は", u"助詞,係助詞"}, {u"も", u"助詞,係助詞"}, {u"が", u"助詞,格助詞"}};

bool isOften(const Neighbours &n, qsizetype i, qsizetype k)
{
    const Morpheme *word = n.at(i, k);
    const QStringView surface = n.surface(word);
    return (isA(word, u"名詞") && (surface.startsWith(u'毎') || n.surface(i, k - 1) == u"毎")) ||
           (isNumberWord(word) && (surface.endsWith(u'回') || surface.endsWith(u'度'))) ||
           listed(oftenAdverbs, surface);
}

// A group of people before で at `k` (みんなで, 二人で).
bool byGroup(const Neighbours &n, qsizetype i, qsizetype k)
{
    const Morpheme *before = n.at(i, k - 1);
    return n.endsPhrase(i, k - 1, groupsOfPeople) ||
           (isNumberWord(before) && n.surface(before).endsWith(u'人'));
}

// A verb in its continuative form after a prefix at `k` is a noun made from
// it, as MeCab cuts おつかい (お + つかい).
bool prefixedVerbalNoun(const Neighbours &n, qsizetype i, qsizetype k)
{
    return isA(n.at(i, k - 1), u"接頭詞") && continuative(n, n.at(i, k));
}

ClauseSigns clauseBefore(const Neighbours &n, qsizetype i)
{
    ClauseSigns clause;
    // What stands between the verb and the word at hand: a direction (ここを右
    // に行って), or a frame of something done (社員を対象に, 会議を先に, テストを
    // 三時に).
    bool directionAfter = false;
    bool frameAfter = false;
    const qsizetype begin = n.sentence(i).first;
    for (qsizetype k = -1; i + k >= begin; --k) {
        const Morpheme &word = n.word(i + k);
        if ((isA(&word, u"動詞,自立") && !prefixedVerbalNoun(n, i, k)) || isA(&word, u"形容詞,自立") ||
            isA(&word, u"助詞,接続助詞"))
            break;
        const QStringView surface = n.surface(&word);
        if (isOften(n, i, k)) {
            clause.often = true;
            continue;
        }
        // まっすぐ行って, and a direction right before the verb (右行って).
        if ((isA(&word, u"副詞") || k == -1) && n.names(&word, directions)) {
            directionAfter = clause.way = true;
            continue;
        }
        if (!isA(&word, u"助詞") || (!isA(n.at(i, k - 1), u"名詞") && !prefixedVerbalNoun(n, i, k - 1)))
            continue;
        if (n.is(i, k, objectMark)) {
            if (directionAfter || namesOrEndsIn(n, i, k - 1, routes, routeEndings))
                clause.way = true;
            else
                (frameAfter || isHeld(kindOf(n, i, k - 1)) ? clause.heldObject : clause.otherObject) = true;
        } else if (n.isOneOf(i, k, heldTopicMarks)) {
            const NounKind kind = kindOf(n, i, k - 1);
            if (clause.topic == NounKind::other)
                clause.topic = kind;
            clause.thingTopic = clause.thingTopic || listed(thingPronouns, n.surface(i, k - 1));
        } else if (surface == u"で" && isA(&word, u"助詞,格助詞")) {
            if (byGroup(n, i, k))
                clause.byGroup = true;
            else if (kindOf(n, i, k - 1) == NounKind::outing || n.endsPhrase(i, k - 1, errands))
                clause.forATrip = true;
            else
                (n.endsPhrase(i, k - 1, meansOfTravel) ? clause.going : clause.heldAt) = true;
        } else if ((surface == u"に" || surface == u"へ") && isA(&word, u"助詞,格助詞") &&
                   n.endsPhrase(i, k - 1, directions)) {
            directionAfter = clause.way = true;
        } else if (surface == u"に" && isA(&word, u"助詞,格助詞")) {
            // A noun after を and before に is what the object is taken as or
            // when it is done (社員を対象に, 会議を先に), no destination.
            if (n.is(i, k - 2, objectMark)) {
                frameAfter = frameAfter || n.names(n.at(i, k - 1), framesOfAnAct) || isTimeWord(n, i, k - 1);
                continue;
            }
            (isTimeWord(n, i, k - 1) ? clause.atATime : clause.going) = true;
        } else if (surface == u"と" && isA(&word, u"助詞,格助詞,一般")) {
            clause.going = true;
        } else if ((surface == u"へ" || surface == u"まで") && !isTimeWord(n, i, k - 1)) {
            clause.going = true;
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
    return n.surface(i, 1) == u"た" && n.surface(i, 2) == u"こと" && n.isOneOf(i, 3, heldTopicMarks) &&
           n.names(n.at(i, 4), beingOrNot);
}

// The sentence of the verb at `i` asks, right after the verb's endings (行っ
// た？, 行ったか).
bool asksRightAfter(const Neighbours &n, qsizetype i)
{
    const qsizetype end = n.sentence(i).second;
    for (qsizetype k = i + 1; k < end; ++k) {
        const Morpheme &word = n.word(k);
        const QStringView surface = n.surface(&word);
        const bool endsSentence = isA(&word, u"助詞,終助詞") || isA(&word, u"助詞,副助詞／並立助詞／終助詞");
        if (surface == u"？" || (endsSentence && surface == u"か"))
            return true;
        if (!isPredicateEnding(&word) && !endsSentence)
            return false;
    }
    return false;
}

// What the sentence says 行っ at `i` is.
enum class GoingSense {
    going,
    holding,
    unknown, // MeCab's reading stands
};

GoingSense senseOf(const Neighbours &n, qsizetype i)
{
    if (backAndForth(n, i))
        return GoingSense::going;
    const ClauseSigns clause = clauseBefore(n, i);
    // Something done as the object is held, with a word of order too (健康診断
    // を行っている, 会議を先に行ってください); a way one goes is gone, whatever
    // the verb describes (ここを右に行って, まっすぐ行った突き当たり).
    if (clause.heldObject)
        return GoingSense::holding;
    if (clause.way)
        return GoingSense::going;
    // With someone, by a means, to a place or for a trip: one went there.
    const bool wentThere = clause.going || clause.byGroup || clause.forATrip;
    // First the noun the verb describes: something done is held (先生が行った
    // 実験, みんなで行った大掃除, 会社が行った見直し), as is an event unless the words
    // before say who went with whom, how or why (友だちと行ったお祭り); an outing
    // is gone on.
    if (const qsizetype described = describedNounEnd(n, i)) {
        const NounKind kind = kindOf(n, i, described);
        if (kind == NounKind::activity || (kind == NounKind::event && !wentThere) ||
            (kind == NounKind::other && actOfAVerb(n, i, described)))
            return GoingSense::holding;
        if (kind != NounKind::other)
            return GoingSense::going;
    } else if (describesAVerbAsANoun(n, i)) {
        return GoingSense::holding;
    }
    // Something held as the topic: held there, then, on a trip or again and
    // again (a group does what is done: 大掃除は家族で行った; 点検は出張で行った);
    // a bare question asks whether one went (文化祭は行った？).
    if (isHeld(clause.topic)) {
        const bool heldBy = clause.byGroup && clause.topic == NounKind::activity;
        if (clause.heldAt || clause.forATrip || heldBy || clause.atATime || (clause.often && goesOn(n, i)))
            return GoingSense::holding;
        if (asksRightAfter(n, i))
            return GoingSense::going;
    }
    if (clause.topic == NounKind::outing || wentThere || hasBeen(n, i))
        return GoingSense::going;
    // Nothing that could be held, and nothing said of where: going. An object
    // that is neither a way nor something known to be done leaves MeCab's
    // reading, as a held thing, a pronoun of a thing or a place and で do.
    const bool mayBeHeld = isHeld(clause.topic) || clause.thingTopic || clause.heldAt || clause.otherObject;
    return mayBeHeld ? GoingSense::unknown : GoingSense::going;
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
    if (comeRespectfully(n, i))
        return WordReading(QStringLiteral("こら"));
    const Morpheme &word = n.word(i);
    if (n.surface(i) != u"行っ" || !isA(&word, u"動詞,自立"))
        return std::nullopt;
    const bool mecabGoes = word.dictionaryForm == QStringLiteral("行く");
    if (!mecabGoes && word.dictionaryForm != QStringLiteral("行う"))
        return std::nullopt;
    const GoingSense sense = senseOf(n, i);
    if (sense == GoingSense::going && !mecabGoes)
        return WordReading(QStringLiteral("いっ"), QStringLiteral("行く"));
    if (sense == GoingSense::holding && mecabGoes)
        return WordReading(QStringLiteral("おこなっ"), QStringLiteral("行う"));
    return std::nullopt;
}

QList<TableWords> verbTables()
{
    return {
        {QStringLiteral("heldEvents"), Meets::phrase, wordsOf(heldEvents)},
        {QStringLiteral("heldSuffixes"), Meets::surface, wordsOf(heldSuffixes), false},
        {QStringLiteral("outings"), Meets::word, wordsOf(outings)},
        {QStringLiteral("errands"), Meets::phrase, wordsOf(errands)},
        {QStringLiteral("placesMadeFromVerbs"), Meets::phrase, wordsOf(placesMadeFromVerbs)},
        {QStringLiteral("accountsOfGoing"), Meets::word, wordsOf(accountsOfGoing)},
        {QStringLiteral("meansOfTravel"), Meets::phrase, wordsOf(meansOfTravel)},
        {QStringLiteral("groupsOfPeople"), Meets::phrase, wordsOf(groupsOfPeople)},
        {QStringLiteral("oftenAdverbs"), Meets::word, wordsOf(oftenAdverbs)},
        {QStringLiteral("routes"), Meets::phrase, wordsOf(routes)},
        {QStringLiteral("directions"), Meets::phrase, wordsOf(directions)},
        {QStringLiteral("framesOfAnAct"), Meets::word, wordsOf(framesOfAnAct)},
        {QStringLiteral("beingOrNot"), Meets::word, wordsOf(beingOrNot)},
        {QStringLiteral("thingPronouns"), Meets::surface, wordsOf(thingPronouns)},
        {QStringLiteral("heldTopicMarks"), Meets::surface, wordsOf<Named>(heldTopicMarks, &Named::surface)},
    };
}

} // namespace tanviro
