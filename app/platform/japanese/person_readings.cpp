#include "person_readings.h"

#include "person_comparisons.h"
#include "person_predicates.h"
#include "person_signs_after.h"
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
constexpr std::span<const Kana> placesOfPeopleParts[] = {relativePlaces, seats};
constexpr WordClass placesOfPeople = {"placesOfPeople", placesOfPeopleParts};

// Verbs of bringing or leaving a thing, before て and くる, いく or くれる: 方
// after a work (配達, 修理) and が before one is who did that work (配達の方が荷物
// を玄関に置いていった).
constexpr Kana bringing[] = {u"持つ", u"置く", u"届ける", u"運ぶ"};
constexpr auto bringingEndings =
    joinedTable(comingVerbs, goingVerbs, goingAndComingInKana, plainFavoursGiven);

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
         head = n.clauseHead(k))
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
    const qsizetype verb = saidOf(n, i).predicate;
    return verb >= 0 && n.names(&n.word(verb), bringing) && isA(n.at(verb, 1), u"助詞,接続助詞") &&
           isA(n.at(verb, 2), u"動詞,非自立") && n.names(n.at(verb, 2), bringingEndings);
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

// The sentence of 方 at `i` has a topic before it that is a thing, or a place
// (`place`), as a noun before は: not a word that points at someone present
// (こちらは).
bool thingOrPlaceTopic(const Neighbours &n, qsizetype i, bool place)
{
    for (qsizetype k = n.sentence(i).first; k < i; ++k) {
        if (!n.is(k, 0, topicMarks[0]) || !isA(n.at(k, -1), u"名詞") || n.names(n.at(k, -1), pointingPlaces))
            continue;
        if (n.isOf(k, -1, things) || (place && n.isOf(k, -1, places)))
            return true;
    }
    return false;
}

// What describes 方 at `i` first says what it can be (describedBy): after a
// thing or a part of one, or a quality of a thing, 方 is that thing or one of
// two of them, ほう, whatever is said of it, unless it does what only people
// do (本日は季節のケーキの方をご紹介します, 白い方と一緒に洗わないでください, 古い方
// でも使えますか, 大きい方はお持ち帰りいただけます); after an amount, where a thing
// is the topic (おかずはたくさんの方がいい); after a place or a direction, where the
// sentence speaks of that place: asked where it is with a place or a thing as
// the topic (駅はどちらの方ですか), or where a subject of its own does or is
// something there (駅の方で道が混んでいるみたい). Anything else, and what allows a
// person (a kind of people, a place's people, a seat or a side where someone
// sits: 地元の方, 隣の方), leaves 方 to what is said of it.
std::optional<Sign> describedFirst(const Neighbours &n, qsizetype i)
{
    switch (describedBy(n, i).kind) {
    case Describer::thing:
        return doneOnlyByPeople(n, i) ? std::nullopt : std::optional(Sign{false, "aThing"});
    case Describer::quality:
        // 新しい方は田中さんです: said to be a person, the new one is one.
        return doneOnlyByPeople(n, i) || saidToBeAPerson(n, i) ? std::nullopt
                                                               : std::optional(Sign{false, "aThingsQuality"});
    case Describer::amount:
        return thingOrPlaceTopic(n, i, false) ? std::optional(Sign{false, "anAmountOfAThing"}) : std::nullopt;
    case Describer::place: {
        if (askedAbout(n, i) && thingOrPlaceTopic(n, i, true))
            return Sign{false, "askedWhereItIs"};
        const SaidOf said = saidOf(n, i);
        return said.part == Part::place && said.ownSubject ? std::optional(Sign{false, "aPlaceWhereItGoesOn"})
                                                           : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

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
    if (beforeComparison(n, i, described == Described::kind, described == Described::having))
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
    if (const std::optional<Sign> sign = describedFirst(n, i))
        return WordReading(QStringLiteral("ほう"), sign->name);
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
        {QStringLiteral("bringing"), Meets::word, wordsOf(bringing)},
        {QStringLiteral("personalWords"), Meets::surface, wordsOf(personalWords)},
        {QStringLiteral("bounds"), Meets::word, wordsOf(bounds)},
        {QStringLiteral("personAfterHaving"), Meets::phrase, wordsOf(personAfterHaving)},
    };
    tables += personPredicateTables();
    tables += comparisonTables();
    tables += signsAfterTables();
    return tables;
}

} // namespace tanviro
