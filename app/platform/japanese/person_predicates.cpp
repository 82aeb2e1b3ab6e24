#include "person_predicates.h"

namespace tanviro {
namespace {

// Honorific prefixes: before an action (お持ち, ご利用) or a state (お住まい,
// お急ぎ, お年寄り) they make the one who does it or is so the person 方 names;
// a place one is shown to is no such action (お手洗いの方).
constexpr Kana honorifics[] = {u"お", u"ご", u"御"};
constexpr Kana honoredStates[] = {u"住まい", u"急ぎ", u"年寄り"};
constexpr Kana honoredPlaces[] = {u"手洗い"};

// The word `offset` places from `i` follows an honorific prefix, or is MeCab's
// one word for both (お待ち, ご覧, お越し).
bool honored(const Neighbours &n, qsizetype i, qsizetype offset)
{
    const QStringView surface = n.surface(i, offset);
    return (isA(n.at(i, offset - 1), u"接頭詞") && listed(honorifics, n.surface(i, offset - 1))) ||
           (surface.size() > 1 && listed(honorifics, surface.first(1)));
}

// Verbs said of people with respect, or humbly of what one receives from
// them (待っていらっしゃる方, おっしゃった方, ご参加いただいた方, ご協力くださった
// 方), and the endings that make a verb respectful (来られた方, 申し込みをされた
// 方), which also make it passive (壊された方 is said of a thing).
constexpr Kana honorificVerbs[] = {u"いらっしゃる", u"おっしゃる", u"なさる",   u"召し上がる",
                                   u"くださる",     u"下さる",     u"いただく", u"頂く"};
constexpr Kana respectEndings[] = {u"れる", u"られる"};

// A favour done for the one who speaks: its doer is a person (手伝ってくれた方,
// 電話をくれた方).
constexpr Kana favours[] = {u"くれる"};

// Adjectives said of people (目の不自由な方, 親切な方).
constexpr Kana saidOfPeople[] = {u"不自由", u"親切"};

// Verbs of choosing, taking or handing a thing: 方 they act on is a thing, a
// side (行きたい方を選んでください, いらない方は捨ててください).
constexpr Kana handlingVerbs[] = {u"選ぶ",     u"決める", u"取る",   u"使う", u"貸す",   u"借りる",
                                  u"買う",     u"持つ",   u"捨てる", u"戻す", u"返す",   u"しまう",
                                  u"片付ける", u"入れる", u"置く",   u"出す", u"食べる", u"飲む"};

// Verbs that ask for or offer what is done on a side (受付の方でお待ちください,
// 受付の方でお預かりいたします, 受付の方で確認させていただきます), and the humble
// verbs of a service offered (スタッフの方で承ります, 係の方で伺います).
constexpr Kana askedOrOffered[] = {u"くださる", u"下さる", u"いたす", u"致す",       u"いただく",  u"頂く",
                                   u"承る",     u"伺う",   u"参る",   u"差し上げる", u"申し上げる"};
constexpr Kana doing[] = {u"する", u"いたす"};

// Verbs of being there, said of people (困っている方がいたら, 話せる方はいますか).
constexpr Kana beingThere[] = {u"いる", u"いらっしゃる", u"おる"};

// 方 at `i` before は or も and, later in its sentence, an instruction to
// people: どうぞ, or ください or なさい after a verb that takes no 方 as the
// thing it handles (参加したい方は右の紙に名前をどうぞ, 来られる方はご連絡
// ください, 分からない方は手を挙げてください; いらない方は捨ててください is said of
// a thing).
bool toldWhatToDo(const Neighbours &n, qsizetype i)
{
    if (!isA(n.at(i, 1), u"助詞,係助詞") || (n.surface(i, 1) != u"は" && n.surface(i, 1) != u"も"))
        return false;
    const qsizetype end = n.sentence(i).second;
    bool ownObject = false;
    for (qsizetype k = i + 2; k < end; ++k) {
        const Morpheme *word = &n.word(k);
        ownObject = ownObject || n.is(k, 0, objectMark);
        if (n.surface(word) == u"どうぞ")
            return true;
        if (word->dictionaryForm == QStringLiteral("くださる") ||
            word->dictionaryForm == QStringLiteral("なさる")) {
            qsizetype verb = -1;
            while (isA(n.at(k, verb), u"助詞,接続助詞"))
                --verb;
            return ownObject || !n.names(n.at(k, verb), handlingVerbs);
        }
    }
    return false;
}

} // namespace

bool honoredAction(const Neighbours &n, qsizetype i, qsizetype offset)
{
    const Morpheme *action = n.at(i, offset);
    const QStringView surface = n.surface(action);
    if (!(isA(action, u"動詞") || isA(action, u"名詞,サ変接続") || listed(honoredStates, surface)) ||
        listed(honoredPlaces, surface))
        return false;
    return honored(n, i, offset);
}

bool offersService(const Neighbours &n, qsizetype k)
{
    const Morpheme *word = &n.word(k);
    if (n.names(word, askedOrOffered))
        return true;
    // お作りします, お調べします: an honorific prefix and a verb MeCab reads as a
    // noun, its last kana the verb's.
    const QStringView action = n.surface(k, -1);
    if (n.names(word, doing) && isA(word, u"動詞") &&
        (honoredAction(n, k, -1) ||
         (honored(n, k, -1) && !action.isEmpty() && action.last().script() == QChar::Script_Hiragana)))
        return true;
    // 受け付けております: おる after て, the humble form of what is being done.
    return isA(word, u"動詞,非自立") && word->dictionaryForm == QStringLiteral("おる") &&
           isA(n.at(k, -1), u"助詞,接続助詞");
}

bool respectful(const Neighbours &n, qsizetype i, qsizetype first, qsizetype last)
{
    for (qsizetype k = first; k <= last; ++k) {
        const Morpheme *word = n.at(i, k);
        if (n.names(word, honorificVerbs) ||
            (isA(word, u"動詞,接尾") && n.names(word, respectEndings) && isA(n.at(i, k - 1), u"動詞")) ||
            (word && word->dictionaryForm == QStringLiteral("なる") && n.surface(i, k - 1) == u"に" &&
             honored(n, i, k - 2)))
            return true;
    }
    return false;
}

qsizetype predicateBefore(const Neighbours &n, qsizetype i)
{
    qsizetype k = -1;
    while (isPredicateEnding(n.at(i, k)))
        --k;
    const Morpheme *head = n.at(i, k);
    return isA(head, u"動詞") || isA(head, u"形容詞") || (k < -1 && isA(head, u"名詞")) ? k : 0;
}

bool doerBefore(const Neighbours &n, qsizetype i)
{
    const qsizetype head = predicateBefore(n, i);
    if (!head)
        return false;
    const Morpheme *ending = n.at(i, -1);
    if (respectful(n, i, head, -1) ||
        (isA(ending, u"助動詞") && ending->dictionaryForm == QStringLiteral("たい")))
        return true;
    for (qsizetype k = head; k < 0; ++k) {
        if (n.names(n.at(i, k), favours))
            return true;
    }
    if (n.names(n.at(i, head), saidOfPeople))
        return true;
    const qsizetype k = pastAdverbs(n, i, 2);
    const QStringView mark = n.surface(i, 1);
    if (isA(n.at(i, 1), u"助詞") && (mark == u"は" || mark == u"も" || mark == u"が") &&
        ((isA(n.at(i, k), u"動詞") && n.names(n.at(i, k), beingThere)) || n.names(n.at(i, k), saidOfPeople)))
        return true;
    return toldWhatToDo(n, i);
}

bool handledThing(const Neighbours &n, qsizetype i)
{
    if (!n.is(i, 1, objectMark))
        return false;
    const qsizetype end = n.sentence(i).second;
    qsizetype k = i + 2;
    while (k < end && !isA(&n.word(k), u"動詞") && n.surface(&n.word(k)) != u"どうぞ")
        ++k;
    return k < end && (n.surface(&n.word(k)) == u"どうぞ" || n.names(&n.word(k), handlingVerbs));
}

QList<TableWords> personPredicateTables()
{
    return {
        {QStringLiteral("honorifics"), Meets::surface, wordsOf(honorifics)},
        {QStringLiteral("honoredStates"), Meets::surface, wordsOf(honoredStates)},
        {QStringLiteral("honoredPlaces"), Meets::surface, wordsOf(honoredPlaces)},
        {QStringLiteral("honorificVerbs"), Meets::word, wordsOf(honorificVerbs)},
        {QStringLiteral("respectEndings"), Meets::word, wordsOf(respectEndings)},
        {QStringLiteral("favours"), Meets::word, wordsOf(favours)},
        {QStringLiteral("saidOfPeople"), Meets::word, wordsOf(saidOfPeople)},
        {QStringLiteral("handlingVerbs"), Meets::word, wordsOf(handlingVerbs)},
        {QStringLiteral("beingThere"), Meets::word, wordsOf(beingThere)},
        {QStringLiteral("askedOrOffered"), Meets::word, wordsOf(askedOrOffered)},
        {QStringLiteral("doing"), Meets::word, wordsOf(doing)},
    };
}

} // namespace tanviro
