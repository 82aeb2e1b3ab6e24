#include "person_signs_after.h"

#include "person_comparisons.h"
#include "person_predicates.h"
#include "time_readings.h"

namespace tanviro {
namespace {

// Verbs and nouns of doing something with someone, or of knowing them: 方と
// before one is someone one does it with (隣の方と練習してください, あちらの方とは
// 知り合いですか).
constexpr Kana doneTogetherBesides[] = {u"練習", u"話し合う", u"相談", u"遊ぶ", u"勉強", u"会う",
                                        u"一緒", u"知り合い", u"握手", u"協力", u"交代"};
constexpr auto doneTogether = joinedTable(talking, doneTogetherBesides);

// Verbs of looking, turning, reaching or coming toward: 方を or 方に before
// one is the side looked or moved toward (子どもの方を見て笑った, 母は子どもの方を
// 向いた, ボールが子どもの方に飛んできた), but not one asked to come or look as a
// favour (地元の方に来てもらった).
constexpr Kana lookingOrReaching[] = {u"見る", u"向く",   u"振り向く", u"振り返る", u"見つめる", u"近づく",
                                      u"寄る", u"転がる", u"指す",     u"投げる",   u"這う",     u"振る"};
constexpr auto towardVerbs =
    joinedTable(lookingOrReaching, flyingAndSwimming, walkingAndRunning, comingVerbs, headingOn);

// What belongs to a person as such: 方の before one is its person (そちらの方の
// お名前は, 見学したい方の連絡先).
constexpr Kana ownedByPeople[] = {u"名前", u"お名前", u"連絡先", u"住所",   u"ご住所", u"電話番号",
                                  u"年齢", u"ご家族", u"意見",   u"ご意見", u"お話",   u"お顔"};

// A nation, or a word that asks where: 方 after one and の, before the copula
// and a question, asks where someone is from (ベトナムの方ですか, どちらの方でしょ
// うか).
constexpr Kana whereAsked[] = {u"どちら", u"どこ"};

// How a thing or an affair is: an adjective (忙しい), an adjectival noun
// (大丈夫, 順調), a word of how (いかが, どう) or a verb of being done or going
// on (済む, 終わる, 進む, 決まる).
constexpr Kana howItIs[] = {u"いかが", u"どう", u"済む", u"終わる", u"進む", u"決まる", u"片付く"};

// What one can do, or that it is all right: 方でも before one, after a
// predicate of what someone is or can do, is "even those who" (英語が苦手な方
// でも大丈夫です, 泳げない方でも参加できます).
constexpr Kana canDo[] = {u"大丈夫", u"できる",   u"出来る", u"可能",   u"安心",   u"分かる",
                          u"わかる", u"楽しめる", u"使える", u"入れる", u"作れる", u"参加"};

// Verbs of what people do that are said of those who work somewhere (市役所の
// 方が説明に来ました, 清掃の方が来た, 配達の方が来てくれた).
constexpr Kana workDoneForPeople[] = {u"説明", u"案内", u"手伝う", u"連絡", u"訪問"};
constexpr auto doneByPeopleAtWork =
    joinedTable(comingVerbs, visitingVerbs, workDoneForPeople, talking, sayingAndTeaching);

// Verbs that say what someone does with respect (いらっしゃる, おっしゃる), and
// what one can have them do (ご利用いただけます: いただける after an honorific
// action).
constexpr auto &doneWithRespect = respectfulVerbs;
constexpr auto &mayBeDoneWithRespect = favoursThatMayBeReceived;

// 方 at `i` before は or が and a word that asks which of two (食べたい方はどっ
// ち？, 安い方はどちらですか), or, after a wish of a thing, before を and a verb
// of saying or deciding which (飲みたい方を言ってね).
constexpr Kana whichOfTwo[] = {u"どっち", u"どちら", u"どれ"};

constexpr Kana deciding[] = {u"決める"};

// Marks of a choice made on a paper: 方に before one and を (食べたい方に丸をつけ
// てください) is the one chosen.
constexpr Kana choiceMarks[] = {u"丸", u"印", u"チェック", u"○"};
constexpr auto tellingWhich = joinedTable(sayingAndTeaching, deciding);

} // namespace

bool withSomeone(const Neighbours &n, qsizetype i)
{
    const SaidOf said = saidOf(n, i);
    if (said.part != Part::partner)
        return false;
    // と一緒に: together with someone, whatever is done.
    return predicateNames(n, said.predicate, doneTogether) || n.surface(i, 2) == u"一緒";
}

bool lookedOrMovedToward(const Neighbours &n, qsizetype i)
{
    if (!n.is(i, 1, objectMark) && !n.is(i, 1, agentMark))
        return false;
    const qsizetype verb = saidOf(n, i).predicate;
    if (verb < 0 || !n.names(&n.word(verb), towardVerbs))
        return false;
    const Morpheme *favour = n.at(verb, 2);
    return !(n.surface(verb, 1) == u"て" && namesFavour(n, favour));
}

bool introduced(const Neighbours &n, qsizetype i)
{
    if (!n.is(i, 1, objectMark))
        return false;
    const qsizetype verb = saidOf(n, i).predicate;
    return verb >= 0 && introducesSomeone(n, verb);
}

bool ofAPerson(const Neighbours &n, qsizetype i)
{
    return n.is(i, 1, possessiveNo) && n.startsPhrase(i, 2, ownedByPeople);
}

bool askedAbout(const Neighbours &n, qsizetype i)
{
    if (!isCopula(n.at(i, 1)))
        return false;
    qsizetype k = 2;
    while (isA(n.at(i, k), u"助動詞") || n.isOf(i, k, verbsOfBeing))
        ++k; // でしょう, でいらっしゃいます
    return isA(n.at(i, k), u"助詞") && n.surface(i, k) == u"か";
}

bool askedWhereFrom(const Neighbours &n, qsizetype i)
{
    return n.is(i, -1, possessiveNo) &&
           (isA(n.at(i, -2), u"名詞,固有名詞,地域,国") || n.names(n.at(i, -2), whereAsked)) &&
           askedAbout(n, i);
}

bool asForYour(const Neighbours &n, qsizetype i)
{
    if (!n.is(i, -1, possessiveNo) || !honoredAction(n, i, -2) || !n.isOneOf(i, 1, topicMarks))
        return false;
    const qsizetype head = saidOf(n, i).predicate;
    if (head <= i + 1)
        return false;
    const Morpheme *predicate = &n.word(head);
    const bool adjectival = isCopula(predicate) && isA(n.at(head, -1), u"名詞,形容動詞語幹");
    // お忙しい, お済み, お決まり: how it is, said with respect in one noun MeCab
    // reads before the copula.
    const bool honoredState = isCopula(predicate) && isA(n.at(head, -1), u"名詞") &&
                              afterHonorific(n, head, -1) && !honoredAction(n, head, -1);
    return isA(predicate, u"形容詞") || adjectival || honoredState || n.names(predicate, howItIs) ||
           n.names(n.at(head, -1), howItIs);
}

bool evenThoseWho(const Neighbours &n, qsizetype i)
{
    const bool evenWhole = n.surface(i, 1) == u"でも" && isA(n.at(i, 1), u"助詞");
    const bool evenApart =
        n.surface(i, 1) == u"で" && isA(n.at(i, 2), u"助詞,係助詞") && n.surface(i, 2) == u"も";
    if ((!evenWhole && !evenApart) || !predicateBefore(n, i))
        return false;
    // MeCab's copula of で + も ends a clause of its own: what is said of the
    // one who is so is the predicate after it.
    const qsizetype first = i + (evenWhole ? 2 : 3);
    if (first >= n.size() || !n.at(i, first - i))
        return false;
    return predicateNames(n, saidOf(n, i).predicate, canDo);
}

bool peopleAtWork(const Neighbours &n, qsizetype i)
{
    const bool atWork =
        n.isOf(i, -2, organisations) || isA(n.at(i, -2), u"名詞,サ変接続") || n.endsPhrase(i, -2, ranks);
    if (!n.is(i, -1, possessiveNo) || !atWork || !n.isOneOf(i, 1, saidOfMarks))
        return false;
    return doneOnlyByPeople(n, i);
}

bool doneOnlyByPeople(const Neighbours &n, qsizetype i)
{
    const SaidOf said = saidOf(n, i);
    if (said.part != Part::doer || said.predicate < 0)
        return false;
    // 説明に来ました: the act before a verb of coming is done too.
    const qsizetype k = said.predicate;
    const bool actBeforeComing = n.names(&n.word(k), comingVerbs) && n.is(k, -1, agentMark) &&
                                 n.names(n.at(k, -2), doneByPeopleAtWork);
    return predicateNames(n, k, doneByPeopleAtWork) || n.names(&n.word(k), respectfulVerbs) ||
           actBeforeComing;
}

bool honoredAfter(const Neighbours &n, qsizetype i)
{
    if (!n.isOneOf(i, 1, saidOfMarks))
        return false;
    const qsizetype k = saidOf(n, i).predicate;
    if (k < 0)
        return false;
    const Morpheme *word = &n.word(k);
    return n.names(word, doneWithRespect) ||
           (n.names(word, mayBeDoneWithRespect) && afterHonorific(n, k, -1)) ||
           (word->dictionaryForm == QStringLiteral("なる") && n.surface(k, -1) == u"に" &&
            afterHonorific(n, k, -2));
}

bool whichOne(const Neighbours &n, qsizetype i)
{
    // 飲みたい方を言ってね: which of them one wishes for; 乗りたい方で（全然）いい
    // よ: the one one wishes for will do.
    const SaidOf said = saidOf(n, i);
    if (n.is(i, 1, objectMark) && wishOfAThing(n, i))
        return said.predicate >= 0 && n.names(&n.word(said.predicate), tellingWhich);
    if (n.surface(i, 1) == u"で" && wishOfAThing(n, i) && preferred(n, n.at(i, pastAdverbs(n, i, 2))))
        return true;
    // 食べたい方に丸をつけて: the one marked on a paper as chosen.
    if (n.is(i, 1, agentMark) && n.names(n.at(i, 2), choiceMarks) && n.is(i, 3, objectMark))
        return true;
    if (said.part != Part::doer)
        return false;
    // What 方 is said to be: the words after its particle, to the predicate
    // or the sentence's end (食べたい方はどっち？, 安い方はどちらですか, 行きたい方っ
    // てどっち？).
    const qsizetype end = said.predicate >= 0 ? said.predicate + 1 : n.sentence(i).second;
    for (qsizetype k = i + 2; k < end; ++k) {
        if (n.names(&n.word(k), whichOfTwo))
            return true;
    }
    return false;
}

QList<TableWords> signsAfterTables()
{
    return {
        {QStringLiteral("doneTogetherBesides"), Meets::phrase, wordsOf(doneTogetherBesides)},
        {QStringLiteral("lookingOrReaching"), Meets::word, wordsOf(lookingOrReaching)},
        {QStringLiteral("ownedByPeople"), Meets::phrase, wordsOf(ownedByPeople)},
        {QStringLiteral("whereAsked"), Meets::word, wordsOf(whereAsked)},
        {QStringLiteral("howItIs"), Meets::word, wordsOf(howItIs)},
        {QStringLiteral("canDo"), Meets::word, wordsOf(canDo)},
        {QStringLiteral("workDoneForPeople"), Meets::word, wordsOf(workDoneForPeople)},
        {QStringLiteral("whichOfTwo"), Meets::word, wordsOf(whichOfTwo)},
        {QStringLiteral("deciding"), Meets::word, wordsOf(deciding)},
        {QStringLiteral("choiceMarks"), Meets::word, wordsOf(choiceMarks)},
    };
}

} // namespace tanviro
