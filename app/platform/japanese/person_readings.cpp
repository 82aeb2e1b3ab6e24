#include "person_readings.h"

#include "person_predicates.h"
#include "time_readings.h"

#include <algorithm>
#include <iterator>

namespace tanviro {
namespace {

// Words for people after which 方 is the respectful plural, read がた (先生方,
// あなた方, お父さん方, おじいさん方), as MeCab spells them in up to three words
// (お + じい + さま).
constexpr Kana peopleBeforeGata[] = {
    u"先生",       u"先輩",       u"皆様",       u"皆さま",   u"みなさま",   u"皆さん",     u"みなさん",
    u"お客様",     u"お客さま",   u"お客さん",   u"奥様",     u"奥さん",     u"お父さん",   u"お父様",
    u"お父さま",   u"お母さん",   u"お母様",     u"お母さま", u"おじいさん", u"お祖父さん", u"おじいさま",
    u"おばあさん", u"お祖母さん", u"おばあさま", u"あなた",   u"男性",       u"女性"};

// Of the adnominals that point (pointingAdnominals), those after which 方 is
// a person, read かた (あの方, どの方). この and その are left out: この方がいい
// is "this one is better".
constexpr Kana pointersBeforeKata[] = {u"あの", u"どの"};

// Words that point at someone present in an introduction (この方は私の先生です,
// こちらの方は山本さんです): of the adnominals, この and その right before 方, and
// a place pointed at (こちら, そっち: pointingPlaces) before の.
constexpr Kana pointersBeforeHou[] = {u"この", u"その"};

// Kin said with respect, as of someone else's family, end in さん, 様 or ちゃん
// (お子さん, 奥様, おばあちゃん), as plain words for kin (plainKin) do not.
constexpr Kana respectfulEndings[] = {u"さん", u"様", u"さま", u"ちゃん"};

// Words that describe a person whatever follows 方: 初めて (初めての方), 連れ,
// someone accompanied (お子様連れの方), お越し, someone who comes (遠くから
// お越しの方), and many (多くの方, 大勢の方, たくさんの方).
constexpr Kana personalWords[] = {u"初めて", u"はじめて", u"連れ",     u"お越し",
                                  u"多く",   u"大勢",     u"たくさん", u"多数"};

// Where someone sits or stands by the one who speaks: a place relative to
// them (relativePlaces: 隣, 近く, 周り, 後ろ) or a seat (隣の席): 方 there is a
// person where it is handed or told something (隣の方にも伝えてください, 周りの
// 方に聞いてみて) or does something with one (隣の方と練習してください), as a
// place is not (プリントは後ろの方に回して).
constexpr Kana seats[] = {u"席", u"座席"};
constexpr std::span<const Kana> placesOfPeopleParts[] = {relativePlaces, seats};
constexpr WordClass placesOfPeople = {"placesOfPeople", placesOfPeopleParts};

// Verbs of bringing or leaving a thing, before て and くる, いく or くれる: 方
// after a work (配達, 修理) and が before one is who did that work (配達の方が荷物
// を玄関に置いていった).
constexpr Kana bringing[] = {u"持つ", u"置く", u"届ける", u"運ぶ"};
constexpr Kana bringingEndings[] = {u"来る", u"くる", u"行く", u"いく", u"くれる"};

// Counters of an age (六十五歳の方, 二十代の方), and the words that bound an age
// or a kind of people (六十五歳以上, 小学生以下).
constexpr Kana ageCounters[] = {u"歳", u"才", u"代"};
constexpr Kana bounds[] = {u"以上", u"以下", u"未満", u"以外"};

// What the words before 方 say it is: a person whatever follows, a kind of
// people, someone who has or lacks something, or someone a predicate says
// is a person (来られた方, 参加したい方), which follows may still make a side;
// or nothing.
enum class Described {
    nothing,
    person,
    kind,
    having,
    doer,
};

// The word `offset` places from `i` names a kind of people (kindOfPeople:
// 学生, 大人, ご家族, 近所, 係, スタッフ), alone or after an honorific prefix,
// or a word ending in one of peopleEndings, or one of them after the noun it
// ends (関係 + 者, 外国 + 人, 駅員, 看護 + 師, 観光 + 客), but not 人 alone, a
// count of people (一人) nor a name (富士).
// The ending of a word for people who feel something easily (寒がり, 暑がり,
// 怖がり).
constexpr Kana feelingEasily[] = {u"がり"};

bool namesKindOfPeople(const Neighbours &n, qsizetype i, qsizetype offset)
{
    const Morpheme *word = n.at(i, offset);
    const QStringView surface = n.surface(word);
    if (!word || isNumberWord(word) || isA(word, u"名詞,固有名詞"))
        return false;
    if (n.isOf(i, offset, kindOfPeople) || endsInOneOf(feelingEasily, surface))
        return true;
    const Morpheme *before = n.at(i, offset - 1);
    return !surface.isEmpty() && listed(peopleEndings, surface.last(1)) &&
           (surface.size() > 1 || isA(word, u"名詞,接尾") ||
            (isA(before, u"名詞") && !isNumberWord(before) && !isA(before, u"名詞,固有名詞")));
}

// The word `offset` places from `i` names a person: a name or its suffix
// (山本, さん), a word for people (people: 誰, 友達, 社長), kin of any kind (祖母, いと
// こ, お子さん), a kind of people, or a count of people (三人, 五名).
bool namesPerson(const Neighbours &n, qsizetype i, qsizetype offset)
{
    const Morpheme *word = n.at(i, offset);
    const QStringView surface = n.surface(word);
    if (isNumberWord(word))
        return surface.endsWith(u'人') || surface.endsWith(u'名');
    const bool respectfulNoun =
        isA(word, u"名詞") && endsInOneOf(respectfulEndings, surface) && !listed(respectfulEndings, surface);
    return respectfulNoun || n.isOf(i, offset, people) || namesKindOfPeople(n, i, offset);
}

// 方 at `i` before は, が or も is said to be a person: the noun before the
// copula (not な before a noun), a negative copula (では, じゃ), a closing
// particle, か of a question asked of it or the sentence's end (この方は私の先
// 生です, あちらの方も先生ですか, そちらの方がどなたか知っていますか, 今日来た方は三
// 人です), also after a comma (隣に座っている方は、父の会社の社長です). A verb
// or an adjective between describes the noun after it (京都から来た石井さん,
// 入ったばかりの山田さん) or, in its adverb form, the verb after it (早く来た森
// さん), and a subject of its own is a described clause's (日本語が上手な森さん);
// one that ends a clause, or a subject that is not a clause's, says something
// else of 方 (この方がいいと言ったのは田中さんです). A comparison or a thing (この
// 方がいいです, こちらの方は三千円です, あちらの方が山田さんの車です) says nothing.

// The verb or adjective at `k` describes what follows it: a noun, after its
// endings or after ばかり, だけ and の (入ったばかりの山田さん), or, an
// adjective in its adverb form, the verb after it (早く来た).
bool describesWhatFollows(const Neighbours &n, qsizetype k)
{
    const Morpheme *word = &n.word(k);
    if (isA(word, u"形容詞") && n.surface(word).endsWith(u'く') && isA(n.at(k, 1), u"動詞"))
        return true;
    const qsizetype after = describedOffset(n, k);
    const Morpheme *described = n.at(k, after);
    if (isA(described, u"助詞,副助詞") && n.is(k, after + 1, possessiveNo))
        described = n.at(k, after + 2);
    return isA(described, u"名詞") && !isA(described, u"名詞,非自立");
}

// The offset from 方 at `i` of the first word after its particle and a comma
// there (この方は、私の先生です), or after a comma in its place (こちらの方、ど
// なたかわかりますか).
qsizetype afterTopic(const Neighbours &n, qsizetype i)
{
    if (isA(n.at(i, 1), u"記号,読点"))
        return 2;
    return n.surface(i, 2) == u"、" ? 3 : 2;
}

bool saidToBeAPerson(const Neighbours &n, qsizetype i)
{
    if (!n.isOneOf(i, 1, saidOfMarks) && !isA(n.at(i, 1), u"記号,読点"))
        return false;
    const auto closes = [&](qsizetype k) {
        const Morpheme *word = &n.word(k);
        const QStringView surface = n.surface(word);
        return (isCopula(word) && !isA(n.at(k, 1), u"名詞")) || isA(word, u"助詞,終助詞") ||
               isA(word, u"記号") || (surface == u"で" && n.surface(k, 1) == u"は") || surface == u"じゃ" ||
               (isA(word, u"助詞") && surface == u"か");
    };
    const qsizetype end = n.sentence(i).second;
    const qsizetype first = i + afterTopic(n, i);
    // Past the clauses that describe a noun after them (京都から来た + 石井さん).
    qsizetype k = first;
    for (qsizetype head = n.clauseHead(k); k < end && head >= 0 && describesWhatFollows(n, head);
         head = k < end ? n.clauseHead(k) : -1)
        k = n.clause(k).second;
    // The clause 方 is said in, to the word that closes what it is said to be.
    const qsizetype clauseEnd = k < end ? n.clause(k).second : end;
    const qsizetype from = k;
    bool ownSubject = false; // a subject of its own
    for (; k < clauseEnd && !closes(k); ++k) {
        if (n.headsPredicate(k) || n.isOneOf(k, 0, topicMarks))
            return false;
        ownSubject = ownSubject || n.is(k, 0, subjectMark);
    }
    return k < clauseEnd && k > from && !ownSubject && namesPerson(n, k, -1);
}

// Words of where something is: a place pointed at, a place relative to
// something or a direction: a desk's 方 said to be one, or a floor (二階), is
// the desk's place (受付の方は二階です, 受付の方はどこですか, 窓口の方は入口の横
// です).
constexpr std::span<const Kana> wherePlacesParts[] = {pointingPlaces, relativePlaces, directions};
constexpr WordClass wherePlaces = {"wherePlaces", wherePlacesParts};

// 方 at `i`, after a desk, and は, が or も before a place or a floor and the
// copula that ends its clause.
bool deskSaidToBeAPlace(const Neighbours &n, qsizetype i)
{
    if (!atADesk(n, i) || !n.isOneOf(i, 1, saidOfMarks))
        return false;
    const qsizetype head = n.clauseHead(i);
    if (head <= i + afterTopic(n, i) || !isCopula(&n.word(head)))
        return false;
    const Morpheme *place = n.at(head, -1);
    return n.isOf(head, -1, wherePlaces) ||
           (n.surface(place).endsWith(u'階') && (isNumberWord(place) || isA(place, u"名詞,接尾")));
}

// 方 at `i` and は, が or も before one's own family and the copula: a plain
// word for kin first after the particle, or after 私の or うちの, and its name
// after の, whatever name MeCab takes it for (背の高い方が兄です, 帽子をかぶっ
// ている方はうちの母です, 低い方が弟で、, 元気そうな方が兄の太郎です).
bool saidToBeOwnFamily(const Neighbours &n, qsizetype i)
{
    if (!n.isOneOf(i, 1, saidOfMarks))
        return false;
    qsizetype k = afterTopic(n, i);
    if (n.names(n.at(i, k), speakers) && n.is(i, k + 1, possessiveNo))
        k += 2;
    if (!n.names(n.at(i, k), plainKin))
        return false;
    if (n.is(i, k + 1, possessiveNo) && isA(n.at(i, k + 2), u"名詞,固有名詞"))
        k += isA(n.at(i, k + 3), u"名詞,接尾,人名") ? 3 : 2;
    const Morpheme *after = n.at(i, k + 1);
    return isCopula(after) || (n.surface(after) == u"で" && n.surface(i, k + 2) == u"、");
}

// The clause of the predicate right before 方 at `i` begins with あの:
// someone pointed at over there (あの背の高い方).
bool pointedAtOverThere(const Neighbours &n, qsizetype i)
{
    const qsizetype head = predicateBefore(n, i);
    const qsizetype k = n.clause(i + head).first;
    return head && k < i + head && n.surface(k) == u"あの" && isA(&n.word(k), u"連体詞");
}

// 方 at `i` after a word that points at someone present (この方, こちらの方).
bool pointedAt(const Neighbours &n, qsizetype i)
{
    return (isA(n.at(i, -1), u"連体詞") && listed(pointersBeforeHou, n.surface(i, -1))) ||
           (isA(n.at(i, -1), u"助詞,連体化") && listed(pointingPlaces, n.surface(i, -2)));
}

// 方 at `i` before が and, first in its clause, a verb of bringing or leaving
// a thing (配達の方が荷物を持ってきた, 置いていった, 届けてくれた).
bool broughtSomething(const Neighbours &n, qsizetype i)
{
    if (!n.is(i, 1, subjectMark))
        return false;
    const qsizetype verb = clauseVerbAfter(n, i + 1);
    return verb >= 0 && n.names(&n.word(verb), bringing) && isA(n.at(verb, 1), u"助詞,接続助詞") &&
           isA(n.at(verb, 2), u"動詞,非自立") && n.names(n.at(verb, 2), bringingEndings);
}

// Verbs and nouns of doing something with someone, or of knowing them: 方と
// before one is someone one does it with (隣の方と練習してください, あちらの方とは
// 知り合いですか).
constexpr Kana doneTogether[] = {u"練習", u"話す", u"話し合う", u"相談", u"遊ぶ", u"勉強",
                                 u"会う", u"一緒", u"知り合い", u"握手", u"協力", u"交代"};

bool withSomeone(const Neighbours &n, qsizetype i)
{
    if (n.surface(i, 1) != u"と" || !isA(n.at(i, 1), u"助詞"))
        return false;
    const auto [begin, end] = n.clause(i);
    for (qsizetype k = i + 2; k < end; ++k) {
        if (n.endsPhrase(k, 0, doneTogether))
            return true;
    }
    return false;
}

// Verbs of looking, turning, reaching or coming toward: 方を or 方に before
// one is the side looked or moved toward (子どもの方を見て笑った, 母は子どもの方を
// 向いた, ボールが子どもの方に飛んできた), but not one asked to come or look as a
// favour (地元の方に来てもらった).
constexpr Kana towardVerbs[] = {u"見る",   u"向く", u"振り向く", u"見つめる", u"近づく", u"寄る",
                                u"飛ぶ",   u"走る", u"歩く",     u"来る",     u"転がる", u"進む",
                                u"向かう", u"指す", u"投げる",   u"泳ぐ",     u"這う"};

bool lookedOrMovedToward(const Neighbours &n, qsizetype i)
{
    if (!n.is(i, 1, objectMark) && !n.is(i, 1, agentMark))
        return false;
    const qsizetype verb = clauseVerbAfter(n, i + 1);
    if (verb < 0 || verb != i + 2 + (isA(n.at(i, 2), u"副詞") ? 1 : 0) ||
        !n.names(&n.word(verb), towardVerbs))
        return false;
    const Morpheme *favour = n.at(verb, 2);
    return !(n.surface(verb, 1) == u"て" &&
             (n.names(favour, favoursReceived) || n.names(favour, favoursGiven)));
}

// Verbs of introducing, inviting, welcoming or calling someone: 方を before
// one is the person (ゲストの方をご紹介します).
bool introduced(const Neighbours &n, qsizetype i)
{
    if (!n.is(i, 1, objectMark))
        return false;
    const qsizetype verb = clauseVerbAfter(n, i + 1);
    return verb >= 0 && introducesSomeone(n, verb);
}

// What belongs to a person as such: 方の before one is its person (そちらの方の
// お名前は, 見学したい方の連絡先).
constexpr Kana ownedByPeople[] = {u"名前", u"お名前", u"連絡先", u"住所",   u"ご住所", u"電話番号",
                                  u"年齢", u"ご家族", u"意見",   u"ご意見", u"お話",   u"お顔"};

bool ofAPerson(const Neighbours &n, qsizetype i)
{
    return n.is(i, 1, possessiveNo) && n.startsPhrase(i, 2, ownedByPeople);
}

// A nation, or a word that asks where: 方 after one and の, before the copula
// and a question, asks where someone is from (ベトナムの方ですか, どちらの方でしょ
// うか).
constexpr Kana whereAsked[] = {u"どちら", u"どこ"};

bool askedWhereFrom(const Neighbours &n, qsizetype i)
{
    if (!n.is(i, -1, possessiveNo) ||
        !(isA(n.at(i, -2), u"名詞,固有名詞,地域,国") || n.names(n.at(i, -2), whereAsked)) ||
        !isCopula(n.at(i, 1)))
        return false;
    qsizetype k = 2;
    while (isA(n.at(i, k), u"助動詞") || n.isOf(i, k, verbsOfBeing))
        ++k; // でしょう, でいらっしゃいます
    return isA(n.at(i, k), u"助詞") && n.surface(i, k) == u"か";
}

// How a thing or an affair is: an adjective (忙しい), an adjectival noun
// (大丈夫, 順調), a word of how (いかが, どう) or a verb of being done or going
// on (済む, 終わる, 進む, 決まる).
constexpr Kana howItIs[] = {u"いかが", u"どう", u"済む", u"終わる", u"進む", u"決まる", u"片付く"};

// 方 at `i` after お or ご and a word of one's affairs (お仕事の方, お食事の方),
// before は or も and what its clause says of how it is, or asks: "as for your
// ..." (お仕事の方は忙しいですか, お食事の方はもう済みましたか); before an
// instruction to come, wait or apply it is the people (ご予約の方は受付へどうぞ).
bool asForYour(const Neighbours &n, qsizetype i)
{
    if (!n.is(i, -1, possessiveNo) || !honoredAction(n, i, -2) || !n.isOneOf(i, 1, topicMarks))
        return false;
    const qsizetype head = n.clauseHead(i);
    if (head <= i + 1)
        return false;
    const Morpheme *predicate = &n.word(head);
    const bool adjectival = isCopula(predicate) && isA(n.at(head, -1), u"名詞,形容動詞語幹");
    return isA(predicate, u"形容詞") || adjectival || n.names(predicate, howItIs) ||
           n.names(n.at(head, -1), howItIs);
}

// What one can do, or that it is all right: 方でも before one, after a
// predicate of what someone is or can do, is "even those who" (英語が苦手な方
// でも大丈夫です, 泳げない方でも参加できます).
constexpr Kana canDo[] = {u"大丈夫", u"できる",   u"出来る", u"可能",   u"安心",   u"分かる",
                          u"わかる", u"楽しめる", u"使える", u"入れる", u"作れる", u"参加"};

bool evenThoseWho(const Neighbours &n, qsizetype i)
{
    const bool evenWhole = n.surface(i, 1) == u"でも" && isA(n.at(i, 1), u"助詞");
    const bool evenApart =
        n.surface(i, 1) == u"で" && isA(n.at(i, 2), u"助詞,係助詞") && n.surface(i, 2) == u"も";
    if ((!evenWhole && !evenApart) || !predicateBefore(n, i))
        return false;
    const qsizetype first = i + (evenWhole ? 2 : 3);
    if (first >= n.size() || !n.at(i, first - i))
        return false;
    const auto [begin, end] = n.clause(first);
    for (qsizetype k = first; k < end; ++k) {
        if (n.names(&n.word(k), canDo))
            return true;
    }
    return false;
}

// Verbs of what people do that are said of those who work somewhere (市役所の
// 方が説明に来ました, 清掃の方が来た, 配達の方が来てくれた).
constexpr Kana doneByPeopleAtWork[] = {u"来る", u"見える", u"訪れる", u"説明", u"案内", u"話す",
                                       u"言う", u"教える", u"手伝う", u"連絡", u"訪問"};

// 方 at `i` after an organisation, a work (a noun of doing) or a guest and
// の, before は, が or も and a verb of what people do (市役所の方が説明に来ま
// した, 清掃の方が来た, お客様の方が見えた): those who work there, do that work
// or come.
bool peopleAtWork(const Neighbours &n, qsizetype i)
{
    const bool atWork =
        n.isOf(i, -2, organisations) || isA(n.at(i, -2), u"名詞,サ変接続") || n.endsPhrase(i, -2, ranks);
    if (!n.is(i, -1, possessiveNo) || !atWork || !n.isOneOf(i, 1, saidOfMarks))
        return false;
    const auto [begin, end] = n.clause(i);
    for (qsizetype k = i + 2; k < end; ++k) {
        const Morpheme *word = &n.word(k);
        if ((isA(word, u"動詞") || isA(word, u"名詞,サ変接続")) && n.names(word, doneByPeopleAtWork))
            return true;
    }
    return false;
}

// Verbs that say what someone does with respect (いらっしゃる, おっしゃる), and
// what one can have them do (ご利用いただけます: いただける after an honorific
// action).
constexpr Kana doneWithRespect[] = {u"いらっしゃる", u"おっしゃる", u"なさる", u"召し上がる"};
constexpr Kana mayBeDoneWithRespect[] = {u"いただける", u"頂ける"};

// 方 at `i` before は, が or も and, in its clause, a verb said of it with
// respect (新しい方がいらっしゃいました, 車いすの方もご利用いただけます, 初めての
// 方もお越しになれます); a request to it (ください) is no respect said of it.
bool honoredAfter(const Neighbours &n, qsizetype i)
{
    if (!n.isOneOf(i, 1, saidOfMarks))
        return false;
    const qsizetype end = n.clause(i).second;
    for (qsizetype k = i + 2; k < end; ++k) {
        const Morpheme *word = &n.word(k);
        if (n.names(word, doneWithRespect) ||
            (n.names(word, mayBeDoneWithRespect) && afterHonorific(n, k, -1)) ||
            (word->dictionaryForm == QStringLiteral("なる") && n.surface(k, -1) == u"に" &&
             afterHonorific(n, k, -2)))
            return true;
    }
    return false;
}

// 方 at `i` before は or が and a word that asks which of two (食べたい方はどっ
// ち？, 安い方はどちらですか), or, after a wish of a thing, before を and a verb
// of saying or deciding which (飲みたい方を言ってね).
constexpr Kana whichOfTwo[] = {u"どっち", u"どちら", u"どれ"};

// Adjectives of choosing: 方が right before one is a side after any kind of
// people (学生の方がいい, 大人の方が好きだ), as in the advice 〜た方がいい.
constexpr Kana preferences[] = {u"いい", u"良い", u"よい", u"まし", u"好き", u"大好き"};

constexpr Kana tellingWhich[] = {u"言う", u"教える", u"決める"};

bool whichOne(const Neighbours &n, qsizetype i)
{
    // 飲みたい方を言ってね: which of them one wishes for; 乗りたい方でいいよ: the
    // one one wishes for will do.
    if (n.is(i, 1, objectMark) && wishOfAThing(n, i)) {
        const qsizetype verb = clauseVerbAfter(n, i + 1);
        return verb >= 0 && n.names(&n.word(verb), tellingWhich);
    }
    if (n.surface(i, 1) == u"で" && wishOfAThing(n, i) && n.names(n.at(i, 2), preferences))
        return true;
    if (!n.isOneOf(i, 1, saidOfMarks))
        return false;
    const auto [begin, end] = n.clause(i);
    for (qsizetype k = i + 2; k < end; ++k) {
        if (n.names(&n.word(k), whichOfTwo))
            return true;
    }
    return false;
}

// What the words of `i`'s phrase before の (at `offset`) say of 方 at `i`.
Described describedBeforeNo(const Neighbours &n, qsizetype i, qsizetype offset)
{
    while (n.names(n.at(i, offset), bounds))
        --offset;
    const Morpheme *head = n.at(i, offset);
    if (!head)
        return Described::nothing;
    const QStringView surface = n.surface(head);
    if (isNumberWord(head) && listed(ageCounters, surface.last(1)))
        return Described::person;
    if (listed(personalWords, surface) || honoredAction(n, i, offset) ||
        (n.isOf(i, offset, placesOfPeople) && (handedOrTold(n, i) || withSomeone(n, i))) ||
        (isA(head, u"名詞,サ変接続") && broughtSomething(n, i)))
        return Described::person;
    return namesKindOfPeople(n, i, offset) ? Described::kind : Described::nothing;
}

// Parts a thing has or lacks, and marks on it: what has or lacks one is a
// thing (傷のある方は安くなります, 骨のない方を渡してください, ポケットのある方は便
// 利です).
constexpr Kana partsOfThings[] = {u"傷",   u"骨",         u"ポケット", u"穴",     u"ふた", u"蓋",   u"袖",
                                  u"襟",   u"ボタン",     u"取っ手",   u"持ち手", u"柄",   u"模様", u"ひも",
                                  u"紐",   u"ファスナー", u"チャック", u"種",     u"皮",   u"値札", u"ラベル",
                                  u"タグ", u"飾り",       u"リボン",   u"フード", u"汚れ", u"しみ", u"染み",
                                  u"窓",   u"屋根",       u"ベランダ", u"庭"};

// What the words before 方 at `i` say of it.
Described describedBefore(const Neighbours &n, qsizetype i)
{
    const Morpheme *before = n.at(i, -1);
    if (isA(before, u"助詞") && n.surface(before) == u"の")
        return describedBeforeNo(n, i, -2);
    const bool lacks = n.surface(before) == u"ない";
    if (lacks || (isA(before, u"動詞") && before->dictionaryForm == QStringLiteral("ある"))) {
        // お持ちでない方: an honorific action that is not done.
        if (isA(before, u"助動詞") && n.surface(i, -2) == u"で" && honoredAction(n, i, -3))
            return Described::person;
        // 予約のない方, 質問のある方: something one has or lacks; a part a
        // thing has or lacks (傷のある方, 骨のない方) says nothing of people.
        const QStringView mark = n.surface(i, -2);
        if ((mark == u"の" || n.is(i, -2, subjectMark)) && isA(n.at(i, -3), u"名詞"))
            return n.endsPhrase(i, -3, partsOfThings) ? Described::nothing : Described::having;
    }
    // 背の高い方が兄です picks one of two, as in a photo: one's own family is
    // never かた, but someone pointed at over there may be (あの背の高い方が).
    if (predicateBefore(n, i) && saidToBeOwnFamily(n, i) && !pointedAtOverThere(n, i))
        return Described::nothing;
    const bool doer = doerBefore(n, i) || (predicateBefore(n, i) && saidToBeAPerson(n, i));
    return doer ? Described::doer : Described::nothing;
}

// The words before の before 方 at `i` name a nation or a whole group of
// people (wholeGroups, children): 方が after one of them before an adjective
// that ends its clause is a side of a comparison (大人の方が高い, 日本人の方が時
// 間に厳しい), as it is after a word ending in 人 read じん (アメリカ人, 外国人).
bool afterWholeGroup(const Neighbours &n, qsizetype i)
{
    const Morpheme *group = n.at(i, -2);
    return n.endsPhrase(i, -2, wholeGroups) || n.endsPhrase(i, -2, children) ||
           (n.surface(group).endsWith(u'人') && group->reading && group->reading->endsWith(u"ジン"));
}

// より after a noun, before or after 方 at `i` in its clause: 子どもより大人の
// 方が, 大人の方が子どもより高い; after a
// verb it compares no sides (思ったより多かった), nor after a time or a plan or
// before a word of earlier or later, where it bounds a time (会議の時間より前に
// 講師の方が着いた, 予定より早く).
constexpr Kana than[] = {u"より", u"よりも"};
constexpr Kana plannedTimes[] = {u"予定", u"約束"};
constexpr Kana earlierOrLater[] = {u"前", u"後", u"以前", u"以降", u"早い", u"遅い"};

bool thanInClause(const Neighbours &n, qsizetype i)
{
    const auto [begin, end] = n.clause(i);
    const auto compares = [&](qsizetype k) {
        return n.names(&n.word(k), than) && isA(n.at(k, -1), u"名詞") && !isTimeWord(n, k, -1) &&
               !n.names(n.at(k, -1), plannedTimes) && !n.names(n.at(k, 1), earlierOrLater);
    };
    for (qsizetype k = begin; k < end; ++k) {
        if (compares(k))
            return true;
    }
    return false;
}

bool isAdjective(const Morpheme *word)
{
    return isA(word, u"形容詞") || isA(word, u"名詞,形容動詞語幹");
}

// 方 at `i` before が, adverbs at most and an adjective of choosing said of
// it (学生の方がいい, 早めに来られた方がいいですよ); one before a noun chooses
// nothing (係の方がいい人でした).
bool beforeChoice(const Neighbours &n, qsizetype i)
{
    if (!n.is(i, 1, subjectMark))
        return false;
    const qsizetype k = pastAdverbs(n, i, 2);
    return n.names(n.at(i, k), preferences) && !isA(describedWord(n, i + k), u"名詞");
}

// Words of a way being better than another, besides those of choosing:
// after a favour or a passive, 方が before one is that way (姉が焼いてくれた方
// がおいしかった, 手伝ってもらった方が楽だった, 姉が選んでくれた方が似合う);
// endings of a verb that make it easy or hard (分かりやすい); and verbs of
// something coming out or growing, said of a subject of their own (ほめられた方
// がやる気が出る).
constexpr Kana betterWays[] = {u"おいしい", u"美味しい", u"うまい", u"うれしい", u"嬉しい", u"楽",
                               u"便利",     u"簡単",     u"安心",   u"安全",     u"早い",   u"速い",
                               u"安い",     u"似合う",   u"合う",   u"助かる"};
constexpr Kana easeEndings[] = {u"やすい", u"にくい"};
constexpr Kana comingOut[] = {u"出る", u"つく", u"上がる", u"伸びる", u"増える", u"高まる"};

// 方 at `i` before が and what says it is a better way than another, ending
// its clause or going on with 〜くて or 〜で: an adjective of choosing
// (beforeChoice), an adjective or a verb of a better way (おいしかった, 似合う),
// an adjective of a thing's quality (新しくて読みやすい, 甘かった), a verb made
// easy or hard (分かりやすかった), or a subject of its own that comes out or
// grows (やる気が出る). Before a noun or a verb they say something else (予約さ
// れた方が早く入れます); an adjective said of people or of an amount says what
// a person is or how many came (手伝ってくれた方がとても親切でした, 教えてくれた方が
// 優しかった, 来てくれた方が多くて).
bool betterWay(const Neighbours &n, qsizetype i)
{
    if (beforeChoice(n, i))
        return true;
    if (!n.is(i, 1, subjectMark))
        return false;
    qsizetype k = pastAdverbs(n, i, 2);
    bool better = false;
    if (isA(n.at(i, k), u"名詞") && n.is(i, k + 1, subjectMark)) {
        k = pastAdverbs(n, i, k + 2);
        better = isA(n.at(i, k), u"動詞") && n.names(n.at(i, k), comingOut);
    } else if (isA(n.at(i, k), u"動詞") && isA(n.at(i, k + 1), u"形容詞,非自立")) {
        better = n.names(n.at(i, ++k), easeEndings);
    } else {
        better = ((isAdjective(n.at(i, k)) || isA(n.at(i, k), u"動詞")) && n.names(n.at(i, k), betterWays)) ||
                 qualityOfAThing(n, i, k);
    }
    // 新しくて読みやすい, 楽で助かった: the comparison goes on in the clause after it.
    const Morpheme *next = n.at(i, k + 1);
    if (better && isAdjective(n.at(i, k)) &&
        ((isA(next, u"助詞,接続助詞") && n.surface(next) == u"て") ||
         (isA(next, u"助動詞") && n.surface(next) == u"で")))
        return true;
    const Morpheme *after = describedWord(n, i + k);
    return better && !isA(after, u"名詞") && !isA(after, u"動詞");
}

// Adverbs of degree or habit: before one and a verb a kind of people's 方が is
// a side of a comparison (男性の方がよく食べる, 大人の方が漢字をよく知っている, 学
// 生の方がよく勉強する, 日本人の方がよく使う言葉だ), but for a verb of coming,
// said of visitors (学生の方がよく来ます).
constexpr Kana degrees[] = {u"よく", u"もっと", u"ずっと"};
constexpr Kana visiting[] = {u"来る", u"見える", u"訪れる", u"いらっしゃる"};

// Adjectival nouns of worth: after a kind of people and が, one is a side of a
// comparison (家族の方が大事だ), as an adjective of a thing's quality is (学生の方
// が安い); one said of people (親切, 若い) or of an amount (多い) is not.
constexpr Kana worth[] = {u"大事", u"大切", u"重要", u"必要", u"得"};

// Verbs that compare by what they say, one side living longer or winning:
// after a whole group and が one is a side (女性の方が長生きするそうだ, 大人の方
// が勝った).
constexpr Kana comparingVerbs[] = {u"長生き", u"勝つ", u"負ける", u"上回る", u"下回る"};

// The verb `k` places from 方 at `i`, after が, compares a whole group with
// another: made a noun by の before が or は and an adjective (子どもの方が歌を
// 覚えるのが早い), or one that compares by what it says before no noun (女性の方
// が長生きする); or compares any kind of people after an adverb of degree or
// habit (`degree`), before a noun too (日本人の方がよく使う言葉だ), but for a verb
// of visiting. A verb said of its doer with respect (女性の方がよくいらっしゃいま
// す) compares no one.
bool verbCompares(const Neighbours &n, qsizetype i, qsizetype k, bool degree, bool wholeGroup)
{
    const qsizetype after = k + describedOffset(n, i + k);
    if (respectful(n, i, k, after - 1))
        return false;
    if (wholeGroup && isA(n.at(i, after), u"名詞,非自立") && n.surface(i, after) == u"の" &&
        (n.is(i, after + 1, subjectMark) || n.is(i, after + 1, topicMarks[0])))
        return isAdjective(n.at(i, pastAdverbs(n, i, after + 2)));
    if (degree)
        return !n.names(n.at(i, k), visiting);
    const bool compares = n.names(n.at(i, k), comparingVerbs) || n.endsPhrase(i, k - 1, comparingVerbs);
    return wholeGroup && compares && !isA(n.at(i, after), u"名詞");
}

// 方 at `i`, which the words before describe as `described`, is followed by
// が and a comparison: より in its clause (thanInClause), its own が or は and
// an adjective (アメリカ人の方が背が高い), right after が (or after adverbs) an
// adjective of choosing (学生の方がいい) or, where it is something one has or
// lacks, any adjective (砂糖のない方がおいしい), or, after a nation or a whole
// group, an adjective that ends its clause (日本人の方が時間に厳しいと言われる) or a
// verb that compares (verbCompares: 男性の方がよく食べる); an adjective before a
// noun compares nothing (女性の方がおいしい店を知っている), nor does one said of
// people of another kind (係の方がとても親切でした).
bool beforeComparison(const Neighbours &n, qsizetype i, Described described)
{
    if (!n.is(i, 1, subjectMark))
        return false;
    if (thanInClause(n, i))
        return true;
    // The first predicate after が in its clause, and what stands before it.
    const qsizetype end = n.clause(i).second;
    qsizetype k = 2;
    bool onlyAdverbs = true;
    bool ownSubject = false;
    bool degree = false;
    for (; i + k < end && n.at(i, k) && !isAdjective(n.at(i, k)) && !isA(n.at(i, k), u"動詞"); ++k) {
        onlyAdverbs = onlyAdverbs && isA(n.at(i, k), u"副詞");
        degree = degree || (isA(n.at(i, k), u"副詞") && n.names(n.at(i, k), degrees));
        ownSubject = ownSubject ||
                     ((n.is(i, k, subjectMark) || n.is(i, k, topicMarks[0])) && isA(n.at(i, k - 1), u"名詞"));
    }
    const bool kind = described == Described::kind;
    const bool wholeGroup = kind && afterWholeGroup(n, i);
    if (isA(n.at(i, k), u"動詞"))
        return kind && verbCompares(n, i, k, degree, wholeGroup);
    if (!isAdjective(n.at(i, k)))
        return false;
    if (ownSubject || (onlyAdverbs && described == Described::having))
        return true;
    if (isA(describedWord(n, i + k), u"名詞"))
        return false;
    const Morpheme *adjective = n.at(i, k);
    const bool ofAThing =
        n.names(adjective, betterWays) || n.names(adjective, worth) || qualityOfAThing(n, i, k);
    return beforeChoice(n, i) || wholeGroup || (kind && onlyAdverbs && ofAThing);
}

// After something one has or lacks, only the particles that make 方 what
// the rest of its sentence is said of make it a person (は, も, でも, also as
// MeCab's で + も, が, and を, but not before a verb of choosing or handling:
// 窓のある方を選んでください), and に before a verb of handing or telling (予約の
// ない方にこの紙を渡してください).
constexpr Kana personAfterHaving[] = {u"は", u"も", u"でも", u"が", u"を"};

// What a sign says 方 is, and the sign's name (Morpheme::rule).
struct Sign
{
    bool person;
    const char *name;
};

// What is said of 方 at `i` after it, which the words before describe as
// `described`: the first of these signs that holds, in this order; none where
// none does. What is said after 方 outranks the words before it (学生の方が安い
// compares, 車いすの方もご利用いただけます is said of people), but for a person
// whatever follows (お越しの方, 六十五歳以上の方), whom only a place it is
// toward, a side that does something, a question of one's affairs and people
// who fill a place overrule.
std::optional<Sign> saidAfter(const Neighbours &n, qsizetype i, Described described)
{
    // Toward it, or where it is done: a side.
    if (n.surface(i, 1) == u"へ")
        return Sign{false, "towardIt"};
    if (doneOnThatSide(n, i))
        return Sign{false, "doneOnThatSide"};
    if (fillsAPlace(n, i))
        return Sign{true, "fillsAPlace"};
    if (asForYour(n, i))
        return Sign{false, "asForYour"};
    // Said of a person: asked where they are from, introduced, named, met, or
    // done with; honored by what is said of it, or doing what people at work
    // do.
    if (askedWhereFrom(n, i))
        return Sign{true, "askedWhereFrom"};
    if (introduced(n, i))
        return Sign{true, "introduced"};
    if (ofAPerson(n, i))
        return Sign{true, "ofAPerson"};
    if (withSomeone(n, i))
        return Sign{true, "withSomeone"};
    if (evenThoseWho(n, i))
        return Sign{true, "evenThoseWho"};
    if (described == Described::person)
        return std::nullopt;
    if (honoredAfter(n, i))
        return Sign{true, "honoredAfter"};
    if (peopleAtWork(n, i))
        return Sign{true, "peopleAtWork"};
    // Said of a side, a thing or one of two: looked or moved toward, a way
    // taken, a desk's place, a choice between two.
    if (lookedOrMovedToward(n, i))
        return Sign{false, "lookedOrMovedToward"};
    if (wayTaken(n, i))
        return Sign{false, "wayTaken"};
    if (deskSaidToBeAPlace(n, i))
        return Sign{false, "deskSaidToBeAPlace"};
    if (whichOne(n, i))
        return Sign{false, "whichOne"};
    if (described == Described::doer) {
        // 見たい方の映画, 乗りたい方の電車: the thing wished for, of its kind.
        if (n.is(i, 1, possessiveNo) && wishOfAThing(n, i) && isA(n.at(i, 2), u"名詞"))
            return Sign{false, "thingWishedFor"};
        if (betterWay(n, i))
            return Sign{false, "betterWay"};
        if (handledThing(n, i))
            return Sign{false, "handledThing"};
        if (wishedThing(n, i))
            return Sign{false, "wishedThing"};
    }
    if (described == Described::having &&
        (handledThing(n, i) || (n.surface(i, 1) == u"の" && isA(n.at(i, 2), u"名詞"))))
        return Sign{false, "partOfAThingHad"};
    if (beforeComparison(n, i, described))
        return Sign{false, "comparison"};
    if (described == Described::having && !n.startsPhrase(i, 1, personAfterHaving) && !handedOrTold(n, i))
        return Sign{false, "havingAsASide"};
    return std::nullopt;
}

} // namespace

std::optional<WordReading> personReading(const Neighbours &n, qsizetype i)
{
    if (n.surface(i) != u"方")
        return std::nullopt;
    if (n.endsPhrase(i, -1, peopleBeforeGata))
        return WordReading(QStringLiteral("がた"), "peopleBeforeGata");
    if (listed(pointersBeforeKata, n.surface(i, -1)) && isA(n.at(i, -1), u"連体詞"))
        return WordReading(QStringLiteral("かた"), "pointersBeforeKata");
    if (pointedAt(n, i) && saidToBeAPerson(n, i))
        return WordReading(QStringLiteral("かた"), "pointedAtAndSaidToBeAPerson");
    if (n.word(i).reading != QStringLiteral("ホウ"))
        return std::nullopt;
    const Described described = describedBefore(n, i);
    // A side keeps MeCab's ほう, which the word carries with the sign that
    // decided it.
    if (const std::optional<Sign> sign = saidAfter(n, i, described))
        return WordReading(sign->person ? QStringLiteral("かた") : QStringLiteral("ほう"), sign->name);
    if (described == Described::nothing)
        return std::nullopt;
    constexpr const char *signs[] = {"", "personWhateverFollows", "kindOfPeople", "havingOrLacking",
                                     "doerBefore"};
    return WordReading(QStringLiteral("かた"), signs[int(described)]);
}

QList<TableWords> personTables()
{
    QList<TableWords> tables = {
        {QStringLiteral("peopleBeforeGata"), Meets::phrase, wordsOf(peopleBeforeGata)},
        {QStringLiteral("pointersBeforeKata"), Meets::surface, wordsOf(pointersBeforeKata)},
        {QStringLiteral("pointersBeforeHou"), Meets::surface, wordsOf(pointersBeforeHou)},
        {QStringLiteral("preferences"), Meets::word, wordsOf(preferences)},
        {QStringLiteral("degrees"), Meets::surface, wordsOf(degrees)},
        {QStringLiteral("visiting"), Meets::word, wordsOf(visiting)},
        {QStringLiteral("worth"), Meets::word, wordsOf(worth)},
        {QStringLiteral("partsOfThings"), Meets::phrase, wordsOf(partsOfThings)},
        {QStringLiteral("comparingVerbs"), Meets::word, wordsOf(comparingVerbs)},
        {QStringLiteral("seats"), Meets::phrase, wordsOf(seats)},
        {QStringLiteral("doneTogether"), Meets::phrase, wordsOf(doneTogether)},
        {QStringLiteral("towardVerbs"), Meets::word, wordsOf(towardVerbs)},
        {QStringLiteral("ownedByPeople"), Meets::phrase, wordsOf(ownedByPeople)},
        {QStringLiteral("whereAsked"), Meets::word, wordsOf(whereAsked)},
        {QStringLiteral("howItIs"), Meets::word, wordsOf(howItIs)},
        {QStringLiteral("doneByPeopleAtWork"), Meets::word, wordsOf(doneByPeopleAtWork)},
        {QStringLiteral("whichOfTwo"), Meets::word, wordsOf(whichOfTwo)},
        {QStringLiteral("doneWithRespect"), Meets::word, wordsOf(doneWithRespect)},
        {QStringLiteral("tellingWhich"), Meets::word, wordsOf(tellingWhich)},
        {QStringLiteral("canDo"), Meets::word, wordsOf(canDo)},
        {QStringLiteral("mayBeDoneWithRespect"), Meets::word, wordsOf(mayBeDoneWithRespect)},
        {QStringLiteral("bringing"), Meets::word, wordsOf(bringing)},
        {QStringLiteral("bringingEndings"), Meets::word, wordsOf(bringingEndings), false},
        {QStringLiteral("betterWays"), Meets::word, wordsOf(betterWays)},
        {QStringLiteral("easeEndings"), Meets::word, wordsOf(easeEndings)},
        {QStringLiteral("comingOut"), Meets::word, wordsOf(comingOut)},
        {QStringLiteral("personalWords"), Meets::surface, wordsOf(personalWords)},
        {QStringLiteral("bounds"), Meets::word, wordsOf(bounds)},
        {QStringLiteral("than"), Meets::phrase, wordsOf(than)},
        {QStringLiteral("plannedTimes"), Meets::word, wordsOf(plannedTimes)},
        {QStringLiteral("earlierOrLater"), Meets::word, wordsOf(earlierOrLater)},
        {QStringLiteral("personAfterHaving"), Meets::phrase, wordsOf(personAfterHaving)},
    };
    tables += personPredicateTables();
    return tables;
}

} // namespace tanviro
